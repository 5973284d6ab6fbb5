/*
 * Settles how the program ends: only unsaved play makes the world ask the player, whose answer is
 * passed on, and the end itself just requests the stop tune.
 */
#include "game_end.h"

#include <string_view>

#include "translatable.h"

namespace pantrino {
namespace {

constexpr std::string_view unsavedQuestion =
    QT_TRANSLATE_NOOP("Rules", "まだ保存していない変更があります。保存してから終了しますか？");
constexpr std::string_view unsavedTitle = QT_TRANSLATE_NOOP("Rules", "ゲーム終了");

} // namespace

EndAnswer howToEnd(bool unsavedPlay, World& world) {
    return unsavedPlay ? world.askBeforeEnd(unsavedQuestion, unsavedTitle) : EndAnswer::endWithoutSaving;
}

void endGame(ShopState& state, World& world) {
    state.requestTune(world, TuneCode::stop);
}

} // namespace pantrino
