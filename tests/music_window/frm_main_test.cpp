#include "music_window/frm_main.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "shop/tune_code.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_commands.h"
#include "tests/support/test_app.h"

namespace pantrino {
namespace {

using testing::FakeClock;
using testing::RecordingCommands;
using Commands = std::vector<std::string>;

const std::string close = "close MIDI notify";
const std::string play = "play MIDI notify";

Commands startOf(const std::string& file) {
    return {close, "open " + file + " alias MIDI", play};
}

// A screen wider than a small screen's edge plus the music window: it must still lie beyond it.
void useWideScreen() {
    // Kept until the program ends, and removed then.
    static QTemporaryFile config(QDir::temp().filePath(QStringLiteral("pantrino-music-tests-XXXXXX.json")));
    if (!config.open()) return;
    config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1440,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
}

QApplication& application() {
    useWideScreen();
    return pantrino::testing::testApp();
}

// The main tune starts again this long after its latest start, whichever tune is playing.
constexpr std::uint64_t mainTuneLength = 273934;

// Public helpers, so that tables of cases can drive the window through them.
class MusicWindow : public ::testing::Test {
  public:
    static void SetUpTestSuite() { application(); }

    // A steady clock's value is large: the first tick must not mistake it for a running time.
    FakeClock clock{5'000'000'000};
    RecordingCommands commands;
    ShopState state;
    std::unique_ptr<FrmMain> window;

    FrmMain& make() {
        window = std::make_unique<FrmMain>(state, commands, clock);
        return *window;
    }
    void tickAfter(std::uint64_t ms) {
        clock.advance(ms);
        window->tick();
    }
    // What requestTune does through the world.
    void request(TuneCode code) {
        state.set(Field::tuneRequest, static_cast<int>(code));
        window->show();
    }
    // Runs the main tune up to its restart, so that playCount is 2.
    void loopOnce() {
        tickAfter(mainTuneLength);
        window->tick();
        ASSERT_EQ(window->music().playCount, 2);
    }
    void clickButton(const char* name) { window->findChild<QPushButton*>(name)->click(); }
    std::int64_t now() const { return static_cast<std::int64_t>(clock.now); }
};

TEST_F(MusicWindow, IsMadeHiddenAtItsPlacePlayingTheMainTune) {
    make();
    EXPECT_EQ(commands.take(), startOf("01NATSUNOKOMACHI.mid"));
    EXPECT_EQ(window->music().playCount, 1);
    EXPECT_EQ(window->music().playing, 1);
    EXPECT_EQ(window->music().startTick, now());
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0ms演奏中！(1回目)"));
    EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("formusic"));
    EXPECT_EQ(window->size(), QSize(104, 19));
    EXPECT_EQ(window->y(), 440);
    ASSERT_EQ(QGuiApplication::primaryScreen()->virtualGeometry().width(), 2560) << "on a wide screen";
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown at a request" : "hidden");
        window->setVisible(shown);
        EXPECT_GT(window->frameGeometry().left(), window->screen()->virtualGeometry().right())
            << "beyond the right edge of the screen";
    }
    window->hide();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The player is usually answering a message box when a request shows the window: it must not take the
    // focus. The offscreen platform activates every window it shows, so what the window asks is checked.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    const auto* stop = window->findChild<QPushButton*>("cmdStop");
    const auto* start = window->findChild<QPushButton*>("cmdPlay");
    auto* status = window->findChild<LiveLabel*>("lblTime");
    ASSERT_TRUE(stop && start && status);
    // Read under one name however often the line changes.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(spoken->role(), QAccessible::StaticText);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("演奏状況"));
    EXPECT_EQ(stop->text(), QStringLiteral("停止"));
    EXPECT_EQ(start->text(), QStringLiteral("再生"));
    EXPECT_GE(stop->y(), window->height());
}

TEST_F(MusicWindow, StatusLineCountsMillisecondsFromTheClockNotFromTicks) {
    make();
    tickAfter(0);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0(ms)演奏中！(1回目)"));
    EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
    for (int i = 0; i < 3; ++i)
        window->tick();
    tickAfter(1234);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま1234(ms)演奏中！(1回目)"));
    EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
    EXPECT_EQ(commands.take(), startOf("01NATSUNOKOMACHI.mid"));
}

struct RequestCase {
    const char* name;
    TuneCode code;
    bool requested; // written by requestTune, which also shows the window
    Commands sent;
    TuneCode ohAfter;
    bool visibleAfter;
    int playCountAfter;
    int playingAfter;
};

// Each case starts with the main tune looped once (playCount 2), so that a request that wrongly
// touches playCount shows.
TEST_F(MusicWindow, ServesEachRequestOnItsNextTick) {
    // No TuneCode is 4: a code the window does not know, left in oh while the music plays on.
    constexpr auto unknownCode = static_cast<TuneCode>(4);
    const std::vector<RequestCase> cases = {
        {"nothing", TuneCode::none, false, {}, TuneCode::none, false, 2, 1},
        {"unknown code", unknownCode, false, {}, unknownCode, false, 2, 1},
        {"main tune", TuneCode::main, true, startOf("01NATSUNOKOMACHI.mid"), TuneCode::none, false, 2, 1},
        {"forced sale", TuneCode::forcedSale, true, startOf("sinden.mid"), TuneCode::none, false, 2, 1},
        {"buy-back", TuneCode::buyBack, true, startOf("01happyhip.mid"), TuneCode::none, false, 2, 1},
        {"stop", TuneCode::stop, true, {close}, TuneCode::stop, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.clearTuneRequest();
        make();
        loopOnce();
        commands.take();
        if (c.requested)
            request(c.code);
        else
            state.set(Field::tuneRequest, static_cast<int>(c.code));
        EXPECT_EQ(window->isVisible(), c.requested);

        tickAfter(40);
        EXPECT_EQ(commands.take(), c.sent);
        EXPECT_TRUE(state.tuneRequested(c.ohAfter)) << state.text(Field::tuneRequest);
        EXPECT_EQ(window->isVisible(), c.visibleAfter);
        EXPECT_EQ(window->music().playCount, c.playCountAfter);
        EXPECT_EQ(window->music().playing, c.playingAfter);
        // A tune started now.
        if (!c.sent.empty() && c.sent.back() == play) {
            EXPECT_EQ(window->music().startTick, now());
        }
    }
}

TEST_F(MusicWindow, StopRequestStaysInOhAndKeepsTheMusicClosed) {
    make();
    request(TuneCode::stop);
    tickAfter(10);
    commands.take();
    tickAfter(10);
    EXPECT_EQ(commands.take(), Commands{close});
    EXPECT_TRUE(state.tuneRequested(TuneCode::stop)) << state.text(Field::tuneRequest);
    EXPECT_EQ(window->music().startTick, 0);
    EXPECT_EQ(window->music().nowTick, 0);
}

struct LoopCase {
    const char* name;
    std::uint64_t afterRequest; // ms from the forced sale's start to the tick that sets nowTick
    bool restarts;
};

// The loop test reads nowTick as the previous tick left it, so it fires on the tick after the time is up.
TEST_F(MusicWindow, MainTuneReturnsWhenItsTimeIsUpWhicheverTuneIsPlaying) {
    const std::vector<LoopCase> cases = {
        {"a millisecond short", 273933, false},
        {"exactly on time", 273934, true},
        {"long after", 400000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        tickAfter(5);
        request(TuneCode::forcedSale);
        tickAfter(5);
        ASSERT_EQ(commands.take().back(), play);
        const std::int64_t saleStart = now();

        tickAfter(c.afterRequest);
        EXPECT_TRUE(commands.take().empty());
        window->tick();
        if (c.restarts) {
            EXPECT_EQ(commands.take(), startOf("01NATSUNOKOMACHI.mid"));
            EXPECT_EQ(window->music().playCount, 2);
            EXPECT_EQ(window->music().startTick, now());
            window->tick();
            EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0(ms)演奏中！(2回目)"));
            EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
        } else {
            EXPECT_TRUE(commands.take().empty());
            EXPECT_EQ(window->music().playCount, 1);
            EXPECT_EQ(window->music().startTick, saleStart);
        }
    }
}

struct FreshStartCase {
    const char* name;
    std::function<void(MusicWindow&)> start; // leaves nowTick unset or 0 and startTick at the clock
};

// Against a large clock value an unset nowTick gives a negative running time, never a restart.
TEST_F(MusicWindow, NoRestartWhileNowTickIsStillUnset) {
    const std::vector<FreshStartCase> cases = {
        {"at creation", [](MusicWindow&) {}},
        {"play after stop",
         [](MusicWindow& t) {
             t.clickButton("cmdStop");
             t.tickAfter(7);
             t.clickButton("cmdPlay");
         }},
        {"request after the stop request",
         [](MusicWindow& t) {
             t.request(TuneCode::stop);
             t.tickAfter(7);
             t.request(TuneCode::main);
             t.tickAfter(7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.clearTuneRequest();
        make();
        c.start(*this);
        commands.take();
        tickAfter(3);
        tickAfter(3);
        EXPECT_TRUE(commands.take().empty());
        EXPECT_EQ(window->music().playCount, 1);
        EXPECT_EQ(window->statusText(), QStringLiteral("ただいま6(ms)演奏中！(1回目)"));
        EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
    }
}

struct StopCase {
    const char* name;
    std::function<void(MusicWindow&)> stop;
};

TEST_F(MusicWindow, AfterAStopTheStatusLineShowsNoTimeAndTheFirstRound) {
    const std::vector<StopCase> cases = {
        {"stop button", [](MusicWindow& t) { t.clickButton("cmdStop"); }},
        {"game end",
         [](MusicWindow& t) {
             t.request(TuneCode::stop);
             t.tickAfter(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.clearTuneRequest();
        make();
        loopOnce();
        tickAfter(900);
        commands.take();
        c.stop(*this);
        EXPECT_EQ(commands.take(), Commands{close});
        EXPECT_EQ(window->music().playing, 0);
        EXPECT_EQ(window->music().playCount, 1);

        state.clearTuneRequest();
        tickAfter(5000);
        EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0(ms)演奏中！(1回目)"));
        EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
        tickAfter(mainTuneLength);
        window->tick();
        EXPECT_TRUE(commands.take().empty());
    }
}

TEST_F(MusicWindow, PlayButtonStartsTheMainTuneAfresh) {
    make();
    clickButton("cmdStop");
    tickAfter(100);
    commands.take();
    clickButton("cmdPlay");
    EXPECT_EQ(commands.take(), startOf("01NATSUNOKOMACHI.mid"));
    EXPECT_EQ(window->music().playing, 1);
    EXPECT_EQ(window->music().startTick, now());
    tickAfter(30);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま30(ms)演奏中！(1回目)"));
    EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
}

TEST_F(MusicWindow, ClosingTheWindowClosesTheDevice) {
    make();
    request(TuneCode::main);
    commands.take();
    window->close();
    EXPECT_EQ(commands.take(), Commands{close});
}

// What a beat every millisecond produced, without one: a request is served on the event loop's next pass,
// in whichever loop runs then.
TEST_F(MusicWindow, ServesARequestOnTheEventLoopsNextPassAlsoInANestedLoop) {
    make();
    commands.take();
    request(TuneCode::forcedSale);
    EXPECT_TRUE(commands.sent.empty()) << "not while the rule that wrote it runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(commands.take(), startOf("sinden.mid"));
    EXPECT_TRUE(state.tuneRequested(TuneCode::none));
    EXPECT_FALSE(window->isVisible());

    // A rule that asks for a tune and then opens a message box: the box's own loop serves it.
    bool servedInside = false;
    QEventLoop box;
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            request(TuneCode::buyBack);
            QTimer::singleShot(0, &box, [&] {
                servedInside = state.tuneRequested(TuneCode::none) && !window->isVisible();
                box.quit();
            });
            box.exec();
        },
        Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(servedInside);
    EXPECT_EQ(commands.take(), startOf("01happyhip.mid"));
}

TEST_F(MusicWindow, StatusLineReadsTheClockWithoutABeat) {
    make();
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0ms演奏中！(1回目)"))
        << "no millisecond has passed";
    clock.advance(1234);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま1234(ms)演奏中！(1回目)"));
    clock.advance(1);
    EXPECT_EQ(window->statusUtf8(), "ただいま1235(ms)演奏中！(1回目)");
    const auto changes = window->statusChanges();
    EXPECT_EQ(window->statusChanges(), changes) << "the same millisecond reads the same line";
    clock.advance(mainTuneLength);
    window->statusText();
    clock.advance(1);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま0(ms)演奏中！(2回目)"))
        << "two reads a millisecond apart loop as two beats did";
}

// Timer1 is set only for the main tune's return: the beat that reaches its time, then the one that starts it.
TEST_F(MusicWindow, Timer1WaitsForTheMainTunesTimeAndForNothingElse) {
    make();
    const QTimer* timer1 = &window->timer1();
    EXPECT_TRUE(timer1->isActive());
    EXPECT_TRUE(timer1->isSingleShot());
    EXPECT_EQ(timer1->interval(), static_cast<int>(mainTuneLength));
    tickAfter(1000);
    EXPECT_EQ(timer1->interval(), static_cast<int>(mainTuneLength) - 1000);
    tickAfter(mainTuneLength);
    EXPECT_EQ(timer1->interval(), 1) << "the next beat starts the main tune again";
    commands.take();
    window->tick();
    EXPECT_EQ(commands.take(), startOf("01NATSUNOKOMACHI.mid"));
    EXPECT_EQ(timer1->interval(), static_cast<int>(mainTuneLength));
    clickButton("cmdStop");
    EXPECT_FALSE(timer1->isActive()) << "stopped, the loop never comes";
    clickButton("cmdPlay");
    EXPECT_TRUE(timer1->isActive());
}

TEST_F(MusicWindow, GoesOnWhenTheDeviceFails) {
    commands.results = {{"open 01NATSUNOKOMACHI.mid alias MIDI", commandFileFailed},
                        {"play MIDI notify", commandUnknownAlias}};
    make();
    EXPECT_EQ(window->music().playing, 1);
    tickAfter(20);
    EXPECT_EQ(window->statusText(), QStringLiteral("ただいま20(ms)演奏中！(1回目)"));
    EXPECT_EQ(window->statusUtf8(), window->statusText().toStdString());
}

} // namespace
} // namespace pantrino
