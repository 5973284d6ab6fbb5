#include "frm_main.h"

#include <algorithm>
#include <string_view>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "beyond_right_edge.h"
#include "toolkit/midi/command_strings.h"
#include "toolkit/twips.h"
#include "tunes.h"

namespace pantrino {

namespace {

// Off the taskbar, no maximise button, and never taking the focus: a request shows the window while
// the player is usually answering a message box.
constexpr Qt::WindowFlags musicWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowDoesNotAcceptFocus;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

} // namespace

FrmMain::FrmMain(ShopState& state, CommandStrings& commands, Clock& clock, QWidget* parent)
    : QWidget(parent, musicWindowFlags), state_(state), commands_(commands), clock_(clock) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("formusic"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing this window must never end the game.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The client area lies beyond the right edge of any screen; the controls lie below it.
    resize(twipsSize(1560, 285));
    placeBeyondRightEdge(*this, twipsPoint(17415, 6600).y());

    cmdPlay_ = makeButton(this, "cmdPlay", QCoreApplication::translate("FrmMain", "再生"),
                          twipsRect(960, 1080, 1455, 375));
    cmdStop_ = makeButton(this, "cmdStop", QCoreApplication::translate("FrmMain", "停止"),
                          twipsRect(960, 1440, 1455, 375));
    setTabOrder(cmdPlay_, cmdStop_);
    connect(cmdPlay_, &QPushButton::clicked, this, &FrmMain::clickPlay);
    connect(cmdStop_, &QPushButton::clicked, this, &FrmMain::clickStop);

    lblTime_ = new LiveLabel(status_.text(), this);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    // Rewritten whenever read: named once for screen readers, which would otherwise be told of a new name a
    // thousand times a second.
    lblTime_->setAccessibleName(QCoreApplication::translate("FrmMain", "演奏状況"));
    lblTime_->setAlignment(Qt::AlignCenter);
    lblTime_->setGeometry(twipsRect(360, 1320, 2295, 180));
    lblTime_->adjustSize();

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &FrmMain::tick);

    music_.playCount = 1;
    music_.startTick = now();
    lastBeat_ = music_.startTick;
    music_.playing = 1;
    startTune(mainTuneFile);
    setTimer1();
}

void FrmMain::tick() {
    lastBeat_ = now();
    // Uses nowTick as the previous tick left it.
    if (music_.nowTick - music_.startTick >= mainTuneLengthMs) {
        ++music_.playCount;
        startTune(mainTuneFile);
        music_.startTick = now();
    }

    if (music_.playing == 1) music_.nowTick = now();

    const std::int64_t elapsed = music_.nowTick - music_.startTick;
    if (!shown_ || shown_->elapsed != elapsed || shown_->playCount != music_.playCount) {
        shown_ = ShownStatus{elapsed, music_.playCount};
        status_.write(elapsed, music_.playCount);
        // The text changes with every millisecond; its size only when it gains or loses a character.
        const bool resize = status_.text().size() != lblTime_->text().size();
        lblTime_->setText(status_.text());
        ++statusChanges_;
        if (resize) lblTime_->adjustSize();
    }

    for (const auto& request : tuneFiles) {
        if (!state_.tuneRequested(request.code)) continue;
        music_.startTick = now();
        music_.playing = 1;
        startTune(request.file);
        state_.clearTuneRequest();
        hide();
    }

    if (state_.tuneRequested(TuneCode::stop)) stop();
    setTimer1();
}

// A beat at the same millisecond as the last would write the same line. While a request waits for its beat,
// the line waits with it: a beat now would serve the request inside the rule that wrote it.
void FrmMain::catchUp() {
    if (!beatPosted_ && now() != lastBeat_) tick();
}

// The loop is the only thing a beat does by itself: the beat that sets nowTick at the tune's time, then the
// one after it, which reads that nowTick and starts the main tune again.
void FrmMain::setTimer1() {
    if (music_.playing != 1) {
        timer1_.stop();
        return;
    }
    std::int64_t wait = 1;
    if (music_.nowTick - music_.startTick < mainTuneLengthMs)
        wait = std::max<std::int64_t>(0, music_.startTick + mainTuneLengthMs - now());
    timer1_.start(static_cast<int>(std::min<std::int64_t>(wait, mainTuneLengthMs)));
}

void FrmMain::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible || beatPosted_) return;
    beatPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            beatPosted_ = false;
            tick();
        },
        Qt::QueuedConnection);
}

void FrmMain::clickPlay() {
    music_.startTick = now();
    music_.playing = 1;
    startTune(mainTuneFile);
    setTimer1();
}

void FrmMain::clickStop() {
    stop();
    setTimer1();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    commands_.send(closeCommand);
    QWidget::closeEvent(event);
}

void FrmMain::startTune(std::string_view file) {
    commands_.send(closeCommand);
    commands_.send(openCommand(file));
    commands_.send(playCommand);
}

void FrmMain::stop() {
    music_.playing = 0;
    music_.nowTick = 0;
    music_.startTick = 0;
    commands_.send(closeCommand);
    music_.playCount = 1;
}

} // namespace pantrino
