#pragma once

// One run of the real game inside the test process: the real shop and title windows with the real boxes,
// the one ShopState, and the real music window playing through the real command-string layer (offline,
// with a small SoundFont), its commands recorded on the way. Only the generator's seed, the save file's
// place and the end of the program are the test's.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "box_player.h"
#include "game/game.h"
#include "music_recorder.h"
#include "music_window/frm_main.h"
#include "seeded_random.h"
#include "toolkit/midi/fluid_engine.h"
#include "windows/game_services.h"
#include "windows/shop_window.h"
#include "windows/title_window.h"

namespace pantrino::testing {

class RealGame {
  public:
    // settings: what is remembered between the runs of one test; by default this run's own, in memory.
    explicit RealGame(std::filesystem::path saveFile, std::uint64_t seed = 1, Settings* settings = nullptr);
    ~RealGame();

    Game& parts() { return *game_; }
    ShopWindow& shop() { return game_->shop(); }
    TitleWindow& title() { return game_->title(); }
    ShopState& state() { return game_->state(); }
    FrmMain* music() { return game_->musicWindow(); }
    MusicRecorder& commands() { return recorder_; }
    BoxPlayer& player() { return player_; }
    SeededRandom& random() { return random_; }
    int quits() const { return quits_; }
    bool muted() const { return engine_.muted(); }
    // The lines told on standard error about the game's files.
    const std::vector<std::string>& told() const { return told_; }

    double value(Field f) const { return game_->state().valueOf(f); }
    QWidget* onShop(std::string_view name) const { return game_->control(name); }
    QWidget* onTitle(std::string_view name) const { return game_->title().control(name); }
    // The text a label of the shop shows.
    std::string labelText(std::string_view name) const;
    // Whether the player sees this control of the shop: shown, and not covered where its middle is.
    bool seen(std::string_view name) const;

    // Clicks a control of the title or the shop, answering the boxes it brings; returns what they said.
    std::vector<Box> pressOnTitle(std::string_view name, BoxPlayer::Answerer answer = {});
    std::vector<Box> pressOnShop(std::string_view name, BoxPlayer::Answerer answer = {});

    // Lets the event loop run until the music window has served the tune request in oh.
    bool musicServed();

  private:
    const std::filesystem::path saveFile_;
    std::mutex warnMutex_;
    std::vector<std::string> warnings_;
    ToldOnce tell_;
    FluidEngine engine_;
    MidiDevice layer_{engine_};
    MusicRecorder recorder_{layer_};
    SeededRandom random_;
    MonotonicClock clock_;
    Settings settings_; // in memory
    int quits_ = 0;
    std::vector<std::string> told_;
    GameServices services_;
    std::unique_ptr<Game> game_;
    BoxPlayer player_;
};

// What is wrong with the shop's fixed look where the player sees it: the wall, the status board, the lower
// panel and the sword's brackets. Empty when all is as it should be.
// At a zoom, the same places scaled.
std::string layoutProblems(RealGame& game, int percent = 100);

// The words of the boxes, in order.
inline std::vector<std::string> said(const std::vector<Box>& boxes) {
    return BoxPlayer::texts(boxes);
}

} // namespace pantrino::testing
