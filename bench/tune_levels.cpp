// The level of each shipped tune, rendered whole offline with the SoundFont the game uses, to show that a
// change to the synthesizer's settings leaves the music sounding the same: compare the figures before and
// after it. The digest of the samples' bits tells whether the sound is exactly the same.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/midi/command_strings.h"
#include "toolkit/midi/fluid_engine.h"
#include "toolkit/midi/music_constants.h"

int main(int argc, char** argv) {
    pantrino::FluidEngineOptions options{.tuneFolders = {PANTRINO_SOURCE_DIR "/assets/music"},
                                         .offline = true};
    if (argc > 1) options.soundFonts = {argv[1]};
    std::printf("SoundFont: %s\n", options.soundFonts.front().c_str());
    // Each tune with its last notes' ring.
    const struct {
        const char* file;
        double seconds;
    } tunes[] = {{"01NATSUNOKOMACHI.mid", 276}, {"sinden.mid", 80.5}, {"01happyhip.mid", 48.5}};
    for (const auto& [tune, seconds] : tunes) {
        pantrino::ToldOnce tell(
            [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
        pantrino::FluidEngine engine(options, tell);
        pantrino::MidiDevice device(engine);
        device.send("open " + std::string(tune) + " alias MIDI");
        device.send("play MIDI notify");
        const auto sound = engine.render(seconds);
        if (sound.empty()) return 1;
        double sum = 0, peak = 0;
        std::uint64_t digest = 14695981039346656037u; // FNV-1a over the samples' bits
        for (float s : sound) {
            sum += double{s} * s;
            peak = std::max(peak, double{std::fabs(s)});
            std::uint32_t bits;
            std::memcpy(&bits, &s, sizeof bits);
            digest = (digest ^ bits) * 1099511628211u;
        }
        const std::size_t samples = sound.size();
        std::printf("%-22s %7.1f s  RMS %.6f  peak %.4f  digest %016llx\n", tune,
                    static_cast<double>(samples) / 2 / pantrino::sampleRate,
                    std::sqrt(sum / static_cast<double>(samples)), peak,
                    static_cast<unsigned long long>(digest));
    }
    return 0;
}
