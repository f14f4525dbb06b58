/*
 * Checks the launcher's game panel and footer against a LauncherModel: their labels, heights,
 * clicks, keyboard focus and clipboard text. Most tests fill in a zeroed game descriptor, call
 * init() to set up the model from it, and then either ask a text or height function directly or
 * draw frames through HeadlessImGui. A change to the descriptor is followed by another init(),
 * while fields of the model itself are set after it. Results are read back from the model, from
 * the drawn text and items, or from the global g_picker, which outlives a single test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string.h>

#include <memory>
#include <string>

#include "drawn_text.h"
#include "headless_imgui.h"
#include "imgui_items.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_record_replay.h"
#include "model/model_rom.h"
#include "test_files.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_game_panel.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/root/launcher_footer.h"

namespace {

// One pattern, where the console's own list has two, so the count alone tells which list was used.
const char *const kHostPatterns[] = {"*.nds"};

struct PanelFixture : ::testing::Test {
    testfs::TempDir dir;
    // Built from dir, so it has to be declared after it. Members are destroyed in reverse order,
    // which ends the change of working directory before the TempDir goes.
    testfs::ScopedCwd cwd{dir.path()};
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    PanelFixture() {
        // A test sets just the fields it is about; the rest stay null or 0, which the tests use as
        // "the host does not offer this".
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
        // Can be launched as long as the descriptor pins no checksum; the tests that set rom_sha1
        // use the same file as an image that does not verify.
        testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
    }
    void init(const char *game = "") { launcher_model_init(m.get(), &s, &d, game); }
    // The picker is a global, so one left open would carry over into the next test, where a loop
    // that runs until g_picker.open is set would end before its first click.
    void TearDown() override { g_picker = BuiltinPicker{}; }
};

int32_t pair_sbi_stub(const char *, const char *, char *, int32_t, char *, int32_t) { return 0; }

TEST_F(PanelFixture, PatternsComeFromTheHostElseTheConsole) {
    init();
    GamePanelPatterns p = game_panel_patterns(m.get());
    // An assertion that stops the test, because the next line reads patterns[0].
    ASSERT_EQ(p.count, 2);
    EXPECT_STREQ(p.patterns[0], "*.nds");
    EXPECT_STREQ(p.label, "Nintendo DS ROM (.nds .srl)");

    d.rom_patterns = kHostPatterns;
    d.rom_pattern_count = 1;
    d.rom_pattern_label = "Quorvel DS ROM";
    init();
    p = game_panel_patterns(m.get());
    EXPECT_EQ(p.count, 1);
    EXPECT_STREQ(p.label, "Quorvel DS ROM");
    // A null model gives an empty list.
    EXPECT_EQ(game_panel_patterns(nullptr).count, 0);
}

TEST_F(PanelFixture, BrowseLabelAndTitleNameTheMediumDiscAndSbi) {
    d.media_noun = "Disc";
    d.pair_sbi = pair_sbi_stub;
    init();
    char label[48], title[64];
    game_panel_browse_label(m.get(), label, sizeof label);
    game_panel_browse_title(m.get(), title, sizeof title);
    EXPECT_STREQ(label, "Browse For Disc / SBI");
    EXPECT_STREQ(title, "Select Disc / SBI");

    // With a disc set the label carries a number, here that of the first row. The noun is null
    // this time, so it falls back to "ROM", and without pair_sbi the "/ SBI" part goes.
    const LauncherDiscRow rows[] = {{1, "Disc 1", "d1.nds"}, {2, "Disc 2", "d2.nds"}};
    d.disc_set = rows;
    d.disc_set_count = 2;
    d.pair_sbi = nullptr;
    d.media_noun = nullptr;
    init();
    game_panel_browse_label(m.get(), label, sizeof label);
    game_panel_browse_title(m.get(), title, sizeof title);
    EXPECT_STREQ(label, "Browse For ROM 1");
    EXPECT_STREQ(title, "Select ROM 1");
}

TEST_F(PanelFixture, FirstFrameEstimateCountsOnlyWhatThePanelDraws) {
    init();
    // The sums are whole numbers, which a float holds exactly, so they can be compared with ==.
    // The flag adds 84 to the base of 198, the save and password rows 96 each, and the offer
    // another 198: 588 for the last case.
    EXPECT_EQ(game_panel_reserved_height(m.get(), false), 198.0f);
    EXPECT_EQ(game_panel_reserved_height(m.get(), true), 198.0f + 84.0f);
    // Room for the battery save's row, the password's row and the MSU-1
    // offer, which the panel draws.
    d.native_save_path = "save.sav";
    init();
    EXPECT_EQ(game_panel_reserved_height(m.get(), false), 198.0f + 96.0f);
    d.password_text_path = "password.txt";
    init();
    EXPECT_EQ(game_panel_reserved_height(m.get(), false), 198.0f + 96.0f + 96.0f);
    m->msu1_patch_offer = 1;
    EXPECT_EQ(game_panel_reserved_height(m.get(), false), 198.0f + 96.0f + 96.0f + 198.0f);
}

// The panel filling a left column of the given height, as the wide dashboard
// draws it; returns the panel's window after a few frames. A row that comes or
// goes is measured a frame later and the window's size follows a frame after.
ImGuiWindow *panel_in_column(HeadlessImGui &gui, LauncherModel *m, float height) {
    // A changed row needs about three frames to reach the window's size; five leave some to spare.
    for (int i = 0; i < 5; ++i) {
        gui.frame([&] {
            begin_container("dash_l", ImVec2(400, height), kChildNone, 0);
            draw_game_panel(m, nullptr, true);
            ImGui::EndChild();
        });
    }
    // ImGui names a child window after its parent, its own name and an id, so the search goes by
    // the part in the middle.
    return HeadlessImGui::window_named("/game_");
}

// The empty space under the panel's last row.
float space_below_rows(const ImGuiWindow *w) {
    // The padding counts twice, for top and bottom. An inner height of 400 with padding 8 and
    // content of 384 leaves 0; rows that overflow give a negative result, which is when
    // ScrollMax.y rises above 0.
    return w->InnerRect.GetHeight() - 2.0f * w->WindowPadding.y - w->ContentSize.y;
}

TEST_F(PanelFixture, ArtTakesTheHeightTheRowsLeaveAndNothingMore) {
    // With neither display variable there is no desktop file picker, whatever machine runs the
    // test, and the panel shows the built-in Browse button too.
    testfs::ScopedEnv no_display("DISPLAY", nullptr);
    testfs::ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    // A folder where the image should be: a message, Copy details and both
    // Browse buttons.
    mkdir(dir.file("folder.nds").c_str(), 0755);
    init(dir.file("folder.nds").c_str());
    // Without the message the panel would have fewer rows and the heights below would test less
    // than they claim.
    ASSERT_TRUE(m->rom_message[0]);
    // From art of some 75 units to one of some 290.
    for (float height : {340.0f, 420.0f, 466.0f, 560.0f}) {
        // A new context for each height, so no window keeps the size it had at the last one.
        HeadlessImGui gui;
        const ImGuiWindow *w = panel_in_column(gui, m.get(), height);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ScrollMax.y, 0.0f) << height << ": the rows stay inside the panel";
        // Together with ScrollMax.y == 0 this bounds the art from both sides: any taller and the
        // rows would scroll, a unit shorter and a gap would show. The tolerance is for rounding.
        EXPECT_LT(space_below_rows(w), 1.0f) << height << ": the art fills the rest";
    }
    // With no image chosen, the save row and the MSU-1 offer take their room
    // from the art.
    HeadlessImGui gui;
    d.native_save_path = "save.sav";
    init(dir.file("missing.nds").c_str());
    const ImGuiWindow *w = panel_in_column(gui, m.get(), 560.0f);
    EXPECT_EQ(w->ScrollMax.y, 0.0f) << "the save row stays inside the panel";
    // Taken away again, so that the offer is measured without the save row.
    d.native_save_path = nullptr;
    init(dir.file("missing.nds").c_str());
    m->msu1_patch_offer = 1;
    // The same context as before: the panel has to give up the save row and make room for the
    // offer within these five frames.
    w = panel_in_column(gui, m.get(), 560.0f);
    EXPECT_NE(HeadlessImGui::window_named("/msu1_patch_block_"), nullptr);
    EXPECT_EQ(w->ScrollMax.y, 0.0f) << "the MSU-1 offer stays inside the panel";
}

TEST_F(PanelFixture, PlayTooltipNamesTheFirstThingMissing) {
    init();
    char tip[256];
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipText);
    EXPECT_STREQ(tip, "Select a valid ROM first");

    launcher_model_set_rom(m.get(), dir.file("game.nds").c_str());
    ASSERT_TRUE(launcher_model_can_launch(m.get()));
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipNone);

    m->job_busy = 1;
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipText);
    EXPECT_STREQ(tip, "Wait for the current setup job to finish");
    // Cleared so that the next refusal can come only from the BIOS fields.
    m->job_busy = 0;

    m->bios_required = 1;
    m->bios_usable = 0;
    m->builtin_bios_offered = 0;
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipText);
    EXPECT_STREQ(tip, "Select a valid BIOS first.");
    // Once the model has a file name, the tooltip uses it in place of the general "valid BIOS".
    m->system_file_name = "bios7.bin";
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipText);
    EXPECT_STREQ(tip, "Select the bios7.bin first");
}

TEST_F(PanelFixture, PlayTooltipOfAnImageThatDoesNotVerifyIsItsVerdict) {
    static const char *const pin[] = {"0000000000000000000000000000000000000000"};
    d.rom_sha1 = pin;
    d.rom_sha1_count = 1;
    init(dir.file("game.nds").c_str());
    char tip[256];
    ASSERT_FALSE(launcher_model_can_launch(m.get()));
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipVerdict);
    EXPECT_STREQ(tip, "ROM not recognized");
    // Once a launch has been requested there is no tooltip, although the image still does not
    // verify.
    m->launch_state = 1;
    EXPECT_EQ(footer_play_tooltip(m.get(), tip, sizeof tip), kPlayTipNone);
}

// PLAY sits at the right end of the footer: in the test window (padding 8)
// from x 1100 - 8 - 210 and y 8 + 23.75.
const ImVec2 kPlay(900, 50);

TEST_F(PanelFixture, PlayRequestsTheLaunchAndADisabledClickOpensSetup) {
    HeadlessImGui gui;
    // With no image chosen PLAY is disabled, but a click on it still does something: it opens the
    // setup and leaves launch_state at 0.
    d.setup_enabled = 1;
    init();
    auto footer = [&] { draw_footer(m.get(), nullptr); };
    gui.click(footer, kPlay);
    EXPECT_EQ(m->setup_open, 1);
    EXPECT_EQ(m->launch_state, 0);

    // Reset, so that the last check shows the second click did not open the setup again.
    m->setup_open = 0;
    launcher_model_set_rom(m.get(), dir.file("game.nds").c_str());
    gui.click(footer, kPlay);
    EXPECT_EQ(m->launch_state, 1);
    EXPECT_EQ(m->setup_open, 0);
}

TEST_F(PanelFixture, BackspaceMovesTheFocusToTheFooterButtons) {
    HeadlessImGui gui;
    init(dir.file("game.nds").c_str());
    ImGuiIO &io = ImGui::GetIO();
    // Maps Backspace to index 8 of KeysDown, the entry set further down to press it.
    io.KeyMap[ImGuiKey_Backspace] = 8;
    bool focus_other = true, on_first_button = false;
    // The game can start, so the row begins with the shortcut buttons.
    auto page = [&] {
        // Gives the focus to the item submitted next, the "other" button.
        if (focus_other) ImGui::SetKeyboardFocusHere();
        ImGui::Button("other");
        draw_footer(m.get(), nullptr);
        // ImGui takes the id from the part starting at ###, so the visible label does not matter.
        // It is read inside the frame because the id also depends on the window being drawn.
        on_first_button = GImGui->NavId == ImGui::GetID("###DESKTOP ICON");
    };
    gui.frame(page);
    gui.frame(page);
    // Asking for the focus in each frame would pull it back from the footer.
    focus_other = false;
    gui.frame(page);
    ASSERT_FALSE(on_first_button);
    io.KeysDown[8] = true;
    gui.frame(page);
    // Held for a single frame, so it counts as one press; the frame after it lets the focus move
    // arrive.
    io.KeysDown[8] = false;
    gui.frame(page);
    EXPECT_TRUE(on_first_button);
}

TEST_F(PanelFixture, QuitGameOverARunningGame) {
    HeadlessImGui gui;
    d.game_running = 1;
    init();
    // PLAY's left edge is at x 882; the click lands 182 to the left of that and 20 back in, at x
    // 720.
    gui.click([&] { draw_footer(m.get(), nullptr); }, ImVec2(882 - 182 + 20, 50));
    EXPECT_EQ(m->action, 2);
}

TEST_F(PanelFixture, BuiltInButtonOpensTheBrowserAtTheSelectedGame) {
    HeadlessImGui gui;
    testfs::ScopedEnv no_display("DISPLAY", nullptr);
    testfs::ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    init(dir.file("game.nds").c_str());
    g_game_visible_h = 0.0f;  // no room for art: the facts start at the top
    bool clicked = false;
    // Tries points down the panel, up to 40 of them, until one opens the picker. Steps of 6 cannot
    // jump over a button 34 high.
    for (float y = 60; y < 300 && !g_picker.open; y += 6) {
        gui.click([&] { draw_game_panel(m.get(), nullptr, false); }, ImVec2(200, y));
        clicked = g_picker.open;
    }
    ASSERT_TRUE(clicked);
    EXPECT_STREQ(g_picker.title, "Select ROM");
    EXPECT_EQ(std::string(g_picker.dir), dir.path());
    EXPECT_EQ(std::string(g_picker.name), dir.file("game.nds"));
    builtin_picker_finish(dir.file("game.nds").c_str());
    EXPECT_EQ(std::string(m->rom_path), dir.file("game.nds"));
}

// The item watcher is a lambda without captures, so it has to leave its rectangles in a variable
// outside the test.
std::vector<ImRect> s_items;

// Without a desktop file picker the built-in browser's Browse button stands
// under the desktop one, as high as it.
TEST_F(PanelFixture, TheBuiltInBrowseButtonIsAsHighAsTheOneAboveIt) {
    HeadlessImGui gui;
    testfs::ScopedEnv no_display("DISPLAY", nullptr);
    testfs::ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    init(dir.file("game.nds").c_str());
    g_game_visible_h = 0.0f;
    const auto panel = [&] { draw_game_panel(m.get(), nullptr, false); };
    // An unwatched frame first, so that the recorded one has a layout that has settled.
    gui.frame(panel);
    s_items.clear();
    nav_watch_items([](const ImRect &rect, ImGuiID id, int) {
        // Items without an id, such as plain text, cannot be pressed and would be found in place
        // of the button around them.
        if (id != 0) s_items.push_back(rect);
    });
    gui.frame(panel);
    // Stops the watching, so that s_items holds one frame.
    nav_watch_items(nullptr);
    const auto button_at = [](const ImVec2 &at) {
        for (const ImRect &r : s_items)
            if (r.Contains(at)) return r;
        // An empty rectangle, height 0, when no item holds the point; the ASSERT_GT below catches
        // it for the desktop button.
        return ImRect();
    };
    const ImRect desktop = button_at(drawn_at("Browse For ROM")), builtin = button_at(drawn_at("(built-in)"));
    ASSERT_GT(desktop.GetHeight(), 0.0f);
    EXPECT_EQ(desktop.GetHeight(), 34.0f);
    EXPECT_EQ(builtin.GetHeight(), desktop.GetHeight());
    EXPECT_EQ(builtin.GetWidth(), desktop.GetWidth());
    EXPECT_GT(builtin.Min.y, desktop.Max.y);
}

TEST_F(PanelFixture, RecordReplayOnlyWhereTheHostOffersItAndNoGameRuns) {
    init();
    // Not offered by the host, so the toggle must leave the setting at 0.
    launcher_model_toggle_record_replay(m.get());
    EXPECT_EQ(m->settings.record_replay, 0);
    EXPECT_EQ(launcher_model_record_replay_tooltip(m.get()), nullptr);
    d.offers_record_replay = 1;
    d.record_replay_tooltip = "Keeps a replay";
    init();
    ASSERT_TRUE(launcher_model_record_replay_available(m.get()));
    EXPECT_STREQ(launcher_model_record_replay_tooltip(m.get()), "Keeps a replay");
    launcher_model_toggle_record_replay(m.get());
    EXPECT_EQ(m->settings.record_replay, 1);
    launcher_model_toggle_record_replay(m.get());
    EXPECT_EQ(m->settings.record_replay, 0);
    m->game_running = 1;
    EXPECT_FALSE(launcher_model_record_replay_available(m.get()));
    // The setting was 0, so a toggle that went through would show as 1.
    launcher_model_toggle_record_replay(m.get());
    EXPECT_EQ(m->settings.record_replay, 0);
}

}  // namespace

namespace {

// "Copy details" puts the report on the clipboard and says so on the button
// itself, where the player looks, for a moment.
TEST_F(PanelFixture, CopyDetailsSaysItCopied) {
    HeadlessImGui gui;
    static const char *const pin[] = {"0000000000000000000000000000000000000000"};
    d.rom_sha1 = pin;
    d.rom_sha1_count = 1;
    init(dir.file("game.nds").c_str());
    ASSERT_NE(m->rom_message[0], '\0');
    g_game_visible_h = 0.0f;
    auto panel = [&] { draw_game_panel(m.get(), nullptr, false); };
    gui.frame(panel);
    gui.frame(panel);
    EXPECT_TRUE(drew("Copy details"));
    EXPECT_FALSE(drew("Copied to the clipboard"));
    ImGuiWindow *game = HeadlessImGui::window_named("/game_");
    ASSERT_TRUE(game);
    // A keyboard or pad player pressed it: the focus stays on the button
    // under its new label.
    const ImGuiID button = imgui_item_id(game->Name, {"Copy details###copy_details"});
    // The focus is set within a frame, after the panel has drawn the button it goes to.
    gui.frame([&] {
        panel();
        ImGui::SetFocusID(button, game);
    });
    ASSERT_TRUE(imgui_activate(game->Name, {"Copy details###copy_details"}));
    gui.frame(panel);
    gui.frame(panel);
    EXPECT_TRUE(drew("Copied to the clipboard"));
    EXPECT_FALSE(drew("Copy details"));
    // Both labels end in ###copy_details and so share one id, which is what keeps the focus when
    // the text changes.
    EXPECT_EQ(GImGui->NavId, imgui_item_id(game->Name, {"Copied to the clipboard###copy_details"}));
    char report[2048];
    launcher_model_rom_report(m.get(), report, sizeof report);
    // The clipboard must hold the same text as a report made afresh from the model.
    EXPECT_STREQ(ImGui::GetClipboardText(), report);
}

TEST(GamePanelChecking, TheLineSaysHowFarTheCheckGot) {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    memset(&d, 0, sizeof d);
    memset(&s, 0, sizeof s);
    d.console_name = "NINTENDO DS";
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    launcher_model_init(m.get(), &s, &d, "");
    char line[160];
    // The fraction becomes a whole percentage, 0.424 giving 42%. The escaped bytes are the UTF-8
    // form of the ellipsis.
    game_panel_checking_text(m.get(), 0.424f, line, sizeof line);
    EXPECT_STREQ(line, "Checking the ROM\xE2\x80\xA6 42%");
    // A negative fraction stands for progress that is not known: the line then ends at the
    // ellipsis.
    game_panel_checking_text(m.get(), -1.0f, line, sizeof line);
    EXPECT_STREQ(line, "Checking the ROM\xE2\x80\xA6");
    game_panel_checking_text(m.get(), 1.0f, line, sizeof line);
    EXPECT_STREQ(line, "Checking the ROM\xE2\x80\xA6 100%");
}

}  // namespace
