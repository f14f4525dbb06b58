// This build's host in a real window under a virtual X server, played with
// the arrow keys alone and with the d-pad alone: the dashboard, Settings, the
// controller view and Mods, each opened from the dashboard by the presses a
// player makes, at the window's smallest size, two larger ones and the
// smallest at scale 2. The walk (nav_walk.h) reaches every control the view
// draws, those the view scrolls out of sight included, each in sight with
// its focus ring drawn and under no other window; it presses every tab and
// chooses the first row of every list; by keys Tab and Shift+Tab reach
// every control the moves reach; no move launches the game or writes a file
// of the player's choices; no text is cut, shortened or covered, and every
// press comes to rest. From 640 x 480 it makes every check under each
// control of every view (nav_walk.h: direct resizes between the sizes
// whose layouts differ, the focus on the same id, presses after them and
// after backs, every way back, typed text; a press that leaves the view for
// good has the window run again and the view opened anew); the rest the
// moves alone. Each walk prints a "[walk-table] ..." line
// (tests/scripts/walk_table.sh); PALVO_WALK_REPORTS=1 prints its report,
// PALVO_WALK_OUT=1 all the host printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "pinned_window.h"
#include "walk_tally.h"

namespace {

using namespace pinned_window;

// Every check (nav_walk.h) from the smallest size, whose tour goes to every
// other, and the moves alone at the other sizes.
struct ReachCase {
    const char *size;
    const char *scale;  // JNX_FORCE_SCALE, or null
    bool pad;
    bool checks = false;
};

void PrintTo(const ReachCase &c, std::ostream *os) {
    *os << c.size << (c.scale ? " at scale 2" : "") << (c.checks ? " with every check" : "")
        << (c.pad ? " by pad" : " by keys");
}

std::string case_name(const ::testing::TestParamInfo<ReachCase> &info) {
    std::string name = std::string(info.param.size) + (info.param.scale ? "_scale2" : "") +
                       (info.param.checks ? "_all" : "") + (info.param.pad ? "_pad" : "_keys");
    for (char &c : name)
        if (c == 'x') c = '_';
    return name;
}

class NavReach : public PinnedWindow, public ::testing::WithParamInterface<ReachCase> {
  protected:
    NavReach() : PinnedWindow(true, true) {}
    std::string home_;

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
        without_widescreen();
        // Room for the live resizes to 1920 x 1200 at scale 2, and a corner
        // beyond them for the pointer (nav_walk.h).
        screen_ = "3900x2500x24";
        home_ = release_.path();
    }
};

// The fewest controls each view draws for this host, so that a walk of a
// page that drew nothing cannot pass.
const struct {
    const char *view;
    int at_least;
} kViews[] = {{"dashboard", 8}, {"settings", 11}, {"controller", 20}, {"mods", 9}};

