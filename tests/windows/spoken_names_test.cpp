/*
 * Reads both windows as a screen reader would, through Qt's accessible interfaces, and compares
 * the names, roles, relations and actions with the layout tables and the widgets. spoken fetches
 * one widget's name, and childrenMet lists what a reader finds when it walks a window. Decorations
 * must be missing from that walk, while pictures that mean something must have a name of their
 * own. The later tests change the state, the window size or the moment an interface is made, and
 * check that the answers stay right.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "toolkit/live_label.h"
#include "windows/layout.h"
#include "windows/picture.h"

#include "tests/support/window_fixture.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

// Returns an empty string when there is no interface, so a comparison with a real name simply
// fails.
QString spoken(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The widgets a reader meets as the window's children.
QList<QObject*> childrenMet(QWidget* window) {
    QList<QObject*> met;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* child = a->child(i);
        met << child->object();
        EXPECT_EQ(a->indexOfChild(child), i);
        EXPECT_EQ(child->parent()->object(), window);
    }
    return met;
}

TEST(SpokenNames, EveryPictureSaysWhatItShowsAndDecorationsAreNotThere) {
    WindowFixture f;
    const std::pair<QWidget*, const WindowLayout*> windows[] = {{&f.game->title(), &titleWindowLayout()},
                                                                {f.shop, &shopWindowLayout()}};
    QStringList names;
    for (auto [window, layout] : windows) {
        const QList<QObject*> met = childrenMet(window);
        QStringList captions;
        for (auto* button : window->findChildren<QPushButton*>())
            captions << button->text();
        for (const ControlRow& row : layout->controls) {
            SCOPED_TRACE(std::string(row.key.name));
            // The search stays among direct children, so a nested widget of the same name cannot
            // be taken by mistake. The name is a view with its own length, so the size is passed
            // along with the data.
            auto* widget = window->findChild<QWidget*>(
                QString::fromUtf8(row.key.name.data(), row.key.name.size()), Qt::FindDirectChildrenOnly);
            ASSERT_NE(widget, nullptr);
            if (row.kind == Kind::liveLabel) {
                // Rewritten every millisecond: read as text under the one name it was given.
                EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->role(), QAccessible::StaticText);
                EXPECT_EQ(spoken(widget), QString::fromUtf8(row.spoken.data(), row.spoken.size()));
                EXPECT_FALSE(row.spoken.empty());
                // Each kind of row is settled in its own branch and skipped from there on, so only
                // pictures with a spoken name reach the checks at the end of the loop.
                continue;
            }
            // Buttons and labels say their content: a name given them would go unread.
            if (row.kind != Kind::picture && row.kind != Kind::shape) {
                EXPECT_TRUE(row.spoken.empty());
                EXPECT_TRUE(met.contains(widget));
                continue;
            }
            // The wall's decorations, the shop front, the boards' panels, the frame and the sword's brackets.
            if (row.kind == Kind::shape || row.spoken.empty()) {
                EXPECT_TRUE(row.spoken.empty());
                EXPECT_FALSE(met.contains(widget)) << "a decoration is not there for a reader";
                continue;
            }
            EXPECT_TRUE(met.contains(widget));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->role(), QAccessible::Graphic);
            // In Japanese, not the control's or the picture file's name, nor a button's caption.
            const QString name = spoken(widget);
            // Kana and the common kanji lie above U+3000 and Latin letters below it: 家 is U+5BB6
            // and passes, while a name such as kahou has no character that does.
            EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
                << name.toStdString();
            EXPECT_FALSE(captions.contains(name)) << name.toStdString() << " is a button's caption";
            // Collected across both windows, so the uniqueness check below also catches a name
            // shared between them.
            names << name;
        }
    }
    // One name for each thing shown: no two pictures read alike.
    EXPECT_EQ(names.size(), 11);
    // A set drops duplicates, so two pictures reading alike would give 10 against 11.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(spoken(f.shop->control("kahou")), "家宝の剣");
    EXPECT_EQ(spoken(f.shop->control("hako")), "意見箱");
    EXPECT_EQ(spoken(f.shop->control("sp")), "板張りの床のモップ");
    EXPECT_EQ(spoken(f.shop->control("bp")), "幽霊に向かって飛ぶ矢");
}

TEST(SpokenNames, BothWindowsAreFrames) {
    WindowFixture f;
    for (QWidget* window : {static_cast<QWidget*>(f.shop), static_cast<QWidget*>(&f.game->title())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(a->role(), QAccessible::Window);
        EXPECT_EQ(a->text(QAccessible::Name), window->windowTitle());
    }
}

TEST(SpokenNames, AControlOutsideItsWindowIsNotShowing) {
    WindowFixture f;
    TitleWindow& title = f.game->title();
    // Offscreen is the state a reader uses to tell that a control exists but lies outside the
    // visible part of its window.
    const auto offscreen = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->state().offscreen;
    };
    for (const char* name : {"Command2", "Command1", "Command5", "Command6", "Command7", "Image1", "Label1"})
        EXPECT_FALSE(offscreen(title.control(name))) << name;
    QWidget* tricks = title.control("Command4");
    EXPECT_TRUE(offscreen(tricks)) << "裏技 lies below the window's first bottom edge";
    // bottom() is the button's last row, so this height leaves 7 more rows below it and the whole
    // button fits.
    title.resize(title.width(), tricks->geometry().bottom() + 8);
    EXPECT_FALSE(offscreen(tricks)) << "and shows once the window is enlarged";
}

// Qt may make a widget's accessible interface before the widget is fully made (Qt 6.11 does): the role and
// name must not depend on it.
TEST(SpokenNames, PicturesAndButtonsReadTheSameHoweverEarlyTheirInterfaceIsMade) {
    WindowFixture f;
    // ChildAdded reaches the parent while the child is still being constructed, before the
    // constructor of the derived class has run. Asking for the interface at that moment forces the
    // early creation that some Qt versions do by themselves. Qt caches interfaces by object, so
    // one made too early could otherwise be what later queries get.
    struct MakeEarly : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ChildAdded)
                QAccessible::queryAccessibleInterface(static_cast<QChildEvent*>(event)->child());
            // Returning false lets the event go on to the parent as usual.
            return false;
        }
    } early;
    QWidget parent;
    parent.installEventFilter(&early);
    auto* picture = new Picture(QStringLiteral("kahou"), QStringLiteral("家宝の剣"), &parent);
    auto* button = new QPushButton(QStringLiteral("看板塗装"), &parent);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
    EXPECT_EQ(spoken(picture), QStringLiteral("家宝の剣"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
    EXPECT_EQ(spoken(button), QStringLiteral("看板塗装"));
    // An empty spoken name is what marks a picture as a decoration.
    auto* decoration = new Picture(QStringLiteral("frame"), QString(), &parent);
    EXPECT_FALSE(childrenMet(&parent).contains(decoration));
}

TEST(SpokenNames, EachBoardValueReadsWithItsCaptionAndFollowsEveryWrite) {
    WindowFixture f;
    struct Row {
        const char* value;
        const char* caption;
        Field field;
        const char* start;
    };
    // start is the caption, a space and the value a new game begins with.
    const Row board[] = {{"tks", "Label2", Field::day, "日数 1"},
                         {"kane", "Label1", Field::funds, "資金 2000"},
                         {"sys", "Label5", Field::stock, "品数 1000"},
                         {"rks", "Label4", Field::goodsSold, "売数 0"}};
    for (const Row& row : board) {
        SCOPED_TRACE(row.value);
        QWidget* value = f.shop->control(row.value);
        QWidget* caption = f.shop->control(row.caption);
        EXPECT_EQ(spoken(value), QString::fromUtf8(row.start));
        // The whole text, where the label shows it shorter.
        f.game->state().setText(row.field, "-1.7976931348623157e+308");
        // section keeps the part before the first space: 資金 2000 gives 資金, and the new value is
        // appended to it. The long number must be spoken in full even if the board has no room for
        // it.
        EXPECT_EQ(spoken(value),
                  QString::fromUtf8(row.start).section(' ', 0, 0) + " -1.7976931348623157e+308");
        // The caption labels the value, for readers that walk the relations.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(value);
        // Each entry pairs the related interface with the kind of relation, so first is the
        // caption's interface.
        const auto labelledBy = a->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1);
        EXPECT_EQ(labelledBy.front().first->object(), caption);
    }
}

TEST(SpokenNames, ButtonsSayTheirCaptions) {
    WindowFixture f;
    for (QWidget* window : {static_cast<QWidget*>(f.shop), static_cast<QWidget*>(&f.game->title())})
        for (auto* button : window->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            // Compares with the caption the button has now, so no second list of texts has to be
            // kept in step.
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
        // Emptied for each picture, so that the count after the press is its own.
        f.script.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Not during the reader's call: a box would hold its answer back until the box closed.
        EXPECT_TRUE(f.script.messages().empty());
        // The press was only queued by doAction; processing events carries it out and brings up
        // exactly one box.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.script.messages().size(), 1u);
    }
    // A picture that answers no clicks offers nothing to press.
    QAccessibleActionInterface* frame =
        QAccessible::queryAccessibleInterface(f.shop->control("Image4"))->actionInterface();
    // Having no action interface at all is fine as well. The null test must come first, because
    // the second half uses the pointer.
    EXPECT_TRUE(!frame || !frame->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

} // namespace
} // namespace pantrino
