#pragma once

#include <QAbstractTableModel>

#include "ledger/ledger.h"

namespace pantrino {

// The ledger's days as a table a view and a screen reader read: one row a day, oldest first, its columns
// the running count, the board's day, funds, stock, sold, the day's spending and its news.
class LedgerTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { running, day, funds, stock, sold, spent, news, columns };

    explicit LedgerTableModel(const Ledger& ledger, QObject* parent = nullptr);

    // The ledger has one day more at its end, or is another one.
    void dayAdded();
    void replaced();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A day's boxes as one text, each translated as its box showed it.
    QString newsText(const LedgerDay& day) const;

  private:
    const Ledger& ledger_;
    int rows_ = 0; // the days the view knows of
};

} // namespace pantrino
