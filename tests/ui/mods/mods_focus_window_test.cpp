// The Mods pages' lists and the details beside them in a real window, by
// the arrow keys alone and by the d-pad alone, through the test host's
// steps: the details show the row the focus is on, so a change made there
// applies to it; the links of the details are reached; a feature the search
// hides leaves the details; details open at their top; a list that changes
// under the focus keeps it on the same feature or package, and a press there
// acts on that one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host_walk_run.h"
#include "release_assets.h"
#include "walk_cases.h"

namespace {

class ModsHost : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    HostWalkRun run(const std::string &mods, const std::string &steps, bool pad, const char *size,
                    bool drawn = false) {
        const std::string host = "[descriptor]\ntitle = Mods Focus\nmedia_noun = ROM\n[game]\npath = " +
                                 dir_.file("game.nds") + "\n[mods]\n" + mods;
        return run_host_walk(dir_.path(), host, steps, pad, size, nullptr, drawn);
    }

    testfs::TempDir dir_;
};

class ModsFocus : public ModsHost, public ::testing::WithParamInterface<WalkCase> {
  protected:
    HostWalkRun run(const std::string &mods, const std::string &steps) {
        return ModsHost::run(mods, steps, std::get<1>(GetParam()), kWalkSizes[std::get<0>(GetParam())]);
    }
};

bool has(const std::string &out, const std::string &line) { return out.find(line) != std::string::npos; }

int count_of(const std::string &out, const std::string &part) {
    int n = 0;
    for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
    return n;
}

// The first rest from `from` on whose text starts with text; rests.size()
// when none.
size_t rest_of(const std::vector<WalkRest> &rests, const std::string &text, size_t from = 0) {
    while (from < rests.size() && rests[from].text.compare(0, text.size(), text) != 0) ++from;
    return from;
}

// The Mods view opened from the dashboard as a player opens it: up to
// Settings, right to Mods and pressed; the focus is then on "Features".
const char kOpenMods[] = "press = up until Settings\npress = right until Mods\npress = activate\n";

// Down from Install .fakemod onto Alpha Pack's row, right below it in its
// column (at 640 x 480 the details' title, a short line beside the column,
// lies nearer by the library's measure). Then Right into the details: at
// 800 x 600 along the author's links; at 640 x 480, where the details scroll
// and their texts take the focus, onto the title and down to the links.
const char *const kToAlphaLinks[] = {
    "press = down until AlphaPack\npress = right until Ann\n",
    "press = down until AlphaPack\npress = right\npress = down until Ann\n",
};
// Back up the details' column from the version box to the author's links
// (at 800 x 600 Bob's lies over "Project page"), and left to the row.
const char *const kBackToAlpha[] = {
    "press = up until Bob\npress = left until AlphaPack\n",
    "press = up until Ann\npress = left until AlphaPack\n",
};

