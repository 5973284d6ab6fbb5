#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ledger.h"
#include "savefile/save_line.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {

// The ledger's own file beside the save: "ｋｕｒ.ledger" beside "ｋｕｒ.dat".
std::filesystem::path ledgerFilePath(const std::filesystem::path& saveFile);

// The file's text: a header line, the difficulty, the save's eight items as they were when it was written,
// then each box's text once ("t " and the text) and each day as one line of its values and the places of
// its boxes' texts. A day takes well under 200 bytes.
std::string ledgerText(const Ledger& ledger, const SavedItems& save);

// What a ledger file held, as far as it could be read, and the one line to tell about it (empty when all was
// well): a text cut short or not a ledger keeps the days before the first line that is not one.
struct LedgerReading {
    Ledger ledger;
    std::optional<SavedItems> save; // the items it was written with
    std::string told;
};
LedgerReading parseLedger(std::string_view text);

// Cuts the ledger to the save it is continued with: kept whole when it was written with this save, else cut
// after the last day the save can have come from (that day's end leads to the saved day, with the sword
// held or not as saved, and what was saved could have come from that end by the orders of a day: no more
// funds, no fewer goods), else dropped. Returns the line to tell when it was cut or dropped.
std::string matchToSave(LedgerReading& reading, const SavedItems& save);

// The ledger beside the save, read without waiting (a pipe in its place is refused) and within bounds, then
// matched to the save. A missing file is an empty ledger, told nothing; any other trouble is told in one line
// (`told`) and leaves the days that could be read, matched.
LedgerReading readLedger(const std::filesystem::path& file, const SavedItems& save);

// Replaces the file by the ledger, all or nothing, as the save is replaced.
bool writeLedger(ReplacedFile& file, const Ledger& ledger, const SavedItems& save);

// The most a ledger file may hold to be read: some hundred thousand days.
inline constexpr std::size_t maxLedgerBytes = 24 * 1024 * 1024;

} // namespace pantrino
