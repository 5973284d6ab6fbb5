#include "game_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "picture.h"

namespace pantrino {
namespace {

// A picture or shape with nothing to say: part of the wall, not of the game.
bool isDecoration(const QWidget& w) {
    if (dynamic_cast<const Shape*>(&w)) return true;
    const auto* picture = dynamic_cast<const Picture*>(&w);
    return picture && picture->shows().isEmpty();
}

// Whether no part of the widget lies inside its window's client area.
bool outsideItsWindow(const QWidget& w) {
    const QWidget* window = w.window();
    if (window == &w) return false;
    return !QRect(w.mapTo(window, QPoint(0, 0)), w.size()).intersects(window->rect());
}

QString withoutMnemonic(QString text) {
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i < text.size(); i = text.indexOf(u'&', i + 1))
        text.remove(i, 1);
    return text;
}

class GameAccessible : public QAccessibleWidget {
  public:
    explicit GameAccessible(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::Role role() const override {
        if (button()) return QAccessible::Button;
        if (picture()) return QAccessible::Graphic;
        if (plainWindow()) return QAccessible::Window;
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* b = button()) return withoutMnemonic(b->text());
            if (const auto* p = picture()) return p->shows();
            // Qt 6.11 names a window not yet shown by nothing; the game's windows are named by their titles.
            if (plainWindow()) return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (outsideItsWindow(*widget())) s.offscreen = true;
        if (const auto* b = button()) {
            if (b->isDown()) s.pressed = true;
            if (b->isCheckable()) s.checkable = true;
            if (b->isChecked()) s.checked = true;
            if (const auto* push = qobject_cast<const QPushButton*>(b); push && push->isDefault())
                s.defaultButton = true;
        }
        return s;
    }

    // A window's children, without its decorations.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = children();
        if (index < 0 || index >= shown.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button() || pressablePicture()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // After the reader's call has returned, since a press may open a modal box.
        if (auto* b = button()) {
            if (b->isEnabled()) b->animateClick();
        } else if (pressablePicture()) {
            QCoreApplication::postEvent(widget(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
            QCoreApplication::postEvent(widget(),
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
        }
    }

  private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
    const Picture* picture() const {
        const auto* p = dynamic_cast<const Picture*>(widget());
        return p && !p->shows().isEmpty() ? p : nullptr;
    }
    // A picture the keyboard can press.
    bool pressablePicture() const {
        return picture() && !widget()->isHidden() && (widget()->focusPolicy() & Qt::TabFocus);
    }
    // One of the game's own windows, which are plain widgets.
    bool plainWindow() const { return widget()->isWindow() && !button() && !picture(); }

    QList<QWidget*> children() const {
        QList<QWidget*> out;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !isDecoration(*w)) out.append(w);
        }
        return out;
    }
};

QAccessibleInterface* gameInterface(const QString& className, QObject* object) {
    // A plain widget (the windows, pictures and shapes, and any widget not yet past QWidget's own making)
    // and every button; other widgets keep Qt's own.
    if (!object->isWidgetType()) return nullptr;
    if (className != QLatin1String("QWidget") && className != QLatin1String("QPushButton")) return nullptr;
    return new GameAccessible(static_cast<QWidget*>(object));
}

} // namespace

void installGameAccessibility() {
    static const bool installed = (QAccessible::installFactory(gameInterface), true);
    (void)installed;
}

} // namespace pantrino
