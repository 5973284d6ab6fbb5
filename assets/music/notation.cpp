/*
 * Turns the text tables of a Tune into timed MIDI events. perform writes the title, key and tempo
 * marks into a first track, then gives each voice a Player that walks its segments, moving the
 * clock now_ forward and appending events. Pitched notes pass through sound, which holds them
 * until flush knows their final length, while drum hits go straight to the track. Events need not
 * be appended in time order, because midiFileBytes sorts them. Mistakes found in the tables stop
 * the work with an exception, which Place words with the voice, segment and bar.
 */
#include "notation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace pantrino {
namespace {

struct Named {
    std::string_view name;
    int number;
};

// General MIDI programs by name, counted from 0.
constexpr Named instruments[] = {
    {"piano", 0},          {"bright piano", 1},   {"electric piano", 4}, {"celesta", 8},
    {"glockenspiel", 9},   {"music box", 10},     {"vibraphone", 11},    {"marimba", 12},
    {"xylophone", 13},     {"tubular bells", 14}, {"church organ", 19},  {"reed organ", 20},
    {"accordion", 21},     {"harmonica", 22},     {"nylon guitar", 24},  {"steel guitar", 25},
    {"acoustic bass", 32}, {"fingered bass", 33}, {"fretless bass", 35}, {"violin", 40},
    {"viola", 41},         {"cello", 42},         {"contrabass", 43},    {"tremolo strings", 44},
    {"pizzicato", 45},     {"harp", 46},          {"timpani", 47},       {"strings", 48},
    {"slow strings", 49},  {"choir", 52},         {"voice oohs", 53},    {"trumpet", 56},
    {"trombone", 57},      {"tuba", 58},          {"muted trumpet", 59}, {"french horn", 60},
    {"brass", 61},         {"oboe", 68},          {"english horn", 69},  {"bassoon", 70},
    {"clarinet", 71},      {"piccolo", 72},       {"flute", 73},         {"recorder", 74},
    {"pan flute", 75},     {"shakuhachi", 77},    {"whistle", 78},       {"ocarina", 79},
    {"warm pad", 89},      {"sitar", 104},        {"banjo", 105},        {"shamisen", 106},
    {"koto", 107},         {"kalimba", 108},      {"steel drums", 114},  {"taiko", 116},
};

// General MIDI drum keys on channel 10.
constexpr Named drumKeys[] = {
    {"kick", 36},      {"kick2", 35},    {"rim", 37},      {"snare", 38},     {"clap", 39},
    {"snare2", 40},    {"floortom", 41}, {"hat", 42},      {"floortom2", 43}, {"pedal", 44},
    {"lowtom", 45},    {"open", 46},     {"midtom", 47},   {"hitom2", 48},    {"crash", 49},
    {"hitom", 50},     {"ride", 51},     {"china", 52},    {"bell", 53},      {"tamb", 54},
    {"splash", 55},    {"cowbell", 56},  {"crash2", 57},   {"hibongo", 60},   {"lobongo", 61},
    {"muteconga", 62}, {"conga", 63},    {"lowconga", 64}, {"cabasa", 69},    {"shaker", 70},
    {"claves", 75},    {"hiblock", 76},  {"loblock", 77},  {"mutetri", 80},   {"triangle", 81},
};

constexpr Named dynamics[] = {
    {"ppp", 42}, {"pp", 54}, {"p", 68}, {"mp", 82}, {"mf", 98}, {"f", 110}, {"ff", 122},
};

std::optional<int> lookup(const auto& table, std::string_view name) {
    for (const Named& entry : table)
        if (entry.name == name) return entry.number;
    return std::nullopt;
}

// Words split at spaces; a bar line is a word of its own even when written against a note.
std::vector<std::string> words(std::string_view text) {
    std::string spaced;
    for (char c : text)
        spaced += c == '|' ? std::string(" | ") : std::string(1, c);
    std::istringstream in{spaced};
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// Where in the tables a mistake sits, so a message can point at it.
struct Place {
    std::string voice;
    int segment = 0;
    long tick = 0;
    // 1 until the Player sets it, so fail can divide by it at once.
    int barTicks = 1;

    [[noreturn]] void fail(const std::string& what) const {
        std::ostringstream message;
        // Bars are counted from 1: nine beats into 4-beat bars, 9 / 4 + 1 gives bar 3.
        message << voice << ", segment " << segment + 1 << ", bar " << tick / barTicks + 1 << ": " << what;
        throw std::runtime_error(message.str());
    }
};

// Reads a length in beats, as a decimal or a fraction, and rounds it to whole ticks: "3/2" and
// "1.5" both give one and a half beats.
long parseTicks(std::string_view text, const Place& place) {
    try {
        double beats = 0;
        if (auto slash = text.find('/'); slash != std::string_view::npos)
            beats = std::stod(std::string(text.substr(0, slash))) /
                    std::stod(std::string(text.substr(slash + 1)));
        else
            beats = std::stod(std::string(text));
        // fail throws a runtime_error, which the catch below lets through, since it takes only the
        // logic_errors of stod.
        if (beats <= 0) place.fail("length must be positive: " + std::string(text));
        return std::lround(beats * ticksPerBeat);
    } catch (const std::logic_error&) {
        place.fail("not a length: " + std::string(text));
    }
}

constexpr int letterSemitone(char letter) {
    constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    return letter >= 'A' && letter <= 'G' ? semitones[letter - 'A'] : -1;
}

// Letter, then sharps or flats: semitones above the octave's C (Cb is -1) and characters used.
std::pair<int, std::size_t> parseNoteName(std::string_view text, const Place& place) {
    if (text.empty() || letterSemitone(text[0]) < 0) place.fail("not a note name: " + std::string(text));
    int semitone = letterSemitone(text[0]);
    std::size_t used = 1;
    for (; used < text.size() && (text[used] == '#' || text[used] == 'b'); ++used)
        semitone += text[used] == '#' ? 1 : -1;
    return {semitone, used};
}

// Turns a name plus octave into a MIDI key number, with C4 as 60: 12 * (4 + 1) + 0. The accidental
// is added after the octave, so Cb4 is 59, just below C4.
int parsePitch(std::string_view text, const Place& place) {
    auto [semitone, used] = parseNoteName(text, place);
    std::size_t digits = 0;
    int octave = 0;
    try {
        octave = std::stoi(std::string(text.substr(used)), &digits);
    } catch (const std::logic_error&) {
        place.fail("not a pitch: " + std::string(text));
    }
    if (used + digits != text.size()) place.fail("not a pitch: " + std::string(text));
    int key = 12 * (octave + 1) + semitone;
    if (key < 0 || key > 127) place.fail("pitch out of range: " + std::string(text));
    return key;
}

// Intervals are in semitones above the root, and start and length in ticks. The defaults make a
// silent chord, which parseChord returns for "-".
struct Chord {
    long start = 0;
    long length = 0;
    bool silent = true;
    int root = 0; // pitch class
    int third = 4, fifth = 7, seventh = 12;
};

// The name before the suffix takes all sharps and flats, and the rest must equal one table entry:
// "Bbm7" is root 10 with suffix "m7". Ninths have no field of their own; "9" stores the same
// intervals as "7", and the ninth sounds when a pattern asks for degree 9.
Chord parseChord(std::string_view symbol, const Place& place) {
    Chord chord;
    if (symbol == "-") return chord;
    auto [semitone, used] = parseNoteName(symbol, place);
    struct Quality {
        std::string_view suffix;
        int third, fifth, seventh;
    };
    // seventh 12 means none: the degree falls on the octave.
    constexpr Quality qualities[] = {
        {"", 4, 7, 12},      {"m", 3, 7, 12},     {"7", 4, 7, 10},   {"m7", 3, 7, 10},    {"maj7", 4, 7, 11},
        {"m7b5", 3, 6, 10},  {"dim", 3, 6, 12},   {"dim7", 3, 6, 9}, {"aug", 4, 8, 12},   {"sus4", 5, 7, 12},
        {"sus2", 2, 7, 12},  {"7sus4", 5, 7, 10}, {"6", 4, 7, 9},    {"m6", 3, 7, 9},     {"add9", 4, 7, 12},
        {"madd9", 3, 7, 12}, {"9", 4, 7, 10},     {"m9", 3, 7, 10},  {"mmaj7", 3, 7, 11},
    };
    std::string_view suffix = symbol.substr(used);
    for (const Quality& quality : qualities) {
        if (quality.suffix != suffix) continue;
        chord.silent = false;
        // Brings the root into 0 to 11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
        chord.root = (semitone + 12) % 12;
        chord.third = quality.third;
        chord.fifth = quality.fifth;
        chord.seventh = quality.seventh;
        return chord;
    }
    place.fail("unknown chord: " + std::string(symbol));
}

// Lays the chords end to end from place.tick, one bar per part between bar lines. Chords with no
// length share what the others leave: in a 4-beat bar "C:2 F G" gives 2, 1 and 1 beats. place is a
// copy, so moving its tick for messages does not touch the caller's.
std::vector<Chord> parseChords(const std::string& text, Place place) {
    std::vector<Chord> chords;
    std::istringstream in{text};
    long barStart = place.tick;
    for (std::string bar; std::getline(in, bar, '|');) {
        std::vector<std::string> symbols = words(bar);
        // Bar lines at the start or end of the text leave empty parts, which take no time.
        if (symbols.empty()) continue;
        place.tick = barStart;
        std::vector<Chord> inBar;
        long given = 0;
        int open = 0;
        for (const std::string& word : symbols) {
            auto colon = word.find(':');
            Chord chord = parseChord(std::string_view(word).substr(0, colon), place);
            chord.length =
                colon == std::string::npos ? 0 : parseTicks(std::string_view(word).substr(colon + 1), place);
            given += chord.length;
            open += chord.length == 0 ? 1 : 0;
            inBar.push_back(chord);
        }
        long left = place.barTicks - given;
        // Refuses a bar that is overfull, one whose written lengths fall short with no open chord
        // to fill it, and a remainder that does not split into whole ticks.
        if (left < 0 || (open == 0 && left != 0) || (open > 0 && left % open != 0))
            place.fail("chords do not fill the bar: " + bar);
        long start = barStart;
        for (Chord& chord : inBar) {
            if (chord.length == 0) chord.length = left / open;
            chord.start = start;
            start += chord.length;
            chords.push_back(chord);
        }
        barStart += place.barTicks;
    }
    return chords;
}

// Plays one voice's segments into its track.
class Player {
  public:
    // Keeps references to the voice, track and note count and pointers to the grooves, so all of
    // them must outlive the Player.
    Player(const Tune& tune, const Voice& voice, MidiTrack& track, int& notes)
        : voice_(voice), track_(track), notes_(notes), channel_(voice.channel - 1), gate_(voice.gate) {
        place_.voice = voice.name;
        place_.barTicks = tune.beatsPerBar * ticksPerBeat;
        // Seeding from the name makes the unevenness depend on the voice, yet stay the same on
        // every run.
        for (char c : voice.name)
            seed_ = seed_ * 31 + static_cast<unsigned char>(c);
        if (channel_ < 0 || channel_ > 15) place_.fail("channel must be 1 to 16");
        for (const Groove& groove : tune.grooves)
            grooves_.push_back(&groove);
    }

    // Sends the voice's mixer settings at tick 0, then plays the segments one after another.
    // Loudness and instrument carry over to the next segment unless it names new ones.
    void play() {
        track_.push_back(trackName(0, voice_.name));
        track_.push_back(control(0, channel_, 7, voice_.volume));
        track_.push_back(control(0, channel_, 10, voice_.pan));
        track_.push_back(control(0, channel_, 91, voice_.reverb));
        track_.push_back(control(0, channel_, 93, voice_.chorus));
        if (channel_ == 9) track_.push_back(program(0, 9, 0));
        for (const Segment& segment : voice_.segments) {
            if (!segment.dynamic.empty()) setDynamic(segment.dynamic);
            if (!segment.instrument.empty()) setInstrument(segment.instrument);
            // Drops a stacc or legato left over from the segment before.
            gate_ = voice_.gate;
            switch (segment.kind) {
            case Segment::Kind::notes:
                playNotes(segment.text);
                break;
            case Segment::Kind::comp:
                playPattern(segment.text, segment.chords);
                break;
            case Segment::Kind::drums:
                playDrums(segment.text);
                break;
            case Segment::Kind::rest:
                now_ += segment.bars * place_.barTicks;
                break;
            }
            // Writes the last held note while gate_ still belongs to this segment; a ~ at the
            // start of the next one therefore has nothing to hold.
            flush();
            place_.tick = now_;
            if (now_ % place_.barTicks != 0) place_.fail("segment does not end on a bar line");
            ++place_.segment;
        }
    }

    long length() const { return now_; }

  private:
    void setDynamic(const std::string& name) {
        auto velocity = lookup(dynamics, name);
        if (!velocity) place_.fail("unknown dynamic: " + name);
        velocity_ = *velocity;
    }

    void setInstrument(const std::string& name) {
        if (channel_ == 9) place_.fail("the drum kit takes no instrument");
        auto number = lookup(instruments, name);
        if (!number) place_.fail("unknown instrument: " + name);
        if (*number == program_) return;
        program_ = *number;
        track_.push_back(control(now_, channel_, 0, 0)); // General MIDI bank
        track_.push_back(program(now_, channel_, program_));
    }

    // Words shared by notes and patterns; true if the word was one of them.
    bool setting(const std::string& word) {
        if (lookup(dynamics, word)) {
            setDynamic(word);
        } else if (word == "stacc" || word == "legato" || word == "normal") {
            flush(); // the held note keeps the articulation it was written with
            gate_ = word == "stacc" ? 0.45 : word == "legato" ? 1.0 : voice_.gate;
        } else if (word == "|") {
            // A bar line takes no time; it only checks that the lengths so far add up.
            if (now_ % place_.barTicks != 0) place_.fail("bar line in the middle of a bar");
        } else {
            return false;
        }
        return true;
    }

    // A little unevenness, and the bar's first beat leaning in, so repeats do not sound pasted.
    int shaped(int velocity, long tick, bool metric) {
        // Each call moves the seed on, so adding a note changes the unevenness of the notes after
        // it in this voice. Unsigned overflow simply wraps.
        seed_ = seed_ * 1664525u + 1013904223u;
        int jitter = static_cast<int>((seed_ >> 24) % 7) - 3;
        if (metric) {
            long inBar = tick % place_.barTicks;
            // With the -3 to 3 from above, a velocity of 98 lands on 101 to 107 on the first beat,
            // 96 to 102 on other beats and 92 to 98 between beats.
            jitter += inBar == 0 ? 6 : inBar % ticksPerBeat == 0 ? 1 : -3;
        }
        return std::clamp(velocity + jitter, 1, 127);
    }

    // Notes wait here until the next word, in case a ~ holds them on.
    void sound(std::vector<int> keys, long length, int velocity) {
        flush();
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end()); // a folded chord may double a tone
        heldKeys_ = std::move(keys);
        heldStart_ = now_;
        heldLength_ = length;
        heldVelocity_ = velocity;
        now_ += length;
    }

    // Writes the held notes, if there are any, and empties the hold. The gate applies to the whole
    // length with each ~ added: two beats under stacc sound for 2 * 0.45 = 0.9 beats. All keys of
    // a chord share one velocity.
    void flush() {
        if (heldKeys_.empty()) return;
        // At least one tick, because a note-off on the same tick would be sorted ahead of its
        // note-on.
        long sounding = std::max(1L, std::lround(static_cast<double>(heldLength_) * gate_));
        int velocity = shaped(heldVelocity_, heldStart_, true);
        for (int key : heldKeys_) {
            track_.push_back(noteOn(heldStart_, channel_, key, velocity));
            track_.push_back(noteOff(heldStart_ + sounding, channel_, key));
            ++notes_;
        }
        heldKeys_.clear();
    }

    // Each word is a setting or pitches, a colon and a length: "C4+E4:1" strikes two keys, ">" in
    // front accents them, "r" rests and "~" lengthens what is held.
    void playNotes(const std::string& text) {
        for (const std::string& word : words(text)) {
            place_.tick = now_;
            if (setting(word)) continue;
            std::string_view token = word;
            int velocity = velocity_;
            if (token.starts_with('>')) {
                velocity += 16;
                token.remove_prefix(1);
            }
            auto colon = token.find(':');
            if (colon == std::string_view::npos) place_.fail("a note needs a length: " + word);
            long length = parseTicks(token.substr(colon + 1), place_);
            std::string_view pitches = token.substr(0, colon);
            if (pitches == "~") {
                if (heldKeys_.empty()) place_.fail("~ with nothing to hold");
                heldLength_ += length;
                now_ += length;
            } else if (pitches == "r") {
                flush();
                now_ += length;
            } else {
                std::vector<int> keys;
                // The <= lets the loop see an empty name after a trailing plus, which parsePitch
                // then refuses.
                for (std::size_t from = 0; from <= pitches.size();) {
                    std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                    keys.push_back(parsePitch(pitches.substr(from, plus - from), place_));
                    from = plus + 1;
                }
                sound(std::move(keys), length, std::min(velocity, 127));
            }
        }
    }

    // Finds the key for a chord degree. Each ' after the number raises it an octave and each comma
    // lowers it one.
    int degreeKey(std::string_view degree, const Chord& chord, int floor) {
        int octave = 0;
        while (!degree.empty() && (degree.back() == '\'' || degree.back() == ',')) {
            octave += degree.back() == '\'' ? 12 : -12;
            degree.remove_suffix(1);
        }
        int interval = 0;
        if (degree == "1")
            interval = 0;
        else if (degree == "2")
            interval = 2;
        else if (degree == "3")
            interval = chord.third;
        else if (degree == "4")
            interval = 5;
        else if (degree == "5")
            interval = chord.fifth;
        else if (degree == "6")
            interval = 9;
        else if (degree == "7")
            interval = chord.seventh;
        else if (degree == "8")
            interval = 12;
        else if (degree == "9")
            interval = 14;
        else
            place_.fail("not a chord degree: " + std::string(degree));
        // The lowest root at or above floor: with floor 52 and a C chord, 52 + (0 - 4 + 12) % 12
        // gives 60.
        int root = floor + (chord.root - floor % 12 + 12) % 12;
        int key = root + interval;
        // Folds the degree into the octave that starts at floor: with floor 52, a fifth at 67
        // becomes 52 + 15 % 12 = 55. A C triad then lies at 52, 55 and 60 instead of 60, 64 and
        // 67.
        if (voice_.close) key = floor + (key - floor) % 12;
        // Added after the fold, or the fold would undo the octave marks.
        key += octave;
        if (key < 0 || key > 127) place_.fail("chord degree out of range");
        return key;
    }

    // Repeats the pattern over the chords until the last one ends, turning degrees into keys of
    // the chord sounding at that moment. The pattern does not start afresh at a bar or chord
    // change; it wraps only at its own end.
    void playPattern(const std::string& pattern, const std::string& chordText) {
        if (voice_.floor.empty()) place_.fail("a voice playing patterns needs a floor");
        int floor = parsePitch(voice_.floor, place_);
        place_.tick = now_;
        std::vector<Chord> chords = parseChords(chordText, place_);
        if (chords.empty()) place_.fail("no chords");
        long end = chords.back().start + chords.back().length;
        std::vector<std::string> steps = words(pattern);
        // Settings take no time, so a pattern without a timed step would keep the loop below
        // running for ever; an empty one would divide by zero.
        if (std::none_of(steps.begin(), steps.end(),
                         [](const std::string& s) { return s.find(':') != s.npos; }))
            place_.fail("a pattern needs at least one step");

        std::size_t chord = 0;
        for (std::size_t step = 0; now_ < end; step = (step + 1) % steps.size()) {
            place_.tick = now_;
            if (setting(steps[step])) continue;
            std::string_view token = steps[step];
            int velocity = velocity_;
            if (token.starts_with('>')) {
                velocity += 16;
                token.remove_prefix(1);
            }
            auto colon = token.find(':');
            if (colon == std::string_view::npos) place_.fail("a pattern step needs a length: " + steps[step]);
            long left = std::min(parseTicks(token.substr(colon + 1), place_), end - now_);
            std::string_view degrees = token.substr(0, colon);
            // A step that outlasts its chord is struck again on the next one.
            while (left > 0) {
                // now_ is before end here, so a chord that covers it exists and the index stays in
                // range.
                while (chords[chord].start + chords[chord].length <= now_)
                    ++chord;
                // With chords of 2 beats each, a 3-beat step begun with the first plays 2 beats
                // there and 1 beat on the next, with the next chord's keys.
                long length = std::min(left, chords[chord].start + chords[chord].length - now_);
                if (degrees == "r" || chords[chord].silent) {
                    flush();
                    now_ += length;
                } else {
                    std::vector<int> keys;
                    for (std::size_t from = 0; from <= degrees.size();) {
                        std::size_t plus = std::min(degrees.find('+', from), degrees.size());
                        keys.push_back(degreeKey(degrees.substr(from, plus - from), chords[chord], floor));
                        from = plus + 1;
                    }
                    sound(std::move(keys), length, std::min(velocity, 127));
                }
                left -= length;
            }
        }
    }

    const Groove& groove(const std::string& name) {
        for (const Groove* groove : grooves_)
            if (groove->name == name) return *groove;
        place_.fail("unknown groove: " + name);
    }

    // Plays grooves by name, "name*4" four times over, with rests as "r:" and a length. Hits go
    // straight to the track, so the articulation words have no effect here.
    void playDrums(const std::string& text) {
        if (channel_ != 9) place_.fail("grooves belong on channel 10");
        for (const std::string& word : words(text)) {
            place_.tick = now_;
            if (setting(word)) continue;
            if (word.starts_with("r:")) {
                now_ += parseTicks(std::string_view(word).substr(2), place_);
                continue;
            }
            auto star = word.find('*');
            int repeats = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
            const Groove& played = groove(word.substr(0, star));
            long length = std::lround(played.beats * ticksPerBeat);
            for (int i = 0; i < repeats; ++i) {
                // All lines start at the same now_, which moves on only when the whole groove has
                // been laid down.
                for (const std::string& line : played.lines)
                    hitLine(line, length);
                now_ += length;
            }
        }
    }

    // The first word names the drum and the rest join into one grid, so spaces between cells are
    // only for reading. The cells share length evenly: 16 cells over 4 beats make each a quarter
    // of a beat.
    void hitLine(const std::string& line, long length) {
        std::vector<std::string> cells = words(line);
        if (cells.size() < 2) place_.fail("empty drum line: " + line);
        auto key = lookup(drumKeys, cells[0]);
        if (!key) place_.fail("unknown drum: " + cells[0]);
        std::string grid;
        for (std::size_t i = 1; i < cells.size(); ++i)
            grid += cells[i];
        if (length % static_cast<long>(grid.size()) != 0)
            place_.fail("drum steps do not divide the beat: " + line);
        long step = length / static_cast<long>(grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            char c = grid[i];
            if (c == '.' || c == '-') continue;
            // At velocity 98, X gives 118, x 98 and o 54 before the unevenness.
            double scale = c == 'X' ? 1.2 : c == 'x' ? 1.0 : c == 'o' ? 0.55 : -1;
            if (scale < 0) place_.fail(std::string("unknown drum step '") + c + "' in " + line);
            long tick = now_ + static_cast<long>(i) * step;
            int velocity = shaped(static_cast<int>(std::lround(velocity_ * scale)), tick, false);
            track_.push_back(noteOn(tick, 9, *key, velocity));
            // Ends by the next cell at the latest, so hits on neighbouring cells do not overlap.
            track_.push_back(noteOff(tick + std::min(step, static_cast<long>(ticksPerBeat / 4)), 9, *key));
            ++notes_;
        }
    }

    const Voice& voice_;
    MidiTrack& track_;
    int& notes_;
    int channel_;
    double gate_;
    Place place_;
    std::vector<const Groove*> grooves_;
    std::uint32_t seed_ = 2166136261u;
    long now_ = 0;
    int velocity_ = 98;
    int program_ = -1;
    std::vector<int> heldKeys_;
    long heldStart_ = 0, heldLength_ = 0;
    int heldVelocity_ = 0;
};

} // namespace

