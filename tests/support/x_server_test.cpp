// The X server every window test runs under (with_x_server.sh, x_server.h):
// it keeps its state when its last client leaves, servers side by side get
// displays of their own, and it is gone once the program ends however the
// program or the script ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_files.h"
#include "x_server.h"

// Last: Xlib's macros (None, Bool, Status) clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool server_answers(const std::string &display) {
    Display *d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

// Whether the process has ended (a zombie not yet reaped has). The server
// is known by its process: its display number is free for the next server
// of a test running beside this one as soon as it has stopped.
bool ended(pid_t pid) {
    const std::string stat = testfs::exists("/proc/" + std::to_string(pid) + "/stat")
                                 ? testfs::read_file("/proc/" + std::to_string(pid) + "/stat")
                                 : "";
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || stat.compare(paren, 3, ") Z") == 0;
}

// Whether the process ends within ten seconds.
bool ends(pid_t pid) {
    for (int waited = 0; waited < 10000; waited += 20) {
        if (ended(pid)) return true;
        const timespec ts = {0, 20 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    return false;
}

// What a first client left on the root window, read by a second one after
// the first has gone; "" when it is not there.
std::string root_text_kept(const std::string &display) {
    Display *first = XOpenDisplay(display.c_str());
    if (!first) return "(no server)";
    const Atom name = XInternAtom(first, "PALVO_TEST_KEPT", False);
    XChangeProperty(first, DefaultRootWindow(first), name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>("kept"), 4);
    XCloseDisplay(first);

    Display *second = XOpenDisplay(display.c_str());
    if (!second) return "(no server)";
    std::string text;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    const Atom again = XInternAtom(second, "PALVO_TEST_KEPT", False);
    if (XGetWindowProperty(second, DefaultRootWindow(second), again, 0, 16, False, XA_STRING, &type, &format, &count,
                           &left, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
    }
    XCloseDisplay(second);
    return text;
}

TEST(XServer, KeepsItsStateWhenTheLastClientLeavesAndServersSideBySideDoNotMeet) {
    testfs::XServerOptions options;
    options.screen = "640x480x24";
    const testfs::XServerForThisProcess one(options), two;
    ASSERT_FALSE(one.display().empty());
    ASSERT_FALSE(two.display().empty());
    EXPECT_NE(one.display(), two.display());
    EXPECT_EQ(root_text_kept(one.display()), "kept") << "the server reset when its last client left";

    Display *d = XOpenDisplay(one.display().c_str());
    ASSERT_TRUE(d);
    EXPECT_EQ(DisplayWidth(d, DefaultScreen(d)), 640);
    EXPECT_EQ(DisplayHeight(d, DefaultScreen(d)), 480);
    XCloseDisplay(d);
}

// The program prints the display it got and the server's process; the
// server must be gone once the script returns, with the program's status or
// 137 when its time ran out.
TEST(XServer, StopsWhenTheProgramEndsOrRunsOutOfTime) {
    const struct {
        const char *program;
        int timeout_s, status;
    } cases[] = {{"echo \"$DISPLAY $PALVO_X_SERVER_PID\"; exit 3", 0, 3},
                 {"echo \"$DISPLAY $PALVO_X_SERVER_PID\"; exec sleep 60", 1, 137}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        const testfs::TempDir scratch;
        testfs::XServerOptions options;
        options.timeout_s = c.timeout_s;
        const testfs::ProgramResult r = testfs::run_program(
            testfs::under_x_server({"/bin/sh", "-c", c.program}, options), "", {{"TMPDIR", scratch.path().c_str()}});
        EXPECT_EQ(r.exit_code, c.status) << r.err;
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out[0], ':') << r.out;
        const pid_t server = std::atoi(r.out.c_str() + r.out.find(' '));
        ASSERT_GT(server, 0) << r.out;
        EXPECT_TRUE(ended(server));
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "the script left its files";
    }
}

// A server that never gives its display number (a stand-in Xvfb first on
// PATH that only waits) is given up on within the start time: the script
// says why, stops the server and never runs the program.
TEST(XServer, GivesUpOnAServerThatGivesNoDisplayInTime) {
    const testfs::TempDir scratch;
    const std::string bin = scratch.file("bin");
    std::filesystem::create_directory(bin);
    testfs::write_file(bin + "/Xvfb", "#!/bin/sh\necho $$ > \"" + scratch.file("server.pid") + "\"\nexec sleep 600\n");
    std::filesystem::permissions(bin + "/Xvfb", std::filesystem::perms::owner_all);
    const std::string path = bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    const std::string tmp = scratch.file("tmp");
    std::filesystem::create_directory(tmp);
    testfs::XServerOptions options;
    options.start_timeout_s = 1;
    const testfs::ProgramResult r =
        testfs::run_program(testfs::under_x_server({"/bin/sh", "-c", "echo ran"}, options), "",
                            {{"PATH", path.c_str()}, {"TMPDIR", tmp.c_str()}});
    EXPECT_EQ(r.exit_code, 125) << r.err;
    EXPECT_EQ(r.out, "") << "the program ran";
    EXPECT_NE(r.err.find("the X server gave no display number within 1 s; it was stopped"), std::string::npos)
        << r.err;
    ASSERT_TRUE(testfs::exists(scratch.file("server.pid")));
    const pid_t server = std::atoi(testfs::read_file(scratch.file("server.pid")).c_str());
    ASSERT_GT(server, 0);
    EXPECT_TRUE(ends(server));
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the script left its files";
}

// The script terminated stops the program and the server; killed outright,
// the server stops as its parent is gone. Neither way leaves its files.
TEST(XServer, StopsWhenTheScriptIsTerminatedOrKilled) {
    for (int signal_number : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal_number);
        const testfs::TempDir scratch;
        const testfs::ScopedEnv tmpdir("TMPDIR", scratch.path().c_str());
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        std::vector<std::string> argv =
            testfs::under_x_server({"/bin/sh", "-c", "echo \"$DISPLAY $PALVO_X_SERVER_PID $$\"; exec sleep 60"});
        std::vector<char *> args;
        for (std::string &a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        pid_t script = 0;
        ASSERT_EQ(posix_spawn(&script, args[0], &actions, nullptr, args.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string display = line.substr(0, line.find(' '));
        char *rest = nullptr;
        const pid_t server = pid_t(std::strtol(line.c_str() + display.size(), &rest, 10));
        const pid_t program = pid_t(std::strtol(rest, nullptr, 10));
        ASSERT_GT(server, 0) << line;
        ASSERT_GT(program, 0) << line;
        ASSERT_TRUE(server_answers(display)) << line;

        kill(script, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(script, &status, 0), script);
        EXPECT_TRUE(ends(server));
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "the script left its files";
        if (signal_number == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status;
            EXPECT_TRUE(ends(program));
        } else {
            kill(program, SIGKILL);  // left to itself, as a killed script leaves it
        }
    }
}

}  // namespace
