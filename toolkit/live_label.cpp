#include "live_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace pantrino {
namespace {

QAccessibleInterface* accessibleLiveLabel(const QString& className, QObject* object) {
    if (className != QLatin1String(LiveLabel::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
}

// The direction a QLabel gives its plain text.
Qt::LayoutDirection direction(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace

LiveLabel::LiveLabel(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    // Qt's own factories know only its own classes; this one is kept for the program's life.
    static const bool accessible = (QAccessible::installFactory(accessibleLiveLabel), true);
    (void)accessible;
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
}

void LiveLabel::setText(const QString& text) {
    text_ = text;
    // Nothing more while hidden: a label that shows is painted whole then.
    if (isVisible()) update();
}

void LiveLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize LiveLabel::sizeHint() const {
    // Measured as a plain-text QLabel measures: not centred, which would round half a pixel.
    const int flags =
        QStyle::visualAlignment(direction(text_), alignment_) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect bounds = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text_);
    const QMargins margins = contentsMargins();
    return QSize(bounds.width() + margins.left() + margins.right(),
                 bounds.height() + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

void LiveLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection textDirection = direction(text_);
    const int flags =
        QStyle::visualAlignment(textDirection, alignment_) |
        (textDirection == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text_,
                          foregroundRole());
}

} // namespace pantrino