// Plays a whole tune into tracks, with its length and note count. Track 0 holds the tempo and
// signatures, and voice i is in track i + 1.
Performance perform(const Tune& tune) {
    Performance result;
    const long barTicks = tune.beatsPerBar * ticksPerBeat;

    MidiTrack conductor{trackName(0, tune.title), timeSignature(0, tune.beatsPerBar),
                        keySignature(0, tune.sharps, tune.minor)};
    // The length sum below starts at the first mark, so that mark has to be at tick 0.
    if (tune.tempo.empty() || tune.tempo.front().bar != 1 || tune.tempo.front().beat != 0)
        throw std::runtime_error(tune.file + ": the tempo must be set at the first beat");
    // (tick, microseconds per beat), kept to work out the length.
    std::vector<std::pair<long, std::uint32_t>> tempoMap;
    for (const TempoMark& mark : tune.tempo) {
        long tick = (mark.bar - 1) * barTicks + std::lround(mark.beat * ticksPerBeat);
        auto micros = static_cast<std::uint32_t>(std::lround(60'000'000.0 / mark.bpm));
        tempoMap.emplace_back(tick, micros);
        conductor.push_back(tempo(tick, micros));
    }
    result.tracks.push_back(std::move(conductor));

    for (const Voice& voice : tune.voices) {
        MidiTrack track;
        Player player(tune, voice, track, result.notes);
        player.play();
        // endTick is 0 until a voice has played, so the first one sets the length and the others
        // must match it.
        if (result.endTick != 0 && player.length() != result.endTick) {
            std::ostringstream message;
            message << tune.file << ": " << voice.name << " lasts " << player.length() / barTicks
                    << " bars, the voice before it " << result.endTick / barTicks;
            throw std::runtime_error(message.str());
        }
        result.endTick = player.length();
        result.tracks.push_back(std::move(track));
    }

    // Silence whatever still rings (a cymbal can hum for seconds), so the file's end is its end.
    for (std::size_t i = 0; i < tune.voices.size(); ++i) {
        // Controller 120 cuts all sound on the channel, where note-offs could leave a tail
        // ringing.
        MidiEvent silence = control(result.endTick, tune.voices[i].channel - 1, 120, 0);
        silence.order = 3; // after the last note-offs
        result.tracks[i + 1].push_back(silence);
    }

    // The sums need time order, which the list of marks does not have to keep after its first
    // entry.
    std::stable_sort(tempoMap.begin(), tempoMap.end());
    for (std::size_t i = 0; i < tempoMap.size(); ++i) {
        // Each tempo counts until the next mark or the end, and marks past the end add nothing.
        // Four beats at 500000 microseconds give 2 seconds.
        long until =
            i + 1 < tempoMap.size() ? std::min(tempoMap[i + 1].first, result.endTick) : result.endTick;
        if (until > tempoMap[i].first)
            result.seconds +=
                static_cast<double>(until - tempoMap[i].first) * tempoMap[i].second / ticksPerBeat / 1e6;
    }
    return result;
}

} // namespace pantrino
