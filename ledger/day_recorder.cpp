/*
 * Builds one LedgerDay from the state before and after the day's end, plus what was gathered since
 * the last one: the spending and the news. Boxes are kept only while listening_ is set, between
 * beforeOrder and afterOrder of a day's end or a buy-back.
 */
#include "day_recorder.h"

#include <algorithm>
#include <cmath>

namespace pantrino {
namespace {

// The orders whose price is the day's spending: the upkeep and the goods.
bool costs(Control c) {
    switch (c) {
    case Control::paintSignButton:
    case Control::cleanButton:
    case Control::exorciseButton:
    case Control::stockUpButton:
    case Control::specialStockButton:
        return true;
    default:
        return false;
    }
}

int heirloomOf(const ShopState& s) {
    for (Heirloom h : {Heirloom::held, Heirloom::sold, Heirloom::boughtBack})
        if (s.heirloomIs(h)) return static_cast<int>(h);
    return -1;
}

} // namespace

void DayRecorder::startNew(Difficulty difficulty) {
    ledger_ = Ledger();
    ledger_.difficulty = difficulty;
    nextRunning_ = 1;
    replaced();
}

void DayRecorder::continueWith(Ledger ledger, const ShopState& state) {
    ledger_ = std::move(ledger);
    // A last day of 12 continues at 13. With no days and the sword held, a saved day 7 continues
    // at 7. The upper bound keeps the cast within range, and a NaN fails the comparisons and gives
    // 1.
    if (!ledger_.days.empty())
        nextRunning_ = ledger_.days.back().running + 1;
    else if (state.heirloomIs(Heirloom::held) && state.valueOf(Field::day) >= 1 &&
             state.valueOf(Field::day) < 1e15)
        nextRunning_ = static_cast<std::int64_t>(std::floor(state.valueOf(Field::day)));
    else
        nextRunning_ = 1;
    replaced();
}

void DayRecorder::replaced() {
    spent_ = 0;
    listening_ = false;
    news_.clear();
    if (listener_) listener_(true);
}

void DayRecorder::beforeOrder(Control c, const ShopState& state) {
    fundsBefore_ = state.valueOf(Field::funds);
    if (c == Control::endDayButton) {
        // Taken now because the order itself moves the board on to the next day.
        dayBefore_ = state.text(Field::day);
        listening_ = true;
    } else if (c == Control::buyHeirloomButton) {
        newsBefore_ = news_.size();
        boughtBackBefore_ = state.heirloomIs(Heirloom::boughtBack);
        listening_ = true;
    }
}

void DayRecorder::afterOrder(Control c, const ShopState& state) {
    // Funds going from 500 to 380 add 120; an order that raises the funds adds nothing.
    if (costs(c)) spent_ += std::max(0.0, fundsBefore_ - state.valueOf(Field::funds));
    if (c == Control::buyHeirloomButton) {
        listening_ = false;
        // A refusal is no news: only the buy-back itself is kept.
        if (boughtBackBefore_ || !state.heirloomIs(Heirloom::boughtBack)) news_.resize(newsBefore_);
    }
    if (c != Control::endDayButton) return;
    listening_ = false;
    LedgerDay day;
    day.running = nextRunning_++;
    day.day = dayBefore_;
    day.nextDay = state.text(Field::day);
    day.heirloom = heirloomOf(state);
    day.funds = state.text(Field::funds);
    day.stock = state.text(Field::stock);
    day.sold = state.text(Field::goodsSold);
    day.spent = spent_;
    // A moved-from vector has no promised content, so it is cleared before the next day uses it.
    day.news = std::move(news_);
    news_.clear();
    spent_ = 0;
    ledger_.days.push_back(std::move(day));
    if (listener_) listener_(false);
}

void DayRecorder::heard(std::string_view text) {
    // Boxes beyond the day's limit are dropped, as are new texts once the ledger is full.
    if (!listening_ || news_.size() >= Ledger::maxNewsPerDay) return;
    if (auto place = ledger_.place(text)) news_.push_back(*place);
}

} // namespace pantrino
