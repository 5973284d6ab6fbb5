#include "spoken_names.h"

#include <string_view>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>

namespace pantrino {
namespace {

struct SpokenName {
    std::string_view window, control, name;
};

constexpr SpokenName spokenNames[] = {
    {"f0", "Image1", "六色の味の箱が並ぶ棚"},
    {"F1", "th", "壊された看板"},
    {"F1", "sh", "汚れの怪物"},
    {"F1", "bh", "悪霊の怪物"},
    {"F1", "bp", "悪霊退治"},
    {"F1", "kahou", "家宝の剣"},
    {"F1", "Shape1", "剣掛け"},
    {"F1", "Shape2", "剣掛け"},
    {"F1", "syoh", "仕入れた品物"},
    {"F1", "hako", "意見箱"},
    {"F1", "tsp", "特殊仕入れの品物"},
    {"F1", "sp", "清掃"},
    {"F1", "tp", "塗りたての看板"},
    {"F1", "Image4", "額縁"},
    {"F1", "Image3", "状況板"},
    {"F1", "Image2", "注文の板"},
    {"F1", "Image1", "店の正面"},
};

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

QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

void nameThePictures(QWidget& window) {
    static const bool factoryInstalled = (QAccessible::installFactory(pictureInterface), true);
    (void)factoryInstalled;
    for (const SpokenName& row : spokenNames) {
        if (window.objectName() != q(row.window)) continue;
        if (auto* control = window.findChild<QWidget*>(q(row.control), Qt::FindDirectChildrenOnly)) {
            // Marked first: naming it makes its interface.
            control->setProperty(pictureMark, true);
            control->setAccessibleName(q(row.name));
        }
    }
}

} // namespace pantrino
