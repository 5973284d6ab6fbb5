#pragma once

#include <functional>

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace pantrino {

// One of our pictures in its rectangle, answering clicks. Each picture is drawn beforehand for the rectangle
// it is shown in, at one and two device pixels per pixel; it is read from the resources only when first
// painted, and read again if the screen's device pixel ratio changes.
class Picture : public QWidget {
  public:
    // shows: what a screen reader says the picture shows; empty for a decoration, which it does not meet.
    Picture(QString name, QString shows, QWidget* parent);
    const QString& shows() const { return shows_; }
    std::function<void()> onClick;
    // Whether the picture has been read yet: a hidden picture costs nothing.
    bool decoded() const { return !pixmap_.isNull(); }
    // Reads the picture for its size and screen now, ahead of its first paint.
    void prepare();
    // The rectangle's size in the layout, at 100 %, which the drawings are made for; zoomed, the picture is
    // drawn from them for the rectangle's device pixels.
    void setDesignSize(QSize size) { designSize_ = size; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString name_;
    QString shows_;
    QSize designSize_;
    QPixmap pixmap_;
};

// The picture for a rectangle of the given size at the given device pixel ratio, in device pixels: the one
// drawn for it, or else the nearest drawing scaled without blending, so that pixels stay pixels.
QPixmap pictureFor(const QString& name, QSize size, qreal devicePixelRatio);
// The same for a rectangle zoomed from the size the drawings were made for: the sharper drawing wherever the
// rectangle has more device pixels than the plain one, scaled without blending.
QPixmap pictureFor(const QString& name, QSize designSize, QSize size, qreal devicePixelRatio);

// Reads every picture the window shows, ahead of the window's first paint.
void preparePictures(QWidget& window);

// A filled rounded rectangle: a decoration.
class Shape : public QWidget {
  public:
    Shape(QColor fill, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
};

} // namespace pantrino
