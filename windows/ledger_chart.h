#pragma once

#include <vector>

#include <QWidget>

#include "ledger/ledger.h"

namespace pantrino {

// The funds (a line, above) and the goods sold (bars, below) day by day, drawn with Qt's own painting. Days
// share a pixel column once there are more of them than columns: the column shows the lowest and highest
// funds and the most sold among them, so that a painting costs one pass over the days, however many.
class LedgerChart : public QWidget {
    Q_OBJECT

  public:
    explicit LedgerChart(const Ledger& ledger, QWidget* parent = nullptr);

    void dayAdded();
    void replaced();

    // One line for a screen reader: the days, the lowest and highest funds, the most sold.
    QString summary() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void read(std::size_t from);
    void describe();

    const Ledger& ledger_;
    std::vector<double> funds_; // each day's, as numbers
    std::vector<double> sold_;
    double lowest_ = 0, highest_ = 0, mostSold_ = 0;
};

} // namespace pantrino
