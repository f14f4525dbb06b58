// The launch commit with a provider that asks for background preparation, in
// a real window under Xvfb: the commit runs on a worker behind the progress
// window, Cancel stops the launch, a prepared game launches at once, and a
// preparation that throws is not retried every frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "run_program.h"
#include "test_files.h"
#include "ui/shell/launcher_theme.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Where PLAY sits in the 1100 x 880 window, and Cancel and the progress bar
// in the centred preparation window.
const char kClickPlay[] = "click:970,818";
const char kClickCancel[] = "click:406,515";
const int kBarY = 413;

class ModsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(dir_.file("assets").c_str(), 0755);
        symlink(PALVO_RELEASE_DIR "/assets/fonts", dir_.file("assets/fonts").c_str());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    testfs::ProgramResult run(const std::string &scenario, const std::string &script) {
        const std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "120", "/usr/bin/xvfb-run", "-a",
                                               "-n", std::to_string(9400 + getpid() % 2000), "-s",
                                               "-screen 0 1920x1200x24", MODS_TEST_HOST, dir_.path()};
        scenario_ = scenario;
        script_ = script;
        const Env env = {{"FAKE_MODS", scenario_.c_str()}, {"JNX_SCRIPT", script_.c_str()},
                         {"JNX_TEST_HIDDEN", "1"},         {"LIBGL_ALWAYS_SOFTWARE", "1"},
                         {"LP_NUM_THREADS", "0"},          {"PALVO_MESSAGEBOX_STDERR_ONLY", "1"}};
        return testfs::run_program(argv, dir_.path(), env);
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    testfs::TempDir dir_;
    std::string scenario_, script_;
};

bool has(const testfs::ProgramResult &r, const std::string &line) { return r.out.find(line) != std::string::npos; }

// The filled share of the progress bar on its middle row: the bar is what
// differs from the window's background, the fill the run of the colour at
// its left end.
float filled_share(const PngImage &png, long background) {
    int left = -1, right = -1;
    for (int x = 345; x < 755; ++x) {
        if (png_near(png.at(x, kBarY), background, 6)) continue;
        if (left < 0) left = x;
        right = x;
    }
    if (left < 0 || right <= left) return -1.0f;
    const long fill = png.at(left + 4, kBarY);
    int end = left + 4;
    while (end < right && png_near(png.at(end + 1, kBarY), fill, 6)) ++end;
    return float(end - left) / float(right - left);
}

TEST_F(ModsWindow, TheWorkerShowsItsFractionAndCancelStopsTheLaunch) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    const long background = png_rgb(theme.background.r, theme.background.g, theme.background.b);
    for (const float fraction : {0.25f, 0.6f}) {
        // Ready while browsing; at PLAY a commit is needed, which reports its
        // fraction and then waits to be cancelled.
        const std::string scenario = "background=1;prepare=1/0;hold=1;progress=" + std::to_string(fraction);
        const testfs::ProgramResult r =
            run(scenario, std::string("wait:5;") + kClickPlay + ";wait:10;shot:" + shot("progress.png") + ";" +
                              kClickCancel + ";wait:10");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has(r, "[mods-host] call commit_with_progress worker\n")) << r.out;
        EXPECT_TRUE(has(r, "[mods-host] status \"Preparation canceled.\"\n")) << r.out;
        EXPECT_TRUE(has(r, "[mods-host] view 4\n")) << r.out;
        EXPECT_TRUE(has(r, "[mods-host] result=1\n")) << r.out;  // quit at the script's end, no launch

        PngImage png;
        ASSERT_TRUE(png.load(shot("progress.png")));
        EXPECT_NEAR(filled_share(png, background), fraction, 0.03) << fraction;
    }
}

TEST_F(ModsWindow, ACommitThatSucceedsOnTheWorkerLaunches) {
    const testfs::ProgramResult r = run("background=1;prepare=1/0;progress=0.5;step_ms=300",
                                        std::string("wait:5;") + kClickPlay + ";wait:200");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[mods-host] call commit_with_progress worker\n")) << r.out;
    EXPECT_TRUE(has(r, "[mods-host] result=0\n")) << r.out;
}

TEST_F(ModsWindow, APreparedGameLaunchesWithoutACommit) {
    const testfs::ProgramResult r = run("background=1;prepare=1", std::string("wait:5;") + kClickPlay + ";wait:30");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[mods-host] prepare=2 commit=0 commit_with_progress=0\n")) << r.out;
    EXPECT_TRUE(has(r, "[mods-host] result=0\n")) << r.out;
}

TEST_F(ModsWindow, APreparationThatThrowsIsCalledOnceNotEveryFrame) {
    const testfs::ProgramResult r = run("background=1;prepare=std", "wait:40;" + std::string(kClickPlay) + ";wait:10");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[mods-host] status \"provider exploded\"\n")) << r.out;
    EXPECT_TRUE(has(r, "[mods-host] view 4\n")) << r.out;
    // Once while the player browses, once more for PLAY, which it stops.
    EXPECT_TRUE(has(r, "[mods-host] prepare=2 commit=0 commit_with_progress=0\n")) << r.out;
    EXPECT_TRUE(has(r, "[mods-host] result=1\n")) << r.out;
}

}  // namespace
