// This build's host as a player meets its settings: renderer, supersampling,
// antialiasing and screen layout chosen by clicks in the settings view reach
// the runtime on Play, and the next start shows them again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pinned_window.h"
#include "png_probe.h"

namespace {

using namespace pinned_window;

// Where things are in the 1100 x 880 window of this host.
const char kOpenSettings[] = "click:905,47";
const char kRendererCombo[] = "click:383,230";
const char kOpenGl43[] = "click:306,332";  // the third entry of the open list
const char kSupersampling[] = "click:442,272";
const char kScreenLayout[] = "click:441,356";
const char kAntialiasing[] = "click:442,440";
const char kEmptySpot[] = "click:800,650";  // moves the pointer off the rows
const char kPlay[] = "click:970,818";
// The DISPLAY panel on the screen.
const int kPanelX0 = 24, kPanelY0 = 120, kPanelX1 = 542, kPanelY1 = 482;

class SettingsPlay : public PinnedWindow {
  protected:
    SettingsPlay() : PinnedWindow(true, true) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
        without_widescreen();
    }

    testfs::ProgramResult run(const std::string &script) {
        return run_window(script, {{"QVDS_PINNED_SHA1", sha1_}, {"PALVO_NETPLAY_LAUNCH", nullptr}}, 90);
    }

    testfs::TempDir shots_;
};

TEST_F(SettingsPlay, ClickedChoicesReachTheRuntimeAndComeBack) {
    const std::string chosen = shots_.file("chosen.png"), again = shots_.file("again.png");
    const std::string script = std::string("mark;") + kOpenSettings + ";mark;" + kRendererCombo + ";mark;" +
                               kOpenGl43 + ";mark;" + kSupersampling + ";mark;" + kSupersampling + ";mark;" +
                               kAntialiasing + ";mark;" + kAntialiasing + ";mark;" + kScreenLayout + ";mark;" +
                               kEmptySpot + ";mark;shot:" + chosen + ";" + kPlay + ";wait:1000";
    testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(arg_after(record.args, "--supersampling"), "3");
    EXPECT_EQ(arg_after(record.args, "--antialiasing"), "4");
    EXPECT_EQ(arg_after(record.args, "--screen-layout"), "stacked");
    EXPECT_EQ(record.renderer, "compute") << "the third renderer, OpenGL 4.3";
    EXPECT_EQ(record.survivors, "1");
    EXPECT_EQ(testfs::read_file(release_.file("qvds_settings.ini")),
              "[NintendoDS]\nRenderer = 2\nSupersampling = 3\nAntialiasing = 4\nScreenLayout = 0\n");

    release_.clear_record();
    r = run(std::string("mark;") + kOpenSettings + ";mark;" + kEmptySpot + ";mark;shot:" + again + ";quit");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    PngImage a, b;
    ASSERT_TRUE(a.load(chosen));
    ASSERT_TRUE(b.load(again));
    long differing = 0;
    for (int y = kPanelY0; y < kPanelY1; ++y)
        for (int x = kPanelX0; x < kPanelX1; ++x) differing += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differing, 0) << "the DISPLAY panel shows the same choices after a restart";
    EXPECT_EQ(testfs::read_file(release_.file("qvds_settings.ini")),
              "[NintendoDS]\nRenderer = 2\nSupersampling = 3\nAntialiasing = 4\nScreenLayout = 0\n")
        << "a start without changes writes nothing";
}

}  // namespace
