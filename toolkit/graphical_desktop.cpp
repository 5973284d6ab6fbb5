/*
 * Queues Qt's messages while the application is being made. The guard's constructor swaps in
 * holdOrEnd as the process-wide handler and keeps the one it replaced; done(), called directly or
 * by the destructor, puts that one back and replays the queue in order. A fatal message is never
 * queued: it prints one line and ends the process.
 */
#include "graphical_desktop.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace pantrino {
namespace {

void tell(std::string_view line) {
    // The view need not end in a null, so its length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// Qt's messages while the application is made, to be told once it stands.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// Qt's message handler is one for the whole process.
struct StartMessages {
    std::mutex lock;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

StartMessages& startMessages() {
    static StartMessages messages;
    return messages;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt ends this way when no platform plugin could start; it would abort after the message.
    if (type == QtFatalMsg) {
        tell(noDesktopLine());
        std::_Exit(1);
    }
    StartMessages& messages = startMessages();
    const std::lock_guard lock(messages.lock);
    // The context's pointers may be null and need not outlive this call, so their strings are
    // copied.
    messages.held.push_back({type, context.file ? context.file : "", context.line,
                             context.function ? context.function : "",
                             context.category ? context.category : "default", text});
}

} // namespace

std::string_view noDesktopLine() {
    return "pantrino: the game needs a graphical desktop, X11 or Wayland (for Wayland, Qt's wayland "
           "platform: "
           "package qt6-wayland), and found none to open its window on";
}

DesktopStartGuard::DesktopStartGuard() {
    StartMessages& messages = startMessages();
    const std::lock_guard lock(messages.lock);
    messages.previous = qInstallMessageHandler(holdOrEnd);
}

DesktopStartGuard::~DesktopStartGuard() {
    done();
}

void DesktopStartGuard::done() {
    // The destructor calls this again after an explicit done(); the second call must not touch the
    // handler.
    if (std::exchange(done_, true)) return;
    StartMessages& messages = startMessages();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(messages.lock);
        qInstallMessageHandler(messages.previous);
        // Swapped out under the lock, so the replay walks a vector of its own and holds no lock
        // while the restored handler runs.
        held.swap(messages.held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace pantrino
