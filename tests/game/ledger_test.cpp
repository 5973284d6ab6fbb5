// 帳簿 as the player gets it in the real game: a row for each ended day with the board's values and the
// day's boxes, kept through 保存, the end and 続きから, its window following the game, and the ending's count
// of days with the best at each difficulty.

#include <cmath>
#include <filesystem>

#include <QAbstractItemModel>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "game/ledger_keeper.h"
#include "game_test.h"
#include "ledger/ledger_file.h"
#include "story_texts.h"
#include "windows/ledger_chart.h"
#include "windows/ledger_table_model.h"
#include "windows/ledger_window.h"

namespace pantrino::testing {
namespace {

// The lines that come before the count of days. The buy-back test appends each run's own ending to
// them.
const Texts buyBack{"乱暴な商人：おう、５００００G貯まったみたいだな", "店も前より人気が出たって事だな、",
                    "これでここを通るとき楽になるな、", "ああ、剣ならここにある、２００００Gでいいぞ",
                    "ありがとう"};

// Gives a reference to the game's own ledger, so a later call sees the days ended since. It must
// not be kept past the game.
const Ledger& ledgerOf(RealGame& game) {
    return game.parts().ledger().ledger();
}

// A day holds only places of its texts, which the ledger turns into words, so the day must come
// from the same ledger that is passed in.
Texts news(const Ledger& ledger, const LedgerDay& day) {
    Texts texts;
    for (auto place : day.news)
        texts.emplace_back(ledger.text(place));
    return texts;
}

// ターン終了, the boxes answered; returns what they said.
Texts endTheDay(RealGame& game) {
    return said(game.pressOnShop("Command4"));
}

void save(RealGame& game) {
    // Exactly one box, the question, may come: a further message, such as one about a failed
    // write, would fail here. The default answer lets the save go ahead.
    const auto boxes = game.pressOnShop("Command5");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, Box::Kind::question);
}

struct LedgerGame : GameTest {
    // 始めから after choosing the difficulty by its button.
    std::unique_ptr<RealGame> newGameAt(const char* difficultyButton) {
        // The difficulty has to be pressed before 始めから, as it counts only for a game started
        // afterwards. Its own messages are answered but not checked.
        auto game = startGame();
        game->pressOnTitle(difficultyButton);
        EXPECT_EQ(said(game->pressOnTitle("Command2")), Texts{});
        return game;
    }
};

// The ledger's window, opened by the key L on the shop.
LedgerWindow& openLedger(RealGame& game) {
    game.shop().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&game.shop()));
    // L is sent to the control with the focus, so the shop is made active first. The window
    // returned belongs to the game and goes with it.
    QTest::keyClick(game.shop().focusWidget(), Qt::Key_L);
    LedgerWindow* window = game.parts().ledger().window();
    EXPECT_NE(window, nullptr);
    return *window;
}

