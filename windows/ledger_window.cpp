/*
 * Shows the ledger as a table of days, a chart, three gauges of the shop's condition and the best
 * records. The table's model and the chart each follow the same ledger by reference, so it must
 * outlive the window. The window is told of changes from outside: dayAdded() after a day is in the
 * ledger, replaced() when the ledger is another one, fieldChanged() when a value of the shop
 * changes. Each passes the news on to the parts it concerns.
 */
#include "ledger_window.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/icons/window_icon.h"
#include "ledger_chart.h"
#include "ledger_table_model.h"

namespace pantrino {
namespace {

// The shop's condition, as the rules keep it: 100 is as good as it gets.
struct Gauge {
    Field level;
    const char* caption;
};
// The order here is the order on screen, and an entry's index is also that of its bar in gauges_.
// The captions are only marked for translation here and are looked up when the window is built.
constexpr std::array<Gauge, 3> gaugeTable{{
    {Field::signboardPaint, QT_TRANSLATE_NOOP("Ledger", "看板")},
    {Field::cleanliness, QT_TRANSLATE_NOOP("Ledger", "清掃")},
    {Field::spiritFree, QT_TRANSLATE_NOOP("Ledger", "悪霊")},
}};

struct DifficultyCaption {
    Difficulty difficulty;
    const char* caption;
};
// As the title's buttons name them.
constexpr std::array<DifficultyCaption, 3> difficultyCaptions{{
    {Difficulty::standard, QT_TRANSLATE_NOOP("Ledger", "初期")},
    {Difficulty::easy, QT_TRANSLATE_NOOP("Ledger", "簡単")},
    {Difficulty::hard, QT_TRANSLATE_NOOP("Ledger", "難しい")},
}};

// A level as the board would show it: a whole number, and on the gauge within 0 to 100.
int gaugeValue(double level) {
    // Infinity and not-a-number have no whole number to round to, so they show as 0. Otherwise
    // 99.5 gives 100, 0.4 gives 0, and -3 is held at 0.
    if (!std::isfinite(level)) return 0;
    return static_cast<int>(std::lround(std::clamp(level, 0.0, 100.0)));
}

} // namespace

// A difficulty the table does not list gets an empty text.
QString difficultyCaption(Difficulty difficulty) {
    for (const auto& d : difficultyCaptions)
        if (d.difficulty == difficulty) return QCoreApplication::translate("Ledger", d.caption);
    return {};
}

LedgerWindow::LedgerWindow(const Ledger& ledger, const ShopState& state, BestDays bestDays, QWidget* parent)
    : QWidget(parent, Qt::Window), ledger_(ledger), state_(state), bestDays_(std::move(bestDays)) {
    setObjectName(QStringLiteral("ledgerWindow"));
    setWindowTitle(QCoreApplication::translate("Ledger", "帳簿 - Pantrino"));
    // The game's own, also where the application has none set.
    setWindowIcon(pantrino::windowIcon());
    resize(760, 560);

    model_ = new LedgerTableModel(ledger, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ledgerTable"));
    table_->setAccessibleName(QCoreApplication::translate("Ledger", "日ごとの帳簿"));
    // The model goes in before the column widths are set: without it the header has no columns to
    // size.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the chart instead of walking through the cells.
    table_->setTabKeyNavigation(false);
    // Long news stays on one line, as the fixed row height requires; the model gives the full text
    // as a tooltip too.
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Every row the same height, every column its own width: nothing is measured over 20,000 days.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Widths are counted in digits of the window's font: with a digit 8 pixels wide, the running
    // count gets 8 * 6 + 12 = 60 and the funds 84.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c : {LedgerTableModel::running, LedgerTableModel::day})
        table_->setColumnWidth(c, digit * 6 + 12);
    for (int c :
         {LedgerTableModel::funds, LedgerTableModel::stock, LedgerTableModel::sold, LedgerTableModel::spent})
        table_->setColumnWidth(c, digit * 9 + 12);
    table_->horizontalHeader()->setStretchLastSection(true);

    chart_ = new LedgerChart(ledger, this);
    chart_->setObjectName(QStringLiteral("ledgerChart"));

    auto* condition = new QGridLayout;
    for (std::size_t i = 0; i < gaugeTable.size(); ++i) {
        const QString caption = QCoreApplication::translate("Ledger", gaugeTable[i].caption);
        auto* label = new QLabel(caption, this);
        auto* gauge = new QProgressBar(this);
        gauge->setObjectName(QStringLiteral("gauge%1").arg(i));
        gauge->setRange(0, 100);
        // Shows the bare value, without the percent sign of the default format.
        gauge->setFormat(QStringLiteral("%v"));
        gauge->setAccessibleName(caption);
        label->setBuddy(gauge);
        // Each gauge takes two grid columns, so the second has its label in column 2 and its bar
        // in column 3.
        condition->addWidget(label, 0, static_cast<int>(i) * 2);
        condition->addWidget(gauge, 0, static_cast<int>(i) * 2 + 1);
        gauges_[i] = gauge;
    }
    records_ = new QLabel(this);
    records_->setObjectName(QStringLiteral("ledgerRecords"));
    records_->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton(QCoreApplication::translate("Ledger", "閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(records_, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 3);
    layout->addWidget(chart_, 2);
    layout->addLayout(condition);
    layout->addLayout(bottom);
    setTabOrder(table_, chart_);
    setTabOrder(chart_, close);

    // These fill the gauges, the label and the table's selection, so they come after all of those
    // are made.
    showCondition();
    showRecords();
    showNewest();
}

void LedgerWindow::keyPressEvent(QKeyEvent* event) {
    // What the table and the chart leave of Escape closes the window, as a dialog's would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The model goes before showNewest(), which asks it for the last row and would otherwise pick the
// day before. The gauges are left alone here, as fieldChanged() keeps them up to date.
void LedgerWindow::dayAdded() {
    model_->dayAdded();
    chart_->dayAdded();
    showNewest();
}

void LedgerWindow::replaced() {
    model_->replaced();
    chart_->replaced();
    showCondition();
    showRecords();
    showNewest();
}

// Fields without a gauge are passed over. A match refreshes all three gauges, which costs little
// and needs no index.
void LedgerWindow::fieldChanged(Field f) {
    for (const auto& g : gaugeTable)
        if (g.level == f) return showCondition();
}

void LedgerWindow::showCondition() {
    for (std::size_t i = 0; i < gaugeTable.size(); ++i)
        gauges_[i]->setValue(gaugeValue(state_.valueOf(gaugeTable[i].level)));
}

void LedgerWindow::showRecords() {
    QStringList records;
    for (const auto& d : difficultyCaptions) {
        // Empty when there is no record for this difficulty, which then reads なし in place of a
        // number of days.
        const auto best = bestDays_(d.difficulty);
        const QString name = difficultyCaption(d.difficulty);
        records << (best ? QCoreApplication::translate("Ledger", "%1 %2日").arg(name).arg(*best)
                         : QCoreApplication::translate("Ledger", "%1 なし").arg(name));
    }
    records_->setText(QCoreApplication::translate("Ledger", "最高記録（始めから家宝を取り戻すまで）：%1")
                          .arg(records.join(QCoreApplication::translate("Ledger", "、"))));
}

void LedgerWindow::showNewest() {
    // An empty ledger has no row to go to, and the index below would be built from row -1.
    if (model_->rowCount() == 0) return;
    const QModelIndex newest = model_->index(model_->rowCount() - 1, 0);
    // Making the row current also selects it, so each added day moves the selection away from the
    // row the player had chosen.
    table_->setCurrentIndex(newest);
    table_->scrollTo(newest);
}

} // namespace pantrino
