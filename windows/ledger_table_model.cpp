/*
 * Serves the ledger's days to a view, reading each cell from the ledger when it is asked for. Only
 * the row count is kept here, and it changes just between the begin and end calls that tell the
 * view. After the ledger changes, its owner therefore has to call dayAdded() or replaced() before
 * the view can follow. The ledger is held by reference and must outlive the model.
 */
#include "ledger_table_model.h"

#include <QCoreApplication>

#include "shop/number_text.h"

namespace pantrino {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

LedgerTableModel::LedgerTableModel(const Ledger& ledger, QObject* parent)
    : QAbstractTableModel(parent), ledger_(ledger), rows_(static_cast<int>(ledger.days.size())) {}

void LedgerTableModel::dayAdded() {
    const int now = static_cast<int>(ledger_.days.size());
    // An insertion needs at least one new row, so a ledger that did not grow is treated as another
    // one. Going from 5 days to 8 inserts rows 5 to 7 in one step.
    if (now <= rows_) return replaced();
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
}

void LedgerTableModel::replaced() {
    beginResetModel();
    rows_ = static_cast<int>(ledger_.days.size());
    endResetModel();
}

int LedgerTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children: a valid parent gets 0, as Qt expects of a table.
    return parent.isValid() ? 0 : rows_;
}

int LedgerTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column::columns;
}

QString LedgerTableModel::newsText(const LedgerDay& day) const {
    QStringList texts;
    for (auto place : day.news) {
        // translate() needs a text that ends in a null character, hence the std::string. A text
        // without a translation comes back as it is.
        const std::string text(ledger_.text(place));
        // The boxes are translated where they are shown, as the rules' own texts.
        texts << QCoreApplication::translate("Rules", text.c_str());
    }
    return texts.join(QCoreApplication::translate("Ledger", "　／　"));
}

QVariant LedgerTableModel::data(const QModelIndex& index, int role) const {
    // The bound is the count the view was told of, so a day added to the ledger stays out of reach
    // until dayAdded() announces it.
    if (!index.isValid() || index.row() >= rows_) return {};
    const LedgerDay& day = ledger_.days[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == Column::news ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
    case Column::running:
        return QString::number(day.running);
    case Column::day:
        return fromUtf8(day.day);
    case Column::funds:
        return fromUtf8(day.funds);
    case Column::stock:
        return fromUtf8(day.stock);
    case Column::sold:
        return fromUtf8(day.sold);
    case Column::spent:
        // The day's spending is turned into text here, where the columns before it pass on the
        // ledger's own text.
        return fromUtf8(textOf(day.spent));
    case Column::news:
        return newsText(day);
    default:
        return {};
    }
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // A row's header is its running count, fetched through data() so that it matches the first
    // column.
    if (orientation == Qt::Vertical)
        return section < rows_ ? data(index(section, Column::running)) : QVariant();
    switch (section) {
    case Column::running:
        return QCoreApplication::translate("Ledger", "通算");
    case Column::day:
        return QCoreApplication::translate("Ledger", "日数");
    case Column::funds:
        return QCoreApplication::translate("Ledger", "資金");
    case Column::stock:
        return QCoreApplication::translate("Ledger", "品数");
    case Column::sold:
        return QCoreApplication::translate("Ledger", "売数");
    case Column::spent:
        return QCoreApplication::translate("Ledger", "支出");
    case Column::news:
        return QCoreApplication::translate("Ledger", "出来事");
    default:
        return {};
    }
}

} // namespace pantrino
