#pragma once

#include <functional>
#include <initializer_list>

#include <QObject>
#include <QWidget>

namespace pantrino {

// The game by keyboard in one window: Return and keypad Enter press the focused button as Space does; the
// focus shows from the start, in the game's own ring on every button and picture; the pictures that answer
// clicks follow the buttons in the focus order, and Space, Return or Enter presses them through press.
void makeKeyboardReady(QWidget& window, std::initializer_list<QWidget*> clickablePictures,
                       std::function<void(QWidget& picture)> press);

// M and Shift+M toggle the music in every window and box of the game; in a text field M is typed.
class MuteKey : public QObject {
  public:
    MuteKey(QObject* parent, std::function<void()> toggleMute);
    ~MuteKey() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> toggleMute_;
};

} // namespace pantrino