// Installed packages: Down from Install .fakemod goes to Alpha Pack's row;
// the author links and "Project page" of Alpha Pack's details are reached
// from its row and lead down to its version box; Down from Alpha Pack to
// Beta Pack shows Beta Pack's details, where Right lands on Beta's version
// box. Left there goes back to Beta's row, the one the details show, though
// the box lies as near Alpha's, and Right, with nothing beyond the box,
// leaves the focus on it: neither installs another version; the
// version box's list, opened by A or Enter on the version shown, takes the
// one chosen there, and only that one is installed.
TEST_P(ModsFocus, PackageDetailsFollowTheFocusAndTheirLinksAreReached) {
    const HostWalkRun r = run("fixture = packages\n",
                              std::string(kOpenMods) + "press = right until Installedpackages\npress = activate\n" +
                                  "shows = ##mod_detail|Alpha Pack\n" + kToAlphaLinks[std::get<0>(GetParam())] +
                                  "press = right until Bob\npress = down until Projectpage\n"
                                  "press = down until 1.2.0\n" +
                                  kBackToAlpha[std::get<0>(GetParam())] + "press = down\n"
                                  "shows = ##mod_detail|Beta Pack0.3.0\nhides = ##mod_detail|Alpha Pack\n"
                                  "press = right\npress = left\npress = right\n"
                                  "press = right\npress = activate\npress = down\npress = activate\n"
                                  "shows = ##mod_detail|Beta Pack0.2.0\n");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<WalkRest> rests = walk_rests(r.result.out);
    const std::string path = walk_path(rests);
    for (const WalkRest &rest : rests) EXPECT_TRUE(rest.seen) << path;
    const size_t install = rest_of(rests, "Install.fakemod");
    ASSERT_LT(install + 1, rests.size()) << path;
    EXPECT_EQ(rests[install + 1].window, "##mod_list") << "Down from Install .fakemod\n" << path;
    for (const char *link : {"Ann", "Bob", "Projectpage"}) {
        const size_t at = rest_of(rests, link);
        ASSERT_LT(at, rests.size()) << link << " never had the focus:\n" << path;
        EXPECT_EQ(rests[at].window, "##mod_detail") << path;
    }
    // Down from Alpha Pack's row rests on Beta Pack's, and Right goes on into
    // the details, onto Beta's version box.
    const size_t beta = rest_of(rests, "BetaPack");
    ASSERT_LT(beta + 1, rests.size()) << path;
    EXPECT_EQ(rests[beta - 1].window, "##mod_list") << path;
    EXPECT_EQ(rests[beta - 1].text.compare(0, 9, "AlphaPack"), 0) << path;
    const WalkRest &box = rests[beta + 1];
    EXPECT_EQ(box.window, "##mod_detail") << path;
    ASSERT_LT(beta + 2, rests.size()) << path;
    EXPECT_EQ(rests[beta + 2].window, "##mod_list") << "Left from the version box\n" << path;
    EXPECT_EQ(rests[beta + 2].text.compare(0, 8, "BetaPack"), 0) << path;
    const size_t again = beta + 3;
    ASSERT_LT(again + 4, rests.size()) << path;
    EXPECT_EQ(rests[again].id, box.id) << "Right from Beta's row\n" << path;
    EXPECT_EQ(rests[again + 1].id, box.id) << "Right with nothing beyond the box\n" << path;
    EXPECT_NE(rests[again + 2].window.find("##Combo"), std::string::npos) << "A opens the list\n" << path;
    EXPECT_EQ(rests[again + 2].text, "0.3.0") << "on the version shown\n" << path;
    EXPECT_EQ(rests[again + 3].text, "0.2.0") << path;
    EXPECT_EQ(rests[again + 4].id, box.id) << "the choice taken, the focus back on the box\n" << path;
    const std::string installed = "[test-host] mods write package_select_version ";
    EXPECT_EQ(count_of(r.result.out, installed), 1) << r.result.out;
    EXPECT_TRUE(has(r.result.out, installed + "fake.beta|0.2.0\n")) << r.result.out;
}

// A feature whose details are shown, then hidden by the search typed into
// its field (on the keyboard): the details show the first feature the list
// still shows, and none when the list shows none.
TEST_F(ModsHost, AFeatureTheSearchHidesLeavesTheDetails) {
    for (const char *size : kWalkSizes) {
        SCOPED_TRACE(size);
        const HostWalkRun r = run("fixture = editors\n",
                                  std::string(kOpenMods) + "shows = ##mod_feature_detail|Every Editor\n"
                                  "press = down\npress = right until Search\npress = activate\ntype = number\n"
                                  "hides = ##mod_feature_list|Every Editor\n"
                                  "shows = ##mod_feature_detail|Number Editors\n"
                                  "hides = ##mod_feature_detail|Every Editor\ntype = zzz\n"
                                  "shows = ##mod_feature_list|No matching features.\n"
                                  "shows = ##mod_feature_detail|Install or select a feature to configure it.\n",
                                  false, size);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    }
}

// The long description's parts after the first, at 800 x 600 and 640 x 480.
const int kLaterParts[] = {1, 3};
// Left from its last part, back into the list onto its own row, and down
// to another feature, which the focus selects.
const char kToAnotherFeature[] =
    "press = left\npress = down until Editors\npress = down\nshows = ##mod_feature_detail|Every Editor\n";

// A description long enough that the details scroll (their texts then take
// the focus, part by part).
const char kLongText[] =
    "Expands the top screen to a wider picture and keeps the HUD anchored to its appropriate corners. This mod "
    "forces Display > Screen layout to Separate windows; the bottom touchscreen remains native and clickable. "
    "Turn it off to get the layout you chose back. It needs no files of its own, and it changes nothing in "
    "your saves: switch it on and off as you like between two games. While it is on, the second screen keeps "
    "its own window, which you may place wherever you like; the game remembers where it was the next time.";

