// The players panel, the controller view and its binding tables drawn without
// a window: what they list and show, what a click or a capture changes, that
// names from outside stay plain text, and that no console's view runs out of
// its regions at the launcher's widths.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "binds_fixture.h"
#include "controller_page.h"
#include "drawn_text.h"
#include "headless_imgui.h"
#include "model/model_capture.h"
#include "model/model_pak_kinds.h"
#include "model/model_save_media.h"
#include "model/model_seats.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/controller_binds.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/settings_panels.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/theme/launcher_theme.h"
#include "window_report.h"

namespace {

TEST(PadModes, TheConsolesTableElseAnalogAndDPadWithNeGconWhereOffered) {
    struct Case {
        const LauncherSystemProfile *profile;
        bool negcon;
        std::vector<std::pair<int, std::string>> want;
    } cases[] = {
        {&kSystemProfileNds, false, {{1, "Analog"}, {2, "D-Pad"}}},
        {&kSystemProfileGenesis, false, {{0, "3-Button"}, {1, "6-Button"}}},
        {&kSystemProfilePsx, true, {{1, "Auto"}, {3, "NeGcon"}}},
        {&kSystemProfileNds, true, {{1, "Analog"}, {2, "D-Pad"}}},
    };
    for (const Case &c : cases) {
        LauncherModel m{};
        m.profile = c.profile;
        m.offers_negcon = c.negcon;
        PadModeOpt options[kPadModeOptMax];
        const int n = pad_mode_options(&m, options);
        std::vector<std::pair<int, std::string>> got;
        for (int i = 0; i < n; ++i) got.push_back({options[i].mode, options[i].label});
        EXPECT_EQ(got, c.want) << c.profile->id << (c.negcon ? " with neGcon" : "");
    }
}

TEST_F(Page, EqualPadsAreNumberedNamelessOnesAreControllersAndUnpluggedOnesSaySo) {
    LauncherModel *m = start(&kSystemProfileSnes);
    const LauncherGamepadInfo pads[] = {test_pad(2, "Pad", kGuidA), test_pad(3, "Pad", kGuidA),
                                        test_pad(4, "", kGuidB), test_pad(5, "Gamepad", "1234"),
                                        test_pad(6, "No GUID", "")};
    SourcePadEntry entries[kSourcePadEntryMax];
    const int n = source_pad_entries(m, 0, pads, 5, entries);
    ASSERT_EQ(n, 4);
    EXPECT_STREQ(entries[0].label, "Pad");
    EXPECT_STREQ(entries[1].label, "Pad (2)");
    EXPECT_STREQ(entries[1].name, "Pad") << "the seat keeps the pad's own name";
    EXPECT_STREQ(entries[2].label, "Controller");
    EXPECT_STREQ(entries[3].label, "Controller");

    // A PlayStation pad the pad file remembers stays listed while unplugged.
    LauncherModel *psx = start(&kSystemProfilePsx);
    psx->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    const LauncherGamepadInfo dual[] = {test_pad(3, "DualShock", kGuidA)};
    launcher_binds_sync_psx_pad_sources(psx, dual, 1);
    launcher_binds_sync_psx_pad_sources(psx, nullptr, 0);
    ASSERT_EQ(source_pad_entries(psx, 0, nullptr, 0, entries), 1);
    EXPECT_STREQ(entries[0].label, "DualShock (disconnected)");
    EXPECT_FALSE(entries[0].connected);
}

// Pad names come from outside: shown as they stand, and two equal names
// never share a widget.
TEST_F(Page, PadNamesAreTextNeverFormatsOrWidgetIds) {
    LauncherModel *m = start(&kSystemProfileNds);
    const char name[] = "%s%n##x###same";
    g_pads[0] = test_pad(2, name, kGuidA);
    g_pads[1] = test_pad(3, name, kGuidB);
    g_pad_count = 2;
    const auto list = [m] { draw_source_selectables(m, 0); };
    frames(list, 2);
    const std::string drawn = drawn_text();
    const size_t first = drawn.find(name);
    ASSERT_NE(first, std::string::npos) << drawn;
    EXPECT_NE(drawn.find(name, first + 1), std::string::npos) << "both pads listed: " << drawn;
    click(list, ImVec2(drawn_at(name, 1).x, drawn_at(name, 1).y));
    EXPECT_EQ(m->settings.source[0], LAUNCHER_SRC_GAMEPAD);
    EXPECT_STREQ(m->settings.gamepad_guid[0], kGuidB) << "the second row took the click";
    EXPECT_STREQ(m->pad_name[0], name);
}

TEST(KbProfileNames, WhatTheSaveAndRenameFieldsAccept) {
    const char *const names[] = {"Default", "Arcade", "My Keys"};
    const char *kExists = "exists";
    struct Case {
        const char *typed, *own;
        bool allowed;
        bool ok, warn;
        const char *message;
        const char *trimmed;
    } cases[] = {
        {"  Couch  ", "", true, true, false, " ", "Couch"},
        {"", "", true, false, true, " ", ""},
        {"default", "", true, false, true, "Default is built in and cannot be replaced.", "default"},
        {"bad/name", "", true, false, true, "Use letters, digits, spaces and - _ . ( ) +  (32 at most).", "bad/name"},
        {"ARCADE", "", true, true, false, kExists, "ARCADE"},
        {"ARCADE", "My Keys", false, false, true, kExists, "ARCADE"},
        {"my keys", "My Keys", false, true, false, " ", "my keys"},
    };
    for (const Case &c : cases) {
        char trimmed[33];
        const KbNameVerdict v = kb_profile_name_verdict(c.typed, names, 3, c.own, c.allowed, kExists, trimmed,
                                                        sizeof trimmed);
        EXPECT_EQ(v.ok, c.ok) << c.typed;
        EXPECT_EQ(v.warn, c.warn) << c.typed;
        EXPECT_STREQ(v.message, c.message) << c.typed;
        EXPECT_STREQ(trimmed, c.trimmed) << c.typed;
    }
}

// A console's grid keeps its order, read down its columns, in however many
// columns it takes; other grids follow button order along the rows. Auto
// map follows the order whatever the columns.
TEST(BindsLayout, FewerColumnsKeepTheGridsOrder) {
    int most = 0;
    const int *snes = binds_profile_order(&kSystemProfileSnes, 12, &most);
    ASSERT_EQ(most, 3);
    const int *n64 = binds_profile_order(&kSystemProfileN64, 18, &most);
    ASSERT_EQ(most, 3);
    EXPECT_EQ(binds_profile_order(&kSystemProfileSnes, 8, &most), nullptr) << "eight buttons do not fill the grid";
    EXPECT_EQ(binds_profile_order(&kSystemProfileNds, 12, &most), nullptr);
    struct Case {
        const char *name;
        BindsLayout layout;
        std::vector<int> cells;
    } cases[] = {
        {"snes in 3", binds_layout(snes, 12, 3), {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11}},
        {"snes in 2", binds_layout(snes, 12, 2), {0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11}},
        {"snes in 1", binds_layout(snes, 12, 1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"n64 in 2", binds_layout(n64, 18, 2), {4, 15, 5, 16, 6, 17, 7, 10, 0, 11, 1, 12, 2, 13, 3, 8, 14, 9}},
        {"nds in 4", binds_layout(nullptr, 12, 4), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"five in 4", binds_layout(nullptr, 5, 4), {0, 1, 2, 3, 4, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        std::vector<int> cells;
        for (int k = 0; k < c.layout.rows * c.layout.columns; ++k) cells.push_back(binds_layout_button(c.layout, k));
        EXPECT_EQ(cells, c.cells) << c.name;
        for (int i = 0; i < c.layout.count; ++i)
            EXPECT_EQ(binds_layout_entry(c.layout, i), c.layout.order ? c.layout.order[i] : i) << c.name << " " << i;
    }
}

// The most columns whose cells hold their texts whole; their slots as wide
// as the look asks where there is room, never narrower than their texts.
TEST(BindsLayout, AGridTakesTheColumnsItsTextsFitIn) {
    // The cells need 106 + 2 x 90 and a gap of 6, 8 of padding: 300 each.
    const BindsCell cell{100.0f, 2, 112.0f, 90.0f};
    struct Case {
        float available;
        int columns;
        float slot_w, column_w;
    } cases[] = {{1100.0f, 3, 112.0f, 346.0f}, {900.0f, 3, 90.0f, 292.0f}, {899.0f, 2, 112.0f, 346.0f},
                 {600.0f, 2, 90.0f, 292.0f},   {599.0f, 1, 112.0f, 346.0f}, {250.0f, 1, 90.0f, 292.0f}};
    for (const Case &c : cases) {
        const BindsFit fit = binds_fit(cell, 3, c.available, 8.0f);
        EXPECT_EQ(fit.columns, c.columns) << c.available;
        EXPECT_FLOAT_EQ(fit.slot_w, c.slot_w) << c.available;
        EXPECT_FLOAT_EQ(fit.column_w, c.column_w) << c.available;
    }
    EXPECT_FLOAT_EQ(binds_fit({100.0f, 1, 140.0f, 166.0f}, 3, 2000.0f, 8.0f).slot_w, 166.0f)
        << "a text wider than the look widens the slot";
    // A grid in button order takes the columns of the look's width, 1 to 4.
    const BindsCell one{70.0f, 1, 160.0f, 117.0f};  // 254 wide with its padding
    EXPECT_EQ(binds_look_columns(one, 1004.0f, 8.0f), 3);
    EXPECT_EQ(binds_look_columns(one, 2000.0f, 8.0f), 4);
    EXPECT_EQ(binds_look_columns(one, 100.0f, 8.0f), 1);
    EXPECT_EQ(binds_look_columns({70.0f, 1, 160.0f, 300.0f}, 1004.0f, 8.0f), 2) << "its texts widen it";
}

TEST(AlsoBound, NamesTheOtherButtonsSharingAKeyInButtonOrder) {
    const char *const primary[4] = {"X", "X", "Z", "(unbound)"};
    const char *const alternate[4] = {"-", "", "X", "(unbound)"};
    const char *const names[4] = {"Cross", "Circle", "Square", "Triangle"};
    char out[160];
    binding_also_bound("X", primary, alternate, names, 4, 0, 0, out, sizeof out);
    EXPECT_STREQ(out, "Circle, Square");
    binding_also_bound("X", primary, alternate, names, 4, 2, 1, out, sizeof out);
    EXPECT_STREQ(out, "Cross, Circle") << "the slot itself is not listed";
    binding_also_bound("Z", primary, alternate, names, 4, 2, 0, out, sizeof out);
    EXPECT_STREQ(out, "");
    binding_also_bound("(unbound)", primary, alternate, names, 4, 3, 0, out, sizeof out);
    EXPECT_STREQ(out, "") << "unbound slots are never duplicates";
}

// A hotkey captured onto a key another hotkey has: both turn to the warning
// colour and each names the other.
TEST_F(Page, AHotkeyCapturedOntoAnotherOnesKeyNamesIt) {
    LauncherModel *m = start(&kSystemProfileSnes);
    EXPECT_EQ(hotkey_visible_mask(m), 0xc7ffu);
    LauncherModel none{};
    EXPECT_EQ(hotkey_visible_mask(&none), 0x7ffu) << "no profile: the first eleven";
    launcher_binds_set_hotkey(m, 0, SDLK_F5, 0);
    launcher_model_begin_hk_capture(m, 1);
    const SDL_Event f5 = key_down(SDL_SCANCODE_F5);
    EXPECT_TRUE(try_capture(m, &f5));
    EXPECT_FALSE(m->hk_capture_armed);
    EXPECT_STREQ(m->hotkey_text[1], m->hotkey_text[0]);
    EXPECT_EQ(hotkey_twin(m, hotkey_visible_mask(m), 1), 0);
    EXPECT_EQ(hotkey_twin(m, hotkey_visible_mask(m), 0), 1);

    const auto panel = [this, m] { panel_hotkeys_draw(m, &theme_); };
    frames(panel, 3);
    const ImVec2 reset_button(drawn_at(m->hotkey_text[0], 1).x, drawn_at(m->hotkey_text[0], 1).y);
    frame(panel, reset_button);
    frame(panel, reset_button);
    EXPECT_TRUE(drew("Also assigned to Fullscreen")) << drawn_text();
}

// This build's kind of host keeps the keys in its settings, and its runtime
// reads keybinds.ini: a captured key reaches both, Backspace clears both.
TEST_F(Page, AHostKeptKeyReachesTheSettingsAndTheKeyboardFile) {
    LauncherModel *m = start(&kSystemProfileNds);
    m->host_input = 1;
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    frames(view(m));
    EXPECT_TRUE(drew("Right Shift")) << "Select's key from the file: " << drawn_text();
    // Button 4 is A.
    launcher_model_begin_capture(m, 4);
    const SDL_Event k = key_down(SDL_SCANCODE_K);
    EXPECT_TRUE(try_capture(m, &k));
    EXPECT_EQ(m->settings.key_binds[0][4], SDL_SCANCODE_K);
    EXPECT_NE(file("keybinds.ini").find("a       = K\n"), std::string::npos) << file("keybinds.ini");
    frames(view(m));
    const ImVec2 a_cell = drawn_at("K");
    ASSERT_GE(a_cell.x, 0.0f) << drawn_text();
    launcher_model_begin_capture(m, 4);
    const SDL_Event backspace = key_down(SDL_SCANCODE_BACKSPACE);
    EXPECT_TRUE(try_capture(m, &backspace));
    EXPECT_EQ(m->settings.key_binds[0][4], 0);
    EXPECT_NE(file("keybinds.ini").find("a       = None\n"), std::string::npos) << file("keybinds.ini");

    // A gamepad player's rows show pad codes.
    m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    m->settings.pad_binds[0][4] = 1;
    m->settings.pad_binds[0][5] = 100;
    frames(view(m));
    EXPECT_TRUE(drew("leftx-")) << drawn_text();
}

TEST_F(Page, PlayStationKeyGridMarksSharedKeysAndRightClickClearsOnlyBoundSlots) {
    LauncherModel *m = start(&kSystemProfilePsx);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    launcher_binds_set_button_slot(m, 1, 5, 0, SDL_SCANCODE_X);  // Circle takes Cross's X
    frames(view(m));
    const ImVec2 cross = drawn_at("X");
    ASSERT_GE(cross.x, 0.0f) << drawn_text();
    frame(view(m), cross);
    frame(view(m), cross);
    EXPECT_TRUE(drew("Also bound to: Circle")) << drawn_text();
    // The alternate slot of Cross is unbound: a right-click changes nothing.
    const std::string before = file("keybinds.ini");
    const ImVec2 alternate(cross.x + 112.0f + 6.0f, cross.y);
    click(view(m), alternate, 1);
    EXPECT_EQ(file("keybinds.ini"), before);
    click(view(m), cross, 1);
    EXPECT_STREQ(m->bind_key_text[0][6], "(unbound)") << "Cross cleared";
}

// Auto map started by a click shows its first row from the frame the click
// starts it in, never a row before the first.
TEST_F(Page, AutoMapShowsItsFirstRowFromTheFrameItStarts) {
    LauncherModel *m = start(&kSystemProfileSnes);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    frames(view(m));
    const ImVec2 at = drawn_at("AutoMapAll");
    ImGuiIO &io = ImGui::GetIO();
    frame(view(m), at);
    io.MouseDown[0] = true;
    frame(view(m), at, true);
    io.MouseDown[0] = false;
    for (int i = 0; i < 3; ++i) {
        frame(view(m), at);
        EXPECT_FALSE(drew("Auto Map 0/12")) << i << ": " << drawn_text();
        EXPECT_TRUE(drew("Auto Map 1/12 - press Up")) << i << ": " << drawn_text();
    }
}

// Auto map walks every row: the last one shows 12 of 12 while it waits, and
// the run ends on the frame after it is bound.
TEST_F(Page, AutoMapArmsEachRowInTurnAndStopsAfterTheLast) {
    LauncherModel *m = start(&kSystemProfileSnes);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    frames(view(m));
    click(view(m), drawn_at("AutoMapAll"));
    for (int i = 0; i < 12; ++i) {
        frame(view(m));
        ASSERT_TRUE(m->capture_armed) << i;
        EXPECT_EQ(m->capture_index, kSystemProfileSnes.bind_grid_order[i]) << i;
        if (i == 11) {
            EXPECT_TRUE(drew("Auto Map 12/12 - press Select")) << drawn_text();
        }
        const SDL_Event key = key_down(SDL_Scancode(SDL_SCANCODE_A + i));
        EXPECT_TRUE(try_capture(m, &key));
    }
    frames(view(m), 2);
    EXPECT_FALSE(m->capture_armed);
    EXPECT_EQ(s_automap_i, -1);
    EXPECT_TRUE(drew("Auto Map All"));
    EXPECT_NE(file("keybinds.ini").find("select  = L\n"), std::string::npos) << file("keybinds.ini");
}

// The prompt was drawn with the Map All mark after it (the dash between them
// is not in the test font).
bool prompt_then_map_all(const std::string &prompt) {
    const std::string text = drawn_text();
    const size_t at = text.find(unspaced(prompt));
    return at != std::string::npos && text.find("MapAll", at) != std::string::npos;
}

// Map all on a pad player: after each input the next button waits until the
// pad is let go, and its cell and the prompt ask for that, not for a press.
TEST_F(Page, PlayStationPadGridAsksForTheReleaseBeforeTheNextPress) {
    LauncherModel *m = start(&kSystemProfilePsx);
    launcher_model_set_source(m, 0, LAUNCHER_SRC_GAMEPAD, 3, "DualShock", kGuidA);
    const auto binds = [this, m] { draw_binding_tables(m, &theme_, 0); };
    launcher_model_begin_map_all(m);
    launcher_model_map_all_advance(m);
    ASSERT_TRUE(m->capture_armed && m->capture_pad);
    ASSERT_EQ(m->capture_index, 1) << "Down";
    ASSERT_EQ(m->map_all_release_wait, 1);
    frames(binds, 2);
    const ImVec2 waiting = drawn_at("[ release button... ]");
    ASSERT_GE(waiting.x, 0.0f) << drawn_text();
    EXPECT_NEAR(waiting.y, drawn_at("Down").y, 2.0f) << "Down's cell waits: " << drawn_text();
    EXPECT_GT(waiting.x, drawn_at("Down").x);
    EXPECT_FALSE(drew("[ press a button... ]"));
    EXPECT_TRUE(prompt_then_map_all("Release Button (Esc cancels, Backspace unbinds)")) << drawn_text();

    // The pad came to rest.
    m->map_all_release_wait = 0;
    frames(binds, 2);
    const ImVec2 pressing = drawn_at("[ press a button... ]");
    EXPECT_NEAR(pressing.x, waiting.x, 40.0f) << drawn_text();
    EXPECT_NEAR(pressing.y, waiting.y, 2.0f);
    EXPECT_FALSE(drew("release button"));
    EXPECT_FALSE(drew("Release Button"));
    EXPECT_TRUE(prompt_then_map_all("Map an input to Down (Esc cancels, Backspace unbinds)")) << drawn_text();
}

// Save Profile keeps the pad's layout in the pad file under its GUID and says
// so for a moment.
TEST_F(Page, PlayStationSaveProfileWritesThePadFileAndSaysSoForAMoment) {
    LauncherModel *m = start(&kSystemProfilePsx);
    launcher_model_set_source(m, 0, LAUNCHER_SRC_GAMEPAD, 3, "DualShock", kGuidA);
    const auto binds = [this, m] { draw_binding_tables(m, &theme_, 0); };
    frames(binds, 2);
    EXPECT_FALSE(drew("Input Profile Saved!"));
    ASSERT_EQ(file("input.ini").find(kGuidA), std::string::npos) << "the pad is not in the file yet";
    const ImVec2 save = drawn_at("Save Profile");
    ASSERT_GE(save.x, 0.0f) << drawn_text();
    click(binds, save);
    EXPECT_TRUE(drew("Input Profile Saved!")) << drawn_text();
    const std::string pads = file("input.ini");
    EXPECT_NE(pads.find(std::string("[mapping.") + kGuidA + "]\n"), std::string::npos) << pads;
    EXPECT_NE(pads.find(std::string(kGuidA) + " = DualShock\n"), std::string::npos) << pads;
    frames(binds, 2);
    EXPECT_TRUE(drew("Input Profile Saved!")) << "still there a few frames on";
    ImGuiIO &io = ImGui::GetIO();
    const float frame_time = io.DeltaTime;
    io.DeltaTime = 1.0f;
    frames(binds, 3);
    io.DeltaTime = frame_time;
    EXPECT_FALSE(drew("Input Profile Saved!")) << "gone after its moment";
}

TEST_F(Page, RemovingACartridgeKeepsTheTransferPak) {
    LauncherModel *m = start(&kSystemProfileN64);
    m->max_players = 1;
    m->pak_port_count = 1;
    launcher_model_set_tpak_rom(m, 0, "/games/red.gb");
    launcher_model_set_tpak_save(m, 0, "/games/red.srm");
    ASSERT_EQ(launcher_model_n64_pak_kind(m, 0), 1);
    const auto body = [this, m] { pak_body_transfer(m, &theme_, 0); };
    frames(body, 2);
    EXPECT_TRUE(drew("red.gb")) << drawn_text();
    click(body, drawn_at("Remove"));
    EXPECT_STREQ(m->settings.tpak_rom[0], "");
    EXPECT_STREQ(m->settings.tpak_save[0], "");
    EXPECT_EQ(launcher_model_n64_pak_kind(m, 0), 1);
    frames(body, 2);
    EXPECT_TRUE(drew("Insert cartridge..."));
}

// Where the last frame drew past a clip rectangle, empty when nowhere.
std::string cut_vertices() { return drawn_past_clip(ImGui::GetDrawData()); }

// Every console's view at the window's width and at the narrow width stays
// within its regions: nothing is drawn past the edge of the region or table
// cell that holds it, where it would be cut.
TEST_F(Page, NoConsolesViewRunsOutOfItsRegions) {
    struct Case {
        const char *name;
        const LauncherSystemProfile *profile;
        int source;
        bool host_input;
    } cases[] = {
        {"nds", &kSystemProfileNds, LAUNCHER_SRC_KEYBOARD, true},
        {"psx keys", &kSystemProfilePsx, LAUNCHER_SRC_KEYBOARD, false},
        {"psx pad", &kSystemProfilePsx, LAUNCHER_SRC_GAMEPAD, false},
        {"snes", &kSystemProfileSnes, LAUNCHER_SRC_GAMEPAD, false},
        {"n64", &kSystemProfileN64, LAUNCHER_SRC_KEYBOARD, false},
        {"genesis", &kSystemProfileGenesis, LAUNCHER_SRC_GAMEPAD, false},
        {"gb", &kSystemProfileGb, LAUNCHER_SRC_KEYBOARD, false},
        {"gba", &kSystemProfileGba, LAUNCHER_SRC_GAMEPAD, false},
    };
    for (const float width : {1100.0f, 819.0f}) {
        ImGui::GetIO().DisplaySize = ImVec2(width, 880.0f);
        for (const Case &c : cases) {
            LauncherModel *m = start(c.profile, 2);
            static const char *const labels[2] = {"Virtual Stylus", "Virtual Stylus Tap"};
            m->host_shortcut_labels = labels;
            m->host_input = c.host_input;
            m->max_players = 1;
            m->pak_port_count = 1;
            m->offers_mouse_seat = 1;
            m->settings.source[0] = c.source;
            if (c.source == LAUNCHER_SRC_GAMEPAD) {
                std::snprintf(m->settings.gamepad_guid[0], sizeof m->settings.gamepad_guid[0], "%s", kGuidA);
                std::snprintf(m->pad_name[0], sizeof m->pad_name[0], "%s", "A controller with a rather long name");
            }
            launcher_model_set_tpak_rom(m, 0, "/games/a cartridge with a long file name.gb");
            frames(view(m), 3);
            EXPECT_EQ(cut_vertices(), "") << c.name << " at " << width;
            // The dashboard's right column: the players panel and the pak cards.
            m->offers_input_sources = m->offers_pad_modes = 1;
            const auto dashboard = [this, m, width] {
                begin_container("dash_r", ImVec2(width > 819.0f ? 636.0f : 0.0f, 0.0f), kChildNone, 0);
                panel_controller_draw(m, &theme_);
                panel_tpak_draw(m, &theme_);
                ImGui::EndChild();
            };
            frames(dashboard, 3);
            EXPECT_EQ(cut_vertices(), "") << c.name << " dashboard at " << width;
        }
    }
}

}  // namespace
