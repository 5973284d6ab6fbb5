#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "music_state.h"
#include "shop/shop_state.h"
#include "status_line.h"
#include "toolkit/clock.h"
#include "toolkit/live_label.h"
#include "toolkit/midi/command_strings.h"

class QPushButton;

namespace pantrino {

// The tiny music window the player never normally sees: starts the main tune when made, restarts it
// when its time is up and switches tunes when a rule writes a tune request.
//
// It beats only when something is to be done, never on a running timer: a request shows the window, and the
// beat that serves it comes on the event loop's next pass; Timer1 is set once for the moment the main tune
// is due again; and the status line is brought up to the clock whenever it is read or shown. Each leaves
// what a beat every millisecond would have left.
class FrmMain : public QWidget {
    Q_OBJECT

  public:
    FrmMain(ShopState& state, CommandStrings& commands, Clock& clock, QWidget* parent = nullptr);

    const MusicState& music() const { return music_; }
    const QTimer& timer1() const { return timer1_; }
    // The status line the shop window mirrors into its status mirror, and how many times it has changed: read
    // as the clock has it now, beating first when the clock has moved since the last beat.
    const QString& statusText() {
        catchUp();
        return lblTime_->text();
    }
    const std::string& statusUtf8() {
        catchUp();
        return status_.utf8();
    }
    std::uint64_t statusChanges() {
        catchUp();
        return statusChanges_;
    }

    // One beat: loop, clock, status line, requests 1 to 3, then the stop; then Timer1 is set for the next
    // beat that has anything to do.
    void tick();
    void clickPlay();
    void clickStop();

    // Shown by a request: it is served by a beat on the event loop's next pass (inside a message box's own
    // loop too), which also brings the line shown up to the clock.
    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void startTune(std::string_view file);
    void stop();
    void catchUp();
    void setTimer1();
    std::int64_t now() { return static_cast<std::int64_t>(clock_.nowMs()); }

    ShopState& state_;
    CommandStrings& commands_;
    Clock& clock_;
    MusicState music_;

    QPushButton* cmdStop_;
    QPushButton* cmdPlay_;
    LiveLabel* lblTime_;
    QTimer timer1_;
    std::int64_t lastBeat_;   // the clock at the latest beat, or at the making
    bool beatPosted_ = false; // a beat waits for the event loop's next pass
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
