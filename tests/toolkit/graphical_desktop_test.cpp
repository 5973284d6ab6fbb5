/*
 * Tests DesktopStartGuard in forked children, since a failed start ends the process. Each child's
 * standard error goes through a pipe to the parent, which compares the text and the exit status.
 */
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include "toolkit/graphical_desktop.h"

namespace pantrino {
namespace {

struct Ending {
    int status;
    std::string error; // all the child wrote on standard error
};

// Runs the start in a child, where the guard's end of the process is harmless.
Ending inAChild(void (*start)()) {
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        start();
        // _exit skips the exit handlers and static destructors copied from the test process.
        _exit(0);
    }
    ::close(pipe[1]);
    Ending ending{};
    char buffer[4096];
    // The read gives 0 only once the write end is closed in both processes, so the parent has
    // closed its own.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        ending.error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    // Waiting comes after reading: a child blocked on a full pipe would never end.
    waitpid(child, &ending.status, 0);
    return ending;
}

TEST(DesktopStartGuard, QtsFailureToStartIsOneLineAndStatusOne) {
    const Ending ending = inAChild([] {
        DesktopStartGuard starting;
        qWarning("qt.qpa.xcb: could not connect to display");
        qFatal("This application failed to start because no Qt platform plugin could be initialized.");
    });
    // An abort would end the child by a signal, with no exit status to read.
    ASSERT_TRUE(WIFEXITED(ending.status)) << "wait status " << ending.status;
    EXPECT_EQ(WEXITSTATUS(ending.status), 1);
    EXPECT_EQ(ending.error, std::string(noDesktopLine()) + "\n");
}

TEST(DesktopStartGuard, AfterAGoodStartQtsMessagesAreToldTheHeldOnesFirst) {
    const Ending ending = inAChild([] {
        DesktopStartGuard starting;
        qWarning("held back");
        starting.done();
        qWarning("told at once");
    });
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.error, "held back\ntold at once\n");
}

} // namespace
} // namespace pantrino
