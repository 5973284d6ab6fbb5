// The forced sale: a rough merchant carries off the family heirloom. D minor, slow and heavy.
//
// Form, 21 bars: a cello alone over a heartbeat | the lament, english horn over a falling bass
// | horns and trombone over tremolo strings, the peak of it | the lament once more, quieter,
// slowing | one bar for the last chord to die away.

#include "score.h"

namespace pantrino {
namespace {

// The bass walks down D C Bb A under the lament, the old way of saying grief.
const std::string introChords = "Dm | Dm | Gm | A7";
const std::string lamentChords = "Dm | C | Bb | A7 | Dm | Gm | Em7b5 | A7";
const std::string peakChords = "Gm | Bb | C#dim7 | A7sus4 A7";
const std::string farewellChords = "Dm | Bb | Gm A7 | Dm | -";

const std::string celloAlone = "D3:2 F3:1 E3:1 | D3:3 A2:1 | Bb2:2 D3:1 G3:1 | A2:2 C#3:2 |";

const std::string lament = "A4:1.5 Bb4:.5 A4:1 F4:1 | G4:1.5 E4:.5 C4:2 |"
                           "D4:1 F4:1 Bb4:1.5 A4:.5 | A4:2 G4:.5 F4:.5 E4:1 |"
                           "D5:1.5 C5:.5 A4:1 D5:1 | Bb4:1.5 A4:.5 G4:1 D4:1 |"
                           "E4:1 G4:1 Bb4:1.5 A4:.5 | A4:1 C#5:1 E5:2 |";
// The cello comes in under the second half of the lament.
const std::string lamentCello = "r:4 | r:4 | r:4 | r:4 | F3:4 | D3:2 G3:2 | G3:2 Bb3:2 | A3:2 G3:2 |";

// Climbs the diminished chord and falls back on the dominant.
const std::string peak =
    "F5:1.5 E5:.5 D5:1 Bb4:1 | D5:1.5 C5:.5 Bb4:1 F4:1 | E5:1 G5:1 Bb5:1 C#5:1 | D5:2 C#5:2 |";
const std::string peakLow = "Bb3:2 G3:2 | F3:2 D3:2 | G3:2 E3:2 | E3:2 C#3:2 |";

const std::string farewell =
    "A4:1.5 Bb4:.5 A4:1 F4:1 | F4:1.5 D4:.5 Bb3:2 | Bb3:1 D4:1 C#4:1 E4:1 | D4:4 | ~:2 r:2 |";
const std::string farewellLow = "F3:4 | D3:4 | D3:2 C#3:2 | D3:4 | ~:2 r:2 |";

// Timpani on the tonic and dominant only, as tuned drums are; rolls are quick single strokes.
const std::string timpani = "p D2:1 r:3 | D2:1 r:3 | G2:1 r:3 |"
                            "pp A1:.25 A1:.25 A1:.25 A1:.25 p A1:.25 A1:.25 A1:.25 A1:.25 mp A1:1 r:1 |"
                            "p D2:1 r:3 | r:4 | r:4 | A1:1 r:1 A1:1 r:1 |"
                            "D2:1 r:3 | r:4 | r:4 | A1:1 r:1 A1:.5 A1:.5 A1:1 |"
                            "mf D2:1 r:1 D2:1 r:1 | D2:1 r:1 D2:1 r:1 |"
                            "p A1:.25 A1:.25 A1:.25 A1:.25 mp A1:.25 A1:.25 A1:.25 A1:.25 mf A1:2 |"
                            "A1:1 r:1 A1:1 A1:1 |"
                            "p D2:1 r:3 | r:4 | r:2 pp A1:2 | D2:1 r:3 | r:4 |";

const std::string pad = "1+3+5+7:4";
const std::string bassLong = "1:4";
const std::string bassPulse = "1:2 1:2";

// The drum grids line up by step.
// clang-format off
const std::vector<Groove> grooves = {
    // A slow heart: the beat and its echo.
    {"heart", 4, {"kick2 X . . x . . . . X . . x . . . ."}},
    {"dread", 4, {"kick2    X . . x . . . . X . . x . . . .",
                  "floortom . . . . x . . . . . . . x . x x"}},
    {"dread_in", 4, {"kick2    X . . x . . . . X . . x . . . .",
                     "floortom . . . . x . . . . . . . x . x x",
                     "china    x . . . . . . . . . . . . . . ."}},
};
// clang-format on

} // namespace

Tune sinden() {
    Tune tune;
    tune.file = "sinden.mid";
    tune.title = "Sinden";
    tune.sharps = -1;
    tune.minor = true;
    tune.tempo = {{1, 0, 66}, {19, 0, 62}, {20, 0, 56}, {21, 0, 52}};
    tune.grooves = grooves;

    tune.voices = {
        {.name = "Melody",
         .channel = 1,
         .volume = 127,
         .pan = 70,
         .reverb = 55,
         .gate = 0.95,
         .segments =
             {
                 rest(4),
                 notes("english horn", "mf", lament),
                 notes("french horn", "f", peak),
                 notes("english horn", "mp", farewell),
             }},
        {.name = "Cello",
         .channel = 2,
         .volume = 120,
         .pan = 48,
         .reverb = 55,
         .gate = 0.95,
         .segments =
             {
                 notes("cello", "mp", celloAlone),
                 notes("cello", "mp", lamentCello),
                 notes("trombone", "mf", peakLow),
                 notes("cello", "p", farewellLow),
             }},
        {.name = "Strings",
         .channel = 3,
         .volume = 108,
         .pan = 80,
         .reverb = 60,
         .gate = 0.97,
         .floor = "F3",
         .close = true,
         .segments =
             {
                 comp("slow strings", "pp", introChords, pad),
                 comp("slow strings", "p", lamentChords, pad),
                 comp("tremolo strings", "mf", peakChords, pad),
                 comp("choir", "p", farewellChords, pad),
             }},
        {.name = "Timpani",
         .channel = 4,
         .volume = 118,
         .reverb = 45,
         .gate = 0.95,
         .segments = {notes("timpani", "p", timpani)}},
        {.name = "Bass",
         .channel = 5,
         .volume = 120,
         .gate = 0.97,
         .floor = "A1",
         .segments =
             {
                 comp("contrabass", "p", introChords, bassLong),
                 comp("contrabass", "mp", lamentChords, bassLong),
                 comp("contrabass", "mf", peakChords, bassPulse),
                 comp("contrabass", "p", farewellChords, bassLong),
             }},
        {.name = "Drums",
         .channel = 10,
         .volume = 110,
         .segments =
             {
                 drums("p", "r:8 heart*2"),
                 drums("p", "heart*8"),
                 drums("mp", "dread_in dread dread_in dread"),
                 drums("p", "heart*2 r:12"),
             }},
    };
    return tune;
}

} // namespace pantrino
