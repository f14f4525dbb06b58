// The memory-card manager by the arrow keys alone and by the d-pad alone,
// through the test host's steps: a save the focus moves onto is the card's
// selected one, so the buttons under the list act on it (Export takes the
// focus next, Details shows that save), and passing over the saves only
// selects: nothing is written, copied or deleted; a save list that changes
// under the focus keeps the buttons on the save the focus chose.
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

// From Export to Details, at each of kWalkSizes: the action buttons take
// two rows at 800 x 600, three at 640 x 480.
const char *const kExportToDetails[] = {"press = down until Delete\npress = right until Details\n",
                                        "press = down until Details\n"};
const char *const kExportToDelete[] = {"press = down until Delete\n",
                                       "press = down until CopytoCard2\npress = right until Delete\n"};

std::vector<std::string> lines_with(const std::string &text, const std::string &part) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// The id of the focus a report line names.
std::string focus_id(const std::string &line) {
    const size_t at = line.find(" focus ") + 7;
    return line.substr(at, line.find(' ', at) - at);
}

class CardFocus : public ::testing::TestWithParam<WalkCase> {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }

    // A PlayStation game whose two slots hold a card of two saves and one
    // of one.
    std::string host() const {
        const std::string one = dir_.file("one.mcd"), two = dir_.file("two.mcd");
        return "[descriptor]\ntitle = Card Focus\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
               "[settings]\nmemcard_path[0] = " + one + "\nmemcard_path[1] = " + two + "\nmemcard_enabled = 1|1\n"
               "[cards]\ncard = " + one + "|note:Checked: directory and block chain are sound.\n"
               "save = " + one + "|BESLES-00001GAME|Quorvel Save 1|1|3|c83030\n"
               "save = " + one + "|BESLES-00001GAM2|Quorvel Save 2|2|2|3050c8\n"
               "card = " + two + "\nsave = " + two + "|BASLUS-00002DEMO|Other Game|1|1|30c850\n";
    }

    testfs::TempDir dir_;
};

// The manager opened from the dashboard by its button, Down onto the first
// card's second save, on to the buttons under the list and Details pressed:
// the save details show that save.
TEST_P(CardFocus, TheSaveTheFocusIsOnIsTheOneTheButtonsActOn) {
    const HostWalkRun r = run_host_walk(
        dir_.path(), host(),
        std::string("press = up until Settings\npress = down until OpenMemoryCardManager\npress = activate\n"
                    "wait = Open Card\npress = down until QuorvelSave2\npress = down\n") +
            kExportToDetails[std::get<0>(GetParam())] +
            "press = activate\nshows = Save details|Quorvel Save 2\npress = back\n",
        std::get<1>(GetParam()), kWalkSizes[std::get<0>(GetParam())]);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
    const std::string &out = r.result.out;
    EXPECT_TRUE(lines_with(out, " failed: ").empty()) << out;
    const std::vector<WalkRest> rests = walk_rests(out);
    const std::string path = walk_path(rests);
    for (const WalkRest &rest : rests) EXPECT_TRUE(rest.seen) << path;
    // Each save the focus passed over was selected in turn; Export, which
    // waits for a chosen save, came next.
    size_t save = 0;
    while (save < rests.size() && rests[save].text.compare(0, 12, "QuorvelSave2") != 0) ++save;
    ASSERT_LT(save + 1, rests.size()) << path;
    EXPECT_EQ(rests[save + 1].text, "Export") << path;
    std::vector<int> chosen;
    for (const std::string &line : lines_with(out, "[test-host] cards slot 0 ")) {
        const size_t at = line.find(" selected=");
        if (at != std::string::npos && (chosen.empty() || chosen.back() != std::stoi(line.substr(at + 10))))
            chosen.push_back(std::stoi(line.substr(at + 10)));
    }
    EXPECT_EQ(chosen, (std::vector<int>{-1, 0, 1})) << out;
    // The service was asked to open the two cards and nothing else.
    for (const std::string &line : lines_with(out, "[test-host] cards call execute "))
        EXPECT_NE(line.find(" op=0 "), std::string::npos) << line;
}

// The focus on Delete under the first card's list, its second save chosen,
// when the service's draft of that card changes by itself (a save put
// above or below it, the one above it gone) and the manager reads it again:
// the focus stays on Delete, which asks about that save and deletes it.
TEST_P(CardFocus, ASaveListChangedUnderTheFocusKeepsTheButtonsOnTheSameSave) {
    for (const char *change : {"saves add above", "saves add below", "saves remove above"}) {
        SCOPED_TRACE(change);
        const HostWalkRun r = run_host_walk(
            dir_.path(), host(),
            std::string("press = up until Settings\npress = down until OpenMemoryCardManager\npress = activate\n"
                        "wait = Open Card\npress = down until QuorvelSave2\npress = down\n") +
                kExportToDelete[std::get<0>(GetParam())] + "report = before\nchange = " + change +
                "\nreport = after\npress = activate\nshows = Delete save from draft|Quorvel Save 2\n"
                "press = right until Delete\npress = activate\nhides = Memory Card Manager|Quorvel Save 2\n",
            std::get<1>(GetParam()), kWalkSizes[std::get<0>(GetParam())]);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.err;
        const std::string &out = r.result.out;
        EXPECT_TRUE(lines_with(out, " failed: ").empty()) << out;
        const std::vector<std::string> before = lines_with(out, "[test-host] walk steps report before focus "),
                                       after = lines_with(out, "[test-host] walk steps report after focus ");
        ASSERT_EQ(before.size(), 1u) << out;
        ASSERT_EQ(after.size(), 1u) << out;
        EXPECT_EQ(focus_id(after[0]), focus_id(before[0])) << before[0] << "\n" << after[0];
        EXPECT_NE(after[0].find(" ring on sight in"), std::string::npos) << after[0];
        EXPECT_EQ(lines_with(out, "[test-host] cards call execute op=3 ").size(), 1u) << out;
        const std::vector<std::string> slot = lines_with(out, "[test-host] cards slot 0 ");
        ASSERT_FALSE(slot.empty());
        const std::string saves = slot.back().substr(slot.back().find(" saves="));
        EXPECT_EQ(saves.find("Quorvel Save 2/"), std::string::npos) << saves;
        EXPECT_EQ(saves.find("Quorvel Save 1/") != std::string::npos, std::string(change) != "saves remove above")
            << saves;
        EXPECT_EQ(saves.find("Save added-") != std::string::npos, std::string(change) != "saves remove above")
            << saves;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, CardFocus, walk_cases(), walk_case_name);

}  // namespace
