#pragma once

#include <filesystem>
#include <functional>

#include <QAction>
#include <QObject>
#include <QWidget>

namespace pantrino {

// A path as a terminal's shell takes it: in single quotes, each quote inside written '\''.
QString terminalQuoted(const QString& path);

// Help where the desktop keeps it, in every window of the game: F1 opens 遊び方; right-click, the Menu key
// and Shift+F10 open a menu of 遊び方, 音楽 (checked while the music plays) and バージョン情報.
class GameMenu : public QObject {
  public:
    // muted: whether the music is off as the game starts; toggleMute turns it off or on.
    GameMenu(QObject* parent, std::filesystem::path saveFile, bool muted, std::function<void()> toggleMute);

    // Gives the window its F1 and its menu.
    void attach(QWidget& window);
    // The key M: the same as choosing 音楽, so that the menu's check follows it.
    void toggleMusic();
    // Gives the windows attached after it 帳簿 in the menu and the key L, which run open.
    void openLedgerBy(std::function<void()> open) { openLedger_ = std::move(open); }

  private:
    void showBox(QWidget& over, const QString& title, const QString& text);

    std::filesystem::path saveFile_;
    std::function<void()> toggleMute_;
    std::function<void()> openLedger_;
    QAction* music_;
};

} // namespace pantrino
