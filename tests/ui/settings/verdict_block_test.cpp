// The disc verdict block and the disc selector: the checklist the block
// builds from the disc check, its headline, its note and the selector's
// choice, drawn without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_imgui.h"
#include "model/model_discs.h"
#include "setup_fixture.h"
#include "ui/settings/disc_selector.h"
#include "ui/settings/verdict_block.h"

namespace {

// The UTF-8 bytes of the long dash a row shows when it has no value.
const std::string kDash = "\xE2\x80\x94";

// Texts are copied into strings so that a list stays readable after the model changes. mark says
// whether a row has a tick or cross at all; ok says which, and means nothing without mark.
struct Row {
    std::string label, value;
    bool mark, ok;
};

std::vector<Row> rows_of(LauncherModel *m) {
    VerdictRow rows[8];
    std::vector<Row> out;
    const int n = verdict_checklist_rows(m, rows, 8);
    for (int i = 0; i < n; ++i) out.push_back({rows[i].label, rows[i].value, rows[i].mark, rows[i].ok});
    return out;
}

// Fills the shared answer that answer_verify hands out. Call it before the model is given a disc,
// because that is when the check runs. Tracks, serial state and expected serial are left alone and
// have to be set separately.
void set_answer(const char *serial, const char *region, int verdict, int sbi) {
    LauncherDiscVerifyResult &r = verify_answer();
    snprintf(r.serial, sizeof r.serial, "%s", serial);
    snprintf(r.region, sizeof r.region, "%s", region);
    r.region_ok = 1;
    r.verdict = verdict;
    r.sbi_state = sbi;
}

// The rows are there before any disc is chosen, so the block does not jump when one is. No mark
// may appear, since a cross would claim a check that never ran.
TEST(VerdictChecklist, WithoutADiscEveryRowIsADashWithoutMarks) {
    SetupBench b;
    LauncherModel *m = b.init();
    const std::vector<Row> rows = rows_of(m);
    ASSERT_EQ(rows.size(), 4u);
    const char *labels[] = {"Serial", "Region", "ISO header", "SBI File"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, labels[i]);
        EXPECT_EQ(rows[i].value, kDash) << rows[i].label;
        EXPECT_FALSE(rows[i].mark) << rows[i].label;
    }
    EXPECT_STREQ(verdict_headline(m), "No disc selected");
}

TEST(VerdictChecklist, AVerifiedPlayStationDiscTicksItsRows) {
    SetupBench b;
    b.d.verify_disc = answer_verify;
    // Verdict 1 is a clean pass and SBI state 2 a subchannel file that was found; together they
    // leave no row without a tick.
    set_answer("SLUS-00001", "NTSC-U", 1, 2);
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    const std::vector<Row> rows = rows_of(m);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value, "SLUS-00001");
    EXPECT_EQ(rows[1].value, "NTSC-U");
    EXPECT_EQ(rows[2].value, "OK");
    EXPECT_EQ(rows[3].value, "OK");
    for (const Row &r : rows) EXPECT_TRUE(r.mark && r.ok) << r.label;
    EXPECT_STREQ(verdict_headline(m), "Disc verified");
}

TEST(VerdictChecklist, SbiStatesAndTheTrackRowOfANetplayHost) {
    SetupBench b;
    // An empty set of callbacks is enough, because the extra row depends on netplay being offered
    // and not on any call being made.
    PalvoLauncherCNetplayCallbacks netplay{};
    b.d.netplay_enabled = 1;
    b.d.netplay = &netplay;
    b.d.verify_disc = answer_verify;
    // Verdict 2 passes with warnings and SBI state 1 means the file is needed but absent. The
    // region is empty although set_answer marks it as fine, and the row must still get a cross:
    // there is nothing to show.
    set_answer("SLUS-00001", "", 2, 1);
    verify_answer().tracks = 3;
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    std::vector<Row> rows = rows_of(m);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].value, kDash) << "unknown region";
    EXPECT_TRUE(rows[1].mark);
    EXPECT_FALSE(rows[1].ok);
    EXPECT_EQ(rows[3].value, "Missing");
    EXPECT_FALSE(rows[3].ok);
    EXPECT_EQ(rows[4].label, "Tracks");
    EXPECT_EQ(rows[4].value, "3");
    EXPECT_FALSE(rows[4].ok) << "the layout was not confirmed";
    EXPECT_STREQ(verdict_headline(m), "Disc verified (warnings)");

    // Changing the answer does nothing by itself; the model keeps its last result until set_rom
    // below runs the check again. State 0 means that no subchannel file is needed, so its row
    // loses the mark instead of failing.
    verify_answer().sbi_state = 0;
    verify_answer().tracks = 0;
    verify_answer().tracks_flag = 1;
    launcher_model_set_rom(m, b.file("other.cue").c_str());
    rows = rows_of(m);
    EXPECT_EQ(rows[3].value, "N/A");
    EXPECT_FALSE(rows[3].mark) << "no subchannel file needed";
    EXPECT_EQ(rows[4].value, kDash);
    EXPECT_TRUE(rows[4].ok);
    // With zero tracks the row was kept only because the count was marked unknown. Once that is
    // cleared, 0 is a known count with nothing to show, and the list drops from five rows to four.
    m->disc_check.track_count_unknown = 0;
    EXPECT_EQ(rows_of(m).size(), 4u) << "a count that is known and not positive has no row";
}

