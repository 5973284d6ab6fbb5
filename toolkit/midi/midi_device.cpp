#include "midi_device.h"

namespace pantrino {

int MidiDevice::send(std::string_view command) {
    if (command == playCommand) return play();
    if (command == closeCommand) return close();
    if (command.size() > openWord.size() + aliasWords.size() && command.starts_with(openWord) &&
        command.ends_with(aliasWords))
        return open(command.substr(openWord.size(), command.size() - openWord.size() - aliasWords.size()));
    return commandUnknown;
}

int MidiDevice::open(std::string_view file) {
    if (engine_.silent()) return commandNoDevice;
    if (open_) return commandAliasInUse;
    open_ = std::string(file);
    playing_ = false;
    return commandOk;
}

int MidiDevice::play() {
    if (!open_) return commandUnknownAlias;
    if (engine_.silent()) return commandNoDevice;
    if (!playing_) engine_.play(*open_);
    playing_ = true;
    return commandOk;
}

int MidiDevice::close() {
    if (!open_) return commandUnknownAlias;
    if (playing_) engine_.stop();
    open_.reset();
    playing_ = false;
    return commandOk;
}

} // namespace pantrino
