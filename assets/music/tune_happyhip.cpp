// The heirloom comes home: a bouncy fanfare in F major.
//
// Form, 26 bars: a brass call | the tune on trumpet, tuba and an oom-pah band | again on
// xylophone, trumpets answering | a rising tag | the last call and a held chord.

#include "score.h"

namespace pantrino {
namespace {

// The chord strings here are shared: Band and Tuba both read all four, and Bounce reads the last
// two, so one edit moves several voices together.
const std::string callChords = "F | C7";
// Two chords in a bar split it two beats each, so in "Bb C7" the C7 starts on the third beat. The
// G7 near the end matches the B natural that tuneHome plays in the same bar.
const std::string tuneChords = "F | Dm | Bb C7 | F | Bb | F | G7 | C7";
// The first five bars match tuneChords, then the two part. This one belongs under tuneAgain, whose
// F#5 in bar seven is the third of the D7 here; under tuneChords that note would meet a G7.
const std::string againChords = "F | Dm | Bb C7 | F | Bb | C7 | F D7 | Gm7 C7";
// In the third bar D7 enters on beat three, just where tag plays F#5, its third.
const std::string tagChords = "Bb | C | Am D7 | Gm7 C7";

// Triplet calls up the F chord, as trumpets announce good news.
const std::string call =
    "C5:1/3 C5:1/3 C5:1/3 F5:1 C5:1/3 F5:1/3 A5:1/3 >C6:1 | Bb5:.75 A5:.25 G5:.5 E5:.5 C5:1 r:1 |";
// Note for note the same lengths as call, accent included, so the two trumpet lines strike
// together. A length changed in one must change in the other.
const std::string callUnder =
    "A4:1/3 A4:1/3 A4:1/3 C5:1 A4:1/3 C5:1/3 F5:1/3 >A5:1 | G5:.75 F5:.25 E5:.5 C5:.5 G4:1 r:1 |";

// Dotted skips give the bounce.
const std::string tuneFirstHalf =
    "C5:.75 D5:.25 F5:.5 A5:.5 G5:.5 F5:.5 C5:1 | D5:.75 E5:.25 F5:.5 A5:.5 D6:1 A5:1 |"
    "Bb5:.75 A5:.25 G5:.5 F5:.5 E5:.75 F5:.25 G5:1 | A5:1 F5:1 C5:2 |";
// The first half closes with its own bar line, so the second can be appended directly. Strings in
// a file are built in the order they are written, so tuneFirstHalf has to stay above this and
// tuneAgain.
const std::string tuneHome = tuneFirstHalf +
                             "D5:.75 F5:.25 Bb5:.5 D6:.5 C6:.5 Bb5:.5 F5:1 | A5:.75 C6:.25 A5:.5 F5:.5 C5:2 |"
                             "B4:.5 D5:.5 G5:.5 F5:.5 E5:.5 F5:.5 G5:1 | E5:.5 G5:.5 Bb5:.5 G5:.5 C6:2 |";
const std::string tuneAgain =
    tuneFirstHalf + "D6:.75 C6:.25 Bb5:.5 A5:.5 G5:.5 F5:.5 D5:1 | E5:.75 F5:.25 G5:.5 Bb5:.5 E6:1 C6:1 |"
                    "A5:1 F5:1 F#5:1 A5:1 | G5:.75 A5:.25 Bb5:.5 G5:.5 E5:1 C5:1 |";
// The trumpets fill the xylophone's long notes.
const std::string answers =
    "r:4 | r:4 | r:4 | r:2 F5:.5 G5:.5 A5:1 | r:4 | r:2 G5:.5 A5:.5 Bb5:1 | r:4 | r:2 Bb5:1 A5:1 |";

// Each bar a step higher.
const std::string tag = "F5:.5 G5:.5 Bb5:1 D6:1 Bb5:1 | G5:.5 A5:.5 C6:1 E6:1 C6:1 |"
                        "A5:.5 C6:.5 E6:1 F#5:.5 A5:.5 C6:1 | Bb5:1 G5:1 E5:.5 G5:.5 C6:1 |";
// Two notes a bar, one for each half, so the line can follow a chord change: E5 over Am, then D5
// over D7.
const std::string tagUnder = "D5:2 F5:2 | E5:2 G5:2 | E5:2 D5:2 | D5:2 Bb4:2 |";

// The ~ carries F6 over the bar line, so it sounds for 2 + 1 = 3 beats before the closing rest.
const std::string lastCall = "A5:.75 C6:.25 F6:1 C6:.5 A5:.5 F5:1 | Bb5:.5 D6:.5 F6:1 E6:.5 C6:.5 G5:1 |"
                             "r:.5 C6:.5 A5:.5 C6:.5 F6:2 | ~:1 r:3 |";
// Shadows lastCall length for length, a chord note lower: A5 C6 F6 above becomes F5 A5 C6 here.
const std::string lastUnder = "F5:.75 A5:.25 C6:1 A5:.5 F5:.5 C5:1 | F5:.5 Bb5:.5 D6:1 C6:.5 G5:.5 E5:1 |"
                              "r:.5 A5:.5 F5:.5 A5:.5 C6:2 | ~:1 r:3 |";
// Chords fall on the half beats in the first two bars, between the tuba's notes on beats one and
// three. Bb3+E4+G4 is a C7 without its root, which lastBass supplies as C2.
const std::string lastChords = "r:.5 A3+C4+F4:.5 r:.5 A3+C4+F4:.5 r:.5 A3+C4+F4:.5 r:.5 A3+C4+F4:.5 |"
                               "r:.5 Bb3+D4+F4:.5 r:.5 Bb3+D4+F4:.5 r:.5 Bb3+E4+G4:.5 r:.5 Bb3+E4+G4:.5 |"
                               "r:1 A3+C4+F4:1 A3+C4+F4+A4:2 | ~:1 r:3 |";
// The first bar is what oom gives over F in this voice: F2, then C2. Written notes are not bound
// by the voice's floor, so F1 can go below A1.
const std::string lastBass = "F2:1 r:1 C2:1 r:1 | Bb1:1 r:1 C2:1 r:1 | F1:1 C2:1 F2:2 | ~:1 r:3 |";

// The opening rhythm of call, but resting on the third beat, where the trumpets have their second
// triplet.
const std::string hits = "1+3+5:1/3 1+3+5:1/3 1+3+5:1/3 1+3+5:1 r:1 1+3+5:1";
// Beats two and four only, leaving one and three to the tuba's oom.
const std::string pah = "stacc r:1 1+3+5:1 r:1 1+3+5:1";
// The same chord on the half beats, twice as many strokes as pah, for the livelier return.
const std::string skip = "stacc r:.5 1+3+5:.5 r:.5 1+3+5:.5 r:.5 1+3+5:.5 r:.5 1+3+5:.5";
// From a floor of F3 an F chord gives F3 C4 F4 C4 A4 F4 C4 F4; the 3' is the A an octave above the
// plain third.
const std::string bounce = "1:.5 5:.5 8:.5 5:.5 3':.5 8:.5 5:.5 8:.5";
// The comma drops the fifth below the root: over F from A1 that is F2, then C2 rather than C3.
const std::string oom = "1:1 r:1 5,:1 r:1";
// Fills the beats oom leaves silent, so the bass walks in quarters.
const std::string oomWalk = "1:1 5,:1 1:1 3:1";
// Two long notes, matching the strings' two half-bar chords in the tag.
const std::string held = "1:2 5,:2";

// The drum grids line up by step.
// clang-format off
const std::vector<Groove> grooves = {
    {"call", 4, {"snare  x x x X . . . . x x x X . . . .",
                 "kick   x . . . x . . . x . . . x . . .",
                 "crash  . . . . x . . . . . . . x . . ."}},
    {"march", 4, {"kick   x . . . . . . . x . . . . . . .",
                  "snare  . . . . x . . o . . . . x . o o",
                  "hat    x . x . x . x . x . x . x . x .",
                  "tamb   . . . . x . . . . . . . x . . ."}},
    {"march_in", 4, {"kick   x . . . . . . . x . . . . . . .",
                     "snare  . . . . x . . o . . . . x . o o",
                     "hat    . . x . x . x . x . x . x . x .",
                     "crash  x . . . . . . . . . . . . . . ."}},
    {"roll", 4, {"kick   x . . . . . . . x . . . . . . .",
                 "snare  . . . . x . . . o o o o x x X X",
                 "hat    x . x . x . x . . . . . . . . ."}},
    {"drive", 4, {"kick   x . . x . . x . x . . x . . . .",
                  "snare  . . . . X . . o . . . . X . o o",
                  "open   x . x . x . x . x . x . x . x .",
                  "tamb   x x x x x x x x x x x x x x x x"}},
    {"drive_in", 4, {"kick   x . . x . . x . x . . x . . . .",
                     "snare  . . . . X . . o . . . . X . o o",
                     "open   . . x . x . x . x . x . x . x .",
                     "crash  x . . . . . . . . . . . . . . ."}},
    {"finale", 4, {"kick   x . . . . . . . x . . . . . . .",
                   "snare  . . . . x . . . . . . . X . . .",
                   "crash  . . . . . . . . x . . . . . . ."}},
};
// clang-format on

} // namespace

// Fills in a Tune from the tables above and hands it back; perform turns it into MIDI tracks. The
// tables are built when the program starts, so don't call this from another file's global
// initialiser, which might run first.
Tune happyHip() {
    Tune tune;
    tune.file = "01happyhip.mid";
    tune.title = "Happy Hip";
    tune.sharps = -1;
    // Beats count from 0 within the bar, so {25, 2, 116} falls on the third beat of bar 25, where
    // the final chord lands with the finale's crash. All told, the 26 bars last about 46 seconds.
    tune.tempo = {{1, 0, 138}, {25, 0, 128}, {25, 2, 116}, {26, 0, 100}};
    // The drum segments below pick grooves by name, so renaming one means changing both places.
    // Sixteen steps over four beats make each step a quarter beat.
    tune.grooves = grooves;

    // Every voice must add up to the same 26 bars, in sections of 2, 8, 8, 4 and 4; a bar too few
    // in one would bring its later sections in early. Bounce therefore counts out its silences
    // with rest, and Drums ends with r:4. Named fields have to keep the order in which Voice
    // declares them.
    tune.voices = {
        {.name = "Melody",
         .channel = 1,
         .volume = 127,
         .gate = 0.85,
         .segments =
             {
                 notes("trumpet", "f", call),
                 notes("trumpet", "f", tuneHome),
                 notes("xylophone", "f", tuneAgain),
                 notes("trumpet", "f", tag),
                 notes("trumpet", "f", lastCall),
             }},
        {.name = "Brass",
         .channel = 2,
         .volume = 112,
         .pan = 44,
         .reverb = 45,
         .gate = 0.85,
         .segments =
             {
                 notes("brass", "mf", callUnder),
                 notes("glockenspiel", "mp", tuneHome),
                 notes("trumpet", "mf", answers),
                 notes("brass", "mf", tagUnder),
                 notes("brass", "mf", lastUnder),
             }},
        {.name = "Band",
         .channel = 3,
         .pan = 84,
         .floor = "F3",
         .close = true,
         .segments =
             {
                 comp("brass", "mf", callChords, hits),
                 comp("bright piano", "mf", tuneChords, pah),
                 comp("bright piano", "mf", againChords, skip),
                 comp("strings", "mf", tagChords, "1+3+5:2 1+3+5:2"),
                 notes("brass", "mf", lastChords),
             }},
        {.name = "Bounce",
         .channel = 4,
         .volume = 96,
         .pan = 100,
         .gate = 0.8,
         .floor = "F3",
         .segments =
             {
                 rest(2),
                 rest(8),
                 comp("marimba", "mf", againChords, bounce),
                 comp("marimba", "mf", tagChords, bounce),
                 rest(4),
             }},
        {.name = "Tuba",
         .channel = 5,
         .volume = 124,
         .reverb = 30,
         .gate = 0.8,
         .floor = "A1",
         .segments =
             {
                 comp("tuba", "f", callChords, "1:1/3 1:1/3 1:1/3 1:1 r:1 1:1"),
                 comp("tuba", "f", tuneChords, oom),
                 comp("tuba", "f", againChords, oomWalk),
                 comp("tuba", "f", tagChords, held),
                 notes("tuba", "f", lastBass),
             }},
        {.name = "Drums",
         .channel = 10,
         .volume = 114,
         .reverb = 30,
         .segments =
             {
                 drums("mf", "call roll"),
                 drums("mf", "march_in march*6 roll"),
                 drums("mf", "drive_in drive*6 roll"),
                 drums("mf", "drive_in drive*2 roll"),
                 drums("mf", "march roll finale r:4"),
             }},
    };
    // A wrong bar length is not noticed here; it surfaces as an exception when perform plays the
    // tune.
    return tune;
}

} // namespace pantrino
