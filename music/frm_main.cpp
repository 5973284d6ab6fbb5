#include "frm_main.h"

#include <string_view>

#include <QCloseEvent>
#include <QPushButton>

#include "beyond_right_edge.h"
#include "command_strings.h"
#include "tunes.h"
#include "twips.h"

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

    cmdPlay_ = makeButton(this, "cmdPlay", QStringLiteral("再生"), twipsRect(960, 1080, 1455, 375));
    cmdStop_ = makeButton(this, "cmdStop", QStringLiteral("停止"), twipsRect(960, 1440, 1455, 375));
    setTabOrder(cmdPlay_, cmdStop_);
    connect(cmdPlay_, &QPushButton::clicked, this, &FrmMain::clickPlay);
    connect(cmdStop_, &QPushButton::clicked, this, &FrmMain::clickStop);

    lblTime_ = new LiveLabel(status_.text(), this);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    // Written every millisecond: named once for screen readers, which would otherwise be told of a new name a
    // thousand times a second.
    lblTime_->setAccessibleName(QStringLiteral("演奏状況"));
    lblTime_->setAlignment(Qt::AlignCenter);
    lblTime_->setGeometry(twipsRect(360, 1320, 2295, 180));
    lblTime_->adjustSize();

    music_.playCount = 1;
    music_.startTick = now();
    music_.playing = 1;
    startTune(mainTuneFile);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(1);
    connect(&timer1_, &QTimer::timeout, this, &FrmMain::tick);
    timer1_.start();
}

void FrmMain::tick() {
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
        // The text changes every millisecond; its size only when it gains or loses a character.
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
}

void FrmMain::clickPlay() {
    music_.startTick = now();
    music_.playing = 1;
    startTune(mainTuneFile);
}

void FrmMain::clickStop() {
    stop();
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
