/*
 * Draws the funds as a line and the goods sold as bars, from numbers copied out of the ledger.
 * read() is where days come in: replaced() empties the copies and reads from the start, dayAdded()
 * reads just the tail, and either way the description is renewed and a repaint asked for. Painting
 * uses the copies and the extremes kept beside them, not the ledger. The ledger is held by
 * reference and must outlive the chart.
 */
#include "ledger_chart.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "shop/number_text.h"

namespace pantrino {
namespace {

const QColor fundsColour(0x80, 0x00, 0x00); // the shop's wall
const QColor soldColour(0x80, 0x80, 0x00);  // the sword's brackets
const QColor zeroColour(0x80, 0x80, 0x80);
constexpr int margin = 6;

QString amount(double value) {
    return QString::fromStdString(textOf(value));
}

// A frame in the style's highlight colour while the chart has the keyboard.
void drawFocus(QPainter& painter, const QWidget& chart) {
    if (!chart.hasFocus()) return;
    painter.setPen(QPen(chart.palette().highlight().color(), 3));
    // A pen 3 wide covers a pixel on either side of its line, so the rectangle is drawn in to keep
    // the whole frame inside the widget.
    painter.drawRect(chart.rect().adjusted(1, 1, -2, -2));
}

} // namespace

LedgerChart::LedgerChart(const Ledger& ledger, QWidget* parent) : QWidget(parent), ledger_(ledger) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 120);
    setAccessibleName(QCoreApplication::translate("Ledger", "資金と売数の推移"));
    replaced();
}

QSize LedgerChart::sizeHint() const {
    return {640, 180};
}

// The two vectors grow together, so an index valid in one is valid in the other. The extremes only
// widen here; replaced() is what resets them.
void LedgerChart::read(std::size_t from) {
    for (std::size_t i = from; i < ledger_.days.size(); ++i) {
        const LedgerDay& day = ledger_.days[i];
        funds_.push_back(valueOf(day.funds));
        sold_.push_back(valueOf(day.sold));
        // The first day sets both extremes. Left at 0, the lowest of funds running from 300 to 500
        // would come out as 0.
        if (i == 0) lowest_ = highest_ = funds_.back();
        lowest_ = std::min(lowest_, funds_.back());
        highest_ = std::max(highest_, funds_.back());
        mostSold_ = std::max(mostSold_, sold_.back());
    }
    describe();
    update();
}

void LedgerChart::dayAdded() {
    // Fewer days than were read means another ledger. Otherwise the days already read are taken as
    // unchanged: with 5 read and 6 in the ledger, only index 5 is added.
    if (ledger_.days.size() < funds_.size()) return replaced();
    read(funds_.size());
}

void LedgerChart::replaced() {
    funds_.clear();
    sold_.clear();
    lowest_ = highest_ = mostSold_ = 0;
    read(0);
}

QString LedgerChart::summary() const {
    if (funds_.empty()) return QCoreApplication::translate("Ledger", "まだ一日も終えていません");
    return QCoreApplication::translate("Ledger", "%1日：資金 最低 %2 G、最高 %3 G、売数 最高 %4")
        .arg(funds_.size())
        .arg(amount(lowest_), amount(highest_), amount(mostSold_));
}

void LedgerChart::describe() {
    setAccessibleDescription(summary());
    setToolTip(summary());
}

void LedgerChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int captionHeight = fontMetrics().height();
    const QRect fundsArea(area.left(), area.top() + captionHeight, area.width(),
                          (area.height() - captionHeight) * 2 / 3);
    const QRect soldArea(area.left(), fundsArea.bottom() + margin, area.width(),
                         area.bottom() - fundsArea.bottom() - margin);
    painter.setPen(palette().text().color());
    if (funds_.empty()) {
        painter.drawText(area, Qt::AlignCenter, summary());
        drawFocus(painter, *this);
        return;
    }
    painter.drawText(area.left(), area.top(), area.width(), captionHeight, Qt::AlignLeft,
                     QCoreApplication::translate("Ledger", "資金（最低 %1 G、最高 %2 G）")
                         .arg(amount(lowest_), amount(highest_)));
    painter.drawText(area.left(), area.top(), area.width(), captionHeight, Qt::AlignRight,
                     QCoreApplication::translate("Ledger", "売数（最高 %1）").arg(amount(mostSold_)));

    const std::size_t days = funds_.size();
    const int columns = std::max(1, area.width());
    // Funds that stayed the same would make the span 0 and divide by it; with 1 the line lies flat
    // along the bottom.
    const double span = highest_ > lowest_ ? highest_ - lowest_ : 1;
    // The lowest funds fall on the bottom row, the highest on the top one: for -50 to 150 over 101
    // pixels, 0 lies 50 / 200 * 100 = 25 pixels above the bottom.
    const auto fundsY = [&](double v) {
        return fundsArea.bottom() - (v - lowest_) / span * (fundsArea.height() - 1);
    };
    if (lowest_ < 0 && highest_ > 0) {
        painter.setPen(QPen(zeroColour, 1, Qt::DotLine));
        painter.drawLine(QPointF(fundsArea.left(), fundsY(0)), QPointF(fundsArea.right(), fundsY(0)));
    }
    const double most = mostSold_ > 0 ? mostSold_ : 1;
    // One bucket a pixel column, or one a day while the days are fewer than the columns.
    const std::size_t buckets = std::min<std::size_t>(days, static_cast<std::size_t>(columns));
    const double width = static_cast<double>(area.width()) / static_cast<double>(buckets);
    QPainterPath line;
    for (std::size_t b = 0; b < buckets; ++b) {
        // Neighbouring buckets meet without gap or overlap: 1000 days in 300 buckets give days 0
        // to 2, 3 to 5, then 6 to 9.
        const std::size_t from = b * days / buckets, to = std::max(from + 1, (b + 1) * days / buckets);
        double low = funds_[from], high = funds_[from], sold = 0;
        for (std::size_t i = from; i < to; ++i) {
            low = std::min(low, funds_[i]);
            high = std::max(high, funds_[i]);
            sold = std::max(sold, sold_[i]);
        }
        const double x = area.left() + (static_cast<double>(b) + 0.5) * width;
        const QPointF first(x, fundsY(funds_[from])), last(x, fundsY(funds_[to - 1]));
        if (b == 0)
            line.moveTo(first);
        else
            line.lineTo(first);
        // An upright stroke spans the bucket's lowest to highest funds. The path then moves to its
        // last day's funds, so that the next bucket joins on from there and not from the top of
        // the stroke.
        line.moveTo(x, fundsY(low));
        line.lineTo(x, fundsY(high));
        line.moveTo(last);
        const double barHeight = sold / most * soldArea.height();
        // bottom() is the last row inside the rectangle, so the bars stand on the edge one below
        // it. Bars wider than 3 pixels give up one as a gap.
        painter.fillRect(QRectF(area.left() + static_cast<double>(b) * width,
                                soldArea.bottom() + 1 - barHeight, std::max(1.0, width - (width > 3 ? 1 : 0)),
                                barHeight),
                         soldColour);
    }
    painter.setPen(QPen(fundsColour, 2));
    painter.drawPath(line);
    drawFocus(painter, *this);
}

} // namespace pantrino
