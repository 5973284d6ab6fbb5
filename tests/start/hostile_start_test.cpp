#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include "toolkit/graphical_desktop.h"
#include "toolkit/japanese_font_check.h"

extern char** environ;

namespace pantrino {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the sanitized game starts several times slower.
constexpr auto startLimit = 60s;

// A private home for the game: HOME, the XDG folders and a runtime folder of its own.
class Home {
  public:
    Home() {
        // mkdtemp creates the folder and writes its final name over the X's, so the string must be
        // writable and is the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "pantrino-start-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        for (const char* name : {"home", "data", "config", "cache", "run"})
            fs::create_directory(root_ / name);
        // A runtime folder must be open to its owner alone. Qt warns on standard error about other
        // permissions, and such a line would spoil the exact comparison of the game's output.
        fs::permissions(root_ / "run", fs::perms::owner_all);
    }
    ~Home() {
        // The overload with an error code reports a failure there instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time, perhaps while the first is still in use.
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    const fs::path& root() const { return root_; }
    fs::path runtime() const { return root_ / "run"; }

    // The environment of a desktop session with no display, plus the given settings.
    std::vector<std::string> environment(std::vector<std::string> extra = {}) const {
        // Built from nothing rather than from the test's own environment, so a DISPLAY or
        // WAYLAND_DISPLAY of the developer's session cannot reach the game.
        std::vector<std::string> env{"PATH=/usr/bin:/bin",
                                     "LC_ALL=C.UTF-8",
                                     "HOME=" + (root_ / "home").string(),
                                     "XDG_DATA_HOME=" + (root_ / "data").string(),
                                     "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                                     "XDG_CACHE_HOME=" + (root_ / "cache").string(),
                                     "XDG_RUNTIME_DIR=" + runtime().string()};
        // Sanitizer settings of the test run are handed on to the game; one that is unset is left
        // out instead of passed empty.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        // Appended with no search for duplicates, so an extra setting does not replace one of the
        // same name above. The tests pass names that are not in that list.
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

  private:
    fs::path root_;
};

// A program started with the given environment, its standard error read through a pipe unless that is
// closed; ended and reaped at the end of its scope.
class Process {
  public:
    struct Options {
        std::vector<int> closed;   // standard descriptors the program starts without
        bool readError = true;     // else inherited
        bool discardError = false; // what it says there goes nowhere
    };

    // The child carries out the file actions in the order they were added: the redirections first,
    // then the closes. A descriptor listed in closed therefore ends up closed even if it was
    // redirected before. argv[0] must be a path, since posix_spawn does not search PATH.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const Options& options) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipe[2] = {-1, -1};
        if (options.readError) {
            // Close-on-exec keeps both pipe ends out of the program. The dup2 copy on descriptor 2
            // does not carry the flag and is the one the program writes to.
            if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
            posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        }
        if (options.discardError)
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (int fd : options.closed)
            posix_spawn_file_actions_addclose(&actions, fd);
        // The pointer arrays borrow the characters of argv and env, which live until the
        // constructor returns. Both need a null pointer as their end mark.
        std::vector<char*> args, envp;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // The result is an error number, with 0 for success; errno is not used.
        const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end. While it stayed open, reading would not see the
        // end of the stream after the program ended.
        if (options.readError) {
            ::close(pipe[1]);
            error_ = pipe[0];
        }
        if (failed) throw std::runtime_error("cannot start " + argv[0]);
    }
    ~Process() {
        // A known status means the process has been reaped and its number may belong to another
        // one, so no signal may be sent then. Otherwise it gets five seconds to end by itself
        // before SIGKILL, and waitForEnd reaps it in both cases.
        if (!status_) {
            ::kill(pid_, SIGTERM);
            if (!waitForEnd(5s)) {
                ::kill(pid_, SIGKILL);
                waitForEnd(5s);
            }
        }
        if (error_ >= 0) ::close(error_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // The wait status once the program ended within the limit.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit) {
        // The process is looked at before the deadline, so a limit of 0ms is a single look without
        // waiting. The status is kept because waitpid hands it out once; later calls return the
        // stored value.
        const auto end = Clock::now() + limit;
        while (!status_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else if (Clock::now() >= end)
                break;
            else
                std::this_thread::sleep_for(10ms);
        }
        return status_;
    }

    // Reads standard error until what came holds the text, the stream ends or the limit passes.
    bool readErrorUntil(const std::string& wanted, std::chrono::milliseconds limit) {
        // Text gathers in errorText_ over all calls, so a search also finds what an earlier call
        // read. Without a pipe the loop is skipped and the result is false.
        const auto end = Clock::now() + limit;
        while (error_ >= 0 && errorText_.find(wanted) == std::string::npos) {
            // Computed anew in each round, so the limit covers the whole call and not each poll. A
            // rest under one millisecond rounds down to 0 and ends the wait.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{error_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
            char buffer[65536];
            const ssize_t n = ::read(error_, buffer, sizeof buffer);
            // 0 is the end of the stream and -1 an error; what was read until then stays
            // available.
            if (n <= 0) break;
            errorText_.append(buffer, static_cast<std::size_t>(n));
        }
        return errorText_.find(wanted) != std::string::npos;
    }

    // What standard error has said so far, as the reads took it.
    const std::string& errorSoFar() const { return errorText_; }

    // What each of its threads is doing, for a check that found no window: its name, its state, the system
    // call it waits in (the number and arguments, as the kernel gives them to the process that started it)
    // and where in the kernel it sleeps.
    std::string threadsNow() const {
        std::string said = "; its threads:";
        std::error_code failed;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", failed)) {
            const auto first = [&task](const char* name) {
                std::ifstream in(task.path() / name);
                std::string line;
                std::getline(in, line);
                return line;
            };
            const std::string stat = first("stat");
            const auto state = stat.rfind(") ");
            said += "\n  " + task.path().filename().string() + " " + first("comm") + " (" +
                    (state == std::string::npos ? "?" : stat.substr(state + 2, 1)) + "), system call " +
                    first("syscall") + ", in " + first("wchan");
        }
        return said;
    }
    // All of standard error, once the program ended.
    const std::string& errorText() {
        readErrorUntil(std::string(1, '\0'), 10s);
        return errorText_;
    }

  private:
    pid_t pid_ = -1;
    int error_ = -1;
    std::string errorText_;
    std::optional<int> status_;
};

std::vector<std::string> game() {
    return {PANTRINO_GAME};
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The condition is tried before the clock, so it is evaluated at least once. It is a callback
    // of unknown length, so the call can outlast the limit by one evaluation and one sleep.
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A display number no X server has its socket for.
std::string deadDisplay() {
    // A local X server listens on a socket named after its number. If X4100 exists and X4101 does
    // not, the result is ":4101".
    int number = 4100;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    return ":" + std::to_string(number);
}

// An X server of its own on a free display; nothing when Xvfb is not installed.
class XServer {
  public:
    XServer() {
        if (!fs::exists("/usr/bin/Xvfb")) return;
        int pipe[2];
        // Plain pipe without close-on-exec, because Xvfb must inherit the write end under the very
        // number passed after -displayfd.
        if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
        server_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe[1]),
                                                 "-noreset", "-nolisten", "tcp", "-screen", "0",
                                                 "800x600x24"},
                        std::vector<std::string>{"PATH=/usr/bin:/bin"},
                        Process::Options{.closed = {}, .readError = false, .discardError = true});
        ::close(pipe[1]);
        // Xvfb writes its display number when it is ready. It must not reset when a look at the screen ends
        // while the game has no connection yet: the game's would be refused meanwhile.
        std::string number;
        // The number comes as digits and a newline: "99\n" gives ":99". Each byte may take up to
        // 20 seconds. If Xvfb ends early, the read returns 0, since the parent has closed its own
        // write end.
        pollfd p{pipe[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) > 0 && ::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        // Throwing here still destroys the member server_, which stops the process.
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number;
    }

