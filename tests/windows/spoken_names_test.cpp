#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "layout.h"
#include "live_label.h"

#include "title_window.h"
#include "window_fixture.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

QString spoken(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

TEST(SpokenNames, EveryPictureSaysWhatItShows) {
    WindowFixture f;
    const std::pair<QWidget*, const WindowLayout*> windows[] = {{&f.shop->title(), &titleWindowLayout()},
                                                                {f.shop.get(), &shopWindowLayout()}};
    QStringList names;
    for (auto [window, layout] : windows)
        for (const ControlRow& row : layout->controls) {
            SCOPED_TRACE(std::string(row.key.name));
            if (row.kind == Kind::liveLabel) {
                // Rewritten every millisecond: read as text under the one name it was given.
                auto* live = window->findChild<LiveLabel*>(
                    QString::fromUtf8(row.key.name.data(), row.key.name.size()), Qt::FindDirectChildrenOnly);
                ASSERT_NE(live, nullptr);
                EXPECT_EQ(QAccessible::queryAccessibleInterface(live)->role(), QAccessible::StaticText);
                EXPECT_EQ(spoken(live), QString::fromUtf8(row.spoken.data(), row.spoken.size()));
                EXPECT_FALSE(row.spoken.empty());
                continue;
            }
            // Buttons and labels say their content: a name given them would go unread.
            if (row.kind != Kind::picture && row.kind != Kind::shape) {
                EXPECT_TRUE(row.spoken.empty());
                continue;
            }
            auto* picture = window->findChild<QWidget*>(
                QString::fromUtf8(row.key.name.data(), row.key.name.size()), Qt::FindDirectChildrenOnly);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
            // In Japanese, not the control's or the picture file's name.
            const QString name = spoken(picture);
            EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
                << name.toStdString();
            if (row.kind == Kind::picture) names << name;
        }
    // One name for each thing shown: no two pictures read alike.
    EXPECT_EQ(names.size(), 15);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(spoken(f.shop->control("kahou")), "家宝の剣");
    EXPECT_EQ(spoken(f.shop->control("hako")), "意見箱");
}

TEST(SpokenNames, EachBoardValueReadsWithItsCaptionAndFollowsEveryWrite) {
    WindowFixture f;
    struct Row {
        const char* value;
        const char* caption;
        Field field;
        const char* start;
    };
    const Row board[] = {{"tks", "Label2", Field::tks, "日数 1"},
                         {"kane", "Label1", Field::kane, "資金 2000"},
                         {"sys", "Label5", Field::sys, "品数 1000"},
                         {"rks", "Label4", Field::rks, "売数 0"}};
    for (const Row& row : board) {
        SCOPED_TRACE(row.value);
        QWidget* value = f.shop->control(row.value);
        QWidget* caption = f.shop->control(row.caption);
        EXPECT_EQ(spoken(value), QString::fromUtf8(row.start));
        // The whole text, where the label shows it shorter.
        f.shop->state().setText(row.field, "-1.7976931348623157e+308");
        EXPECT_EQ(spoken(value),
                  QString::fromUtf8(row.start).section(' ', 0, 0) + " -1.7976931348623157e+308");
        // The caption labels the value, for readers that walk the relations.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(value);
        const auto labelledBy = a->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1);
        EXPECT_EQ(labelledBy.front().first->object(), caption);
    }
}

TEST(SpokenNames, ButtonsSayTheirCaptions) {
    WindowFixture f;
    for (QWidget* window : {static_cast<QWidget*>(f.shop.get()), static_cast<QWidget*>(&f.shop->title())})
        for (auto* button : window->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(spoken(button), button->text());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
        }
}

TEST(SpokenNames, AReaderPressesTheSwordAndTheOpinionBoxLikeTheKeyboard) {
    WindowFixture f;
    f.shop->control("hako")->show();
    for (const char* name : {"kahou", "hako"}) {
        SCOPED_TRACE(name);
        QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(f.shop->control(name))->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        f.script.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Not during the reader's call: a box would hold its answer back until the box closed.
        EXPECT_TRUE(f.script.messages().empty());
        QCoreApplication::processEvents();
        EXPECT_EQ(f.script.messages().size(), 1u);
    }
    // A picture that answers no clicks offers nothing to press.
    QAccessibleActionInterface* frame =
        QAccessible::queryAccessibleInterface(f.shop->control("Image4"))->actionInterface();
    EXPECT_TRUE(!frame || !frame->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

} // namespace
} // namespace pantrino