TEST_F(LedgerGame, EachEndedDayIsARowOfTheBoardAndItsBoxes) {
    auto game = newGameAt("Command6"); // 簡単
    for (int i = 1; i <= 8; ++i) {
        // Taken before the day is ended, because the end moves the board on to the next day.
        const std::string dayShown = game->labelText("tks");
        double spent = 0;
        // 清掃 is refused with a message at a full level, so it is pressed only below 100. Pressing
        // it on one day alone shows that its 500 G land in that day's row and in no other.
        if (i == 3 && game->value(Field::cleanliness) < 100) {
            EXPECT_EQ(said(game->pressOnShop("Command2")), Texts{}); // 清掃
            spent = 500;
        }
        // With 10 G left, the eighth day's end brings the forced sale whose texts are looked for
        // after the loop.
        if (i == 8) game->state().setText(Field::funds, "10"); // the day the money runs out
        const Texts boxes = endTheDay(*game);
        // Stops the test if the row is absent, since back() on an empty list is undefined.
        ASSERT_EQ(ledgerOf(*game).days.size(), static_cast<std::size_t>(i));
        const LedgerDay& row = ledgerOf(*game).days.back();
        EXPECT_EQ(row.running, i);
        EXPECT_EQ(row.day, dayShown) << "the day as the board showed it while it lasted";
        // A row spans the change of day: its day is the one that ended, while the next day, funds,
        // stock and goods sold are what the board shows after it.
        EXPECT_EQ(row.nextDay, game->labelText("tks"));
        EXPECT_EQ(row.funds, game->labelText("kane"));
        EXPECT_EQ(row.stock, game->labelText("sys"));
        EXPECT_EQ(row.sold, game->labelText("rks"));
        EXPECT_EQ(row.spent, spent);
        EXPECT_EQ(news(ledgerOf(*game), row), boxes) << "day " << i;
    }
    Texts lastNews = news(ledgerOf(*game), ledgerOf(*game).days.back());
    // Other messages of the day may come first, so only the tail is compared. The length is
    // checked beforehand, as end() minus a larger size would point before the start.
    ASSERT_GE(lastNews.size(), forcedSale.size());
    EXPECT_EQ(Texts(lastNews.end() - static_cast<std::ptrdiff_t>(forcedSale.size()), lastNews.end()),
              forcedSale);
    // The sale sets the board back to day 1 while the running count goes on: the eighth row leads
    // to day 1, and the ninth is day 1 with running 9.
    EXPECT_EQ(ledgerOf(*game).days.back().nextDay, "1");
    endTheDay(*game);
    EXPECT_EQ(ledgerOf(*game).days.back().day, "1") << "the board's days start again after the sale";
    EXPECT_EQ(ledgerOf(*game).days.back().running, 9) << "the running count does not";
}

TEST_F(LedgerGame, TheWindowShowsTheDaysAndTheShopAndFollowsThem) {
    auto game = newGameAt("Command5");
    for (int i = 0; i < 3; ++i)
        endTheDay(*game);
    LedgerWindow& window = openLedger(*game);
    EXPECT_TRUE(window.isVisible());
    // Not modal, so the shop can still be used with the ledger open, as the second half of this
    // test does.
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle().toStdString(), "帳簿 - Pantrino");
    EXPECT_FALSE(window.windowIcon().isNull()) << "the game's icon";
    QAbstractItemModel& table = *window.table().model();
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.headerData(LedgerTableModel::funds, Qt::Horizontal).toString().toStdString(), "資金");
    // Rows count from 0, so row 2 is the third day.
    EXPECT_EQ(window.table().currentIndex().row(), 2) << "the newest day is the current one";
    EXPECT_EQ(table.index(2, LedgerTableModel::funds).data().toString().toStdString(),
              game->labelText("kane"));

    // The condition as the rules hold it, rounded and kept within the gauge.
    const Field levels[] = {Field::signboardPaint, Field::cleanliness, Field::spiritFree};
    for (std::size_t i = 0; i < 3; ++i) {
        // A level of 112.4 shows as 100 and one of -3 as 0. Within the range lround rounds halves
        // away from zero, so 61.5 shows as 62.
        const double level = std::clamp(game->value(levels[i]), 0.0, 100.0);
        EXPECT_EQ(window.gauge(i).value(), std::lround(level)) << i;
    }
    EXPECT_EQ(window.gauge(1).accessibleName().toStdString(), "清掃");

    // While it is open the game goes on, and the window with it.
    game->shop().activateWindow();
    // Skipped at a full level, where 清掃 would be refused. The gauge must read 100 on either path.
    if (game->value(Field::cleanliness) < 100) game->pressOnShop("Command2");
    EXPECT_EQ(window.gauge(1).value(), 100);
    // The open window must take in the new day by itself: a fourth row, the current row moved from
    // 2 to 3, and the chart's spoken description counting four days.
    endTheDay(*game);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(window.table().currentIndex().row(), 3);
    EXPECT_NE(window.chart().accessibleDescription().toStdString().find("4日"), std::string::npos)
        << window.chart().accessibleDescription().toStdString();

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A window may have no focus widget, in which case the key goes to the window itself.
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape closes it";
}

