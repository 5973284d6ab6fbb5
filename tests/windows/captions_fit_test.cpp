#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include "tests/support/window_fixture.h"
#include "toolkit/language.h"
#include "windows/layout.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

double textWidth(const QWidget& widget, const QString& text) {
    return QFontMetricsF(widget.font()).horizontalAdvance(text);
}

// Every caption the windows' layouts give, on a button or a label, is seen whole in each language: a
// translation longer than the design's caption is drawn smaller where it would not fit.
TEST(CaptionsFit, EveryCaptionIsSeenWholeInEachLanguage) {
    testing::testApp();
    for (Language language : {Language::japanese, Language::english}) {
        LanguageInUse inUse(language, {QStringLiteral(PANTRINO_BINARY_DIR "/share/pantrino/translations")});
        testing::WindowFixture f;
        const std::pair<QWidget*, const WindowLayout*> windows[] = {{&f.game->title(), &titleWindowLayout()},
                                                                    {f.shop, &shopWindowLayout()}};
        for (auto [window, layout] : windows) {
            for (const ControlRow& row : layout->controls) {
                if (row.key.field) continue; // a field's value, which the board fits as it changes
                QWidget* widget = window->findChild<QWidget*>(QString::fromUtf8(row.key.name));
                ASSERT_NE(widget, nullptr) << row.key.name;
                if (auto* button = qobject_cast<QPushButton*>(widget)) {
                    EXPECT_LE(textWidth(*button, button->text()), button->width() - 4)
                        << button->text().toStdString();
                } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                    EXPECT_LE(textWidth(*label, label->text()), label->contentsRect().width())
                        << label->text().toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace pantrino