    // False when the constructor returned early because Xvfb is missing; the display name is then
    // empty.
    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // The title (_NET_WM_NAME) of the window a program shows on the screen, or nothing while none shows.
    std::string shownWindowTitle() const {
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        std::string title;
        if (!xcb_connection_has_error(c)) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            auto* name = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr);
            auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
            if (name && tree) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                for (int i = 0; i < xcb_query_tree_children_length(tree) && title.empty(); ++i) {
                    auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]),
                                                              nullptr);
                    const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect;
                    std::free(a);
                    if (!shown) continue;
                    auto* p = xcb_get_property_reply(
                        c, xcb_get_property(c, 0, children[i], name->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                        nullptr);
                    if (p)
                        title.assign(static_cast<const char*>(xcb_get_property_value(p)),
                                     static_cast<std::size_t>(xcb_get_property_value_length(p)));
                    std::free(p);
                }
            }
            std::free(tree);
            std::free(name);
        }
        xcb_disconnect(c);
        return title;
    }

    // Whether a window of some program is shown on the screen.
    bool aWindowIsShown() const {
        // xcb_connect returns an object even when the connection fails, so the error is asked for
        // separately and the object is released on both paths.
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        bool shown = false;
        if (!xcb_connection_has_error(c)) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            // No window manager runs on this server to put frames around windows, so top-level
            // windows are direct children of the root.
            if (auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr)) {
                const xcb_window_t* children = xcb_query_tree_children(tree);
                for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
                    auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]),
                                                              nullptr);
                    // Viewable means really mapped, which leaves out hidden helper windows;
                    // override-redirect marks popups such as menus and tooltips. The reply is null
                    // if the window vanished after the tree was read.
                    if (a) shown = a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect;
                    std::free(a);
                }
                std::free(tree);
            }
        }
        xcb_disconnect(c);
        return shown;
    }

  private:
    std::optional<Process> server_;
    std::string display_;
};

