/*
 * Shows message boxes with short and long titles and checks that widenForTitle leaves each at
 * least as wide as titleRoom asks. An untouched box comes last as the control: were it wide enough
 * by itself, the loop would prove nothing.
 */
#include <gtest/gtest.h>

#include <QMessageBox>

#include "tests/support/test_app.h"
#include "toolkit/box_title.h"
#include "toolkit/fonts.h"

namespace pantrino {
namespace {

// A narrow box whose title Qt's own frame (Wayland) would cut: "Pantri" for 売れなかった's box.
TEST(BoxTitle, NarrowBoxIsWideEnoughForItsTitle) {
    // A widget needs the QApplication, so it is made before the first box.
    testing::testApp();
    for (const char* title : {"Pantrino", "ゲーム終了", "意見箱を設置してみよう、と思ったのですが"}) {
        SCOPED_TRACE(title);
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title), QStringLiteral("売れなかった"),
                        QMessageBox::Ok);
        box.setFont(gameFont(9));
        widenForTitle(box);
        box.show();
        EXPECT_GE(box.width(), titleRoom(box.windowTitle()));
        box.hide();
    }
    QMessageBox plain(QMessageBox::NoIcon, QStringLiteral("Pantrino"), QStringLiteral("売れなかった"),
                      QMessageBox::Ok);
    plain.show();
    EXPECT_LT(plain.width(), titleRoom(plain.windowTitle()))
        << "without it the box is narrower than its title";
}

} // namespace
} // namespace pantrino
