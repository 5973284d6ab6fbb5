#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace pantrino {

class ToldOnce;

// Writes the settings file on a thread of its own, started by the first change, so that a slow or stuck disk
// never holds the caller: each text replaces the whole file, and of texts given while one is written only the
// last is written. A write that fails is told once.
class SettingsWriter {
  public:
    SettingsWriter(std::filesystem::path file, ToldOnce& tell);
    // Waits a second at most for the last text to be written; a write still stuck then is left to the end
    // of the program, and tells nothing more.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    // Returns at once.
    void write(std::string text);

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_; // started by the first write
};

} // namespace pantrino
