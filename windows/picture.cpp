/*
 * Turns a picture's name and rectangle into a pixmap with the screen's exact pixels and paints it
 * in a widget. pictureFor picks a drawing from the resources, scales it if its size differs and
 * stamps the pixel ratio on it. Picture keeps the result; prepare, run by each paint or earlier
 * through preparePictures, makes it anew when the ratio or size has changed.
 */
#include "picture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "assets/png_resource.h"

namespace pantrino {

QPixmap pictureFor(const QString& name, QSize size, qreal devicePixelRatio) {
    return pictureFor(name, size, size, devicePixelRatio);
}

QPixmap pictureFor(const QString& name, QSize designSize, QSize size, qreal devicePixelRatio) {
    // Both sides round: 129x89 at ratio 1.5 is 193.5x133.5, so 194x134.
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    const QString shown = QStringLiteral(":/pictures/shown/%1-%2x%3")
                              .arg(name)
                              .arg(designSize.width())
                              .arg(designSize.height());
    const QString sharper = shown + QStringLiteral("@2x.png"), plain = shown + QStringLiteral(".png");
    // The drawing with at least as many pixels as the screen shows comes first.
    const bool denser = designSize.width() > 0 && devicePixelRatio * size.width() / designSize.width() > 1;
    // The first file that reads wins, the unsized picture last. A design 100 wide shown 150 wide
    // at ratio 1 gives 1.5, so @2x leads.
    const QString candidates[] = {denser ? sharper : plain, denser ? plain : sharper,
                                  QStringLiteral(":/pictures/%1.png").arg(name)};
    QImage image;
    for (const QString& file : candidates)
        if (image = readPng(file); !image.isNull()) break;
    if (image.isNull()) return {};
    if (image.size() != device) image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // Without this Qt would draw the pixmap twice too large at ratio 2, and prepare would find a
    // mismatch at each paint.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

Picture::Picture(QString name, QString shows, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), shows_(std::move(shows)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::prepare() {
    const qreal ratio = devicePixelRatioF();
    // A failed read leaves the pixmap null, so the next paint tries again. Rounding hides the
    // remainder: 194 / 1.5 is 129.33, which matches 129.
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != ratio ||
        pixmap_.deviceIndependentSize().toSize() != size())
        pixmap_ = pictureFor(name_, designSize_.isEmpty() ? size() : designSize_, size(), ratio);
}

void preparePictures(QWidget& window) {
    // Picture has no meta-object of its own: findChildren<Picture*> would match every widget.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (auto* picture = dynamic_cast<Picture*>(child); picture && picture->isVisibleTo(&window))
            picture->prepare();
}

void Picture::paintEvent(QPaintEvent*) {
    prepare();
    QPainter p(this);
    p.drawPixmap(QPoint(0, 0), pixmap_);
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

Shape::Shape(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill_);
    p.setBrush(fill_);
    const double radius = std::min(width(), height()) / 4.0;
    // The half-pixel inset keeps the one-pixel outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace pantrino
