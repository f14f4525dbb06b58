// This build's host in a real window under a virtual X server, played with
// the arrow keys alone and with the d-pad alone: the dashboard, Settings, the
// controller view and Mods, each opened from the dashboard by the presses a
// player makes, at the window's smallest size, two larger ones and the
// smallest at scale 2. The walk (nav_walk.h) reaches every control the view
// draws, those the view scrolls out of sight included, each in sight with
// its focus ring drawn and under no other window; it presses every tab and
// chooses the first row of every list, and after each control it first
// reaches and each of those presses it resizes the window live, after which
// the focus is in sight with its ring; no text is cut, shortened or covered,
// and every press comes to rest. Each walk prints a "[walk-table] ..." line
// (tests/scripts/walk_table.sh); PALVO_WALK_REPORTS=1 prints its report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "pinned_window.h"

namespace {

using namespace pinned_window;

struct ReachCase {
    const char *size;
    const char *scale;  // JNX_FORCE_SCALE, or null
    bool pad;
};

void PrintTo(const ReachCase &c, std::ostream *os) {
    *os << c.size << (c.scale ? " at scale 2" : "") << (c.pad ? " by pad" : " by keys");
}

std::string case_name(const ::testing::TestParamInfo<ReachCase> &info) {
    std::string name = std::string(info.param.size) + (info.param.scale ? "_scale2" : "") +
                       (info.param.pad ? "_pad" : "_keys");
    for (char &c : name)
        if (c == 'x') c = '_';
    return name;
}

class NavReach : public PinnedWindow, public ::testing::WithParamInterface<ReachCase> {
  protected:
    NavReach() : PinnedWindow(true, true) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
        without_widescreen();
        // Room for the live resizes to 1280 x 960 at scale 2, and a corner
        // beyond them for the pointer (nav_walk.h).
        screen_ = "2600x2000x24";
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
    const std::string script = std::string("size:") + c.size + ";" + (c.pad ? "padattach;" : "") + "wait:100000";
    Env env = {{"QVDS_PINNED_SHA1", sha1_},
               {"PALVO_NETPLAY_LAUNCH", nullptr},
               {"QVDS_TEST_WALK", c.pad ? "pad" : "keys"},
               {"QVDS_TEST_WALK_VIEWS", "dashboard,settings,controller,mods"},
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
    for (const auto &v : kViews) {
        SCOPED_TRACE(v.view);
        const std::string prefix = std::string("[pinned-host] walk ") + v.view + " ";
        std::string report;
        for (const std::string &line : lines_of(r.err))
            if (line.rfind(prefix, 0) == 0 && line.compare(prefix.size(), 4, "path") != 0) report += line + "\n";
        const size_t at = r.err.find(prefix + "reached ");
        int reached = -1, of = -1, presses = -1, seen = -1, tabs = -1, all_tabs = -1, rows = -1, all_rows = -1,
            resized = -1, resizes = -1, cut = -1, covered = -1, restless = -1, unshown = -1;
        const bool read =
            at != std::string::npos &&
            std::sscanf(r.err.c_str() + at + prefix.size(),
                        "reached %d of %d in %d presses, in sight with the ring %d, tabs pressed %d of %d, rows "
                        "chosen %d of %d, resizes survived %d of %d, cut texts %d, covered texts %d, restless %d, "
                        "texts not shown %d",
                        &reached, &of, &presses, &seen, &tabs, &all_tabs, &rows, &all_rows, &resized, &resizes, &cut,
                        &covered, &restless, &unshown) == 14;
        std::printf("[walk-table] qvds/%s %s%s %s laid_out=%d reached=%d in_sight=%d tabs=%d/%d rows=%d/%d "
                    "resizes=%d/%d cut=%d covered=%d restless=%d\n",
                    v.view, c.size, c.scale ? "@2" : "", c.pad ? "pad" : "keys", of, reached, seen, tabs, all_tabs,
                    rows, all_rows, resized, resizes, cut, covered, restless);
        if (std::getenv("PALVO_WALK_REPORTS")) std::printf("%s", report.c_str());
        std::fflush(stdout);
        ASSERT_TRUE(read) << "the walk never began\n" << r.err;
        EXPECT_GE(of, v.at_least) << report;
        EXPECT_EQ(reached, of) << report;
        EXPECT_EQ(seen, reached) << "a control came to rest out of sight, covered or without its ring\n" << report;
        EXPECT_EQ(tabs, all_tabs) << report;
        EXPECT_EQ(rows, all_rows) << report;
        EXPECT_GT(resizes, 0) << report;
        EXPECT_EQ(resized, resizes) << "after a live resize the focus was not in sight with its ring\n" << report;
        EXPECT_EQ(cut, 0) << report;
        EXPECT_EQ(covered, 0) << report;
        EXPECT_EQ(restless, 0) << "a press never came to rest\n" << report;
        EXPECT_EQ(report.find(" focus lost "), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, NavReach,
                         ::testing::Values(ReachCase{"640x480", nullptr, false}, ReachCase{"640x480", nullptr, true},
                                           ReachCase{"800x600", nullptr, false}, ReachCase{"800x600", nullptr, true},
                                           ReachCase{"1100x880", nullptr, false}, ReachCase{"1100x880", nullptr, true},
                                           ReachCase{"1280x960", "2", false}, ReachCase{"1280x960", "2", true}),
                         case_name);

}  // namespace
