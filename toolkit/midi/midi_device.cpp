/*
 * Answers the game's open, play and close commands from the opened tune's name and a playing flag,
 * and has the engine start and stop the sound.
 */
#include "command_strings.h"

namespace pantrino {

int MidiDevice::send(std::string_view command) {
    if (command == playCommand) {
        if (!open_) return commandUnknownAlias;
        if (engine_.silent()) return commandNoDevice;
        // A repeated play answers commandOk without restarting the tune.
        if (!playing_) engine_.play(*open_);
        playing_ = true;
        return commandOk;
    }
    if (command == closeCommand) {
        if (!open_) return commandUnknownAlias;
        if (playing_) engine_.stop();
        open_.reset();
        playing_ = false;
        return commandOk;
    }
    const std::size_t around = openWord.size() + aliasWords.size();
    // An empty name is refused too, and the two fixed parts cannot overlap.
    if (command.size() <= around || !command.starts_with(openWord) || !command.ends_with(aliasWords))
        return commandUnknown;
    if (engine_.silent()) return commandNoDevice;
    if (open_) return commandAliasInUse;
    open_ = std::string(command.substr(openWord.size(), command.size() - around));
    playing_ = false;
    return commandOk;
}

} // namespace pantrino
