// The launch commit with a provider that asks for background preparation, in
// a real window under a virtual X server: the commit runs on a worker behind
// the progress window, Cancel stops the launch, a prepared game launches at
// once, and a preparation that throws is not retried every frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "ui/shell/theme/launcher_theme.h"
#include "test_host_program.h"
#include "x_server.h"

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
        testfs::link_release_fonts(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    // The test host with a Nintendo DS game whose image is game.nds and the
    // fake provider with two features, one of them off, answering from the
    // scenario lines.
    testfs::ProgramResult run(const std::string &scenario, const std::string &script) {
        return run_mods("feature = fake-pkg|one|Fake Feature One\nfeature = fake-pkg|two|Fake Feature Two|0\n" + scenario,
                        script);
    }

    // The same with the [mods] section as given; no desktop dialog program
    // can run, so picks go to the built-in browser, which starts beside the
    // game.
    testfs::ProgramResult run_mods(const std::string &mods, const std::string &script) {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Mods Test\nmedia_noun = ROM\n[game]\npath = " +
                                          dir_.file("game.nds") + "\n[mods]\n" + mods);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        script_ = script;
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), {{"PATH", "/usr/bin:/bin"}}));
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
        // fraction and then waits to be cancelled. The script waits for the
        // cancelled commit to end: ending while it runs would close the window.
        const std::string scenario = "background = 1\nprepare = 1/0\nhold = 1\nprogress = " + std::to_string(fraction);
        const testfs::ProgramResult r =
            run(scenario, std::string("mark;") + kClickPlay + ";wait:10;shot:" + shot("progress.png") + ";" +
                              kClickCancel + ";wait-ready");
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
    // PLAY starts the commit in the second frame after the press (the
    // launch is announced first); the script then waits for it to end.
    const testfs::ProgramResult r = run("background = 1\nprepare = 1/0\nprogress = 0.5\nstep_ms = 300",
                                        std::string("mark;") + kClickPlay + ";wait:4;wait-ready");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods call commit_with_progress worker\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=0 path=")) << r.out;
}

TEST_F(ModsWindow, APreparedGameLaunchesWithoutACommit) {
    const testfs::ProgramResult r = run("background = 1\nprepare = 1", std::string("mark;") + kClickPlay + ";wait:1000");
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

// The features list's first check box; in the built-in browser (it opens on
// its list, the file field empty), the file field, the action and Cancel
// buttons for a file, the second row of a folder list (folders sort by
// name: assets, music) and the action for a folder.
const char kClickFirstFeature[] = "click:65,304";
const char kClickFileField[] = "click:550,652";
const char kClickUseFile[] = "click:303,708";
const char kClickCancelFile[] = "click:464,708";
const char kClickSecondFolderRow[] = "click:290,394";
const char kClickUseFolder[] = "click:303,674";

TEST_F(ModsWindow, AFeatureMissingARequiredFileStopsPlayUntilThePromptGetsIt) {
    testfs::write_file(dir_.file("data.bin"), "data");
    mkdir(dir_.file("music").c_str(), 0755);
    // Switched on, the feature asks for its data file; cancelled, PLAY is
    // refused by the provider and the player stays on the mods page.
    testfs::ProgramResult r = run_mods("fixture = files\nplain = 1\n", std::string("view:mods;mark;") +
                                                                          kClickFirstFeature + ";mark;" +
                                                                          kClickCancelFile + ";mark;" + kClickPlay +
                                                                          ";mark");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods status \"Game data not selected. Select it under Files before PLAY.\"\n"))
        << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods status \"Needs Files needs Game data.\"\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods prepare=0 commit=1 ")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=1 path=")) << r.out;

    // Chosen in the prompts, one after the other, the files let PLAY go on.
    r = run_mods("fixture = files\nplain = 1\n",
                 std::string("view:mods;mark;") + kClickFirstFeature + ";mark;" + kClickFileField + ";mark;text:" +
                     dir_.file("data.bin") + ";" + kClickUseFile + ";mark;" + kClickSecondFolderRow + ";mark;" +
                     kClickUseFolder + ";mark;" + kClickPlay + ";wait:1000");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods write resource_set fake.files|needs-files|data|" + dir_.file("data.bin") +
                           "\n"))
        << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods write resource_set fake.files|needs-files|music|" + dir_.file("music") +
                           "\n"))
        << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=0 path=")) << r.out;
}

