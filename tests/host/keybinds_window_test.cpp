// Rebinding a key with this build's host in a real window under Xvfb: the
// controller view shows player 1's keys as keybinds.ini holds them, a
// captured key changes exactly its line of the file and is shown again at the
// next start, and Backspace during the capture unbinds it; at 819 wide the
// view still fits the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "release_folder.h"
#include "run_program.h"
#include "window_rects.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Player 1's "A" binding in the controller view at 1100 x 880, the box its
// key is drawn in, and the same box of "B" beside it.
const char kClickA[] = "click:451,402";
const int kCellY0 = 388, kCellY1 = 417, kAX0 = 374, kAX1 = 530, kBX0 = 628, kBX1 = 784;

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of after that differ from before at the same place; both must
// have the same number of lines.
std::vector<std::string> changed_lines(const std::string &before, const std::string &after) {
    const std::vector<std::string> a = lines_of(before), b = lines_of(after);
    std::vector<std::string> changed;
    if (a.size() != b.size()) return {"(line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + ")"};
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(a[i] + " -> " + b[i]);
    return changed;
}

class KeybindsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        exe_ = release_.file("qvds_launcher");
        testfs::copy_file(PINNED_HOST, exe_, true);
        symlink(PALVO_RELEASE_DIR "/assets", release_.file("assets").c_str());
        // Player 1 plays on the keyboard; the first start writes keybinds.ini,
        // where "a" then goes on J.
        testfs::write_file(release_.file("qvds_settings.ini"), "[Controller]\nSourceP1 = 1\n");
        ASSERT_EQ(run("wait:2").exit_code, 0);
        std::string text = file("keybinds.ini");
        const size_t a = text.find("a       = X\n");
        ASSERT_NE(a, std::string::npos) << text;
        text.replace(a, 11, "a       = J");
        testfs::write_file(release_.file("keybinds.ini"), text);
    }

    testfs::ProgramResult run(const std::string &script, const char *windows_at = nullptr) {
        const std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "120", "/usr/bin/xvfb-run", "-a", "-n",
                                               std::to_string(7900 + getpid() % 1000), "-s",
                                               "-screen 0 1920x1200x24", exe_};
        script_ = script;
        const Env env = testfs::window_test_env(
            script_.c_str(), {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_WINDOWS_AT", windows_at}});
        return testfs::run_program(argv, release_.path(), env);
    }

    std::string file(const std::string &name) const { return testfs::read_file(release_.file(name)); }
    std::string shot(const std::string &name) const { return release_.file(name); }

    testfs::ReleaseFolder release_{false, false};
    std::string exe_, script_;
};

TEST_F(KeybindsWindow, ACapturedKeyChangesItsLineAndIsShownAtTheNextStart) {
    const std::string before = file("keybinds.ini");
    testfs::ProgramResult r = run("view:controller;wait:4;shot:" + shot("j.png") + ";" + kClickA + ";wait:2;key:K;wait:3");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string after = file("keybinds.ini");
    EXPECT_EQ(changed_lines(before, after), std::vector<std::string>{"a       = J -> a       = K"}) << after;

    // Started again, the view shows the new key for A and the same for B.
    r = run("view:controller;wait:4;shot:" + shot("restart.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(file("keybinds.ini"), after);
    EXPECT_GT(png_count_differing(shot("restart.png"), shot("j.png"), kAX0, kCellY0, kAX1, kCellY1), 20);
    EXPECT_EQ(png_count_differing(shot("restart.png"), shot("j.png"), kBX0, kCellY0, kBX1, kCellY1), 0);
}

TEST_F(KeybindsWindow, BackspaceDuringTheCaptureUnbindsTheKey) {
    const std::string before = file("keybinds.ini");
    const testfs::ProgramResult r = run(std::string("view:controller;wait:4;") + kClickA + ";wait:2;key:backspace;wait:3");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(before, file("keybinds.ini")), std::vector<std::string>{"a       = J -> a       = None"});
}

// The narrow window: the source, the keys and the host's shortcuts stand
// inside it, apart, their rows within them, and nothing is drawn where it
// would be cut off.
TEST_F(KeybindsWindow, TheViewFitsANarrowWindow) {
    const std::string png = shot("narrow.png");
    const testfs::ProgramResult r = run("size:819x880;view:controller;wait:20;shot:" + png, "16");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(expect_view_fits(r.out, "[pinned-host] ", 16, 819.0f, "cfg_", "819 wide"),
              (std::vector<std::string>{"cfg_src", "cfg_binds", "cfg_assist_binds"}));
    PngImage image;
    ASSERT_TRUE(image.load(png));
    EXPECT_EQ(image.width, 819);
    EXPECT_EQ(image.height, 880);
}

}  // namespace