TEST(HostileStart, WithoutADesktopToOpenAWindowOnTheGameSaysSoInOneLineAndEnds) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
    };
    const std::string dead = deadDisplay();
    const Case cases[] = {
        {"no display at all", {}},
        {"an X server that is gone", {"DISPLAY=" + dead}},
        {"a Wayland session whose compositor is gone",
         {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0"}},
        {"the player's own platform, on an X server that is gone",
         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + dead}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Home home;
        // The empty options keep the defaults, so standard error comes through the pipe and can be
        // compared below.
        Process run(game(), home.environment(c.settings), {});
        const auto status = run.waitForEnd(startLimit);
        ASSERT_TRUE(status);
        // Exit code and death by signal share one number, hence the macros. The printed value is
        // the raw status: exit code 2 shows as 512.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
        // The whole text is compared, so one further warning fails the case. It also tells an
        // orderly end from an AddressSanitizer report, which exits with 1 by default too.
        EXPECT_EQ(run.errorText(), std::string(noDesktopLine()) + "\n");
    }
}

TEST(HostileStart, OnAWaylandOnlyDesktopTheGameOpensItsWindowThere) {
    if (!fs::exists("/usr/bin/weston")) GTEST_SKIP() << "weston is not installed";
    const Home home;
    // The compositor gets the game's runtime folder, because the client looks for the socket
    // wayland-game there.
    const std::vector<std::string> session{"XDG_RUNTIME_DIR=" + home.runtime().string(),
                                           "PATH=/usr/bin:/bin"};
    Process compositor(
        {"/usr/bin/weston", "--backend=headless-backend.so", "--socket=wayland-game", "--idle-time=0"},
        session, {.closed = {}, .readError = false, .discardError = true});
    // The game must not start before the socket exists, or it would find no compositor.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(home.runtime() / "wayland-game"); }, startLimit));
    // The game's side of the Wayland protocol, on its standard error: it names its title window there.
    Process run(game(), home.environment({"WAYLAND_DISPLAY=wayland-game", "WAYLAND_DEBUG=client"}), {});
    EXPECT_TRUE(run.readErrorUntil(".set_title(\"タイトル\")", startLimit));
    EXPECT_FALSE(run.waitForEnd(0ms)) << "the game ended";
}

// The zoom remembered from the last run, on a Wayland-only desktop: the title's surface is larger by the
// zoomed client area, Qt's own frame around it as at 100 %.
TEST(HostileStart, OnAWaylandDesktopTheRememberedZoomOpensTheTitleZoomed) {
    if (!fs::exists("/usr/bin/weston")) GTEST_SKIP() << "weston is not installed";
    const Home home;
    const std::vector<std::string> session{"XDG_RUNTIME_DIR=" + home.runtime().string(),
                                           "PATH=/usr/bin:/bin"};
    Process compositor(
        {"/usr/bin/weston", "--backend=headless-backend.so", "--socket=wayland-game", "--idle-time=0"},
        session, {.closed = {}, .readError = false, .discardError = true});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(home.runtime() / "wayland-game"); }, startLimit));
    // The size the title's surface asks for, from the game's side of the protocol.
    const auto titleSurface = [&](int percent) -> std::pair<int, int> {
        fs::create_directories(home.root() / "config" / "pantrino");
        std::ofstream(home.root() / "config" / "pantrino" / "pantrino.conf")
            << "[window]\nzoom=" << percent << "\n";
        Process run(game(), home.environment({"WAYLAND_DISPLAY=wayland-game", "WAYLAND_DEBUG=client"}), {});
        const std::string asked = ".set_window_geometry(0, 0, ";
        if (!run.readErrorUntil(asked, startLimit) || !run.readErrorUntil(")", 1s)) return {};
        const std::string& text = run.errorSoFar();
        int width = 0, height = 0;
        std::sscanf(text.c_str() + text.find(asked) + asked.size(), "%d, %d", &width, &height);
        // The protocol's lines fill the pipe the game writes them to: it ends without its own goodbye.
        ::kill(run.pid(), SIGKILL);
        return {width, height};
    };
    const auto [plainWidth, plainHeight] = titleSurface(100);
    const auto [width, height] = titleSurface(200);
    ASSERT_GT(plainWidth, 0) << "the title's surface at 100 %";
    EXPECT_EQ(width - plainWidth, 312) << "the client area twice its 312 pixels";
    EXPECT_EQ(height - plainHeight, 238) << "the client area twice its 238 pixels";
}

