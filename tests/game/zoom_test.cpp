// The zoom of both windows: Ctrl++, Ctrl+= and the keypad's +, Ctrl+− and the keypad's −, Ctrl+0, and the
// same three under 表示 in the menu, in steps of 25 % from 100 % to 400 % as far as the screen takes them;
// every control scaled from the layout's twips, the pictures drawn without blending; a maximised window at
// the largest step that fits it, centred; the zoom kept for the next run.

#include <set>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "game_test.h"
#include "toolkit/twips.h"
#include "windows/layout.h"
#include "windows/picture.h"
#include "windows/window_zoom.h"
#include "windows/zoom_steps.h"

namespace pantrino::testing {
namespace {

using Zoom = GameTest;

QSize layoutSize(const WindowLayout& layout) {
    return twipsSize(layout.clientWidth, layout.clientHeight);
}

// Activation comes from the desktop some time after the call, hence the wait; the tests send their
// keys only afterwards. A failed ASSERT_TRUE leaves this helper alone, and the test that called it
// goes on.
void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); })) << "the window takes the keyboard";
}

// What is out of place in the window at the zoom, the layout's corner at origin: every control's edges are
// its layout's edges scaled, each picture is drawn for its device pixels, and the window has the zoomed size
// unless it was given another.
std::string misplaced(QWidget& window, const WindowLayout& layout, int percent, QPoint origin = {}) {
    // Collects the name of each control that is wrong, so one failed comparison with "" lists them
    // together.
    std::string wrong;
    for (const ControlRow& row : layout.controls) {
        QWidget* widget =
            window.findChild<QWidget*>(QString::fromUtf8(row.key.name.data(), row.key.name.size()));
        if (!widget) continue;
        const QRect design = twipsRect(row.left, row.top, row.width, row.height);
        // QRect::right() is left + width - 1, the last pixel inside, so the edge to scale is
        // right() + 1, and 1 is taken off again afterwards. Left 10 and width 5 at 200 %: right()
        // is 14, the edge 15 becomes 30, the last pixel 29 and the width 10. Scaling 14 itself
        // would give 28, a pixel short.
        const QRect expected(origin + QPoint(zoomed(design.left(), percent), zoomed(design.top(), percent)),
                             origin + QPoint(zoomed(design.right() + 1, percent) - 1,
                                             zoomed(design.bottom() + 1, percent) - 1));
        if (widget->geometry() != expected) wrong += std::string(row.key.name) + " misplaced; ";
        // Hidden pictures are left out. The size of what grab() returns counts device pixels while
        // the widget's size counts logical ones, so the two agree on a screen with a device pixel
        // ratio of 1.
        if (auto* picture = dynamic_cast<Picture*>(widget); picture && widget->isVisible()) {
            picture->prepare();
            if (picture->grab().size() != widget->size()) wrong += std::string(row.key.name) + " not drawn; ";
        }
    }
    return wrong;
}

TEST(ZoomSteps, LargestStepThatFitsAndStepsBelow) {
    const QSize shop(492, 386);
    // At 125 % the shop needs 492 * 1.25 = 615 by 386 * 1.25 = 482.5, so 483 rows are enough and
    // 614 columns are not. 1920 x 1041 is bound by its height: 275 % would need 1061.5 rows, 250 %
    // needs 965. A space smaller than the shop still gives 100.
    const std::tuple<QSize, int> fits[] = {
        {QSize(492, 386), 100},   {QSize(491, 386), 100},   {QSize(615, 483), 125},   {QSize(614, 483), 100},
        {QSize(1920, 1041), 250}, {QSize(1968, 1544), 400}, {QSize(9999, 9999), 400},
    };
    for (auto [space, percent] : fits)
        EXPECT_EQ(largestZoomFitting(shop, space), percent) << space.width() << "x" << space.height();
    // A percentage goes down to the multiple of 25 at or below it, 399 to 375, and is held between
    // 100 and 400.
    const std::pair<int, int> steps[] = {{0, 100},   {100, 100}, {124, 100}, {125, 125},
                                         {399, 375}, {400, 400}, {425, 400}, {1000, 400}};
    for (auto [percent, step] : steps)
        EXPECT_EQ(zoomStepAtMost(percent), step) << percent;
}

