#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "toolkit/standard_descriptors.h"

namespace pantrino {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// In a child, as the test process has threads: closes the descriptors of the mask, opens the missing ones and
// reports in its status which of 0, 1 and 2 are wrong (bit 3: a file opened after takes a standard number).
int wrongAfterClosing(unsigned closed) {
    const pid_t child = fork();
    if (child == 0) {
        struct stat null {
        }, before[3]{}, after[3]{};
        ::stat("/dev/null", &null);
        for (int fd = 0; fd < 3; ++fd)
            ::fstat(fd, &before[fd]);
        for (int fd = 0; fd < 3; ++fd)
            if (closed & (1u << fd)) ::close(fd);
        openMissingStandardDescriptors();
        int wrong = 0;
        for (int fd = 0; fd < 3; ++fd) {
            const bool open = ::fstat(fd, &after[fd]) == 0;
            const bool right = open && sameFile(after[fd], (closed & (1u << fd)) ? null : before[fd]);
            if (!right) wrong |= 1 << fd;
        }
        if (::open("/dev/null", O_RDONLY) < 3) wrong |= 8;
        _exit(wrong);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesLeadToDevNullOpenOnesStayAsTheyAre) {
    // 2>&- alone, as a launcher may; all three; input and output; none.
    for (unsigned closed : {0b100u, 0b111u, 0b011u, 0b000u}) {
        SCOPED_TRACE(closed);
        EXPECT_EQ(wrongAfterClosing(closed), 0);
    }
}

} // namespace
} // namespace pantrino
