// The driver preload: with an X server or without one, nothing is left
// open once it is waited for, and waiting twice, or without a start, is
// harmless.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/launcher_gl_preload.h"
#include "test_files.h"
#include "x_server.h"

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

// A server of the test's own.
TEST(GlPreload, TheSecondConnectionIsClosedWhenWaitedFor) {
    testfs::XServerOptions options;
    options.screen = "320x200x24";
    const testfs::XServerForThisProcess server(options);
    ASSERT_FALSE(server.display().empty());
    testfs::ScopedEnv at("DISPLAY", server.display().c_str());
    testfs::ScopedEnv software("LIBGL_ALWAYS_SOFTWARE", "1");
    const int before = open_files();
    launcher_gl_preload_start();
    launcher_gl_preload_finish();
    EXPECT_EQ(open_files(), before);
}

}  // namespace
