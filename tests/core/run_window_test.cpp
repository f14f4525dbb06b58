// The driver with a real window on SDL's offscreen video driver.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "core/palvo_launcher_api.h"
#include "test_files.h"

namespace {

// The tests prepare the files and the descriptor, then call run, which passes the temporary folder
// along and keeps the returned path in chosen.
class RunWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        memset(&settings, 0, sizeof settings);
        settings.volume = 100;
        settings.window_scale = 3;
        memset(&descriptor, 0, sizeof descriptor);
        descriptor.console_name = "SUPER NINTENDO";
        config = dir.file("config.ini");
        descriptor.settings_path = config.c_str();
        // Keeps the window from being shown while the tests run.
        palvo_launcher_set_window_hidden(1);
    }
    int run() {
        // The marker survives unless the driver writes a path, so chosen tells the two apart.
        char out[1024] = "untouched";
        int r = palvo_launcher_run_window("Test", &settings, &descriptor, dir.path().c_str(), game.c_str(), out,
                                          sizeof out);
        chosen = out;
        return r;
    }

    testfs::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    // Ends the window by itself after two frames; without input the driver then reports a quit.
    testfs::ScopedEnv smoke{"JNX_SMOKE_FRAMES", "2"};
    // A handoff variable inherited from outside would make the driver return before it opens a
    // window.
    testfs::ScopedEnv no_handoff{"PALVO_NETPLAY_LAUNCH", nullptr};
    testfs::TempDir dir;
    std::string config, game = "/nowhere/game.nds", chosen;
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
};

TEST_F(RunWindow, QuitCommitsTheSettingsFileValuesAndDropsTheSession) {
    const std::string file = "[Sound]\nVolume = 55\n";
    testfs::write_file(config, file);
    settings.netplay_session.valid = 1;
    settings.netplay_session.session_number = 9;
    EXPECT_EQ(run(), PALVO_LAUNCHER_RESULT_QUIT);
    // SetUp gave 100, so 55 can only come from the file, and quitting still hands it to the
    // caller.
    EXPECT_EQ(settings.volume, 55);
    EXPECT_EQ(settings.netplay_session.valid, 0);
    EXPECT_EQ(settings.netplay_session.session_number, 0u);
    EXPECT_EQ(testfs::read_file(config), file);
    EXPECT_EQ(chosen, "untouched");
    char relaunch[64];
    // Nothing asked for a relaunch, so there is no program to name.
    EXPECT_EQ(palvo_launcher_relaunch_exe(relaunch, sizeof relaunch), 0);
}

TEST_F(RunWindow, WindowSizeFileIsKeptBesideTheSettingsFile) {
    const std::string size_file = dir.file("launcher-window.ini");
    testfs::write_file(size_file, "logical_width=720\nlogical_height=540\n");
    EXPECT_EQ(run(), PALVO_LAUNCHER_RESULT_QUIT);
    // The size stays the same; the comment line on top shows that the file was written again.
    EXPECT_EQ(testfs::read_file(size_file),
              "# Launcher dimensions in logical UI units.\nlogical_width=720\nlogical_height=540\n");
}

TEST_F(RunWindow, OtherConsolesLeaveTheSettingsFileAlone) {
    descriptor.console_name = "NINTENDO DS";
    testfs::write_file(config, "[Sound]\nVolume = 55\n");
    EXPECT_EQ(run(), PALVO_LAUNCHER_RESULT_QUIT);
    // The 55 in the file is not taken for this console.
    EXPECT_EQ(settings.volume, 100);
}

TEST_F(RunWindow, NoDisplayMeansNoWindow) {
    // Overrides the offscreen driver of the fixture; with both display variables gone as well, SDL
    // has nothing to open a window on.
    testfs::ScopedEnv no_driver("SDL_VIDEODRIVER", nullptr);
    testfs::ScopedEnv no_x("DISPLAY", nullptr);
    testfs::ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(run(), PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE);
    EXPECT_EQ(settings.volume, 100);
}

} // namespace
