// Writes the shop's tunes as Standard MIDI Files from the note tables in tune_*.cpp.
//
//   makeTunes [folder]     (default: the current folder)
//
// The .mid files are kept in the repository beside this program; run it again after changing a table.

#include "midi_writer.h"
#include "notation.h"
#include "score.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    try {
        for (const pantrino::Tune& tune :
             {pantrino::natsuNoKomachi(), pantrino::sinden(), pantrino::happyHip()}) {
            pantrino::Performance performance = pantrino::perform(tune);
            std::vector<std::uint8_t> bytes = pantrino::midiFileBytes(
                std::move(performance.tracks), pantrino::ticksPerBeat, performance.endTick);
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
                        performance.endTick / (tune.beatsPerBar * pantrino::ticksPerBeat), performance.notes,
                        bytes.size());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_tunes: %s\n", error.what());
        return 1;
    }
    return 0;
}