// A feature whose long description was read to its end, shown again after
// another feature, and the Mods view opened again from the dashboard: each
// time its details show from their top, where Right from its row lands on
// their first part.
TEST_P(ModsFocus, DetailsOpenAtTheirTop) {
    const std::string text = kLongText;
    const std::string to_long_read = "press = up until General\npress = down\nshows = ##mod_feature_detail|Long Read\n"
                                     "press = right\npress = right\n";
    const std::string read_to_end = "press = down*" + std::to_string(kLaterParts[std::get<0>(GetParam())]) +
                                    "\nhides = ##mod_feature_detail|Long Read\n";
    const HostWalkRun r =
        run("feature = fake.long|long|Long Read|1|0|" + text + "\nfixture = editors\n",
            std::string(kOpenMods) + "press = down until General\npress = down\npress = right\npress = right\n" +
                read_to_end + kToAnotherFeature + to_long_read + read_to_end +
                // Back on the dashboard, the focus is on Mods, which left it.
                "press = back\npress = activate\n"
                "shows = ##mod_feature_detail|Long Read\npress = down until General\npress = down\n"
                "press = right\npress = right\n");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<WalkRest> rests = walk_rests(r.result.out);
    const std::string path = walk_path(rests);
    size_t entries = 0;
    for (size_t i = 1; i < rests.size(); ++i) {
        if (rests[i].window != "##mod_feature_detail" || rests[i - 1].window != "##mod_feature_list") continue;
        ++entries;
        EXPECT_EQ(rests[i].text.compare(0, 12, "LongReadFrom"), 0) << "entered at " << rests[i].text << "\n" << path;
        EXPECT_TRUE(rests[i].seen) << path;
    }
    EXPECT_EQ(entries, 3u) << path;
}

// The features list of a feature without a category, its details long: Up
// from the list's "General" header goes up its column to Install .fakemod
// above the list, not into the details beside it, and Down comes back.
TEST_P(ModsFocus, UpFromTheListsHeaderStaysInItsColumn) {
    const HostWalkRun r = run(std::string("feature = fake.long|long|Long Read|1|0|") + kLongText + "\n",
                              std::string(kOpenMods) + "shows = ##mod_feature_detail|Long Read\n"
                                                       "press = down until General\npress = up\npress = down\n");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<WalkRest> rests = walk_rests(r.result.out);
    const std::string path = walk_path(rests);
    ASSERT_GE(rests.size(), 3u) << path;
    const WalkRest &general = rests[rests.size() - 3], &up = rests[rests.size() - 2], &down = rests.back();
    ASSERT_EQ(general.text, "General") << path;
    EXPECT_EQ(up.text, "Install.fakemod") << path;
    EXPECT_EQ(down.text, "General") << path;
    for (const WalkRest &rest : rests) EXPECT_TRUE(rest.seen) << path;
}

// At 640 x 480, the list scrolled to where the row whose details show is
// out of its view (the window made larger, all the rows shown, and small
// again): Left from the details' top, beside the list's header, comes back
// to that row, brought into sight, by keys and by pad.
TEST_F(ModsHost, LeftFromTheDetailsComesBackToTheirRowScrolledOutOfTheListsView) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "by pad" : "by keys");
        const HostWalkRun r = run("feature = fake.a|a|Aaa First\nfeature = fake.b|b|Bbb Second\nfixture = editors\n",
                                  std::string(kOpenMods) + "shows = ##mod_feature_detail|Aaa First\n"
                                  "press = down until NumberEditors\npress = right\nresize = 800x600\n"
                                  "resize = 640x480\nhides = ##mod_feature_list|Number Editors\n"
                                  "report = beside\npress = left\n",
                                  pad, "640x480");
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
        const std::vector<std::string> beside =
            reported_lines(r.result.out, "[test-host] walk steps report beside focus ");
        ASSERT_EQ(beside.size(), 1u) << r.result.out;
        EXPECT_NE(beside[0].find("##mod_feature_detail"), std::string::npos) << beside[0];
        const std::vector<WalkRest> rests = walk_rests(r.result.out);
        ASSERT_FALSE(rests.empty());
        EXPECT_EQ(rests.back().window, "##mod_feature_list") << walk_path(rests);
        EXPECT_EQ(rests.back().text.compare(0, 13, "NumberEditors"), 0) << walk_path(rests);
        EXPECT_TRUE(rests.back().seen) << walk_path(rests);
    }
}