TEST(HostileStart, WithoutAJapaneseFontTheGameNamesThePackageAndStarts) {
    const XServer x;
    if (!x.running()) GTEST_SKIP() << "Xvfb is not installed";
    const Home home;
    const fs::path conf = home.root() / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (home.root() / "no-fonts").string()
                        << "</dir><cachedir>" << (home.root() / "cache").string()
                        << "</cachedir></fontconfig>\n";
    Process run(game(), home.environment({"DISPLAY=" + x.display(), "FONTCONFIG_FILE=" + conf.string()}), {});
    ASSERT_TRUE(waitUntil([&] { return x.aWindowIsShown() || run.waitForEnd(0ms); }, startLimit))
        << "no window" << run.threadsNow();
    ASSERT_FALSE(run.waitForEnd(0ms)) << "the game ended: " << run.errorText();
    EXPECT_TRUE(run.readErrorUntil(std::string(noJapaneseFontLine()) + "\n", 10s));
}

TEST(HostileStart, WithStandardDescriptorsClosedTheGameShowsItsWindowAndTheyLeadNowhere) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        const char* what;
        std::vector<int> closed;
    };
    const Case cases[] = {
        {"standard error (2>&-)", {STDERR_FILENO}},
        {"all three", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XServer x;
        const Home home;
        Process run(game(), home.environment({"DISPLAY=" + x.display()}),
                    {.closed = c.closed, .readError = false, .discardError = false});
        ASSERT_TRUE(waitUntil([&] { return x.aWindowIsShown() || run.waitForEnd(0ms); }, startLimit))
            << "no window" << run.threadsNow();
        ASSERT_FALSE(run.waitForEnd(0ms)) << "the game ended, wait status " << *run.waitForEnd(0ms);
        for (int fd : c.closed) {
            std::error_code error;
            const fs::path link = "/proc/" + std::to_string(run.pid()) + "/fd/" + std::to_string(fd);
            EXPECT_EQ(fs::read_symlink(link, error), fs::path("/dev/null")) << "descriptor " << fd;
        }
    }
}