// Every Editor's first hotkey slot; the first number field of Number
// Editors (provider index 1); the packages page's radio button and the
// install button of either page.
const char kClickHotkeySlot[] = "click:713,658";
const char kClickCountField[] = "click:730,330";
const char kClickPackagesTab[] = "click:152,138";
const char kClickInstall[] = "click:92,188";
// The browser lists the test's folder: assets, packages, bad.fakemod,
// gamma.fakemod.
const char kClickBadRow[] = "click:290,412";
const char kClickGammaRow[] = "click:290,438";

TEST_F(ModsWindow, EditorsWriteWhatTheFrameLoopCaptures) {
    const testfs::ProgramResult r =
        run_mods("fixture = editors\n", std::string("view:mods;mark;shot:") + shot("editors.png") + ";" +
                                             kClickHotkeySlot + ";mark;key:F;mark;mod-select:1;mark;shot:" +
                                             shot("numbers.png") + ";" + kClickCountField + ";mark;text:57;" +
                                             "key:Return;mark");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // F is scancode 9; typed 57 lands on the grid of 10.
    EXPECT_TRUE(has(r, "[test-host] mods write feature_set_option fake.editors|all-kinds|hotkey|key:9,mouse:3\n"))
        << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods write feature_set_option fake.editors|numbers|count|50\n")) << r.out;
    PngImage editors, numbers;
    ASSERT_TRUE(editors.load(shot("editors.png")) && numbers.load(shot("numbers.png")));
    EXPECT_EQ(editors.width, 1100);
    EXPECT_EQ(editors.height, 880);
}

TEST_F(ModsWindow, APackageFileChosenInTheBrowserIsInstalledAndANameWithDotsIsRefused) {
    mkdir(dir_.file("packages").c_str(), 0755);
    testfs::write_file(dir_.file("gamma.fakemod"), "id=fake.gamma\ntitle=Gamma Pack\nversion=3.0\n");
    testfs::write_file(dir_.file("bad.fakemod"), "id=../evil\ntitle=Evil\n");
    const std::string before = shot("before.png"), after = shot("after.png");
    const testfs::ProgramResult r = run_mods(
        "fixture = packages\npackage_dir = " + dir_.file("packages") + "\n",
        std::string("view:mods;mark;") + kClickPackagesTab + ";mark;shot:" + before + ";" + kClickInstall +
            ";mark;" + kClickGammaRow + ";mark;" + kClickUseFile + ";mark;shot:" + after + ";" + kClickInstall +
            ";mark;" + kClickBadRow + ";mark;" + kClickUseFile + ";mark");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] mods write install " + dir_.file("gamma.fakemod") + "\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods status \"Package installed. Changes apply when you press PLAY.\"\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] mods status \"The package name \"../evil\" is not a plain file name; "
                       "nothing was installed.\"\n"))
        << r.out;
    EXPECT_TRUE(testfs::exists(dir_.file("packages/fake.gamma.fakemod")));
    EXPECT_FALSE(testfs::exists(dir_.file("evil.fakemod")));

    // The new package's row is drawn below the two that were there.
    PngImage png_before, png_after;
    ASSERT_TRUE(png_before.load(before) && png_after.load(after));
    int changed = 0;
    for (int y = 380; y < 440; y += 2)
        for (int x = 40; x < 300; x += 2) changed += png_before.at(x, y) != png_after.at(x, y) ? 1 : 0;
    EXPECT_GT(changed, 100);
}

}  // namespace
