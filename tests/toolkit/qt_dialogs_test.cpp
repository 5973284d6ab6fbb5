#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

#include "tests/support/test_app.h"
#include "toolkit/qt_dialogs.h"

namespace pantrino {
namespace {

// Buttons with icons, as the desktop's own theme gives them under X; the offscreen platform gives none.
class IconButtonsStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Every box's buttons show the icons made for the first: a fresh icon per box would stay in Qt's pixmap
// cache, and a long game opens tens of thousands of boxes.
TEST(QtDialogs, EveryBoxShowsTheSameButtonIcons) {
    testing::testApp();
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new IconButtonsStyle);
    QtDialogs dialogs(static_cast<QWidget*>(nullptr));
    struct Opened {
        const char* box;
        std::function<void()> open;
    };
    const Opened boxes[] = {
        {"message", [&] { dialogs.message("店の汚れがモンスター化した"); }},
        {"question", [&] { dialogs.askYesNo("保存しますか", "保存"); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        std::set<qint64> seen[2];
        for (auto& icons : seen) {
            auto read = std::make_shared<std::set<qint64>>();
            QTimer::singleShot(0, [read] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!box) return;
                for (auto* buttons : box->findChildren<QDialogButtonBox*>())
                    for (QAbstractButton* button : buttons->buttons())
                        read->insert(button->icon().cacheKey());
                box->reject();
            });
            b.open();
            icons = *read;
        }
        EXPECT_FALSE(seen[0].empty());
        EXPECT_EQ(seen[0], seen[1]);
    }
    QApplication::setStyle(style);
}

} // namespace
} // namespace pantrino
