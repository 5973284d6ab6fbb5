// The shop's own tune: a summer morning on the trade road. D major, easy-going.
//
// Form, 128 bars, each A a theme of 16 bars, the instruments changing hands on every return
// so that minutes of it stay fresh:
//   intro 4 | A flute | B clarinet | A marimba | link 4 | C koto, shamisen (G major)
//   | A strings | B oboe | intro again | A flute, full | ending 4
// The last bar lets the final chord ring out. The game starts the tune again 273.9 s after it
// began, so the tempo is set for the file to end (273.6 s) just as the chord has died away.

#include "score.h"

namespace pantrino {
namespace {

// ---- chords, one bar between bar lines ----

const std::string introChords = "D | G | Em7 | A7sus4 A7";
// Four times through the tune, this lies under themeA. Both halves open with the same four bars
// and part at the fifth, D first and Bm second. The bar line closing the first literal matters:
// the compiler joins the two strings, and without it "D" and "D" would run into "DD".
const std::string aChords = "D | G | Em7 | A | D | Bm | G A | D |"
                            "D | G | Em7 | A | Bm | G | Em7 A7 | D";
// F#7, the dominant of B minor, closes the first half, but the second starts on G instead of the
// expected Bm. The final bar gives two beats each to A7sus4 and A7, which pulls toward the D that
// opens both sections following this one.
const std::string bChords = "Bm | G | D | A7 | Bm | G | Em | F#7 |"
                            "G | A | Bm | Gmaj7 | Em | A | G | A7sus4 A7";
// D7 is the dominant of G, so this last bar turns the key toward cChords. Its C natural is the C6
// that ends linkLine.
const std::string linkChords = "D | Bm | Em7 | D7";
// Two halves of eight bars, one for each instrument that sings over them. The first closes at home
// on G; the second swaps its ending for Bm and A7, leading back to the D of aChords.
const std::string cChords = "G | Em | C | D | G | Em | Am D | G |"
                            "G | Em | C | D | G | Em | Bm | A7";

// ---- tunes to sing ----

// Climbs the pentatonic, answers itself, and comes home; the second half reaches higher.
const std::string themeA = "r:.5 A4:.5 D5:.5 E5:.5 F#5:1 A5:1 | B5:.5 A5:.5 G5:.5 F#5:.5 E5:1 D5:1 |"
                           "E5:1.5 F#5:.5 E5:.5 D5:.5 B4:1 | A4:1 B4:.5 D5:.5 E5:2 |"
                           "r:.5 A4:.5 D5:.5 E5:.5 F#5:1 A5:1 | B5:1.5 A5:.5 F#5:1 D5:1 |"
                           "E5:.5 F#5:.5 E5:.5 D5:.5 B4:1 C#5:1 | D5:3 r:1 |"
                           "r:.5 A4:.5 D5:.5 E5:.5 F#5:1 A5:1 | B5:.5 A5:.5 G5:.5 F#5:.5 E5:1 D5:1 |"
                           "E5:1.5 F#5:.5 A5:.5 B5:.5 D6:1 | C#6:1 B5:.5 A5:.5 E5:2 |"
                           "F#5:1.5 E5:.5 D5:1 B4:1 | D5:.5 E5:.5 D5:.5 B4:.5 A4:2 |"
                           "B4:.5 D5:.5 E5:1 G5:.5 F#5:.5 E5:.5 C#5:.5 | D5:3 r:1 |";

// A lower line that moves while the theme holds its long notes.
const std::string counterA = "D4:2 F#4:2 | G4:2 B4:2 | B4:2 G4:2 | A4:1 C#5:1 E5:1 D5:.5 C#5:.5 |"
                             "D5:2 A4:2 | B4:2 F#4:2 | G4:2 A4:1 G4:1 | F#4:1 A4:.5 B4:.5 D5:1 E5:1 |"
                             "D5:2 A4:2 | B4:2 D5:2 | E5:2 D5:2 | C#5:2 A4:1 G4:1 |"
                             "F#4:2 D4:2 | B3:2 D4:1 E4:1 | G4:2 A4:1 C#5:1 | D5:3 r:1 |";

// The relative minor, longer notes; ends on the dominant to lead the theme back.
const std::string themeB = "B4:1 D5:1 F#5:1.5 E5:.5 | D5:1 E5:.5 D5:.5 B4:2 |"
                           "A4:1 D5:1 F#5:1.5 A5:.5 | G5:1.5 F#5:.5 E5:2 |"
                           "B4:1 D5:1 F#5:1.5 E5:.5 | D5:1 E5:.5 G5:.5 B5:2 |"
                           "B5:1 A5:.5 G5:.5 E5:1 G5:1 | F#5:3 r:1 |"
                           "r:.5 D5:.5 G5:.5 A5:.5 B5:2 | r:.5 E5:.5 A5:.5 B5:.5 C#6:2 |"
                           "D6:1.5 C#6:.5 B5:1 F#5:1 | G5:1.5 F#5:.5 E5:1 D5:1 |"
                           "E5:1 F#5:.5 G5:.5 B5:1 A5:1 | A5:2 E5:2 | D5:1 E5:1 F#5:1 G5:1 | A5:3 r:1 |";

// Up a fourth, in the plucked instruments of a festival stall.
const std::string themeCFirst = "G5:.5 A5:.5 B5:1 D6:1 B5:1 | A5:.5 B5:.5 A5:.5 G5:.5 E5:2 |"
                                "E5:.5 G5:.5 A5:1 G5:.5 E5:.5 D5:1 | D5:1 E5:.5 G5:.5 A5:2 |"
                                "G5:.5 A5:.5 B5:1 D6:1 E6:1 | D6:.5 B5:.5 A5:.5 G5:.5 A5:1 B5:1 |"
                                "A5:1 G5:.5 E5:.5 D5:1 F#5:1 | G5:3 r:1 |";
// Starts with the same five bars as themeCFirst and changes at the end of the sixth, to fit the Bm
// and A7 that close cChords. The C#5 in the last bar is the third of that A7, already belonging to
// D major.
const std::string themeCSecond = "G5:.5 A5:.5 B5:1 D6:1 B5:1 | A5:.5 B5:.5 A5:.5 G5:.5 E5:2 |"
                                 "E5:.5 G5:.5 A5:1 G5:.5 E5:.5 D5:1 | D5:1 E5:.5 G5:.5 A5:2 |"
                                 "G5:.5 A5:.5 B5:1 D6:1 E6:1 | D6:.5 B5:.5 A5:.5 G5:.5 E5:1 G5:1 |"
                                 "F#5:1.5 E5:.5 D5:1 B4:1 | C#5:1 E5:1 A5:2 |";
// Eight bars only, written for the second half of section C, so the Counter voice rests for the
// first eight. The notes are chord tones: B over G, G over Em, E over C, F# over D.
const std::string counterC = "B4:4 | G4:4 | E4:4 | F#4:4 | B4:4 | G4:4 | F#4:4 | E4:2 C#4:2 |";

// A bell-like call over the intro chords, heard again before the last theme.
const std::string call =
    "F#6:1 E6:.5 D6:.5 A5:2 | B5:1 A5:.5 G5:.5 D5:2 | E5:1 F#5:.5 A5:.5 B5:2 | A5:3 r:1 |";
// Hands the music over to the bridge.
const std::string linkLine = "A5:2 F#5:1 E5:1 | D5:2 B4:2 | E5:1.5 F#5:.5 G5:1 B5:1 | A5:2 C6:2 |";

// ---- accompaniment patterns, one bar each ----

const std::string strum = "1+3+5:1 r:.5 1+3+5:.5 r:.5 1+3+5:.5 1+3+5:1";
// Short strokes between the beats, four to the bar, leaving the beats themselves to the bass and
// drums.
const std::string offbeat = "stacc r:.5 1+3+5:.5 r:.5 1+3+5:.5 r:.5 1+3+5:.5 r:.5 1+3+5:.5";
const std::string pad = "1+3+5:4";
// With the Arpeggio voice's floor of A3, a D chord becomes D4 A4 D5 E5 F#5 E5 D5 A4. The 9 is the
// second above the upper root, and 3' the third an octave up.
const std::string kotoArp = "1:.5 5:.5 8:.5 9:.5 3':.5 9:.5 8:.5 5:.5";
// Climbs through the plain chord and back down: over Bm from A3 that is B3 D4 F#4 B4 D5 B4 F#4 D4.
const std::string harpArp = "1:.5 3:.5 5:.5 8:.5 3':.5 8:.5 5:.5 3:.5";
// The 8 returns on every second note, so the upper root rings steadily while the other notes move
// around it.
const std::string marimbaArp = "1:.5 8:.5 5:.5 8:.5 3':.5 8:.5 5:.5 8:.5";
// Quarter notes only, half as many as the other moving figures in this voice, leaving room for the
// koto and shamisen tune.
const std::string pizzWalk = "1:1 5:1 8:1 5:1";
// Used once, by Counter over bChords. That voice sets close with a floor of D4, so both notes stay
// between D4 and C#5: Bm gives F#4 then D4, G gives D4 then B4.
const std::string inner = "5:2 3:2";

// A single root for the whole bar, kept for the two quiet passes of the intro chords.
const std::string bassLong = "1:4";
// Over D from the bass floor of A1 this is D2 for a beat and a half, then A2, D3, A2.
const std::string bassBounce = "1:1.5 5:.5 8:1 5:1";
// Root and fifth, two beats each; the calmer bass for sections B and C.
const std::string bassHalves = "1:2 5:2";
// Saved for the last theme. Its notes at beats 0, 1.5 and 2 fall together with the kick of the
// full grooves (steps 0, 6 and 8), so moving either rhythm loosens that lock. The lengths, rests
// included, still add up to four beats.
const std::string bassDrive = "1:1 r:.5 1:.5 5:.5 8:.5 r:.5 5:.5";

// ---- the last four bars, written out: the theme's tag and a ringing chord ----

const std::string endMelody = "r:.5 B4:.5 D5:.5 E5:.5 G5:1 B5:1 | A5:1.5 G5:.5 E5:1 C#5:1 | D5:4 | ~:3 r:1 |";
// The G4 in the second half of bar two is the seventh of A7 and falls a half step to F#4, the
// third of the final D chord.
const std::string endCounter = "G4:4 | A4:2 G4:2 | F#4:4 | ~:3 r:1 |";
// Begins with the shape the Chords voice gives G from its own floor of F#3, G3+B3+D4, so the
// change from pattern to written notes doesn't jump. In bar two D4 hangs over the A and settles on
// C#4 at the third beat, where the tempo drops to 100.
const std::string endChords = "G3+B3+D4:4 | A3+D4+E4:2 A3+C#4+E4+G4:2 | F#3+A3+D4+E4:4 | ~:3 r:1 |";
// Keeps eight notes a bar until the final chord, then doubles its speed: eight quarter-beat notes
// fill two beats and run up to D6. That note is struck for two beats and held for three more. In
// bar two the D5 gives way to C#5 at the same moment as in endChords.
const std::string endArp = "G4:.5 B4:.5 D5:.5 G5:.5 B5:.5 G5:.5 D5:.5 B4:.5 |"
                           "A4:.5 D5:.5 E5:.5 A5:.5 C#5:.5 E5:.5 G5:.5 A5:.5 |"
                           "D4:.25 F#4:.25 A4:.25 B4:.25 D5:.25 E5:.25 F#5:.25 A5:.25 D6:2 | ~:3 r:1 |";
// The drop from A2 to A1 marks the middle of bar two, when the chord above settles. D2 then holds
// for seven beats, as the melody and chords do.
const std::string endBass = "G2:4 | A2:2 A1:2 | D2:4 | ~:3 r:1 |";

// The drum grids line up by step.
// clang-format off
const std::vector<Groove> grooves = {
    {"shaker", 4, {"shaker x o x o x o x o x o x o x o x o",
                   "kick   o . . . . . . . o . . . . . . ."}},
    {"pickup", 4, {"shaker x o x o x o x o x o x o . . . .",
                   "kick   o . . . . . . . o . . . . . . .",
                   "snare  . . . . . . . . . . . . o o x x"}},
    {"easy", 4, {"kick   x . . . . . . x x . . . . . . .",
                 "rim    . . . . x . . . . . . . x . . .",
                 "shaker x o x o x o x o x o x o x o x o"}},
    {"easy_turn", 4, {"kick   x . . . . . . x x . . . . . . .",
                      "rim    . . . . x . . . . . . . x . x x",
                      "shaker x o x o x o x o x o x o . . . ."}},
    {"road", 4, {"kick   x . . . . . x . x . . . . . . .",
                 "snare  . . . . x . . . . . . . x . . .",
                 "hat    x . o . x . o . x . o . x . o o",
                 "tamb   . . . . x . . . . . . . x . . ."}},
    {"road_in", 4, {"kick   x . . . . . x . x . . . . . . .",
                    "snare  . . . . x . . . . . . . x . . .",
                    "hat    . . o . x . o . x . o . x . o o",
                    "crash  x . . . . . . . . . . . . . . ."}},
    {"fill", 4, {"kick   x . . . . . x . x . . . . . . .",
                 "snare  . . . . x . . . . . o . X . o x",
                 "hat    x . o . x . o . . . . . . . . .",
                 "midtom . . . . . . . . x . . x . . . .",
                 "lowtom . . . . . . . . . . . . . x . ."}},
    {"full", 4, {"kick   x . . x . . x . x . . x . . . .",
                 "snare  . . . . x . . . . . . . x . . o",
                 "hat    x o x o x o x o x o x o x o . .",
                 "open   . . . . . . . . . . . . . . x .",
                 "tamb   . . . . x . . . . . . . x . . ."}},
    {"full_in", 4, {"kick   x . . x . . x . x . . x . . . .",
                    "snare  . . . . x . . . . . . . x . . o",
                    "hat    . o x o x o x o x o x o x o . .",
                    "open   . . . . . . . . . . . . . . x .",
                    "crash  x . . . . . . . . . . . . . . ."}},
    // Wood blocks and a hand drum, as at a shrine festival.
    {"matsuri", 4, {"kick    x . . . . . . . x . . . . . . .",
                    "rim     . . . . x . . . . . . . x . . .",
                    "hiblock . . x . . . x . . . x . . x x .",
                    "conga   x . . x . . x . x . . x . . x .",
                    "shaker  x o x o x o x o x o x o x o x o"}},
    {"matsuri_turn", 4, {"kick    x . . . . . . . x . . . . . . .",
                         "rim     . . . . x . . . . . . . x . . .",
                         "hiblock . . x . . . x . x x . x x x x x",
                         "loblock . . . . . . . . . . x . . . . .",
                         "conga   x . . x . . x . . . . . . . . ."}},
    {"end_hit", 4, {"kick   x . . . . . . . . . . . . . . .",
                    "crash  x . . . . . . . . . . . . . . .",
                    "tamb   x . . . . . . . . . . . . . . ."}},
};
// clang-format on

} // namespace

// Assembles the tune from the tables above. Its length can be worked out from the tempo marks: 498
// beats at 112.8 take about 264.9 s and the last 14 beats about 8.7 s, 273.6 s together. An extra
// bar at the main tempo would add some 2.1 s and run past the restart, so a change to the number
// of bars or the tempo means working this out again. Section C is in G major under the same
// two-sharp signature, since a Tune holds just one; sharps are spelled out in the notes.
Tune natsuNoKomachi() {
    Tune tune;
    tune.file = "01NATSUNOKOMACHI.mid";
    tune.title = "Natsu no Komachi";
    tune.sharps = 2;
    // From bar 125 a gentle slowing into the final chord; the odd 112.8 is what sets the length.
    tune.tempo = {{1, 0, 112.8}, {125, 2, 109}, {126, 0, 105}, {126, 2, 100}, {127, 0, 94}, {128, 0, 90}};
    // Grooves are chosen by the names in the drum segments, so the two must match. The _in forms
    // replace the first hi-hat stroke with a crash to open a section, while fill, pickup and the
    // _turn forms close a phrase; swapping them for the plain groove keeps the bar count the same.
    tune.grooves = grooves;

    // The voices are lined up only by their bar counts: each adds up to 128, in sections of 4, 16,
    // 16, 16, 4, 16, 16, 16, 4, 16 and 4. Read the segments at the same depth across voices with
    // care, as some split a section in two: Melody gives section C to koto and then shamisen, and
    // Counter rests for eight bars before its eight of counterC. When adding or dropping bars, do
    // it in all six voices, and move the tempo marks from bar 125 on to match.
    tune.voices = {
        {.name = "Melody",
         .channel = 1,
         .volume = 127,
         .reverb = 45,
         .segments =
             {
                 rest(4),
                 notes("flute", "mf", themeA),
                 notes("clarinet", "mf", themeB),
                 notes("marimba", "f", themeA),
                 rest(4),
                 notes("koto", "f", themeCFirst),
                 notes("shamisen", "f", themeCSecond),
                 notes("strings", "mf", themeA),
                 notes("oboe", "mf", themeB),
                 rest(4),
                 notes("flute", "f", themeA),
                 notes("flute", "f", endMelody),
             }},
        {.name = "Counter",
         .channel = 2,
         .volume = 120,
         .pan = 40,
         .reverb = 50,
         .floor = "D4",
         .close = true,
         .segments =
             {
                 notes("glockenspiel", "p", call),
                 rest(16),
                 rest(16),
                 notes("flute", "mp", counterA),
                 notes("shakuhachi", "mf", linkLine),
                 rest(8),
                 notes("shakuhachi", "mp", counterC),
                 notes("clarinet", "mp", counterA),
                 comp("slow strings", "mp", bChords, inner),
                 notes("glockenspiel", "p", call),
                 notes("strings", "mp", counterA),
                 notes("strings", "mp", endCounter),
             }},
        {.name = "Chords",
         .channel = 3,
         .volume = 106,
         .pan = 84,
         .reverb = 55,
         .chorus = 20,
         .gate = 0.95,
         .floor = "F#3",
         .close = true,
         .segments =
             {
                 comp("strings", "pp", introChords, pad),
                 comp("nylon guitar", "mp", aChords, strum),
                 comp("strings", "p", bChords, pad),
                 comp("accordion", "p", aChords, offbeat),
                 comp("strings", "p", linkChords, pad),
                 comp("strings", "pp", cChords, pad),
                 comp("nylon guitar", "mp", aChords, strum),
                 comp("accordion", "p", bChords, offbeat),
                 comp("strings", "pp", introChords, pad),
                 comp("nylon guitar", "mf", aChords, strum),
                 notes("nylon guitar", "mf", endChords),
             }},
        {.name = "Arpeggio",
         .channel = 4,
         .volume = 110,
         .pan = 96,
         .reverb = 50,
         .floor = "A3",
         .segments =
             {
                 comp("koto", "mp", introChords, kotoArp),
                 rest(16),
                 comp("harp", "mp", bChords, harpArp),
                 rest(16),
                 comp("koto", "mp", linkChords, kotoArp),
                 comp("pizzicato", "mf", cChords, pizzWalk),
                 comp("marimba", "mp", aChords, marimbaArp),
                 comp("koto", "mp", bChords, kotoArp),
                 comp("harp", "p", introChords, harpArp),
                 comp("koto", "mp", aChords, kotoArp),
                 notes("koto", "mp", endArp),
             }},
        {.name = "Bass",
         .channel = 5,
         .volume = 127,
         .reverb = 25,
         .gate = 0.85,
         .floor = "A1",
         .segments =
             {
                 comp("acoustic bass", "mp", introChords, bassLong),
                 comp("acoustic bass", "mf", aChords, bassBounce),
                 comp("acoustic bass", "mf", bChords, bassHalves),
                 comp("fingered bass", "mf", aChords, bassBounce),
                 comp("fingered bass", "mf", linkChords, bassBounce),
                 comp("acoustic bass", "mf", cChords, bassHalves),
                 comp("fingered bass", "mf", aChords, bassBounce),
                 comp("fingered bass", "mf", bChords, bassHalves),
                 comp("acoustic bass", "mp", introChords, bassLong),
                 comp("fingered bass", "mf", aChords, bassDrive),
                 notes("fingered bass", "mf", endBass),
             }},
        {.name = "Drums",
         .channel = 10,
         .volume = 124,
         .reverb = 35,
         .segments =
             {
                 drums("mp", "shaker*3 pickup"),
                 drums("mp", "easy*15 easy_turn"),
                 drums("p", "easy*15 easy_turn"),
                 drums("mp", "road_in road*6 fill road*7 fill"),
                 drums("mp", "road*3 fill"),
                 drums("mp", "matsuri*7 matsuri_turn matsuri*7 fill"),
                 drums("mp", "road_in road*6 fill road*7 fill"),
                 drums("p", "easy*7 easy_turn easy*7 fill"),
                 drums("p", "shaker*3 pickup"),
                 drums("mp", "full_in full*6 fill full*7 fill"),
                 drums("mp", "road fill end_hit r:4"),
             }},
    };
    // The caller gets a Tune of its own, with copies of the grooves and texts, so changing it
    // leaves the tables here as they were for the next call.
    return tune;
}

} // namespace pantrino
