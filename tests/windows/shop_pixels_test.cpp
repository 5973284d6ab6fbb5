/*
 * Grabs the shop window as an image and compares what is painted with what the player should see
 * at fixed positions. Flat areas are compared by exact colour; text and the sword are judged by
 * counting pixels that pass a colour test. State is changed between two grabs to show that the
 * picture follows it. The coordinates are tied to the window size that the first test asserts.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "tests/support/window_fixture.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

const QColor wall(0x80, 0x00, 0x00);
const QColor grey(0xC0, 0xC0, 0xC0);
const QColor olive(0x80, 0x80, 0x00);

// What the player sees of the shop, at one pixel per device-independent pixel.
QImage seen(ShopWindow& shop) {
    return shop.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The area is inclusive at both ends, as QRect's right and bottom are the last column and row
// inside it. It must lie within the image.
int pixelsLike(const QImage& img, QRect area, auto&& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(img.pixelColor(x, y))) ++n;
    return n;
}

TEST(ShopPixels, WallBoardPanelAndFrameWhereThePlayerLooks) {
    WindowFixture f;
    const QImage img = seen(*f.shop);
    ASSERT_EQ(img.size(), QSize(492, 386));
    struct Probe {
        const char* what;
        QPoint at;
        QColor colour;
    };
    const Probe probes[] = {
        {"wall, top left", {20, 20}, wall},       {"wall, under the sword", {60, 120}, wall},
        {"status board panel", {332, 4}, grey},   {"lower panel", {200, 378}, grey},
        {"left sword bracket", {212, 90}, olive}, {"right sword bracket", {284, 90}, olive},
    };
    for (const auto& p : probes)
        EXPECT_EQ(img.pixelColor(p.at), p.colour) << p.what;
}

TEST(ShopPixels, StatusValuesAreWrittenOnTheBoard) {
    WindowFixture f;
    const QRect funds(392, 48, 89, 25); // the value beside 資金
    const auto dark = [](QColor c) { return c.lightness() < 80; };
    // The count before the change must itself exceed 10, which shows that a value was already
    // written there. The longer text must then cover more dark pixels.
    const int before = pixelsLike(seen(*f.shop), funds, dark);
    EXPECT_GT(before, 10);
    f.game->state().setText(Field::funds, "-1234567");
    EXPECT_GT(pixelsLike(seen(*f.shop), funds, dark), before);
}

TEST(ShopPixels, SwordHangsBetweenItsBracketsAndLeavesThemWhenSold) {
    WindowFixture f;
    const QRect sword(150, 50, 165, 53);
    // Neither the wall nor the brackets can count as golden, since both have a red of 128, below
    // 180. That is why the count can be exactly 0 once the sword is gone.
    const auto golden = [](QColor c) { return c.red() > 180 && c.green() > 140 && c.blue() < 120; };
    EXPECT_GT(pixelsLike(seen(*f.shop), sword, golden), 100);
    f.shop->control("kahou")->hide();
    const QImage sold = seen(*f.shop);
    EXPECT_EQ(pixelsLike(sold, sword, golden), 0);
    EXPECT_EQ(sold.pixelColor(212, 90), olive);
    EXPECT_EQ(sold.pixelColor(284, 90), olive);
}

TEST(ShopPixels, ButtonsLieInTheirPlaces) {
    WindowFixture f;
    const std::pair<const char*, QPoint> buttons[] = {
        {"Command1", {300, 290}}, {"Command2", {60, 290}}, {"Command3", {180, 290}},
        {"Command6", {420, 290}}, {"Command5", {60, 340}}, {"Command4", {420, 340}},
        {"Command7", {420, 372}},
    };
    for (auto [name, at] : buttons) {
        // childAt passes over hidden widgets and returns the topmost child at the point, so a
        // button covered by something else fails here too.
        auto* button = qobject_cast<QPushButton*>(f.shop->childAt(at));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->objectName(), QString::fromUtf8(name));
    }
    // The two story buttons are there but hidden.
    EXPECT_FALSE(f.shop->control("toks")->isVisibleTo(f.shop));
    // Asked relative to the shop, because the shop is never shown here and plain isVisible would
    // be false for every child.
    EXPECT_FALSE(f.shop->control("kahok")->isVisibleTo(f.shop));
}

TEST(ShopPixels, HigherPictureOfTheEventFrameIsSeen) {
    WindowFixture f;
    const QRect frame(360, 168, 113, 73);
    f.shop->control("sh")->show();
    const QImage dirtOnly = seen(*f.shop).copy(frame);
    // Adding syoh must change nothing, as sh lies above it. Hiding sh must then change the frame,
    // which proves that syoh was really drawn underneath and not merely absent.
    f.shop->control("syoh")->show();
    EXPECT_EQ(seen(*f.shop).copy(frame), dirtOnly);
    f.shop->control("sh")->hide();
    EXPECT_NE(seen(*f.shop).copy(frame), dirtOnly);
}

} // namespace
} // namespace pantrino
