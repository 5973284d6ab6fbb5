// What the ledger costs at 20,000 days: its window opened and painted, a save's extra time for writing it
// beside the save, its file's bytes a day, its reading at 続きから, and the memory it holds.
//
//   bench_ledger [DAYS] [RUNS]
//
// Runs with whatever Qt platform it is given (the benchmark gives it offscreen).

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QTableView>

#include "ledger/ledger_file.h"
#include "savefile/save_line.h"
#include "shop/shop_state.h"
#include "windows/ledger_chart.h"
#include "windows/ledger_window.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::size_t heapInUse() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd; // big blocks are mapped apart
}

// A long game as the rules play it: the forced sale on day 60, a customer's voice or two most days after
// day 4, now and then a monster and the stock running out.
pantrino::Ledger played(int days) {
    const char* const voices[] = {"食品を扱っているんだからもっときれいにした方がいいよ",
                                  "ここの店目立たない気がする",
                                  "悪霊の気配がする、危険だ",
                                  "モンスターがいるようで落ち着かない",
                                  "とりあえず商品をもっとちゃんと仕入れようよ",
                                  "チーズ味ないのか、残念だ",
                                  "店の汚れがモンスター化した！！（－１０００G）",
                                  "品揃えが悪いことで評判が一気に悪くなった"};
    pantrino::Ledger ledger;
    ledger.difficulty = pantrino::Difficulty::easy;
    std::vector<std::uint16_t> places;
    for (const char* v : voices)
        places.push_back(*ledger.place(v));
    int day = 1;
    for (int i = 1; i <= days; ++i) {
        pantrino::LedgerDay d;
        d.running = i;
        d.day = std::to_string(day);
        d.heirloom = i >= 60 ? 1 : 0;
        day = i == 60 ? 1 : day + 1;
        d.nextDay = std::to_string(day);
        d.funds = std::to_string(2000 + (i * 7919) % 60000 - 1000);
        d.stock = std::to_string((i * 31) % 900);
        d.sold = std::to_string((i * 17) % 240);
        d.spent = (i % 3) * 500;
        for (int k = 0; k < 1 + i % 3; ++k)
            d.news.push_back(places[static_cast<std::size_t>((i + k * 3) % 8)]);
        ledger.days.push_back(std::move(d));
    }
    return ledger;
}

// Lets a widget's first paint happen: the time until both the table and the chart have painted.
class PaintWatch : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

double openWindow(const pantrino::Ledger& ledger, const pantrino::ShopState& state) {
    const auto start = Clock::now();
    pantrino::LedgerWindow window(ledger, state,
                                  [](pantrino::Difficulty) { return std::optional<std::int64_t>(); });
    PaintWatch table, chart;
    window.table().viewport()->installEventFilter(&table);
    window.chart().installEventFilter(&chart);
    window.show();
    while (table.paints == 0 || chart.paints == 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return ms(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int days = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    const std::size_t heapBefore = heapInUse();
    const pantrino::Ledger ledger = played(days);
    const std::size_t heapLedger = heapInUse() - heapBefore;
    pantrino::ShopState state;
    // Saved at the start of the day after the last.
    const pantrino::LedgerDay& last = ledger.days.back();
    const pantrino::SavedItems save{last.nextDay, "1", last.stock, "38", "71", "64", last.funds, "3"};

    std::vector<double> opens;
    for (int i = 0; i < runs; ++i)
        opens.push_back(openWindow(ledger, state));
    // The memory a window open over the days holds beside the ledger.
    const std::size_t heapBeforeWindow = heapInUse();
    std::size_t heapWindow = 0;
    {
        pantrino::LedgerWindow window(ledger, state,
                                      [](pantrino::Difficulty) { return std::optional<std::int64_t>(); });
        window.show();
        QApplication::processEvents();
        heapWindow = heapInUse() - heapBeforeWindow;
    }

    char folderName[] = "/tmp/pantrino-bench-ledger-XXXXXX";
    const fs::path folder = ::mkdtemp(folderName);
    pantrino::ReplacedFile saveFile(folder / "ｋｕｒ.dat");
    pantrino::ReplacedFile ledgerFile(folder / "ｋｕｒ.ledger");
    std::vector<double> saves, withLedger, reads;
    for (int i = 0; i < runs * 4; ++i) {
        auto start = Clock::now();
        saveFile.replace(pantrino::saveLine(save));
        saves.push_back(ms(Clock::now() - start));
        start = Clock::now();
        saveFile.replace(pantrino::saveLine(save));
        pantrino::writeLedger(ledgerFile, ledger, save);
        withLedger.push_back(ms(Clock::now() - start));
        start = Clock::now();
        const auto read = pantrino::readLedger(ledgerFile.path(), save);
        reads.push_back(ms(Clock::now() - start));
        if (read.ledger.days.size() != ledger.days.size()) {
            std::fprintf(stderr, "the ledger read back %zu days of %zu: %s\n", read.ledger.days.size(),
                         ledger.days.size(), read.told.c_str());
            return 1;
        }
    }
    const auto bytes = fs::file_size(ledgerFile.path());
    fs::remove_all(folder);

    std::printf("days: %d\n", days);
    std::printf("open: %.1f ms\n", median(opens));
    std::printf("save: %.2f ms, with the ledger %.2f ms, extra %.2f ms\n", median(saves), median(withLedger),
                median(withLedger) - median(saves));
    std::printf("read: %.1f ms\n", median(reads));
    std::printf("file: %ju bytes, %.1f bytes a day\n", static_cast<std::uintmax_t>(bytes),
                static_cast<double>(bytes) / days);
    std::printf("memory: ledger %.2f MiB, window %.2f MiB\n", static_cast<double>(heapLedger) / (1 << 20),
                static_cast<double>(heapWindow) / (1 << 20));
    return 0;
}
