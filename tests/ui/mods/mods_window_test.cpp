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

    // The test host with a Nintendo DS game whose image is game.nds and the
    // fake provider with two features, one of them off, answering from the
    // scenario lines.
    testfs::ProgramResult run(const std::string &scenario, const std::string &script) {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Mods Test\nmedia_noun = ROM\n[game]\npath = " +
                                          dir_.file("game.nds") +
                                          "\n[mods]\nfeature = fake-pkg|one|Fake Feature One\n"
                                          "feature = fake-pkg|two|Fake Feature Two|0\n" +
                                          scenario);
        const std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "120", "/usr/bin/xvfb-run", "-a",
                                               "-n", std::to_string(9400 + getpid() % 2000), "-s",
                                               "-screen 0 1920x1200x24", TEST_HOST, dir_.path(), host_file};
        script_ = script;
        const Env env = {{"JNX_SCRIPT", script_.c_str()},     {"JNX_TEST_HIDDEN", "1"},
                         {"LIBGL_ALWAYS_SOFTWARE", "1"},       {"LP_NUM_THREADS", "0"},
                         {"PALVO_MESSAGEBOX_STDERR_ONLY", "1"}};
        return testfs::run_program(argv, dir_.path(), env);
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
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
        const std::string scenario = "background = 1\nprepare = 1/0\nhold = 1\nprogress = " + std::to_string(fraction);
        const testfs::ProgramResult r =
            run(scenario, std::string("wait:5;") + kClickPlay + ";wait:10;shot:" + shot("progress.png") + ";" +
                              kClickCancel + ";wait:10");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has(r, "[test-host] mods call commit_with_progress worker\n")) << r.out;
        EXPECT_TRUE(has(r, "[test-host] mods status \"Preparation canceled.\"\n")) << r.out;
        EXPECT_TRUE(has(r, " view 4\n")) << r.out;
        EXPECT_TRUE(has(r, "[test-host] result=1 path=")) << r.out;  // quit at the script's end, no launch

        PngImage png;
        ASSERT_TRUE(png.load(shot("progress.png")));
        EXPECT_NEAR(filled_share(png, background), fraction, 0.03) << fraction;
    }
}

TEST_F(ModsWindow, ACommitThatSucceedsOnTheWorkerLaunches) {
    const testfs::ProgramResult r = run("background = 1\nprepare = 1/0\nprogress = 0.5\nstep_ms = 300",
                                        std::string("wait:5;") + kClickPlay + ";wait:200");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods call commit_with_progress worker\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=0 path=")) << r.out;
}

TEST_F(ModsWindow, APreparedGameLaunchesWithoutACommit) {
    const testfs::ProgramResult r = run("background = 1\nprepare = 1", std::string("wait:5;") + kClickPlay + ";wait:30");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods prepare=2 commit=0 commit_with_progress=0\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=0 path=")) << r.out;
}

TEST_F(ModsWindow, APreparationThatThrowsIsCalledOnceNotEveryFrame) {
    const testfs::ProgramResult r = run("background = 1\nprepare = std", "wait:40;" + std::string(kClickPlay) + ";wait:10");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods status \"provider exploded\"\n")) << r.out;
    EXPECT_TRUE(has(r, " view 4\n")) << r.out;
    // Once while the player browses, once more for PLAY, which it stops.
    EXPECT_TRUE(has(r, "[test-host] mods prepare=2 commit=0 commit_with_progress=0\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=1 path=")) << r.out;
}

}  // namespace
