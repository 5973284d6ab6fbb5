#pragma once

// How a tune is written down. The tables in tune_*.cpp fill these in; notation.cpp plays them.
//
// Notes:    "A4:.5 D5:.5 F#5:1 r:2 | D4+F#4+A4:4 | ~:2 r:2"
//           pitch (C4 is middle C) or r for a rest, then length in beats (1/3 for triplets);
//           chords join pitches with +; ~ holds the previous notes on; > before a note accents it;
//           pp p mp mf f ff set the loudness, stacc / legato / normal the articulation;
//           a bar line | checks that the bar before it is full.
// Chords:   "D | G | Em7 A7 | Bm:3 F#7:1 | -" - chords share their bar evenly unless given beats;
//           - is a bar with no chord.
// Patterns: "1:1.5 5,:.5 8:1 5:1" - chord degrees (1 3 5 7 of the chord, 2 4 6 9 8 above the
//           root) in place of pitches, ' or , moving an octave; repeated over the chords.
// Drums:    "road*7 fill" - grooves by name, *N for repeats, r:beats for rests.

#include <string>
#include <vector>

namespace pantrino {

struct Segment {
    enum class Kind { notes, comp, drums, rest };
    Kind kind;
    std::string instrument; // General MIDI name; empty keeps the one playing
    std::string dynamic;    // starting loudness; empty keeps the last one
    std::string text;       // notes, pattern or grooves
    std::string chords;     // what a pattern plays over
    int bars = 0;           // length of a rest
};

inline Segment notes(std::string instrument, std::string dynamic, std::string text) {
    return {Segment::Kind::notes, std::move(instrument), std::move(dynamic), std::move(text), {}, 0};
}

inline Segment comp(std::string instrument, std::string dynamic, std::string chords, std::string pattern) {
    return {Segment::Kind::comp, std::move(instrument), std::move(dynamic),
            std::move(pattern),  std::move(chords),     0};
}

inline Segment drums(std::string dynamic, std::string grooves) {
    return {Segment::Kind::drums, {}, std::move(dynamic), std::move(grooves), {}, 0};
}

inline Segment rest(int bars) {
    return {Segment::Kind::rest, {}, {}, {}, {}, bars};
}

struct Voice {
    std::string name;
    int channel;      // counted from 1, as players do; 10 is the drum kit
    int volume = 100; // channel volume, to balance the voices once
    int pan = 64;     // 0 left, 127 right
    int reverb = 40;
    int chorus = 0;
    double gate = 0.9;      // how much of each note's length sounds
    std::string floor = ""; // patterns place chord roots in the octave from here up
    bool close = false;     // patterns fold every chord tone into that octave
    std::vector<Segment> segments;
};

// One step per character after the drum's name; x hit, X accent, o ghost, . or - silence.
struct Groove {
    std::string name;
    double beats;
    std::vector<std::string> lines; // "kick  x . . . x . . ."
};

struct TempoMark {
    int bar; // counted from 1
    double beat;
    double bpm;
};

struct Tune {
    std::string file;
    std::string title;
    int beatsPerBar = 4;
    int sharps = 0; // key signature; flats below zero
    bool minor = false;
    std::vector<TempoMark> tempo;
    std::vector<Groove> grooves;
    std::vector<Voice> voices;
};

Tune natsuNoKomachi();
Tune sinden();
Tune happyHip();

} // namespace pantrino
