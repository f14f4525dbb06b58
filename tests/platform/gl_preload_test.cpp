// The driver preload: with an X server or without one, nothing is left
// open once it is waited for, and waiting twice, or without a start, is
// harmless.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/launcher_gl_preload.h"
#include "test_files.h"

namespace {

int open_files() {
    DIR *dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (readdir(dir)) ++count;
    closedir(dir);
    return count;
}

TEST(GlPreload, WithoutAServerNothingIsLeftOpen) {
    struct Case {
        const char *display, *video_driver;
    };
    const Case cases[] = {{nullptr, nullptr}, {":4711", nullptr}, {":4711", "x11"}, {":4711", "wayland"}, {"", nullptr}};
    launcher_gl_preload_finish();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "(unset)") + " " + (c.video_driver ? c.video_driver : ""));
        testfs::ScopedEnv display("DISPLAY", c.display);
        testfs::ScopedEnv driver("SDL_VIDEODRIVER", c.video_driver);
        const int before = open_files();
        launcher_gl_preload_start();
        launcher_gl_preload_start();
        launcher_gl_preload_finish();
        launcher_gl_preload_finish();
        EXPECT_EQ(open_files(), before);
    }
}

// A server of its own, which prints its display number when it is ready.
TEST(GlPreload, TheSecondConnectionIsClosedWhenWaitedFor) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const std::string fd_arg = std::to_string(pipe_fds[1]);
    const char *argv[] = {"Xvfb", "-displayfd", fd_arg.c_str(), "-screen", "0", "320x200x24", "-nolisten", "tcp",
                          nullptr};
    pid_t server = 0;
    ASSERT_EQ(posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ), 0);
    close(pipe_fds[1]);
    char number[16] = {};
    const ssize_t got = read(pipe_fds[0], number, sizeof number - 1);
    close(pipe_fds[0]);
    ASSERT_GT(got, 0);
    const std::string display = ":" + std::string(number, size_t(got - (number[got - 1] == '\n' ? 1 : 0)));
    {
        testfs::ScopedEnv at("DISPLAY", display.c_str());
        testfs::ScopedEnv software("LIBGL_ALWAYS_SOFTWARE", "1");
        const int before = open_files();
        launcher_gl_preload_start();
        launcher_gl_preload_finish();
        EXPECT_EQ(open_files(), before);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace
