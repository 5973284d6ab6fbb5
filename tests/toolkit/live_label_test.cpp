/*
 * Holds LiveLabel against a plain QLabel and checks when it paints and how it reads to assistive
 * technology. The first test makes up one label of either kind from the same Look, writes the same
 * texts to both, and compares sizes and pixels after each write. The second counts paint events
 * through an event filter, first while the window is hidden and then while it shows. The third
 * reads the label through Qt's accessibility interface. testApp() comes first in each test, as Qt
 * allows no widget before its application object.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QLabel>

#include "tests/support/test_app.h"
#include "toolkit/fonts.h"
#include "toolkit/live_label.h"

namespace pantrino {
namespace {

// How a label is made up, as the windows make theirs.
struct Look {
    const char* what;
    double fontPoints; // 0: the toolkit's default
    Qt::Alignment alignment;
    bool opaque;
    QSize size;
    bool adjusted; // sized to its text, as the music window's status line is
};

const Look looks[] = {
    {"the music window's status line", 0, Qt::AlignCenter, false, {153, 12}, true},
    {"ot, the shop's copy of it", 0, Qt::AlignLeft | Qt::AlignTop, true, {153, 17}, false},
    {"the game's font, larger than the label", 14.25, Qt::AlignLeft | Qt::AlignTop, true, {153, 17}, false},
    {"right and bottom", 9, Qt::AlignRight | Qt::AlignBottom, true, {200, 30}, false},
};

// A template, so that both kinds of label go through the very same calls; a difference in the
// pictures then comes from the label and not from its set-up.
template <typename Label> void makeUp(Label& label, const Look& look) {
    if (look.fontPoints > 0) label.setFont(gameFont(look.fontPoints));
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xe0, 0xc0));
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x10, 0x80));
    label.setPalette(palette);
    label.setAutoFillBackground(look.opaque);
    label.setAlignment(look.alignment);
    label.resize(look.size);
}

// Both pictures are brought to one format because QImage's == takes images of different formats as
// unequal. grab() renders a hidden widget too, so the comparison needs no shown window.
QImage shown(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A paint the label asks for, counted.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the label, which still paints itself; the filter only
        // counts.
        return false;
    }
};

TEST(LiveLabel, ShowsAndSizesEachWrittenTextAsAPlainQLabelWould) {
    testing::testApp();
    // The texts grow and then end with an empty one, so the adjusted look must widen and shrink
    // again, and ink left from an earlier text would show in the pictures.
    const QString texts[] = {QStringLiteral("ただいま0ms演奏中！(1回目)"),
                             QStringLiteral("ただいま98(ms)演奏中！(1回目)"),
                             QStringLiteral("ただいま123456(ms)演奏中！(12回目)"), QString()};
    for (const Look& look : looks) {
        // Each inside a window, as the game's are.
        QWidget window;
        // The window owns both labels and deletes them at the end of each round.
        QLabel& label = *new QLabel(texts[0], &window);
        // QLabel would otherwise guess from the text whether it is rich text.
        label.setTextFormat(Qt::PlainText);
        LiveLabel& live = *new LiveLabel(texts[0], &window);
        makeUp(label, look);
        makeUp(live, look);
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(look.what) + ": " + text.toStdString());
            label.setText(text);
            // The first round writes the text the label already has, so a write that changes
            // nothing is covered too.
            live.setText(text);
            if (look.adjusted) {
                label.adjustSize();
                live.adjustSize();
            }
            EXPECT_EQ(live.text(), text);
            EXPECT_EQ(live.sizeHint(), label.sizeHint());
            EXPECT_EQ(live.size(), label.size());
            EXPECT_EQ(shown(live), shown(label));
        }
    }
}

TEST(LiveLabel, RepaintsAfterAWriteOnlyWhileItShows) {
    testing::testApp();
    QWidget window;
    window.resize(300, 100);
    auto* live = new LiveLabel(QStringLiteral("ただいま0ms演奏中！(1回目)"), &window);
    live->setGeometry(10, 10, 250, 20);
    PaintCounter counter;
    live->installEventFilter(&counter);
    // Painting may wait in the event queue, so several rounds run before the count is read.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };

    live->setText(QStringLiteral("ただいま1(ms)演奏中！(1回目)"));
    settle();
    EXPECT_EQ(counter.paints, 0) << "hidden";
    EXPECT_EQ(live->text(), QStringLiteral("ただいま1(ms)演奏中！(1回目)"));

    window.show();
    settle();
    // Without a paint here, the count of 0 above would prove nothing about hidden labels, as the
    // filter might see no paints at all.
    ASSERT_GT(counter.paints, 0) << "painted when the window shows";
    // Drops the paints that showing the window caused, so that the last check counts only those
    // after the write.
    counter.paints = 0;
    live->setText(QStringLiteral("ただいま2(ms)演奏中！(1回目)"));
    settle();
    EXPECT_GT(counter.paints, 0) << "a write while it shows";
}

TEST(LiveLabel, ReadsAsStaticTextUnderItsOwnNameWhateverIsWritten) {
    testing::testApp();
    LiveLabel live(QStringLiteral("ただいま0ms演奏中！(1回目)"));
    live.setAccessibleName(QStringLiteral("演奏状況"));
    // Asked for once and kept across the write, as a screen reader may keep it; the name set above
    // must still win over the new text.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&live);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::StaticText);
    live.setText(QStringLiteral("ただいま5(ms)演奏中！(1回目)"));
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("演奏状況"));
}

} // namespace
} // namespace pantrino
