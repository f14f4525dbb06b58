// Presses of the keys and of the pad on what the glue's moves bring the focus
// to, in a real window through the test host's steps: a disabled PLAY that
// the focus comes to shows its ring; the pad's A starts the edit of a text
// field as Enter does, and B then cancels it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_walk_run.h"
#include "release_assets.h"

namespace {

class MovesByKeysAndPad : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        testfs::link_release_assets(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    bool pad() const { return GetParam(); }

    HostWalkRun run(const std::string &host, const std::string &steps, const char *size) {
        return run_host_walk(dir_.path(), host, steps, pad(), size);
    }

    testfs::TempDir dir_;
};

bool has(const std::string &out, const std::string &part) { return out.find(part) != std::string::npos; }

// Without an image PLAY is disabled: the focus shortcut (Backspace, pad
// Start) and Right bring the focus to it, and its ring is drawn there, at
// each size.
TEST_P(MovesByKeysAndPad, ADisabledPlayWithTheFocusShowsItsRing) {
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const HostWalkRun r = run("[descriptor]\ntitle = Play Test\nmedia_noun = ROM\n",
                                  std::string(pad() ? "button = start\n" : "key = Backspace\n") + "press = right\n",
                                  size);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
        const std::vector<WalkRest> rests = walk_rests(r.result.out);
        ASSERT_FALSE(rests.empty()) << r.result.out;
        EXPECT_EQ(rests.back().text, "PLAY") << walk_path(rests);
        EXPECT_TRUE(rests.back().seen) << "in sight with its ring drawn\n" << walk_path(rests);
    }
}

// Mods' search field: A (Enter on the keys) starts its edit, the text typed
// filters the list, and B (Escape) cancels the edit: the list is whole
// again and the focus stays on the field, its ring drawn.
TEST_P(MovesByKeysAndPad, ThePadsAStartsTheEditOfATextField) {
    const HostWalkRun r =
        run("[descriptor]\ntitle = Mods Search\nmedia_noun = ROM\n[game]\npath = " + dir_.file("game.nds") +
                "\n[mods]\nfixture = editors\n",
            "press = up until Settings\npress = right until Mods\npress = activate\n"
            "shows = ##mod_feature_list|Every Editor\npress = down\npress = right until Search\npress = activate\n"
            "type = zzz\nshows = ##mod_feature_list|No matching features.\npress = back\n"
            "shows = ##mod_feature_list|Every Editor\n",
            "800x600");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<WalkRest> rests = walk_rests(r.result.out);
    ASSERT_FALSE(rests.empty()) << r.result.out;
    EXPECT_EQ(rests.back().text.compare(0, 6, "Search"), 0) << walk_path(rests);
    EXPECT_TRUE(rests.back().seen) << walk_path(rests);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MovesByKeysAndPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

}  // namespace
