// The level of each shipped tune, rendered whole offline with the SoundFont the game uses, to show that a
// change to the synthesizer's settings leaves the music sounding the same: compare the figures before and
// after it. The digest of the samples' bits tells whether the sound is exactly the same.
//
// With --compare, each tune is rendered again as FluidSynth's own defaults voice it, and the two recordings
// are compared as a listener hears them: the level of the whole tune, and of each 100 ms louder than -50 dB
// (a note cut short or missing would leave its 100 ms softer).
//
// Usage: bench_tune_levels [--compare] [SoundFont]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/midi/command_strings.h"
#include "toolkit/midi/fluid_engine.h"
#include "toolkit/midi/music_constants.h"

namespace {

std::vector<float> recording(pantrino::FluidEngineOptions options, const char* tune, double seconds) {
    pantrino::ToldOnce tell(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
    pantrino::FluidEngine engine(std::move(options), tell);
    pantrino::MidiDevice device(engine);
    device.send("open " + std::string(tune) + " alias MIDI");
    device.send("play MIDI notify");
    return engine.render(seconds);
}

double energy(const float* samples, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += double{samples[i]} * samples[i];
    return sum;
}

std::uint64_t digestOf(const std::vector<float>& sound) {
    std::uint64_t digest = 14695981039346656037u; // FNV-1a over the samples' bits
    for (float s : sound) {
        std::uint32_t bits;
        std::memcpy(&bits, &s, sizeof bits);
        digest = (digest ^ bits) * 1099511628211u;
    }
    return digest;
}

double decibels(double ratio) {
    return 10 * std::log10(ratio);
}

// The level of the whole, its worst 100 ms against the reference, and how many of those are 1 dB or more
// apart.
void compare(const std::vector<float>& game, const std::vector<float>& reference) {
    constexpr std::size_t window = 2 * 4410; // 100 ms of interleaved stereo
    const std::size_t length = std::min(game.size(), reference.size());
    double worst = 0, worstAt = 0;
    int heard = 0, apart = 0;
    for (std::size_t at = 0; at + window <= length; at += window) {
        const double ours = energy(game.data() + at, window), theirs = energy(reference.data() + at, window);
        if (decibels(theirs / window) < -50) continue;
        ++heard;
        const double difference = decibels((ours + 1e-30) / theirs);
        if (std::fabs(difference) >= 1) ++apart;
        if (std::fabs(difference) > std::fabs(worst)) worst = difference, worstAt = double(at) / 2 / 44100;
    }
    std::printf("  against FluidSynth's defaults (digest %016llx): the whole %+.3f dB; the worst 100 ms "
                "%+.2f dB (at %.1f s); "
                "%d of %d heard 100 ms 1 dB or more apart\n",
                static_cast<unsigned long long>(digestOf(reference)),
                decibels(energy(game.data(), length) / energy(reference.data(), length)), worst, worstAt,
                apart, heard);
}

} // namespace

int main(int argc, char** argv) {
    pantrino::FluidEngineOptions options{.tuneFolders = {PANTRINO_SOURCE_DIR "/assets/music"},
                                         .offline = true};
    bool comparing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--compare")
            comparing = true;
        else
            options.soundFonts = {argv[i]};
    }
    std::printf("SoundFont: %s\n", options.soundFonts.front().c_str());
    // Each tune with its last notes' ring.
    const struct {
        const char* file;
        double seconds;
    } tunes[] = {{"01NATSUNOKOMACHI.mid", 276}, {"sinden.mid", 80.5}, {"01happyhip.mid", 48.5}};
    for (const auto& [tune, seconds] : tunes) {
        const auto sound = recording(options, tune, seconds);
        if (sound.empty()) return 1;
        double sum = 0, peak = 0;
        for (float s : sound) {
            sum += double{s} * s;
            peak = std::max(peak, double{std::fabs(s)});
        }
        const std::size_t samples = sound.size();
        std::printf("%-22s %7.1f s  RMS %.6f  peak %.4f  digest %016llx\n", tune,
                    static_cast<double>(samples) / 2 / pantrino::sampleRate,
                    std::sqrt(sum / static_cast<double>(samples)), peak,
                    static_cast<unsigned long long>(digestOf(sound)));
        if (!comparing) continue;
        auto reference = options;
        reference.voicing = pantrino::Voicing::fluidSynthDefaults;
        compare(sound, recording(reference, tune, seconds));
    }
    return 0;
}
