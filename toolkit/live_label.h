#pragma once

#include <QString>
#include <QWidget>

namespace pantrino {

// A label of one line of plain text rewritten every millisecond, hidden nearly all the time. A write keeps
// the text and asks for a paint only while the label shows, where a QLabel lays itself out anew at each
// write. It paints and sizes itself as a plain-text QLabel of the same font, palette and alignment would, is
// placed by its geometry (never by a layout), and reads to a screen reader as static text under its
// accessible name, which its writes leave alone.
class LiveLabel : public QWidget {
    Q_OBJECT

  public:
    explicit LiveLabel(QString text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter; // as a QLabel's
};

} // namespace pantrino
