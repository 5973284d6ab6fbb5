#pragma once

#include <functional>

#include <QLabel>

namespace pantrino {

// A picture stretched to its rectangle that answers clicks.
class Picture : public QLabel {
public:
    Picture(const QPixmap& pixmap, QWidget* parent);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A filled rounded rectangle.
class Shape : public QWidget {
public:
    Shape(QColor fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

} // namespace pantrino
