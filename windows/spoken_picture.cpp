#include "spoken_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>

namespace pantrino {
namespace {

constexpr char pictureMark[] = "spokenAsPicture";

// Whatever widget draws a picture, a screen reader is told it is one. A picture the keyboard can press, a
// reader can press too: the press comes as a Space key, after the reader's call has returned, since a press
// may open a modal box.
class SpokenPicture : public QAccessibleWidget {
  public:
    explicit SpokenPicture(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        if (action != pressAction() || !pressable()) return QAccessibleWidget::doAction(action);
        QCoreApplication::postEvent(widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        QCoreApplication::postEvent(widget(),
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    }

  private:
    bool pressable() const { return !widget()->isHidden() && (widget()->focusPolicy() & Qt::TabFocus); }
};

QAccessibleInterface* pictureInterface(const QString&, QObject* object) {
    if (!object->isWidgetType() || !object->property(pictureMark).toBool()) return nullptr;
    return new SpokenPicture(static_cast<QWidget*>(object));
}

} // namespace

void speakAsPicture(QWidget& picture, const QString& shows) {
    static const bool factoryInstalled = (QAccessible::installFactory(pictureInterface), true);
    (void)factoryInstalled;
    // Marked first: naming it makes its interface.
    picture.setProperty(pictureMark, true);
    picture.setAccessibleName(shows);
}

} // namespace pantrino
