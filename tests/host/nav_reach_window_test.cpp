// This build's host in a real window under a virtual X server, played with
// the arrow keys alone and with the d-pad alone: from the first frame of the
// dashboard, Settings, the controller view and Mods, the moves reach every
// control the view draws, those the view scrolls out of sight included, at
// the window's smallest size, two larger ones and the smallest at scale 2;
// each control reached lies in sight once the focus is on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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
    }
};

// The fewest controls each view draws for this host, so that a walk of a
// page that drew nothing cannot pass.
const struct {
    const char *view;
    int at_least;
} kViews[] = {{"dashboard", 8}, {"settings", 11}, {"controller", 20}, {"mods", 9}};

TEST_P(NavReach, EveryControlOfEveryViewIsReached) {
    const ReachCase &c = GetParam();
    const std::string script = std::string("size:") + c.size + ";" + (c.pad ? "padattach;" : "") + "wait:100000";
    Env env = {{"QVDS_PINNED_SHA1", sha1_},
               {"PALVO_NETPLAY_LAUNCH", nullptr},
               {"QVDS_TEST_WALK", c.pad ? "pad" : "keys"},
               {"QVDS_TEST_WALK_VIEWS", "dashboard,settings,controller,mods"},
               {"JNX_TEST_NO_DRAW", "1"}};
    if (c.scale) env.push_back({"JNX_FORCE_SCALE", c.scale});
    const testfs::ProgramResult r = run_window(script, env, 400);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    for (const auto &v : kViews) {
        SCOPED_TRACE(v.view);
        const std::string prefix = std::string("[pinned-host] walk ") + v.view + " ";
        const size_t at = r.err.find(prefix + "reached ");
        ASSERT_NE(at, std::string::npos) << r.err;
        int reached = -1, of = -1, presses = -1;
        ASSERT_EQ(std::sscanf(r.err.c_str() + at + prefix.size(), "reached %d of %d in %d", &reached, &of, &presses), 3);
        std::string report;
        for (const std::string &line : lines_of(r.err))
            if (line.rfind(prefix, 0) == 0 && line.find(" path ") == std::string::npos) report += line + "\n";
        EXPECT_GE(of, v.at_least) << report;
        EXPECT_EQ(reached, of) << report;
        EXPECT_EQ(report.find(" out of sight "), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, NavReach,
                         ::testing::Values(ReachCase{"640x480", nullptr, false}, ReachCase{"640x480", nullptr, true},
                                           ReachCase{"800x600", nullptr, false}, ReachCase{"800x600", nullptr, true},
                                           ReachCase{"1100x880", nullptr, false}, ReachCase{"1100x880", nullptr, true},
                                           ReachCase{"1280x960", "2", false}, ReachCase{"1280x960", "2", true}),
                         case_name);

}  // namespace
