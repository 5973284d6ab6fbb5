/*
 * Writes the settings text to its file on a separate thread, so that a call to write does not wait
 * for the disk. The text is left in pending, where a newer one overwrites one not yet taken; the
 * thread takes it and replaces the file with the lock released. Owner and thread each hold the
 * shared state, so the thread can finish after the owner is gone.
 */
#include "settings_writer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "toolkit/files/replace_file.h"
#include "toolkit/midi/told_once.h"

namespace pantrino {

struct SettingsWriter::Shared {
    Shared(std::filesystem::path f, ToldOnce* t) : file(std::move(f)), tell(t) {}

    ReplacedFile file;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> pending;
    bool writing = false;
    bool closing = false;
    ToldOnce* tell; // null once the owner is gone

    // The writer's thread: sleeps until there is a text to write or the owner goes.
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return pending || closing; });
            // Closing ends the loop only when nothing is pending, so a last text is still written.
            if (!pending) return;
            const std::string text = std::move(*pending);
            pending.reset();
            writing = true;
            lock.unlock();
            const bool written = file.replace(text);
            lock.lock();
            writing = false;
            // Checked and called under the lock, which the destructor needs to clear tell, so the
            // owner cannot go midway.
            if (!written && tell)
                (*tell)("settings: cannot write " + file.path().string() + "; not remembered");
            changed.notify_all();
        }
    }
};

SettingsWriter::SettingsWriter(std::filesystem::path file, ToldOnce& tell)
    : shared_(std::make_shared<Shared>(std::move(file), &tell)) {}

SettingsWriter::~SettingsWriter() {
    std::unique_lock lock(shared_->mutex);
    shared_->closing = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, std::chrono::seconds(1),
                              [this] { return !shared_->pending && !shared_->writing; });
    shared_->tell = nullptr;
    // Read under the lock, as the wait may have run out: joining during an unfinished write could
    // block for longer.
    const bool done = !shared_->pending && !shared_->writing;
    lock.unlock();
    if (!thread_.joinable()) return;
    if (done)
        thread_.join(); // it has seen the closing and ends
    else
        thread_.detach(); // it holds the shared state itself
}

void SettingsWriter::write(std::string text) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->pending = std::move(text);
    }
    shared_->changed.notify_all();
    // Started by the first write; pending is already set, so the thread finds the text though it
    // missed the notification.
    if (!thread_.joinable()) thread_ = std::thread([shared = shared_] { shared->run(); });
}

} // namespace pantrino
