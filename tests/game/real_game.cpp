/*
 * Wires the real game to services the test owns and reads back what a player would see. The
 * constructor hands the recorder, random source, clock, settings and callbacks to the game, so its
 * music commands pass through the recorder to the offline engine, while quitting only raises a
 * counter. Presses go through the box player, which answers the boxes and returns them. The game
 * depends on these members, so it is built last and torn down first.
 */
#include "real_game.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

namespace pantrino::testing {
namespace {

const std::filesystem::path smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

} // namespace

RealGame::RealGame(std::filesystem::path saveFile, std::uint64_t seed, Settings* settings)
    : saveFile_(std::move(saveFile)), tell_([this](std::string_view line) {
          std::lock_guard lock(warnMutex_);
          warnings_.emplace_back(line);
      }),
      engine_(FluidEngineOptions{.soundFonts = {smallSoundFont},
                                 .tuneFolders = {std::filesystem::path(PANTRINO_BINARY_DIR) / "share" /
                                                 "pantrino"},
                                 .offline = true},
              tell_),
      random_(seed), services_{
                         .random = random_,
                         .commands = recorder_,
                         .clock = clock_,
                         .settings = settings ? *settings : settings_,
                         .saveFile = saveFile_,
                         .quit = [this] { ++quits_; },
                         .toggleMute = [this] { engine_.setMuted(!engine_.muted()); },
                         .muted = [this] { return engine_.muted(); },
                         .tell = [this](std::string_view line) { told_.emplace_back(line); },
                     } {
    // Built in the body, once every member exists, including those declared after game_.
    game_ = std::make_unique<Game>(services_);
}

RealGame::~RealGame() {
    // The game goes first, while the engine, recorder and services still exist. Events left in the
    // queue then run before those members are destroyed.
    game_.reset();
    QApplication::processEvents();
}

std::string RealGame::labelText(std::string_view name) const {
    // The cast gives null for a missing control as well as for one that is not a label, so an
    // empty result can also mean that no such label exists.
    auto* label = qobject_cast<QLabel*>(onShop(name));
    return label ? label->text().toStdString() : std::string();
}

bool RealGame::seen(std::string_view name) const {
    return BoxPlayer::whyNotClickable(onShop(name)).empty();
}

std::vector<Box> RealGame::pressOnTitle(std::string_view name, BoxPlayer::Answerer answer) {
    return player_.press(onTitle(name), std::move(answer));
}

std::vector<Box> RealGame::pressOnShop(std::string_view name, BoxPlayer::Answerer answer) {
    return player_.press(onShop(name), std::move(answer));
}

bool RealGame::musicServed() {
    // Requests 1, 2 and 3 count as still waiting: "2" keeps the loop going, while "6" passes once
    // the music window exists and is hidden.
    return waitFor([this] {
        const std::string& oh = state().text(Field::tuneRequest);
        return music() && oh != "1" && oh != "2" && oh != "3" && !music()->isVisible();
    });
}

std::string layoutProblems(RealGame& game, int percent) {
    struct Probe {
        const char* what;
        QPoint at;
        QColor colour;
    };
    const QColor wall(0x80, 0x00, 0x00), panel(0xC0, 0xC0, 0xC0), bracket(0x80, 0x80, 0x00);
    const Probe probes[] = {
        {"the dark red wall", {20, 20}, wall},           {"the grey status board", {332, 140}, panel},
        {"the grey lower panel", {4, 268}, panel},       {"the left olive bracket", {212, 90}, bracket},
        {"the right olive bracket", {284, 90}, bracket},
    };
    // RGB32 makes every pixel opaque, as the probe colours are, so the exact comparison below is
    // not upset by alpha.
    const QImage seen = game.shop().grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::string problems;
    for (const Probe& p : probes) {
        // Each probe lies inside its part at every zoom, the centre of its pixel scaled.
        const QPoint at((p.at.x() * 2 + 1) * percent / 200, (p.at.y() * 2 + 1) * percent / 200);
        const QColor got = seen.pixelColor(at);
        if (got != p.colour) problems += std::string(p.what) + " is " + got.name().toStdString() + "; ";
    }
    return problems;
}

} // namespace pantrino::testing