// A refused serial needs more than ok being false: refusal_cross picks the stronger colour, so it
// must be set as well. Verdict 3 also turns the header row to "Mismatch".
TEST(VerdictChecklist, ARefusedSerialCrossesInTheRefusalColour) {
    SetupBench b;
    b.d.verify_disc = answer_verify;
    set_answer("SLES-99999", "PAL", 3, 0);
    verify_answer().serial_state = 2;
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    VerdictRow rows[8];
    ASSERT_EQ(verdict_checklist_rows(m, rows, 8), 4);
    EXPECT_TRUE(rows[0].mark);
    EXPECT_FALSE(rows[0].ok);
    EXPECT_TRUE(rows[0].refusal_cross);
    EXPECT_STREQ(rows[2].value, "Mismatch");
    EXPECT_STREQ(verdict_headline(m), "Disc verification failed");

    // The flag adds a row in fourth place, ahead of the SBI row, so code that finds rows by index
    // must allow for the shift. Its label is muted while its cross keeps the refusal colour.
    m->disc_refused_by_setup = 1;
    ASSERT_EQ(verdict_checklist_rows(m, rows, 8), 5);
    EXPECT_STREQ(rows[3].label, "Disc image");
    EXPECT_STREQ(rows[3].value, "Not the image this build was made from");
    EXPECT_TRUE(rows[3].refusal_cross && rows[3].muted_label);
}

// This console has no serial, header or SBI rows, so the list shrinks to two and the whole verdict
// falls on the image row. Verdict 4 reads "Mismatch" there and "Disc not recognized" in the
// headline.
TEST(VerdictChecklist, CdiShowsRegionAndImageRows) {
    SetupBench b("PHILIPS CD-I");
    b.d.verify_disc = answer_verify;
    set_answer("", "PAL", 4, 0);
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    const std::vector<Row> rows = rows_of(m);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "Region");
    EXPECT_EQ(rows[0].value, "PAL");
    EXPECT_EQ(rows[1].label, "Disc image");
    EXPECT_EQ(rows[1].value, "Mismatch");
    EXPECT_FALSE(rows[1].ok);
    EXPECT_STREQ(verdict_headline(m), "Disc not recognized");
}

// A three-disc set whose discs all exist, the first selected.
struct DiscSet {
    SetupBench b;
    // The rows point into these strings, and the model is given the rows. Copying a DiscSet would
    // leave the copy's rows pointing at the original, so keep one in place where it was built.
    std::string paths[3];
    LauncherDiscRow rows[3];
    LauncherModel *m;
    DiscSet() {
        for (int i = 0; i < 3; ++i) {
            paths[i] = b.file("Game (Disc " + std::to_string(i + 1) + ").cue");
            // Disc numbers begin at 1 while the selected index begins at 0: disc 1 is index 0, and
            // the second entry is index 1. The null label leaves the selector to name the disc.
            rows[i] = LauncherDiscRow{i + 1, nullptr, paths[i].c_str()};
        }
        b.d.disc_set = rows;
        b.d.disc_set_count = 3;
        m = b.init(paths[0].c_str());
    }
};