TEST_F(Zoom, KeysStepTheZoomOfTheTitleWithinTheScreen) {
    auto game = startGame();
    QWidget& title = game->title();
    activate(title);
    const QSize base = layoutSize(titleWindowLayout());
    const QSize room = title.screen()->availableGeometry().size();
    const int most = largestZoomFitting(base, room - QSize(16, 48));
    ASSERT_GE(most, 175) << "the test's screen takes the title at 175 %";
    struct Press {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    // The rows are one sequence, not separate cases: each press starts from the zoom the row
    // before it left. Three presses go up to 175, + without Ctrl changes nothing, two go down to
    // 125, and Ctrl+0 returns to 100, where Ctrl+− has no further step. A row put in or taken out
    // shifts the percentages after it.
    const Press presses[] = {
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 125},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 150},
        {"Ctrl+keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
        {"+ alone", Qt::Key_Plus, Qt::NoModifier, 175},
        {"Ctrl+−", Qt::Key_Minus, Qt::ControlModifier, 150},
        {"Ctrl+keypad −", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 125},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 100},
        {"Ctrl+− at 100 %", Qt::Key_Minus, Qt::ControlModifier, 100},
        {"Ctrl+keypad 0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, 100},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.keys);
        QTest::keyClick(title.focusWidget(), p.key, p.modifiers);
        EXPECT_EQ(title.size(), zoomedSize(base, p.percent));
        EXPECT_EQ(misplaced(title, titleWindowLayout(), p.percent), "");
        EXPECT_EQ(game->parts().zoom().percent(), p.percent);
    }
    // From 100 to 400 there are 12 steps of 25, so 20 presses run past the limit on whatever
    // screen the test has.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(title.focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(title.size(), zoomedSize(base, most)) << "no larger than the screen takes";
    EXPECT_TRUE(title.screen()->availableGeometry().contains(title.geometry())) << "and on the screen";
    EXPECT_EQ(said(game->pressOnTitle("Command2")), std::vector<std::string>{})
        << "始めから, in its zoomed place, starts the game";
}

TEST_F(Zoom, ShopZoomsWithTheTitleAndEveryButtonIsWhereItWas) {
    auto game = startGame();
    activate(game->title());
    QTest::keyClick(game->title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    game->pressOnTitle("Command2");
    QWidget& shop = game->shop();
    EXPECT_EQ(shop.size(), zoomedSize(layoutSize(shopWindowLayout()), 125)) << "the zoom of both windows";
    EXPECT_EQ(misplaced(shop, shopWindowLayout(), 125), "");
    EXPECT_EQ(layoutProblems(*game, 125), "") << "the wall, the board and the panel as the player sees them";
    for (const char* button :
         {"Command1", "Command2", "Command3", "Command6", "Command5", "Command4", "Command7"})
        EXPECT_EQ(BoxPlayer::whyNotClickable(game->onShop(button)), "") << button;
    EXPECT_EQ(said(game->pressOnShop("Command2")), std::vector<std::string>{});
    // A new game starts with 2000 G and cleaning takes 500 of them, so 1500 shows that the click
    // reached the button and its rule ran.
    EXPECT_EQ(game->value(Field::funds), 1500) << "清掃 at its zoomed place cleans";
    activate(shop);
    QTest::keyClick(shop.focusWidget(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shop.size(), layoutSize(shopWindowLayout()));
    EXPECT_EQ(misplaced(shop, shopWindowLayout(), 100), "");
    EXPECT_EQ(game->title().size(), layoutSize(titleWindowLayout())) << "and the title with it";
}

TEST_F(Zoom, MenuOffersTheSameUnderView) {
    auto game = startGame();
    QWidget& title = game->title();
    activate(title);
    QTest::keyClick(title.focusWidget(), Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QMenu* view = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("表示")) view = action->menu();
    ASSERT_NE(view, nullptr) << "表示 in the menu";
    std::vector<std::string> items;
    for (QAction* action : view->actions())
        items.push_back(action->text().toStdString() + " " + action->shortcut().toString().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"拡大 Ctrl++", "縮小 Ctrl+-", "元の大きさ Ctrl+0"}));
    const QSize base = layoutSize(titleWindowLayout());
    // The first number is the item's place in the list checked above, the second the zoom after
    // it. The triggers build on each other: 100 to 125, to 150, back to 125, then 100.
    for (auto [item, percent] : {std::pair{0, 125}, {0, 150}, {1, 125}, {2, 100}}) {
        view->actions()[item]->trigger();
        EXPECT_EQ(title.size(), zoomedSize(base, percent)) << view->actions()[item]->text().toStdString();
    }
    menu->close();
}