TEST_F(LedgerGame, TheKeyboardGoesThroughItWithTheFocusInSight) {
    auto game = newGameAt("Command5");
    endTheDay(*game);
    LedgerWindow& window = openLedger(*game);
    window.activateWindow();
    ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); })) << "the ledger takes the keyboard";
    EXPECT_EQ(window.focusWidget(), &window.table()) << "the days first, the newest current";
    // Taken while the table still has the focus. The same chart grabbed after Tab must differ,
    // which shows that the focus is drawn; the data have not changed in between.
    const QImage unfocused = window.chart().grab().toImage();
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), &window.chart());
    EXPECT_NE(window.chart().grab().toImage(), unfocused) << "the chart shows that it has the focus";
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    // The second Tab must land on a button. The cast gives null for anything else, and the test
    // stops before using it.
    auto* close = qobject_cast<QPushButton*>(window.focusWidget());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text().toStdString(), "閉じる");
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_FALSE(window.isVisible()) << "閉じる closes it";
}

TEST_F(LedgerGame, TheMenuOfEitherWindowOpensIt) {
    auto game = startGame();
    // Found by its object name, so it must keep that name even if the caption changes.
    auto* action = game->title().findChild<QAction*>(QStringLiteral("ledgerAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), "帳簿");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_L)) << "shown beside it in the menu";
    action->trigger();
    ASSERT_NE(game->parts().ledger().window(), nullptr);
    EXPECT_TRUE(game->parts().ledger().window()->isVisible());
    // No game has been started, so the window opens with no rows.
    EXPECT_EQ(game->parts().ledger().window()->table().model()->rowCount(), 0);
}

TEST_F(LedgerGame, TheLedgerGoesWithTheSaveAndComesBackWithIt) {
    const auto file = ledgerFilePath(saveFile());
    {
        // Each block is one run of the program: the game is destroyed at its end, and only the
        // files and the settings carry over to the next.
        auto game = newGameAt("Command6");
        for (int i = 0; i < 5; ++i)
            endTheDay(*game);
        save(*game);
        EXPECT_TRUE(std::filesystem::exists(file));
        endTheDay(*game); // not saved: neither is its day
        // Escape leaves the question without saving. The sixth day therefore exists only in
        // memory, and the next run must find five.
        game->pressOnShop("Command7", [](const Box& box) {
            return box.kind == Box::Kind::question ? Reply::keys(Qt::Key_Escape) : Reply::ok();
        });
    }
    // Kept to show later that starting a new game and ending a day leave the file as it is, byte
    // for byte.
    const std::string ledgerBytes = readBytes(file);
    {
        auto game = startGame(2);
        EXPECT_EQ(said(game->pressOnTitle("Command1")), Texts{});
        // Nothing told means the save and the ledger agreed and no row had to be cut.
        EXPECT_EQ(game->told(), Texts{});
        ASSERT_EQ(ledgerOf(*game).days.size(), 5u);
        EXPECT_EQ(ledgerOf(*game).difficulty, Difficulty::easy);
        // The last row leads to the day the save continues on, which ties the two files together.
        EXPECT_EQ(ledgerOf(*game).days.back().nextDay, game->labelText("tks"));
        EXPECT_EQ(openLedger(*game).table().model()->rowCount(), 5);
        game->shop().activateWindow();
        endTheDay(*game);
        // The running count goes on from the rows read back, 5 then 6, and does not start again at
        // 1.
        EXPECT_EQ(ledgerOf(*game).days.back().running, 6);
    }
    {
        // A new game starts an empty ledger; the old file stays until the new game is saved.
        auto game = newGameAt("Command7");
        EXPECT_TRUE(ledgerOf(*game).days.empty());
        endTheDay(*game);
        EXPECT_EQ(readBytes(file), ledgerBytes);
        save(*game);
        // The ledger is read against the values of the save just made, taken here from the board
        // and the state. An empty told means that the two fit.
        const LedgerReading read = readLedger(
            file, SavedItems{game->labelText("tks"), "0", game->labelText("sys"),
                             game->state().text(Field::cleanliness), game->state().text(Field::spiritFree),
                             game->state().text(Field::signboardPaint), game->labelText("kane"),
                             game->state().text(Field::popularity)});
        EXPECT_EQ(read.told, "");
        EXPECT_EQ(read.ledger.days.size(), 1u);
        EXPECT_EQ(read.ledger.difficulty, Difficulty::hard);
    }
}

TEST_F(LedgerGame, SavingAtTheEndKeepsTheLedgerToo) {
    {
        auto game = newGameAt("Command6");
        for (int i = 0; i < 3; ++i)
            endTheDay(*game);
        // The button is chosen by its caption, so the save comes from the question at the end and
        // not from 保存.
        game->pressOnShop("Command7", [](const Box& box) {
            return box.kind == Box::Kind::question ? Reply::choose("保存して終了") : Reply::ok();
        });
        EXPECT_EQ(game->quits(), 1);
    }
    auto game = startGame();
    EXPECT_EQ(said(game->pressOnTitle("Command1")), Texts{});
    // Three days ended from day 1 bring the board to day 4, with three rows behind it.
    EXPECT_EQ(game->labelText("tks"), "4");
    EXPECT_EQ(ledgerOf(*game).days.size(), 3u) << "written with the save the end made";
    EXPECT_EQ(game->told(), Texts{});
}

TEST_F(LedgerGame, AnOlderSaveCutsTheLedgerToItsDay) {
    const auto older = saveFile().parent_path() / "older.dat";
    {
        auto game = newGameAt("Command5");
        for (int i = 0; i < 4; ++i)
            endTheDay(*game);
        save(*game);
        // Only the save is copied, on day 5 with four days ended. The ledger beside it goes on to
        // seven rows.
        std::filesystem::copy_file(saveFile(), older);
        for (int i = 0; i < 3; ++i)
            endTheDay(*game);
        save(*game);
    }
    // Puts the day 5 save beside the seven-row ledger. The rows past the save's day must go, which
    // leaves four. The overwrite option is needed because the newer save is still there.
    std::filesystem::copy_file(older, saveFile(), std::filesystem::copy_options::overwrite_existing);
    auto game = startGame();
    EXPECT_EQ(said(game->pressOnTitle("Command1")), Texts{});
    EXPECT_EQ(game->labelText("tks"), "5");
    EXPECT_EQ(ledgerOf(*game).days.size(), 4u);
    EXPECT_EQ(game->told().size(), 1u) << "one line on standard error";
}

TEST_F(LedgerGame, ABrokenLedgerNeverCostsTheSave) {
    {
        auto game = newGameAt("Command5");
        endTheDay(*game);
        save(*game);
    }
    const auto file = ledgerFilePath(saveFile());
    // The regular file must go first, because mkfifo fails when the name is taken.
    std::filesystem::remove(file);
    // A named pipe is a hard case for a reader: a plain open for reading waits until someone opens
    // the other end to write, and nobody does here. The test can finish only if the game gives up
    // on the pipe without waiting.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    auto game = startGame();
    EXPECT_EQ(said(game->pressOnTitle("Command1")), Texts{});
    EXPECT_TRUE(game->shop().isVisible()) << "the save continues";
    EXPECT_EQ(game->labelText("tks"), "2");
    EXPECT_TRUE(ledgerOf(*game).days.empty());
    // The trouble is told in one line and not in a box, which is why 続きから above brings no message.
    EXPECT_EQ(game->told().size(), 1u);
}

// The funds far past what the buy-back asks, and the day ended that shows 家宝を買う.
void readyToBuyBack(RealGame& game) {
    // Both values must be set before the day is ended, since that day's end is what brings up the
    // button. The call ends one day itself, which callers have to count.
    game.state().setText(Field::heirloom, "1");
    game.state().setText(Field::funds, "80000");
    endTheDay(game);
}

TEST_F(LedgerGame, TheBuyBackTellsTheDaysAndTheBestAtThatDifficulty) {
    struct Run {
        const char* what;
        const char* difficulty;
        int daysBefore; // ended before the buy-back's day
        bool trick;
        std::string ending;
    };
    // The order matters, because the runs share the test's settings and each is judged against the
    // records before it. At 簡単 the first run sets 3 days, 5 does not beat it, and 2 does, naming
    // the old 3. 難しい starts without a record. The last run would win with 1 day, but its trick
    // rules it out.
    const Run runs[] = {
        {"the first at 簡単", "Command6", 2, false, "始めから3日で家宝を取り戻した。簡単の最高記録です"},
        {"slower", "Command6", 4, false, "始めから5日で家宝を取り戻した。簡単の最高記録は3日"},
        {"faster", "Command6", 1, false, "始めから2日で家宝を取り戻した。簡単の最高記録です（これまで3日）"},
        {"another difficulty has its own", "Command7", 3, false,
         "始めから4日で家宝を取り戻した。難しいの最高記録です"},
        {"after a trick", "Command6", 0, true,
         "始めから1日で家宝を取り戻した。裏技を使ったので、記録にはなりません"},
    };
    for (const auto& run : runs) {
        auto game = newGameAt(run.difficulty);
        // Starts at 1 because readyToBuyBack ends the last of these days. For 4 days before, the
        // loop ends 3 and the helper 1, so the buy-back falls on the fifth day.
        for (int i = 1; i < run.daysBefore; ++i)
            endTheDay(*game);
        if (run.daysBefore > 0) readyToBuyBack(*game);
        if (run.trick) {
            // This run ends no day before the buy-back, so the values are set and both buttons are
            // shown by hand.
            game->state().setText(Field::heirloom, "1");
            game->state().setText(Field::funds, "60000");
            game->parts().control(Control::specialStockButton)->show();
            game->pressOnShop("toks", [](const Box&) { return Reply::type("桁外れにいい鯵味"); });
            // The hidden save button is the sign that the typed flavour was taken as a trick;
            // without it the ending below would be an ordinary record.
            ASSERT_TRUE(game->parts().control(Control::saveButton)->isHidden()) << run.what;
            game->parts().control(Control::buyHeirloomButton)->show();
        }
        Texts expected = buyBack;
        expected.push_back(run.ending);
        EXPECT_EQ(said(game->pressOnShop("kahok")), expected) << run.what;
        EXPECT_TRUE(game->shop().isVisible()) << "play goes on";
        // The row is written only when the day ends, so the buy-back's boxes can be looked for
        // only after this.
        endTheDay(*game);
        const LedgerDay& day = ledgerOf(*game).days.back();
        Texts dayNews = news(ledgerOf(*game), day);
        // The day's end may add messages of its own after the buy-back's, so only the first ones
        // are compared. The smaller size is used because resize to a larger one would fill up with
        // empty texts.
        dayNews.resize(std::min<std::size_t>(dayNews.size(), expected.size()));
        EXPECT_EQ(dayNews, expected) << run.what << ": the buy-back is that day's news";
    }
    // The best of 3, 5 and 2 days; the trick's single day is not kept. No run was played at the
    // standard difficulty, so it has no value at all.
    EXPECT_EQ(settings_.number("record/easy"), 2);
    EXPECT_EQ(settings_.number("record/hard"), 4);
    EXPECT_EQ(settings_.number("record/standard"), std::nullopt);
    // A new run with no game begun or continued, so the record shown can come only from the
    // settings.
    auto game = startGame();
    game->parts().ledger().open(game->shop());
    EXPECT_NE(game->parts().ledger().window()->recordsText().toStdString().find("簡単 2日"),
              std::string::npos)
        << game->parts().ledger().window()->recordsText().toStdString();
}

} // namespace
} // namespace pantrino::testing