TEST(DiscSelector, ChoosingTheSecondDiscMakesItTheGameImage) {
    DiscSet set;
    LauncherModel *m = set.m;
    ASSERT_EQ(launcher_model_disc_selected(m), 0);
    HeadlessImGui gui;
    auto body = [&] { draw_disc_selector(m, nullptr, 300.0f, false); };
    gui.frame(body);
    ImGuiWindow *w = HeadlessImGui::window_named("test");
    ASSERT_NE(w, nullptr);
    // The label, then the combo under it.
    const ImVec2 combo(w->Pos.x + 150.0f, w->Pos.y + w->WindowPadding.y + ImGui::GetTextLineHeightWithSpacing() + 4.0f +
                                              ImGui::GetFrameHeight() * 0.5f + ImGui::GetStyle().ItemSpacing.y);
    // The click position is worked out from the layout of the frame before: half the 300-pixel
    // width across, and below the label by its line height, the gaps and half a frame height.
    gui.click(body, combo);
    // ImGui opens a combo's list as a separate window whose name starts with "##Combo_", so its
    // position has to be read from there.
    ImGuiWindow *list = HeadlessImGui::window_named("##Combo_");
    ASSERT_NE(list, nullptr) << "the combo opened";
    // Each item is one text line high with the item spacing between.
    const float item = ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemSpacing.y;
    // Item 0 covers 0 to 1 item heights and item 1 covers 1 to 2, so 1.5 is the middle of the
    // second entry. Index and image path must both change, as the game is started from the path.
    gui.click(body, ImVec2(list->Pos.x + 20.0f, list->Pos.y + list->WindowPadding.y + item * 1.5f));
    EXPECT_EQ(launcher_model_disc_selected(m), 1);
    EXPECT_EQ(std::string(m->rom_path), set.paths[1]);
}

// When nothing is laid out, the furthest cursor position stays equal to the start, so equality
// proves that not even spacing was added. The same set is then drawn unlocked, which shows that
// the lock and not the set kept it empty.
TEST(DiscSelector, NothingForOneDiscOrAFixedImage) {
    HeadlessImGui gui;
    SetupBench single;
    LauncherModel *one = single.init(single.file("game.cue").c_str());
    gui.frame([&] { draw_disc_selector(one, nullptr, 300.0f, true); });
    EXPECT_EQ(ImGui::FindWindowByName("test")->DC.CursorMaxPos.y, ImGui::FindWindowByName("test")->DC.CursorStartPos.y);

    DiscSet set;
    set.m->lock_rom_path = 1;
    gui.frame([&] { draw_disc_selector(set.m, nullptr, 300.0f, true); });
    EXPECT_EQ(ImGui::FindWindowByName("test")->DC.CursorMaxPos.y, ImGui::FindWindowByName("test")->DC.CursorStartPos.y);

    set.m->lock_rom_path = 0;
    gui.frame([&] { draw_disc_selector(set.m, nullptr, 300.0f, true); });
    const float boxed = ImGui::FindWindowByName("test")->DC.CursorMaxPos.y - ImGui::FindWindowByName("test")->DC.CursorStartPos.y;
    // The bound is a lower one: the spacer of 10, one frame height and 16 of padding. The label
    // adds to it, so the exact height is left open.
    EXPECT_GE(boxed, 10.0f + ImGui::GetFrameHeight() + 16.0f) << "the spacer and the box";
}

// The block raises a global flag to ask for scrolling and records where the note begins and ends.
// It asks for a limited number of frames after the note appears, so a player can scroll away
// afterwards.
TEST(VerdictBlock, ANewRefusalNoteAsksToBeScrolledIntoView) {
    SetupBench b;
    b.d.verify_disc = answer_verify;
    set_answer("SLES-99999", "PAL", 3, 0);
    verify_answer().serial_state = 2;
    snprintf(verify_answer().expected_serial, sizeof verify_answer().expected_serial, "SLUS-00001");
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    HeadlessImGui gui;
    std::vector<bool> asked;
    for (int i = 0; i < 3; ++i) {
        // Cleared before each frame so that every entry is that frame's own request. Left alone,
        // the flag raised by the first frame would hide that the third no longer asks.
        g_disc_note_reveal = false;
        gui.frame([&] { draw_verdict_block(m, nullptr, 400.0f, true, true); });
        asked.push_back(g_disc_note_reveal);
    }
    EXPECT_EQ(asked, (std::vector<bool>{true, true, false}));
    // A note of no height would give the scrolling code nothing to bring into view.
    EXPECT_LT(g_disc_note_top, g_disc_note_bottom);

    g_disc_note_reveal = false;
    gui.frame([&] { draw_verdict_block(m, nullptr, 400.0f, true, false); });
    EXPECT_FALSE(g_disc_note_reveal) << "a block without reveal never asks";
    EXPECT_NE(HeadlessImGui::window_named("test"), nullptr);
}

}  // namespace