// The settings are read before the first window: a pipe where they lie, with nobody ever writing to it, must
// not keep the window from showing. The places the desktop's settings library looked too are not read.
TEST(HostileStart, APipeWhereTheSettingsLieIsToldAndTheWindowShows) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        const char* what;
        fs::path place; // under the home's root
        bool told;
    };
    const Case cases[] = {
        {"the game's settings file", "config/pantrino/pantrino.conf", true},
        {"the file of all the settings of the game's maker", "config/pantrino.conf", false},
        {"the system's settings file", "system/pantrino/pantrino.conf", false},
        {"the system's file of the game's maker", "system/pantrino.conf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XServer x;
        const Home home;
        const fs::path pipe = home.root() / c.place;
        fs::create_directories(pipe.parent_path());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const std::string told =
            "pantrino: settings: " + (home.root() / "config/pantrino/pantrino.conf").string() +
            " is not a regular file; nothing remembered\n";
        Process run(game(),
                    home.environment(
                        {"DISPLAY=" + x.display(), "XDG_CONFIG_DIRS=" + (home.root() / "system").string()}),
                    {});
        ASSERT_TRUE(waitUntil([&] { return x.aWindowIsShown() || run.waitForEnd(0ms); }, startLimit))
            << "no window" << run.threadsNow();
        ASSERT_FALSE(run.waitForEnd(0ms)) << "the game ended: " << run.errorText();
        ::kill(run.pid(), SIGTERM);
        ASSERT_TRUE(run.waitForEnd(startLimit));
        const std::string& error = run.errorText();
        if (c.told) {
            EXPECT_NE(error.find(told), std::string::npos) << error;
            EXPECT_EQ(error.find(told), error.rfind(told)) << "told once: " << error;
        } else {
            EXPECT_EQ(error.find("settings"), std::string::npos) << error;
        }
    }
}

// The desktop's language, as every program reads it from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, chooses the
// game's: its title window is called Title in English and タイトル in Japanese, the C locale and any other.
TEST(StartLanguage, TheDesktopsLanguageNamesTheTitleWindow) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        std::vector<std::string> locale;
        std::string title;
    };
    const Case cases[] = {
        {{"LANG=en_US.UTF-8"}, "Title"},
        {{"LANG=ja_JP.UTF-8", "LANGUAGE=en"}, "Title"},
        {{"LANG=C.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, "Title"},
        {{"LANG=ja_JP.UTF-8"}, "タイトル"},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ja:en"}, "タイトル"},
        {{"LANG=en_US.UTF-8", "LC_ALL=C.UTF-8"}, "タイトル"},
        {{"LANG=C.UTF-8", "LANGUAGE=en"}, "タイトル"},
        {{"LANG=POSIX"}, "タイトル"},
        {{}, "タイトル"},
        {{"LANG=de_DE.UTF-8"}, "タイトル"},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& setting : c.locale)
            what += setting + " ";
        SCOPED_TRACE(what);
        const XServer x;
        const Home home;
        std::vector<std::string> env;
        for (const std::string& setting : home.environment({"DISPLAY=" + x.display()}))
            if (!setting.starts_with("LC_ALL=")) env.push_back(setting);
        env.insert(env.end(), c.locale.begin(), c.locale.end());
        Process run(game(), env, {});
        std::string title;
        const bool shown = waitUntil(
            [&] {
                title = x.shownWindowTitle();
                return !title.empty() || run.waitForEnd(0ms);
            },
            startLimit);
        // What the game said on standard error, read only when a check fails.
        const auto said = [&run] {
            run.readErrorUntil(std::string(1, '\0'), 1s);
            return run.errorSoFar();
        };
        ASSERT_TRUE(shown) << (x.aWindowIsShown() ? "a window without a title" : "no window") << " is shown"
                           << run.threadsNow() << "\nthe game said: " << said();
        EXPECT_EQ(title, c.title) << said();
    }
}

} // namespace
} // namespace pantrino
