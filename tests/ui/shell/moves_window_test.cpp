// Presses of the keys and of the pad on what the glue's moves bring the focus
// to, in a real window through the test host's steps: a disabled PLAY that
// the focus comes to shows its ring; Left and Right on the player's input
// box move the focus and change no source; the pad's A starts the edit of a
// text field as Enter does, and B (Escape) then ends it keeping what was
// typed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_walk_run.h"
#include "release_assets.h"
#include "sha1_text.h"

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

// The dashboard's player card, its input box showing Gamepad: Left and
// Right move the focus from it as from any control (where there is nothing
// that way it stays) and change no source; A or Enter opens its list, and
// B or Escape closes it with nothing chosen. No source is ever written.
TEST_P(MovesByKeysAndPad, LeftAndRightOnThePlayersInputBoxKeepItsSource) {
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const HostWalkRun r = run("[descriptor]\ntitle = Input Box\nmedia_noun = ROM\n[settings]\nsource = 2\n[game]\n"
                                  "path = " + dir_.file("game.nds") + "\n",
                                  "reach = Gamepad\npress = left\nreach = Gamepad\npress = right\nreach = Gamepad\n"
                                  "press = activate\npress = back\n",
                                  size);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
        const std::vector<WalkRest> rests = walk_rests(r.result.out);
        ASSERT_GE(rests.size(), 4u) << r.result.out;
        const size_t n = rests.size();
        EXPECT_NE(rests[n - 2].window.find("##Combo"), std::string::npos) << "A opens the list\n" << walk_path(rests);
        EXPECT_EQ(rests[n - 1].text, "Gamepad") << "closed, nothing chosen\n" << walk_path(rests);
        for (const WalkRest &rest : rests) EXPECT_TRUE(rest.seen) << walk_path(rests);
        EXPECT_FALSE(has(r.result.out, "[test-host] setting source")) << r.result.out;
    }
}

// Mods' search field: A (Enter on the keys) starts its edit, the text typed
// filters the list, and B (Escape) ends the edit keeping the search: the
// list stays filtered and the focus stays on the field, its ring drawn, the
// search shown in it. The next B (Escape) goes back from Mods.
TEST_P(MovesByKeysAndPad, ThePadsAStartsTheEditOfATextField) {
    const HostWalkRun r =
        run("[descriptor]\ntitle = Mods Search\nmedia_noun = ROM\n[game]\npath = " + dir_.file("game.nds") +
                "\n[mods]\nfixture = editors\n",
            "press = up until Settings\npress = right until Mods\npress = activate\n"
            "shows = ##mod_feature_list|Every Editor\npress = down\npress = right until Search\npress = activate\n"
            "type = zzz\nshows = ##mod_feature_list|No matching features.\npress = back\n"
            "shows = ##mod_feature_list|No matching features.\npress = back\n"
            "hides = ##mod_feature_list|No matching features.\n",
            "800x600");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<WalkRest> rests = walk_rests(r.result.out);
    ASSERT_GE(rests.size(), 2u) << r.result.out;
    const WalkRest &ended = rests[rests.size() - 2];
    EXPECT_EQ(ended.text, "zzz") << "the search kept, the focus on its field\n" << walk_path(rests);
    EXPECT_TRUE(ended.seen) << walk_path(rests);
    EXPECT_EQ(rests.back().window.find("mod_"), std::string::npos) << "the next press went back\n" << walk_path(rests);
}

// Down reaches what Up reaches, on a PlayStation game whose BIOS, in a
// folder of its own, the build does not hold yet and which offers FMV
// optimisation: Up from a control as far as it goes, then Down back to that
// control, passes every control of the panel Up passed. On Settings' General
// page, from the Audio panel's first control up through the System panel
// (Optimize FMV Playback, Use OpenBIOS, Browse) to the tabs and the header;
// in the BIOS's built-in browser, opened in that folder, from its action
// button up through the File field, the folder's only file and Up to the
// Folder field.
TEST_P(MovesByKeysAndPad, DownReachesWhatUpReaches) {
    mkdir(dir_.file("bios").c_str(), 0755);
    testfs::write_file(dir_.file("bios/scph.bin"), std::string(512 * 1024, '\x5a'));
    testfs::write_file(dir_.file("game.cue"), "FILE \"game.bin\" BINARY\n");
    const std::string host = "[descriptor]\ntitle = Moves Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                             "media_noun = Disc\nbios_required = 1\n[settings]\nbios_path = " +
                             dir_.file("bios/scph.bin") + "\n[verifier]\nserial = SLUS-01234\nsha1 = " +
                             sha1_text(testfs::read_file(dir_.file("game.cue"))) + "\n[game]\npath = " +
                             dir_.file("game.cue") + "\n[system]\nbios = rebuild\npgo = 1\n";
    const std::string settings = "reach = Settings\npress = activate\nwait = < Back\n";
    const struct {
        const char *name;
        std::string to_bottom, bottom;
        const char *panel;  // the window of the controls checked
    } cases[] = {
        {"general", settings + "reach = Optimize FMV Playback\npress = down\n", "-", "System"},
        {"bios browser", settings + "reach = Browse\npress = activate\nwait = Home\nreach = Use selected file\n",
         "Useselectedfile", "##builtin_picker"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const HostWalkRun r = run(host,
                                  c.to_bottom + "report = bottom\npress = up*6\nreport = top\npress = down until " +
                                      c.bottom + "\n",
                                  "800x600");
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
        const std::string &out = r.result.out;
        const size_t bottom = out.find("[test-host] walk steps report bottom "),
                     top = out.find("[test-host] walk steps report top ");
        ASSERT_TRUE(top != std::string::npos && bottom != std::string::npos) << out;
        const std::vector<WalkRest> up = walk_rests(out.substr(bottom, top - bottom)), down = walk_rests(out.substr(top));
        ASSERT_FALSE(up.empty()) << out;
        // Down starts where Up stopped.
        for (size_t i = 0; i < up.size(); ++i) {
            if (up[i].window.rfind(c.panel, 0) != 0 || up[i].id == up.back().id) continue;
            bool reached = false;
            for (const WalkRest &d : down) reached = reached || d.id == up[i].id;
            EXPECT_TRUE(reached) << up[i].text << " is passed by Up only\nup:\n" << walk_path(up) << "down:\n"
                                 << walk_path(down);
        }
        for (const WalkRest &d : down) EXPECT_TRUE(d.seen) << walk_path(down);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MovesByKeysAndPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

}  // namespace
