// Rebinding a key with this build's host in a real window under a virtual X
// server: the controller view shows player 1's keys as keybinds.ini holds
// them, a captured key changes exactly its line of the file and is shown
// again at the next start, and Backspace during the capture unbinds it; at
// 819 wide the view still fits the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pinned_window.h"
#include "reported_steps.h"
#include "png_probe.h"
#include "window_rects.h"

namespace {

using namespace pinned_window;

// Player 1's "A" binding in the controller view at 1100 x 880, the box its
// key is drawn in, and the same box of "B" beside it.
const char kClickA[] = "click:451,402";
const int kCellY0 = 388, kCellY1 = 417, kAX0 = 374, kAX1 = 530, kBX0 = 628, kBX1 = 784;

class KeybindsWindow : public PinnedWindow {
  protected:
    KeybindsWindow() : PinnedWindow(false, false) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        // Player 1 plays on the keyboard; the first start writes keybinds.ini,
        // where "a" then goes on J.
        testfs::write_file(release_.file("qvds_settings.ini"), "[Controller]\nSourceP1 = 1\n");
        ASSERT_EQ(run("mark").exit_code, 0);
        std::string text = file("keybinds.ini");
        const size_t a = text.find("a       = X\n");
        ASSERT_NE(a, std::string::npos) << text;
        text.replace(a, 11, "a       = J");
        testfs::write_file(release_.file("keybinds.ini"), text);
    }

    testfs::ProgramResult run(const std::string &script, const char *windows_at = nullptr) {
        return run_window(script, {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_WINDOWS_AT", windows_at}});
    }

    std::string shot(const std::string &name) const { return release_.file(name); }
};

TEST_F(KeybindsWindow, ACapturedKeyChangesItsLineAndIsShownAtTheNextStart) {
    const std::string before = file("keybinds.ini");
    testfs::ProgramResult r = run("view:controller;mark;shot:" + shot("j.png") + ";" + kClickA + ";mark;key:K;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string after = file("keybinds.ini");
    EXPECT_EQ(changed_lines(before, after), std::vector<std::string>{"a       = J -> a       = K"}) << after;

    // Started again, the view shows the new key for A and the same for B.
    r = run("view:controller;mark;shot:" + shot("restart.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(file("keybinds.ini"), after);
    EXPECT_GT(png_count_differing(shot("restart.png"), shot("j.png"), kAX0, kCellY0, kAX1, kCellY1), 20);
    EXPECT_EQ(png_count_differing(shot("restart.png"), shot("j.png"), kBX0, kCellY0, kBX1, kCellY1), 0);
}

TEST_F(KeybindsWindow, BackspaceDuringTheCaptureUnbindsTheKey) {
    const std::string before = file("keybinds.ini");
    const testfs::ProgramResult r = run(std::string("view:controller;mark;") + kClickA + ";mark;key:backspace;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(before, file("keybinds.ini")), std::vector<std::string>{"a       = J -> a       = None"});
}

// The narrow window: the source, the keys and the host's shortcuts stand
// inside it, apart, their rows within them, and nothing is drawn where it
// would be cut off.
TEST_F(KeybindsWindow, TheViewFitsANarrowWindow) {
    const std::string png = shot("narrow.png");
    // Reported once the view has come to rest after it opened.
    const testfs::ProgramResult r = run("size:819x880;mark;view:controller;mark;shot:" + png, "m2");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const int frame = reported_mark_frame(r.out, "[pinned-host] ", 2);
    ASSERT_GT(frame, 0) << r.out;
    EXPECT_EQ(expect_view_fits(r.out, "[pinned-host] ", frame, 819.0f, "cfg_", "819 wide"),
              (std::vector<std::string>{"cfg_src", "cfg_binds", "cfg_assist_binds"}));
    PngImage image;
    ASSERT_TRUE(image.load(png));
    EXPECT_EQ(image.width, 819);
    EXPECT_EQ(image.height, 880);
}

}  // namespace