TEST_P(NavReach, EveryControlOfEveryViewIsReachedInSightWithItsRingAndNoTextIsCutOrCovered) {
    const ReachCase &c = GetParam();
    const std::string script = std::string("size:") + c.size + ";" + (c.pad ? "padattach;" : "") + "wait:1000000";
    // What a walk's press writes for the player (a desktop entry, a
    // profile) stays in the test's folder.
    Env env = {{"QVDS_PINNED_SHA1", sha1_},
               {"PALVO_NETPLAY_LAUNCH", nullptr},
               {"QVDS_TEST_WALK", c.pad ? "pad" : "keys"},
               {"QVDS_TEST_WALK_VIEWS", "dashboard,settings,controller,mods"},
               {"HOME", home_.c_str()},
               {"XDG_CONFIG_HOME", nullptr},
               {"APPDATA", nullptr},
               {"PALVO_DESKTOP_DIR", home_.c_str()},
               {"PALVO_STEAM_ROOT", home_.c_str()},
               {"QVDS_TEST_WALK_CHECKS", c.checks ? "dashboard,settings,controller,mods" : ""},
               {"JNX_TEST_NO_DRAW", "1"}};
    // PALVO_WALK_SHOTS=FOLDER keeps a screenshot of each fault, as the test
    // host's walks do: the window then draws.
    const char *shots = std::getenv("PALVO_WALK_SHOTS");
    const std::string shot_prefix =
        shots && *shots ? std::string(shots) + "/qvds_" + case_name(::testing::TestParamInfo<ReachCase>(c, 0)) + "_"
                        : "";
    if (!shot_prefix.empty()) env.back() = {"QVDS_TEST_WALK_SHOTS", shot_prefix.c_str()};
    if (c.scale) env.push_back({"JNX_FORCE_SCALE", c.scale});
    const testfs::ProgramResult r = run_window(script, env, 400);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    if (std::getenv("PALVO_WALK_OUT")) std::printf("%s", r.err.c_str());
    for (const auto &v : kViews) {
        SCOPED_TRACE(v.view);
        const std::string prefix = std::string("[pinned-host] walk ") + v.view + " ";
        std::string report;
        for (const std::string &line : lines_of(r.err))
            if (line.rfind(prefix, 0) == 0 && line.compare(prefix.size(), 4, "path") != 0) report += line + "\n";
        const size_t at = r.err.find(prefix + "reached ");
        WalkTally t;
        const bool read = at != std::string::npos && read_walk_tally(r.err.substr(at + prefix.size()), &t);
        print_walk_table_row(std::string("qvds/") + v.view,
                             std::string(c.size) + (c.scale ? "@2" : "") + (c.checks ? "+all" : ""), c.pad, t);
        if (std::getenv("PALVO_WALK_REPORTS")) std::printf("%s", report.c_str());
        std::fflush(stdout);
        ASSERT_TRUE(read) << "the walk never began\n" << r.err;
        EXPECT_GE(t.of, v.at_least) << report;
        EXPECT_EQ(t.reached, t.of) << report;
        if (!c.pad) {
            EXPECT_EQ(t.by_tab, t.reached) << "Tab did not reach every control the moves reach\n" << report;
            EXPECT_EQ(t.by_shift_tab, t.reached) << "Shift+Tab did not reach every control the moves reach\n"
                                                 << report;
        }
        EXPECT_EQ(t.seen, t.reached) << "a control came to rest out of sight, covered or without its ring\n" << report;
        EXPECT_EQ(t.pressed, t.pressable) << report;
        if (c.checks) {
            EXPECT_GT(t.resizes, 0) << report;
        }
        EXPECT_EQ(t.kept, t.resizes) << "after a live resize the focus was not on the same control in sight with its "
                                        "ring, or the walk found no way back to a control to resize under it\n"
                                     << report;
        EXPECT_EQ(t.after_resize_ok, t.after_resize) << "a press after a resize did otherwise than at rest\n" << report;
        EXPECT_EQ(t.after_back_ok, t.after_back) << "a press after a back did otherwise than at rest\n" << report;
        EXPECT_EQ(t.texts_kept, t.texts) << "a typed text was not taken or not kept\n" << report;
        EXPECT_EQ(t.backs_home, t.backs) << "a way back landed elsewhere than on the control that opened the page\n"
                                         << report;
        EXPECT_EQ(t.acted, 0) << "a move made the host act\n" << report;
        EXPECT_EQ(t.cut, 0) << report;
        EXPECT_EQ(t.covered, 0) << report;
        EXPECT_EQ(t.restless, 0) << "a press never came to rest\n" << report;
        EXPECT_EQ(t.duplicates, 0) << "two controls of one window share an id\n" << report;
        EXPECT_EQ(report.find(" focus lost "), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, NavReach,
                         ::testing::Values(ReachCase{"640x480", nullptr, false, true},
                                           ReachCase{"640x480", nullptr, true, true},
                                           ReachCase{"800x600", nullptr, false}, ReachCase{"800x600", nullptr, true},
                                           ReachCase{"1100x880", nullptr, false}, ReachCase{"1100x880", nullptr, true},
                                           ReachCase{"1280x960", "2", false}, ReachCase{"1280x960", "2", true}),
                         case_name);

}  // namespace
