// Writes the shop's tunes as Standard MIDI Files from the note tables in tune_*.cpp.
//
//   make_tunes [folder]     (default: the current folder)
//
// The .mid files are kept in the repository beside this program; run it again after changing a table.

#include "notation.hpp"
#include "score.hpp"
#include "smf.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    try {
        for (const tunes::Tune& tune : {tunes::natsu_no_komachi(), tunes::sinden(), tunes::happy_hip()}) {
            tunes::Performance performance = tunes::perform(tune);
            std::vector<std::uint8_t> bytes =
                tunes::smf_bytes(std::move(performance.tracks), tunes::ticks_per_beat, performance.end_tick);
            const std::filesystem::path path = folder / tune.file;
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "make_tunes: cannot write %s\n", path.string().c_str());
                return 1;
            }
            std::printf("%-22s %7.3f s  %3ld bars  %5d notes  %6zu bytes\n", tune.file.c_str(),
                        performance.seconds,
                        performance.end_tick / (tune.beats_per_bar * tunes::ticks_per_beat),
                        performance.notes, bytes.size());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_tunes: %s\n", error.what());
        return 1;
    }
    return 0;
}