// The writes the provider was asked for, one a line.
std::string writes_of(const std::string &out) {
    std::string writes;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[test-host] mods write ", 0) == 0) writes += line.substr(23) + "\n";
    return writes;
}

// The focus on a control of a feature's or a package's details, or on a
// row, when a feature or package is added or removed around the one shown
// (as a provider that installs or drops one while the window runs): the
// focus stays on that control, in sight with its ring, and the press that
// follows acts on that feature or package.
struct ListChange {
    const char *mods, *to, *change, *press, *write;
};
const ListChange kListChanges[] = {
    // Every Editor's "Clear selection" of its cover art, in its details; the
    // feature line sorts first, under "General".
    {"feature = fake.a|a|Aaa First\nfixture = editors\n",
     "press = down until EveryEditor\npress = right\npress = down until Clearselection\n", "features add above",
     "press = activate\n", "resource_set fake.editors|all-kinds|art|\n"},
    {"feature = fake.a|a|Aaa First\nfixture = editors\n",
     "press = down until EveryEditor\npress = right\npress = down until Clearselection\n", "features add below",
     "press = activate\n", "resource_set fake.editors|all-kinds|art|\n"},
    {"feature = fake.a|a|Aaa First\nfixture = editors\n",
     "press = down until EveryEditor\npress = right\npress = down until Clearselection\n", "features remove above",
     "press = activate\n", "resource_set fake.editors|all-kinds|art|\n"},
    {"feature = fake.a|a|Aaa First\nfixture = editors\n",
     "press = down until EveryEditor\npress = right\npress = down until Clearselection\n", "features remove below",
     "press = activate\n", "resource_set fake.editors|all-kinds|art|\n"},
    // Number Editors' switch in the list.
    {"feature = fake.a|a|Aaa First\nfixture = editors\n", "press = down until NumberEditors\npress = left\n",
     "features add above", "press = activate\n", "feature_enable fake.editors|numbers|0\n"},
    // Beta Pack's version box in its details: its list opens, and the
    // other version is chosen.
    {"fixture = packages\n", "press = right until Installedpackages\npress = activate\npress = down until BetaPack\npress = right\n",
     "packages add above", "press = activate\npress = down\npress = activate\n",
     "package_select_version fake.beta|0.2.0\n"},
    {"fixture = packages\n", "press = right until Installedpackages\npress = activate\npress = down until BetaPack\npress = right\n",
     "packages remove above", "press = activate\npress = down\npress = activate\n",
     "package_select_version fake.beta|0.2.0\n"},
};

TEST_P(ModsFocus, AListChangedUnderTheFocusKeepsItOnTheSameItemAndThePressActsThere) {
    for (const ListChange &c : kListChanges) {
        SCOPED_TRACE(c.change);
        const HostWalkRun r = run(c.mods, std::string(kOpenMods) + c.to + "report = before\nchange = " + c.change +
                                              "\nreport = after\n" + c.press);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
        EXPECT_TRUE(has(r.result.out, "[test-host] walk steps step change " + std::string(c.change) + ": "))
            << r.result.out;
        const std::vector<std::string> before = reported_lines(r.result.out, "[test-host] walk steps report before focus "),
                                       after = reported_lines(r.result.out, "[test-host] walk steps report after focus ");
        ASSERT_EQ(before.size(), 1u) << r.result.out;
        ASSERT_EQ(after.size(), 1u) << r.result.out;
        const std::string id = before[0].substr(0, before[0].find(' '));
        EXPECT_EQ(after[0].substr(0, after[0].find(' ')), id) << "before: " << before[0] << "\nafter: " << after[0];
        EXPECT_NE(after[0].find(" ring on sight in"), std::string::npos) << after[0];
        EXPECT_EQ(writes_of(r.result.out), c.write) << r.result.out;
    }
}

// The feature shown removed while the focus is in its details: the focus
// comes to rest on a control in sight with its ring, and nothing is
// written.
TEST_P(ModsFocus, TheFeatureShownRemovedLeavesTheFocusInSight) {
    const HostWalkRun r =
        run("feature = fake.a|a|Aaa First\nfixture = editors\n",
            std::string(kOpenMods) + "press = down until EveryEditor\npress = right\npress = down until Clearselection\n"
                                     "change = features remove at\nreport = after\n");
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<std::string> after = reported_lines(r.result.out, "[test-host] walk steps report after focus ");
    ASSERT_EQ(after.size(), 1u) << r.result.out;
    EXPECT_NE(after[0].find(" ring on sight in"), std::string::npos) << after[0];
    EXPECT_EQ(writes_of(r.result.out), "") << r.result.out;
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, ModsFocus, walk_cases(), walk_case_name);

