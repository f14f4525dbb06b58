// The wizard's links: an address goes to the desktop's opener, and without
// one on PATH nothing claims success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/launcher_open_url.h"
#include "test_files.h"

namespace {

TEST(OpenUrl, HandsTheAddressToTheDesktopsOpener) {
    testfs::TempDir dir;
    const std::string record = dir.file("opened.txt");
    testfs::write_file(dir.file("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + record + ".part\"\nmv \"" +
                                                 record + ".part\" \"" + record + "\"\n");
    chmod(dir.file("xdg-open").c_str(), 0755);
    {
        testfs::ScopedEnv path("PATH", (dir.path() + ":/usr/bin:/bin").c_str());
        ASSERT_TRUE(launcher_open_url("https://example.invalid/releases?a=1&b=2"));
    }
    // The opener runs detached from the launcher.
    for (int i = 0; i < 500 && !testfs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testfs::read_file(record), "https://example.invalid/releases?a=1&b=2\n");

    testfs::ScopedEnv empty_path("PATH", dir.file("nothing-here").c_str());
    EXPECT_FALSE(launcher_open_url("https://example.invalid/"));
    EXPECT_FALSE(launcher_open_url(""));
    EXPECT_FALSE(launcher_open_url(nullptr));
}

}  // namespace
