/*
 * Checks the pictures of both windows from their resource files up to the painted result. The
 * layout tables supply names, rectangles and text colours, pictureFor supplies a pixmap for a size
 * and pixel ratio, and grabbing a window shows how the pictures lie over one another. Decoding is
 * lazy, so two tests watch decoded() before and after painting or reading ahead. A grab paints and
 * therefore decodes, which is why the order of grabs and checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QImage>

#include "tests/support/window_fixture.h"
#include "toolkit/twips.h"
#include "windows/layout.h"
#include "windows/picture.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QImage seen(ShopWindow& shop) {
    return shop.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Converting to RGB32 first drops the alpha channel, so colours from differently stored images can
// be compared.
std::set<QRgb> coloursOf(const QImage& image) {
    std::set<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    return colours;
}

// WCAG's relative luminance and contrast ratio.
double luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Pictures, EveryPictureIsDrawnForItsRectangleAtOneAndTwoDevicePixels) {
    testing::testApp();
    for (const WindowLayout* layout : {&shopWindowLayout(), &titleWindowLayout()})
        for (const ControlRow& row : layout->controls) {
            if (row.kind != Kind::picture) continue;
            SCOPED_TRACE(std::string(row.key.name));
            const QSize size = twipsSize(row.width, row.height);
            const QString shown = QStringLiteral(":/pictures/shown/%1-%2x%3")
                                      .arg(q(row.content))
                                      .arg(size.width())
                                      .arg(size.height());
            EXPECT_EQ(QImage(shown + QStringLiteral(".png")).size(), size);
            EXPECT_EQ(QImage(shown + QStringLiteral("@2x.png")).size(), size * 2);
            // The picture's own file, at the size its drawing is made for.
            EXPECT_FALSE(QImage(QStringLiteral(":/pictures/%1.png").arg(q(row.content))).isNull());
        }
}

TEST(Pictures, ScaledOnlyWithoutBlending) {
    testing::testApp();
    // No drawing for this rectangle: the nearest one is scaled, and every pixel keeps a colour it had.
    const std::set<QRgb> drawn = coloursOf(QImage(QStringLiteral(":/pictures/shown/kahou-177x57@2x.png")));
    for (qreal ratio : {1.5, 3.0}) {
        SCOPED_TRACE(ratio);
        // At a ratio of 1.5 the width would be 265.5 device pixels, which is not whole, so the
        // size below is compared after rounding.
        const QPixmap scaled = pictureFor(QStringLiteral("kahou"), QSize(177, 57), ratio);
        EXPECT_EQ(scaled.deviceIndependentSize().toSize(), QSize(177, 57));
        // A smoothing filter would mix neighbouring pixels into colours that the source does not
        // contain. The check stops at the first such colour.
        for (QRgb c : coloursOf(scaled.toImage()))
            ASSERT_TRUE(drawn.contains(c)) << std::hex << c;
    }
    // At a ratio of 2 a drawing of exactly this size exists, so it has to come back pixel for
    // pixel.
    EXPECT_EQ(
        pictureFor(QStringLiteral("kahou"), QSize(177, 57), 2)
            .toImage()
            .convertToFormat(QImage::Format_RGB32),
        QImage(QStringLiteral(":/pictures/shown/kahou-177x57@2x.png")).convertToFormat(QImage::Format_RGB32));
}

TEST(Pictures, ReadOnlyWhenFirstPainted) {
    WindowFixture f;
    std::vector<const Picture*> pictures;
    // The cast gives null for a control that is not a Picture; the loop below catches that before
    // using the pointer.
    for (const char* name : {"kahou", "Image1", "Image4", "hako", "th"})
        pictures.push_back(dynamic_cast<const Picture*>(f.shop->control(name)));
    for (const Picture* p : pictures) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->decoded()) << p->objectName().toStdString();
    }
    // The hidden window's grab paints what it would show, and only that.
    seen(*f.shop);
    // isVisibleTo asks whether the picture would show if the shop did. isVisible would be false
    // for all of them, as the shop itself is not on screen.
    for (const Picture* p : pictures)
        EXPECT_EQ(p->decoded(), p->isVisibleTo(f.shop)) << p->objectName().toStdString();
}

// Before the title's first paint, what it shows is read ahead, and its paint then shows the same.
TEST(Pictures, ReadAheadOnlyWhatTheWindowShows) {
    WindowFixture f;
    TitleWindow& title = f.game->title();
    const QImage painted = title.grab().toImage();
    // A second fixture is needed because the grab above has already decoded the first one's
    // pictures.
    WindowFixture g;
    preparePictures(g.game->title());
    preparePictures(*g.shop);
    int titlePictures = 0;
    for (QWidget* window : {static_cast<QWidget*>(g.shop), static_cast<QWidget*>(&g.game->title())})
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (const auto* p = dynamic_cast<const Picture*>(w)) {
                EXPECT_EQ(p->decoded(), p->isVisibleTo(window)) << p->objectName().toStdString();
                titlePictures += window == &g.game->title();
            }
    // Without this the loop could pass by finding no picture at all in the title window.
    EXPECT_GT(titlePictures, 0);
    EXPECT_EQ(g.game->title().grab().toImage(), painted);
}

TEST(Pictures, OpinionBoxStandsOnTheShopFrontWithoutCuttingIt) {
    WindowFixture f;
    // Right of the box, where the shop front crosses the box's picture.
    const QRect beside(93, 176, 11, 41);
    const QImage without = seen(*f.shop).copy(beside);
    f.shop->control("hako")->show();
    EXPECT_EQ(seen(*f.shop).copy(beside), without);
}

TEST(Pictures, SwordHooksHangFromTheBrackets) {
    WindowFixture f;
    const QImage img = seen(*f.shop);
    // Little colour and not too dark, both on a scale up to 255. A pure red or olive pixel has
    // full saturation and is not counted.
    const auto grey = [](QColor c) { return c.saturation() < 40 && c.lightness() > 100; };
    for (int bracket : {208, 280}) {
        SCOPED_TRACE(bracket);
        int hook = 0;
        // Looks at a patch of 11 by 5 pixels at each bracket, 55 in all, of which at least 4 must
        // be grey.
        for (int y = 97; y < 102; ++y)
            for (int x = bracket; x < bracket + 11; ++x)
                hook += grey(img.pixelColor(x, y));
        EXPECT_GT(hook, 3);
    }
}

TEST(Pictures, TitleTextsReadOverTheShelves) {
    testing::testApp();
    const WindowLayout& title = titleWindowLayout();
    const ControlRow& background = title.controls.back();
    // The code below relies on the background being the last row of the table, so that is checked
    // first.
    ASSERT_EQ(background.key.name, "Image1");
    for (qreal ratio : {1.0, 2.0}) {
        const QImage shelves =
            pictureFor(q(background.content), twipsSize(background.width, background.height), ratio)
                .toImage();
        for (const ControlRow& row : title.controls) {
            if (row.kind != Kind::label) continue;
            SCOPED_TRACE(std::string(row.key.name) + " at " + std::to_string(ratio));
            const QRect box = twipsRect(row.left, row.top, row.width, row.height);
            // Starts above 21, the highest possible contrast, so the first pixel always replaces
            // it. The worst pixel decides, not the average.
            double worst = 100;
            // Turns the label's rectangle into device pixels. QRect's bottom is the last row
            // inside it, hence the + 1: rows 10 to 19 at a ratio of 2 become 20 to 39. No offset
            // is applied, so the background is taken to start at the window's top left corner.
            for (int y = box.top() * ratio; y < (box.bottom() + 1) * ratio; ++y)
                for (int x = box.left() * ratio; x < (box.right() + 1) * ratio; ++x)
                    worst = std::min(worst, contrast(row.look.text, shelves.pixelColor(x, y)));
            EXPECT_GE(worst, 4.5);
        }
    }
}

} // namespace
} // namespace pantrino
