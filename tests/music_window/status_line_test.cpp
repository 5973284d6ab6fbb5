#include "music_window/status_line.h"

#include <gtest/gtest.h>

namespace pantrino {
namespace {

TEST(StatusLine, EachWriteReadsTheSameInBothFormsAndLeavesEarlierCopiesAlone) {
    struct Row {
        std::int64_t elapsed;
        int playCount;
        const char16_t* line;
    };
    // Longer, shorter, an early tick before nowTick was first set, the largest numbers.
    const Row rows[] = {
        {0, 1, u"ただいま0(ms)演奏中！(1回目)"},
        {273933, 12, u"ただいま273933(ms)演奏中！(12回目)"},
        {7, 1, u"ただいま7(ms)演奏中！(1回目)"},
        {-1700000000000, 1, u"ただいま-1700000000000(ms)演奏中！(1回目)"},
        {9223372036854775807, 2147483647, u"ただいま9223372036854775807(ms)演奏中！(2147483647回目)"},
        {8, 1, u"ただいま8(ms)演奏中！(1回目)"},
        // Ticks in a row, most with only new milliseconds, one with a new count.
        {9, 1, u"ただいま9(ms)演奏中！(1回目)"},
        {10, 1, u"ただいま10(ms)演奏中！(1回目)"},
        {11, 1, u"ただいま11(ms)演奏中！(1回目)"},
        {12, 1, u"ただいま12(ms)演奏中！(1回目)"},
        {13, 2, u"ただいま13(ms)演奏中！(2回目)"},
        {14, 2, u"ただいま14(ms)演奏中！(2回目)"},
        {15, 2, u"ただいま15(ms)演奏中！(2回目)"},
    };
    StatusLine status("ただいま0ms演奏中！(1回目)");
    EXPECT_EQ(status.text(), QStringLiteral("ただいま0ms演奏中！(1回目)"));
    EXPECT_EQ(status.utf8(), "ただいま0ms演奏中！(1回目)");
    // What the labels keep: the line written last, while the next is written.
    QString shown = status.text();
    QString shownLine = QStringLiteral("ただいま0ms演奏中！(1回目)");
    for (const Row& row : rows) {
        const QString line = QString::fromUtf16(row.line);
        SCOPED_TRACE(line.toStdString());
        status.write(row.elapsed, row.playCount);
        EXPECT_EQ(status.text(), line);
        EXPECT_EQ(status.utf8(), line.toStdString());
        EXPECT_EQ(shown, shownLine) << "the write changed the line the labels show";
        shown = status.text();
        shownLine = line;
    }
}

} // namespace
} // namespace pantrino
