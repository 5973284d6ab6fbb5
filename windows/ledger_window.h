#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QWidget>

#include "ledger/ledger.h"
#include "shop/shop_state.h"
#include "shop/title_orders.h"

namespace pantrino {

class LedgerChart;
class LedgerTableModel;

// A difficulty as the title's button names it, in the player's language.
QString difficultyCaption(Difficulty difficulty);

// 帳簿: the days so far as a table, their funds and sales as a chart, the shop's condition now as three
// gauges, and the best record at each difficulty. A window of its own beside the game's, which follows the
// game while it is open and closes on Escape.
class LedgerWindow : public QWidget {
    Q_OBJECT

  public:
    using BestDays = std::function<std::optional<std::int64_t>(Difficulty)>;

    LedgerWindow(const Ledger& ledger, const ShopState& state, BestDays bestDays, QWidget* parent = nullptr);

    // The ledger has one day more, or is another one.
    void dayAdded();
    void replaced();
    // A field of the shop was written.
    void fieldChanged(Field f);
    // The records may have changed.
    void showRecords();

    QTableView& table() { return *table_; }
    LedgerChart& chart() { return *chart_; }
    // The gauges of 看板, 清掃 and 悪霊, in that order.
    const QProgressBar& gauge(std::size_t i) const { return *gauges_[i]; }
    QString recordsText() const { return records_->text(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showCondition();
    void showNewest();

    const Ledger& ledger_;
    const ShopState& state_;
    BestDays bestDays_;
    LedgerTableModel* model_;
    QTableView* table_;
    LedgerChart* chart_;
    std::array<QProgressBar*, 3> gauges_{};
    QLabel* records_;
};

} // namespace pantrino
