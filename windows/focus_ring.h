#pragma once

#include <QImage>
#include <QObject>
#include <QWidget>

namespace pantrino {

// The ring the game draws around the button or picture that has the keyboard focus, on top of what the
// widget paints, whatever the style draws or leaves out: three pixels wide, each pixel black where what lies
// under it is light and white where it is dark, so that it keeps at least 4.5:1 against everything beneath
// it (the two meet at a relative luminance of 0.18, where each keeps 4.58:1).
class FocusRing : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void prepare(QWidget& widget);

    // The ring for what the widget showed when it took the focus.
    QImage ring_;
    bool grabbing_ = false;
};

// The ring's pixels for a widget that looks like under: the colours of a band of the given width (device
// pixels) around its edge, and transparent within.
QImage ringOver(const QImage& under, int width);

} // namespace pantrino