TEST_F(Zoom, PicturesAreDrawnWithoutBlending) {
    auto game = startGame();
    activate(game->title());
    // Four steps of 25 take the title from 100 to 200 %, where the picture's 313 x 244 becomes 626
    // x 488.
    QTest::keyClick(game->title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(game->title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(game->title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(game->title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    auto* shelves = dynamic_cast<Picture*>(game->onTitle("Image1"));
    ASSERT_NE(shelves, nullptr);
    ASSERT_EQ(shelves->size(), QSize(626, 488)) << "the title's picture at 200 %";
    const QImage shown = shelves->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = pictureFor(QStringLiteral("tsp"), QSize(313, 244), QSize(626, 488), 1)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Blending neighbouring pixels makes colours the drawing does not have, and the set finds
    // them. The count tells such a failure from a picture that is merely shifted, which only the
    // equality at the end would catch.
    std::set<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            blended += !colours.count(shown.pixel(x, y));
    EXPECT_EQ(blended, 0) << "every pixel shown is one of the drawing's";
    EXPECT_EQ(shown, drawn) << "at 200 % the sharper drawing, pixel for pixel";
}

TEST_F(Zoom, FocusRingIsAsWideAsTheZoomMakesAPixel) {
    auto game = startGame();
    QWidget& title = game->title();
    activate(title);
    QWidget* newGame = game->onTitle("Command2");
    ASSERT_EQ(title.focusWidget(), newGame) << "始めから has the focus from the start";
    // Each pass looks first and then presses + four times, so the first sees 100 % and the second
    // 200 %. Nothing looks at the zoom after the second pass's presses.
    for (int percent : {100, 200}) {
        SCOPED_TRACE(percent);
        const QImage seen = newGame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Three pixels at 100 % and six at 200 %. The row halfway down crosses the ring at the
        // button's left side, away from the corners.
        const int ring = 3 * percent / 100, y = seen.height() / 2;
        for (int x = 0; x < ring; ++x)
            EXPECT_TRUE(seen.pixel(x, y) == qRgb(0, 0, 0) || seen.pixel(x, y) == qRgb(255, 255, 255))
                << "the ring at " << x;
        EXPECT_NE(seen.pixel(ring + 1, y), qRgb(0, 0, 0)) << "the face within it";
        QTest::keyClick(newGame, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(newGame, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(newGame, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(newGame, Qt::Key_Plus, Qt::ControlModifier);
        // The ring is made again for the new size once the event loop has run.
        QApplication::processEvents();
        newGame->repaint();
        QApplication::processEvents();
    }
}

TEST_F(Zoom, MaximisedShopShowsTheLargestStepThatFitsAndRestoreGoesBack) {
    auto game = newGame();
    QWidget& shop = game->shop();
    const QSize base = layoutSize(shopWindowLayout());
    shop.showMaximized();
    // showMaximized() can return before the desktop has resized the window, and all that follows
    // is worked out from the new size.
    ASSERT_TRUE(waitFor([&] { return shop.size() != base; })) << "the desktop gives the shop its screen";
    const int percent = largestZoomFitting(base, shop.size());
    ASSERT_GT(percent, 100);
    const QSize at = zoomedSize(base, percent);
    // What the layout leaves free is split in half on both sides. A base of 492 x 386 in 1920 x
    // 1041 is shown at 250 %, 1230 x 965, so its corner is at (345, 38).
    const QPoint origin((shop.width() - at.width()) / 2, (shop.height() - at.height()) / 2);
    EXPECT_EQ(misplaced(shop, shopWindowLayout(), percent, origin), "") << "centred at " << percent << " %";
    EXPECT_EQ(BoxPlayer::whyNotClickable(game->onShop("Command1")), "");
    // Two opposite corners, and a point at the right edge just below the layout's top. childAt()
    // gives the topmost visible child, so a panel reaching out of the layout would be found here
    // if it lay above the curtain.
    for (QPoint margin : {QPoint(1, 1), QPoint(shop.width() - 2, shop.height() - 2),
                          QPoint(shop.width() - 2, origin.y() + 2)}) {
        QWidget* seen = shop.childAt(margin);
        EXPECT_TRUE(seen && seen->objectName() == QStringLiteral("zoomCurtain"))
            << "the window's colour beyond the layout, not the panels that reach past it: "
            << (seen ? seen->objectName().toStdString() : "the window");
    }
    // The step used while maximised comes from the window's size and leaves the chosen zoom alone,
    // which is the one showNormal() has to go back to.
    EXPECT_EQ(game->parts().zoom().percent(), 100) << "the chosen zoom stays";
    shop.showNormal();
    ASSERT_TRUE(waitFor([&] { return shop.size() == base; })) << "restored";
    EXPECT_EQ(misplaced(shop, shopWindowLayout(), 100), "");
    QWidget* corner = shop.childAt(1, 1);
    EXPECT_TRUE(!corner || corner->objectName() != QStringLiteral("zoomCurtain"))
        << "no curtain once restored";
}

TEST_F(Zoom, ARememberedZoomOffTheStepsIsTakenAsTheStepBelowIt) {
    const std::pair<std::int64_t, int> remembered[] = {
        {-5, 100}, {0, 100}, {130, 125}, {200, 200}, {10'000'000'000, 400}};
    for (auto [kept, percent] : remembered) {
        SCOPED_TRACE(kept);
        Settings settings;
        settings.setNumber("window/zoom", kept);
        // The settings are filled before the game is made, as the title is expected at the
        // remembered zoom from the start, and they are declared first so that they outlive the
        // game that was given their address.
        RealGame game(saveFile(), 1, &settings);
        const int shown = std::min(
            percent, largestZoomFitting(layoutSize(titleWindowLayout()),
                                        game.title().screen()->availableGeometry().size() - QSize(16, 48)));
        EXPECT_EQ(game.title().size(), zoomedSize(layoutSize(titleWindowLayout()), shown));
    }
}

TEST_F(Zoom, RememberedForTheNextRun) {
    Settings kept;
    {
        // This game ends with the block, so the next one can know the zoom only from the settings,
        // which live on outside it.
        RealGame game(saveFile(), 1, &kept);
        activate(game.title());
        QTest::keyClick(game.title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(game.title().focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    }
    EXPECT_EQ(kept.number("window/zoom"), 150);
    RealGame game(saveFile(), 1, &kept);
    EXPECT_EQ(game.title().size(), zoomedSize(layoutSize(titleWindowLayout()), 150))
        << "the next run starts at 150 %";
    EXPECT_EQ(misplaced(game.title(), titleWindowLayout(), 150), "");
}

} // namespace
} // namespace pantrino::testing
