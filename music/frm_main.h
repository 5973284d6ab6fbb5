#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock.h"
#include "command_strings.h"
#include "live_label.h"
#include "music_state.h"
#include "shop_state.h"
#include "status_line.h"

class QPushButton;

namespace pantrino {

// The tiny music window the player never normally sees: starts the main tune when made, restarts it
// when its time is up and switches tunes when a rule writes a request into oh.
class FrmMain : public QWidget {
    Q_OBJECT

  public:
    FrmMain(ShopState& state, CommandStrings& commands, Clock& clock, QWidget* parent = nullptr);

    const MusicState& music() const { return music_; }
    // The status line the shop window mirrors into ot, and how many times it has changed.
    const QString& statusText() const { return lblTime_->text(); }
    const std::string& statusUtf8() const { return status_.utf8(); }
    std::uint64_t statusChanges() const { return statusChanges_; }

    // One beat of Timer1: loop, clock, status line, requests 1 to 3, then the stop.
    void tick();
    void clickPlay();
    void clickStop();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void startTune(std::string_view file);
    void stop();
    std::int64_t now() { return static_cast<std::int64_t>(clock_.nowMs()); }

    ShopState& state_;
    CommandStrings& commands_;
    Clock& clock_;
    MusicState music_;

    QPushButton* cmdStop_;
    QPushButton* cmdPlay_;
    LiveLabel* lblTime_;
    QTimer timer1_;
    // What the status line shows, once a tick has written it.
    struct ShownStatus {
        std::int64_t elapsed;
        int playCount;
    };
    std::optional<ShownStatus> shown_;
    std::uint64_t statusChanges_ = 0;
    StatusLine status_{"ただいま0ms演奏中！(1回目)"};
};

} // namespace pantrino
