#include <gtest/gtest.h>

#include <cmath>

#include <QAccessible>
#include <QImage>
#include <QLabel>

#include "shop/number_text.h"
#include "tests/support/window_fixture.h"
#include "windows/board_value.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

// Where the label's text left ink: pixels away from the label's own background.
QRect inkOf(QLabel& label) {
    const QImage img = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = label.palette().color(QPalette::Window);
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.lightness() - background.lightness()) > 60) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

struct WideText {
    const char* what;
    const char* text;
};

// The widest texts the rules write: funds after the big-flavour trick, the squaring trick's saturation either
// way, the longest whole number before exponents, shortest round-trip fractions, the smallest normal double.
const WideText wideTexts[] = {
    {"funds at the start", "2000"},
    {"funds after 桁外れにいい鯵味", "123032464"},
    {"the largest double", "1.7976931348623157e+308"},
    {"the most negative double", "-1.7976931348623157e+308"},
    {"the longest whole number", "-999999999999999"},
    {"a fraction that does not end", "0.30000000000000004"},
    {"a negative small fraction", "-0.0012345678901234567"},
    {"a fraction with a whole part", "-123456.78901234567"},
    {"the smallest normal double, negative", "-2.2250738585072014e-308"},
};

constexpr Field boardValues[] = {Field::day, Field::funds, Field::stock, Field::goodsSold};

TEST(BoardValue, EveryValueIsShownWholeInsideItsLabel) {
    WindowFixture f;
    for (Field field : boardValues) {
        const std::string name(fieldName(field));
        auto* label = qobject_cast<QLabel*>(f.shop->control(name));
        ASSERT_NE(label, nullptr) << name;
        for (const WideText& row : wideTexts) {
            SCOPED_TRACE(name + ": " + row.what + " " + row.text);
            f.game->state().setText(field, row.text);
            // The rules' text stays as they wrote it; only the label may show it shorter.
            EXPECT_EQ(f.game->state().text(field), row.text);
            EXPECT_GE(label->font().pointSizeF(), boardFloorPoints);
            EXPECT_LE(label->font().pointSizeF(), 14.25);

            // Whole: the ink stays clear of the label's edges, where a longer text would be cut.
            const QRect ink = inkOf(*label);
            const double ratio = label->devicePixelRatioF();
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_LT(ink.right(), std::lround(label->width() * ratio) - 1);
            EXPECT_LT(ink.bottom(), std::lround(label->height() * ratio) - 1);

            // What is shown reads as the same number, to at least six digits.
            const auto shown = readNumber(label->text().toStdString());
            ASSERT_TRUE(shown.has_value()) << label->text().toStdString();
            const double value = valueOf(row.text);
            EXPECT_LE(std::abs(*shown - value), std::abs(value) * 5e-6) << label->text().toStdString();
        }
    }
}

TEST(BoardValue, ShrinksBeforeShorteningAndKeepsTheDesignFontWhereItFits) {
    WindowFixture f;
    auto* funds = qobject_cast<QLabel*>(f.shop->control("kane"));
    ASSERT_NE(funds, nullptr);
    EXPECT_EQ(funds->text(), "2000");
    EXPECT_DOUBLE_EQ(funds->font().pointSizeF(), 14.25);
    // Nine digits no longer fit the design font, but fit a smaller one whole.
    f.game->state().setText(Field::funds, "123032464");
    EXPECT_EQ(funds->text(), "123032464");
    EXPECT_LT(funds->font().pointSizeF(), 14.25);
    EXPECT_TRUE(funds->toolTip().isEmpty());
    // Twenty-four characters are shortened only at the floor, and the whole text is kept for the tooltip.
    f.game->state().setText(Field::funds, "-1.7976931348623157e+308");
    EXPECT_DOUBLE_EQ(funds->font().pointSizeF(), boardFloorPoints);
    EXPECT_TRUE(funds->text().startsWith("-1.79769")) << funds->text().toStdString();
    EXPECT_TRUE(funds->text().endsWith("e+308")) << funds->text().toStdString();
    EXPECT_EQ(funds->toolTip(), "-1.7976931348623157e+308");
    // And back: a short value is shown at the design size again.
    f.game->state().setText(Field::funds, "1950");
    EXPECT_EQ(funds->text(), "1950");
    EXPECT_DOUBLE_EQ(funds->font().pointSizeF(), 14.25);
    EXPECT_TRUE(funds->toolTip().isEmpty());
}

TEST(BoardValue, TextThatIsNoNumberIsCutWithAnEllipsisAtTheFloor) {
    testing::testApp();
    const QFont design = QLabel().font();
    const BoardText fitted = fitBoardText(QString(200, QLatin1Char('W')), design, 89);
    EXPECT_DOUBLE_EQ(fitted.font.pointSizeF(), boardFloorPoints);
    EXPECT_TRUE(fitted.shown.endsWith(QChar(0x2026)));
}

} // namespace
} // namespace pantrino