// Every Editor's Hotkey binding captured as every capture is, by pad and by
// keys, at each size: its first slot armed shows the prompt whole, naming
// what works for the input that armed it; B (Escape) ends the capture with
// the binding kept and the focus on its slot; armed again, X (Backspace)
// unbinds the slot. Armed by pad and left alone, it ends by itself. A key
// pressed after the capture ended binds nothing.
struct CaptureRun {
    const char *size;
    bool pad;
};

void PrintTo(const CaptureRun &run, std::ostream *os) { *os << run.size << (run.pad ? " by pad" : " by keys"); }

class ModsCapture : public ModsHost, public ::testing::WithParamInterface<CaptureRun> {};

TEST_P(ModsCapture, ABindingCaptureShowsItsPromptAndEndsOnBOrEscapeAndXOrBackspaceUnbinds) {
    const CaptureRun &c = GetParam();
    const std::string pane = "##mod_feature_detail|";
    const std::string prompt = c.pad ? "shows = " + pane + "s left (B cancels, X unbinds)\nhides = " + pane + "Esc\n"
                                     : "shows = " + pane + "Listening... (Esc cancels, Backspace unbinds)\nhides = " +
                                           pane + "s left\n";
    const std::string end = c.pad ? "button = b\n" : "key = Escape\n";
    const std::string unbind = c.pad ? "button = x\n" : "key = Backspace\n";
    // Left alone, the prompt counts its seconds down, one a step, to the end.
    std::string left_alone;
    if (c.pad) {
        left_alone = "press = activate\n" + prompt;
        for (int second = 5; second > 0; --second)
            left_alone += "hides = " + pane + "Listening... " + std::to_string(second) + " s left\n";
        left_alone += "hides = " + pane + "Press...\n";
    }
    // Drawn, the frames come at the pacing rate, and the seconds pass: a
    // walk by pad waits for them.
    const HostWalkRun r =
        ModsHost::run("fixture = editors\n",
                      std::string(kOpenMods) + "shows = " + pane + "Every Editor\nreach = A within ##mod_feature_detail\n"
                          "press = activate\nshows = " + pane + "Press...\n" + prompt + end + "report = ended\n"
                          "press = activate\n" + prompt + unbind + "report = unbound\n" + left_alone + "key = K\n",
                      c.pad, c.size, c.pad);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    EXPECT_FALSE(has(r.result.out, " failed: ")) << r.result.out;
    const std::vector<std::string> ended = reported_lines(r.result.out, "[test-host] walk steps report ended focus "),
                                   unbound = reported_lines(r.result.out, "[test-host] walk steps report unbound focus ");
    ASSERT_EQ(ended.size(), 1u) << r.result.out;
    ASSERT_EQ(unbound.size(), 1u) << r.result.out;
    EXPECT_NE(ended[0].find("##mod_feature_detail"), std::string::npos) << ended[0];
    EXPECT_NE(ended[0].find(" text A ring on sight in"), std::string::npos) << ended[0];
    EXPECT_EQ(unbound[0].substr(0, unbound[0].find(' ')), ended[0].substr(0, ended[0].find(' '))) << unbound[0];
    EXPECT_NE(unbound[0].find(" text Add... ring on sight in"), std::string::npos) << unbound[0];
    EXPECT_EQ(writes_of(r.result.out), "feature_set_option fake.editors|all-kinds|hotkey|none,mouse:3\n")
        << r.result.out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModsCapture,
                         ::testing::Values(CaptureRun{"640x480", true}, CaptureRun{"640x480", false},
                                           CaptureRun{"800x600", true}, CaptureRun{"800x600", false},
                                           CaptureRun{"1920x1200", true}, CaptureRun{"1920x1200", false}),
                         [](const ::testing::TestParamInfo<CaptureRun> &info) {
                             std::string name = std::string(info.param.size) + (info.param.pad ? "_by_pad" : "_by_keys");
                             for (char &ch : name)
                                 if (ch == 'x') ch = '_';
                             return name;
                         });

}  // namespace
