// Rows of the controller view driven through the page, each result checked
// where it lands: the keyboard profile row in the profile folder, the
// shortcut keys in config.ini, the PlayStation mouse port and the netplay
// seat in the players panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "controller_page.h"
#include "drawn_text.h"
#include "fake_dialog.h"
#include "fake_netplay.h"
#include "imgui_items.h"
#include "model/model_seats.h"
#include "ui/settings/assist_binding_editor.h"
#include "test_files.h"

namespace {

// Types into the focused field, Ctrl+A first replacing what it holds.
void type_over(const std::function<void(void)> &frame, const char *text) {
    ImGuiIO &io = ImGui::GetIO();
    io.KeyMap[ImGuiKey_A] = 'a';
    io.KeyCtrl = true;
    io.KeysDown['a'] = true;
    frame();
    io.KeysDown['a'] = false;
    io.KeyCtrl = false;
    frame();
    io.AddInputCharactersUTF8(text);
    frame();
}

// Where the glyph `index` of the first drawing of text is (spaces not
// counted), to click a button by the label drawn before it.
ImVec2 drawn_glyph(const std::string &text, size_t index) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    const size_t at = drawn_text().find(unspaced(text));
    return at == std::string::npos ? ImVec2(-1, -1) : glyphs[at + index].centre;
}

class ProfileRow : public Page {
  protected:
    void SetUp() override {
        Page::SetUp();
        folder_ = appdata_.path() + "/psxpalvo/keyboard-profiles";
    }
    std::string profile(const std::string &name) const { return testfs::read_file(folder_ + "/" + name + ".ini"); }
    bool has_profile(const std::string &name) const { return testfs::exists(folder_ + "/" + name + ".ini"); }

    testfs::TempDir appdata_;
    testfs::ScopedEnv appdata_env_{"APPDATA", appdata_.path().c_str()};
    testfs::ScopedEnv psx_env_{"PSXPALVO_KEYBOARD_PROFILES_DIR", nullptr};
    testfs::ScopedEnv all_env_{"PALVO_UI_KEYBOARD_PROFILES_DIR", nullptr};
    std::string folder_;
};

// Save as, Load, Rename and Delete of the PlayStation key grid, each seen in
// the profile folder under APPDATA and in the keys the runtime reads.
TEST_F(ProfileRow, EachButtonDoesItsWorkInTheProfileFolder) {
    LauncherModel *m = start(&kSystemProfilePsx);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    launcher_binds_set_button_slot(m, 1, 6, 0, SDL_SCANCODE_K);  // Cross on K
    const auto page = view(m);
    const auto one = [&] { frame(page); };
    settle(page);
    EXPECT_TRUE(drew("Keys in use: not saved as a profile")) << drawn_text();
    // The row keeps its lines whichever profile the keys are.
    const float load_file_y = drawn_at("Load from file").y;
    const auto same_line = [&](const char *step) {
        EXPECT_EQ(drawn_at("Load from file").y, load_file_y) << step << ": " << drawn_text();
    };

    click(page, drawn_at("Save as..."));
    frames(page, 2);
    ASSERT_TRUE(imgui_popup_open("Save keyboard profile"));
    EXPECT_TRUE(drew("Save Player 1's keys as a profile. Every game lists it."));
    type_over(one, "Couch");
    ASSERT_TRUE(imgui_activate("Save keyboard profile", {"Save"}));
    frames(page, 2);
    EXPECT_FALSE(imgui_popup_open("Save keyboard profile"));
    ASSERT_TRUE(has_profile("Couch")) << folder_;
    EXPECT_NE(profile("Couch").find("[player1]\n"), std::string::npos) << profile("Couch");
    EXPECT_NE(profile("Couch").find("cross     = K"), std::string::npos) << profile("Couch");
    EXPECT_TRUE(drew("Profile saved: Couch")) << drawn_text();
    EXPECT_TRUE(drew("Keys in use: Couch")) << drawn_text();
    same_line("saved");

    // Back to the defaults, then Load puts the profile's keys on the player.
    click(page, drawn_at("Reset to Defaults"));
    frames(page);
    EXPECT_TRUE(drew("Keys in use: Default")) << drawn_text();
    EXPECT_STRNE(m->bind_key_text[0][6], "K");
    click(page, drawn_at("Load"));
    frames(page);
    EXPECT_STREQ(m->bind_key_text[0][6], "K");
    EXPECT_NE(file("keybinds.ini").find("= K"), std::string::npos) << file("keybinds.ini");
    EXPECT_TRUE(drew("Profile loaded: Couch")) << drawn_text();

    // Rename moves the file; the name field starts with the old name.
    // The source section's pad profile buttons come first.
    click(page, drawn_at("Rename", 1));
    frames(page, 2);
    ASSERT_TRUE(imgui_popup_open("Rename keyboard profile"));
    EXPECT_TRUE(drew("New name for the profile \"Couch\":"));
    type_over(one, "Sofa");
    ASSERT_TRUE(imgui_activate("Rename keyboard profile", {"Rename"}));
    frames(page, 2);
    EXPECT_FALSE(has_profile("Couch"));
    ASSERT_TRUE(has_profile("Sofa"));
    EXPECT_NE(profile("Sofa").find("cross     = K"), std::string::npos);
    EXPECT_TRUE(drew("Profile renamed: Sofa")) << drawn_text();
    EXPECT_TRUE(drew("Keys in use: Sofa")) << drawn_text();

    // Delete removes the file and leaves the keys.
    const std::string keys = file("keybinds.ini");
    click(page, drawn_at("Delete", 1));
    frames(page, 2);
    ASSERT_TRUE(imgui_popup_open("Delete keyboard profile?"));
    EXPECT_TRUE(drew("Delete the profile \"Sofa\"? Every game loses it."));
    ASSERT_TRUE(imgui_activate("Delete keyboard profile?", {"Delete"}));
    frames(page, 2);
    EXPECT_FALSE(has_profile("Sofa"));
    EXPECT_EQ(file("keybinds.ini"), keys);
    EXPECT_TRUE(drew("Profile deleted: Sofa")) << drawn_text();
    EXPECT_TRUE(drew("Keys in use: not saved as a profile")) << drawn_text();
    same_line("deleted");
}

// Every other console keeps its profiles in its own folder under APPDATA, in
// the common file format (a header naming the console, then one player), and
// loads them back.
TEST_F(ProfileRow, EachConsoleSavesToItsOwnFolder) {
    struct Case {
        const LauncherSystemProfile *profile;
        const char *id;
    } cases[] = {
        {&kSystemProfileNes, "nes"}, {&kSystemProfileGenesis, "genesis"}, {&kSystemProfileGb, "gb"},
        {&kSystemProfileN64, "n64"}, {&kSystemProfileSnes, "snes"},       {&kSystemProfileGba, "gba"},
    };
    ImGui::GetIO().DisplaySize = ImVec2(1100.0f, 1600.0f);
    for (const Case &c : cases) {
        LauncherModel *m = start(c.profile);
        m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
        // Keys of its own: keys equal to the defaults are "Default".
        launcher_model_begin_capture(m, 0);
        const SDL_Event k = key_down(SDL_SCANCODE_K);
        ASSERT_TRUE(try_capture(m, &k)) << c.id;
        const auto page = view(m);
        const auto one = [&] { frame(page); };
        settle(page);
        EXPECT_TRUE(drew("Keys in use: not saved as a profile")) << c.id << ": " << drawn_text();
        ASSERT_GE(drawn_at("Save as...").x, 0.0f) << c.id << ": " << drawn_text();
        click(page, drawn_at("Save as..."));
        frames(page, 2);
        type_over(one, "Mine");
        ASSERT_TRUE(imgui_activate("Save keyboard profile", {"Save"})) << c.id;
        frames(page, 2);
        const std::string saved = appdata_.path() + "/palvo-ui/keyboard-profiles/" + c.id + "/Mine.ini";
        ASSERT_TRUE(testfs::exists(saved)) << c.id;
        const std::string text = testfs::read_file(saved);
        EXPECT_EQ(text.rfind(std::string("# ") + c.id + " keyboard profile", 0), 0u) << text;
        EXPECT_NE(text.find("\n[player1]\n"), std::string::npos) << text;
        EXPECT_TRUE(drew("Keys in use: Mine")) << c.id << ": " << drawn_text();

        // Loaded back over the defaults, the file gives the same keys.
        click(page, drawn_at("Reset to Defaults"));
        frames(page);
        EXPECT_TRUE(drew("Keys in use: Default")) << c.id << ": " << drawn_text();
        click(page, drawn_at("Load"));
        frames(page);
        EXPECT_TRUE(drew("Profile loaded: Mine")) << c.id << ": " << drawn_text();
        EXPECT_TRUE(drew("Keys in use: Mine")) << c.id << ": " << drawn_text();
    }
}

// A second player's keys are saved as a one-player profile that the first
// player can load; the row follows the player the view shows.
TEST_F(ProfileRow, APlayersProfileLoadsIntoAnotherPlayer) {
    LauncherModel *m = start(&kSystemProfileNes);
    m->extra_player_binds = 1;
    m->max_players = 2;
    m->settings.source[0] = m->settings.source[1] = LAUNCHER_SRC_KEYBOARD;
    m->config_player = 1;
    launcher_model_begin_capture(m, 4);  // A
    const SDL_Event k = key_down(SDL_SCANCODE_K);
    ASSERT_TRUE(try_capture(m, &k));
    const auto page = view(m);
    const auto one = [&] { frame(page); };
    frames(page);
    EXPECT_TRUE(drew("KEYBOARD BINDINGS - PLAYER 2")) << drawn_text();
    click(page, drawn_at("Save as..."));
    frames(page, 2);
    EXPECT_TRUE(drew("Save Player 2's keys as a profile. Every game lists it.")) << drawn_text();
    type_over(one, "Two");
    ASSERT_TRUE(imgui_activate("Save keyboard profile", {"Save"}));
    frames(page, 2);
    const std::string saved = testfs::read_file(appdata_.path() + "/palvo-ui/keyboard-profiles/nes/Two.ini");
    EXPECT_NE(saved.find("[player1]\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[player2]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("a         = K\n"), std::string::npos) << saved;

    m->config_player = 0;
    frames(page);
    EXPECT_TRUE(drew("Keys in use: Default")) << drawn_text();
    EXPECT_TRUE(drew("ProfileDefault")) << "the first player's own selection";
    const ImVec2 combo = drawn_glyph("ProfileDefault", 7);
    click(page, combo);  // open the list
    frames(page, 1);
    // The list is drawn last; its "T" sits on the clip edge, so "wo" marks it.
    const size_t entry = drawn_text().rfind("wo");
    ASSERT_GT(entry, drawn_text().find("DefaultLoad")) << drawn_text();
    click(page, drawn_glyphs()[entry].centre);
    frames(page, 1);
    click(page, drawn_at("Load"));
    frames(page);
    EXPECT_TRUE(drew("Profile loaded: Two")) << drawn_text();
    EXPECT_TRUE(drew("Keys in use: Two")) << drawn_text();
    EXPECT_STREQ(m->bind_key_text[0][4], "K");
}

// A name that exists is replaced only through "Replace", and "default" is
// refused in any letter case.
TEST_F(ProfileRow, SavingOverAProfileReplacesItsKeys) {
    LauncherModel *m = start(&kSystemProfilePsx);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    std::filesystem::create_directories(folder_);
    testfs::write_file(folder_ + "/Arcade.ini", "[player1]\ncross = J\n");
    launcher_binds_set_button_slot(m, 1, 6, 0, SDL_SCANCODE_L);
    const auto page = view(m);
    const auto one = [&] { frame(page); };
    frames(page);
    click(page, drawn_at("Save as..."));
    frames(page, 2);
    type_over(one, "default");
    EXPECT_TRUE(drew("Default is built in and cannot be replaced.")) << drawn_text();
    ASSERT_TRUE(imgui_activate("Save keyboard profile", {"Save"}));
    frames(page, 2);
    EXPECT_TRUE(imgui_popup_open("Save keyboard profile")) << "Save is disabled";
    EXPECT_FALSE(has_profile("default"));

    click(page, drawn_at("default"));  // the name field again
    type_over(one, "arcade");
    EXPECT_TRUE(drew("A profile of that name exists. Saving replaces its keys.")) << drawn_text();
    ASSERT_TRUE(imgui_activate("Save keyboard profile", {"Replace"}));
    frames(page, 2);
    EXPECT_FALSE(imgui_popup_open("Save keyboard profile"));
    EXPECT_FALSE(has_profile("arcade"));
    EXPECT_NE(profile("Arcade").find("cross     = L"), std::string::npos) << profile("Arcade");
    EXPECT_TRUE(drew("Profile saved: Arcade")) << drawn_text();
}

// Load from file asks the desktop's dialog for a profile anywhere; a file
// without keys changes nothing, a cancelled pick says nothing.
TEST_F(ProfileRow, LoadFromFileTakesKeysFromAnyProfileFile) {
    LauncherModel *m = start(&kSystemProfilePsx);
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    const auto page = view(m);
    frames(page);
    const std::string keys = file("keybinds.ini");
    {
        FakeZenity cancelled(1, "");
        click(page, drawn_at("Load from file"));
        ASSERT_TRUE(cancelled.ran());
        const std::vector<std::string> args = cancelled.args();
        EXPECT_NE(std::find(args.begin(), args.end(), "--title=Load keyboard profile"), args.end());
        EXPECT_NE(std::find(args.begin(), args.end(), "--file-filter=Keybinds profile (*.ini) | *.ini"), args.end());
    }
    frames(page);
    EXPECT_EQ(file("keybinds.ini"), keys);
    EXPECT_FALSE(drew("Input Profile Loaded!"));
    EXPECT_FALSE(drew("Not a keybinds profile; keys unchanged."));

    const std::string mine = appdata_.file("mine.ini");
    testfs::write_file(mine, "[player1]\ncross = J\n");
    {
        FakeZenity chosen(0, mine);
        click(page, drawn_at("Load from file"));
    }
    frames(page);
    EXPECT_STREQ(m->bind_key_text[0][6], "J");
    EXPECT_NE(file("keybinds.ini"), keys);
    EXPECT_TRUE(drew("Input Profile Loaded!")) << drawn_text();

    const std::string loaded = file("keybinds.ini");
    const std::string notes = appdata_.file("notes.ini");
    testfs::write_file(notes, "just words\n");
    {
        FakeZenity chosen(0, notes);
        click(page, drawn_at("Load from file"));
    }
    frames(page);
    EXPECT_STREQ(m->bind_key_text[0][6], "J");
    EXPECT_EQ(file("keybinds.ini"), loaded);
    EXPECT_TRUE(drew("Not a keybinds profile; keys unchanged.")) << drawn_text();
}

// The value of key in [section] of an INI text, or "(none)".
std::string ini_value(const std::string &text, const std::string &section, const std::string &key) {
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        while (!v.empty() && v.front() == ' ') v.erase(0, 1);
        if (k == key) return v;
    }
    return "(none)";
}

const char *const kShortcutLabels[4] = {"Rewind", "Save states menu", "Fast-forward", "Fast-forward toggle"};

// The bottom edge of the window drawn last whose name holds part.
float bottom_of(const char *part) {
    const ImGuiWindow *w = HeadlessImGui::window_named(part);
    return w ? w->Pos.y + w->Size.y : -1.0f;
}

// The shortcut table of the controller view: a captured key reaches
// [KeyMap] of config.ini under the row's name, Backspace writes None, Esc
// leaves it, and the player's own keys stay as they were. Arming the
// capture moves nothing: its prompt had its place kept.
TEST_F(Page, AShortcutKeyCapturedInTheViewIsWrittenToTheKeyMap) {
    LauncherModel *m = start(&kSystemProfilePsx, 4);
    m->host_shortcut_labels = kShortcutLabels;
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    const std::string keys = file("keybinds.ini");
    ImGui::GetIO().DisplaySize = ImVec2(1100.0f, 1600.0f);  // the whole view, shortcuts last
    frames(view(m));
    EXPECT_TRUE(drew("Controller shortcuts hidden: set Player 1's input source to a gamepad.")) << drawn_text();
    const float binds_bottom = bottom_of("/cfg_binds_"), shortcuts_bottom = bottom_of("/cfg_assist_binds_");
    // The grid's own prompt has a kept line of its own.
    launcher_model_begin_capture(m, 0);
    frames(view(m), 1);
    EXPECT_TRUE(drew("Map a key to Up (Esc cancels, Backspace unbinds)")) << drawn_text();
    EXPECT_EQ(bottom_of("/cfg_binds_"), binds_bottom);
    EXPECT_EQ(bottom_of("/cfg_assist_binds_"), shortcuts_bottom);
    launcher_model_cancel_capture(m);
    frames(view(m), 1);
    // Rewind's default key is F8.
    click(view(m), drawn_at("F8"));
    EXPECT_TRUE(m->capture_armed && m->capture_assist);
    EXPECT_EQ(m->capture_index, 0);
    frames(view(m), 1);
    EXPECT_TRUE(drew("[ key... ]")) << drawn_text();
    EXPECT_TRUE(drew("Listening... (Esc cancels, Backspace unbinds)"));
    EXPECT_EQ(bottom_of("/cfg_assist_binds_"), shortcuts_bottom);
    const SDL_Event k = key_down(SDL_SCANCODE_K);
    EXPECT_TRUE(try_capture(m, &k));
    EXPECT_FALSE(m->capture_armed);
    EXPECT_EQ(m->settings.assist_keys[0], SDL_SCANCODE_K);
    EXPECT_EQ(ini_value(file("config.ini"), "KeyMap", "Rewind"), "K") << file("config.ini");
    frames(view(m), 1);
    EXPECT_FALSE(drew("F8"));

    // Esc cancels: nothing written.
    const ImVec2 rewind_key = drawn_glyph("RewindK", 6);
    click(view(m), rewind_key);
    ASSERT_TRUE(m->capture_armed);
    const std::string before = file("config.ini");
    const SDL_Event esc = key_down(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(try_capture(m, &esc));
    EXPECT_FALSE(m->capture_armed);
    EXPECT_EQ(file("config.ini"), before);

    // Backspace unbinds the row.
    frames(view(m), 1);
    click(view(m), rewind_key);
    const SDL_Event backspace = key_down(SDL_SCANCODE_BACKSPACE);
    EXPECT_TRUE(try_capture(m, &backspace));
    EXPECT_EQ(m->settings.assist_keys[0], 0);
    EXPECT_EQ(ini_value(file("config.ini"), "KeyMap", "Rewind"), "None") << file("config.ini");
    EXPECT_EQ(file("keybinds.ini"), keys) << "the player's keys are not the shortcuts'";

    // A fresh model reads the shortcuts back from the file.
    LauncherModel *again = start(&kSystemProfilePsx, 4);
    EXPECT_EQ(again->settings.assist_keys[0], 0);
    EXPECT_EQ(again->settings.assist_keys[1], 64);
}

// The shortcut editor of the assist page: each row's key button arms its own
// capture, the key lands under that row's name, and the reset writes every
// default back.
TEST_F(Page, TheShortcutEditorCapturesEachRowAndItsResetRestoresTheFile) {
    LauncherModel *m = start(&kSystemProfilePsx, 4);
    m->host_shortcut_labels = kShortcutLabels;
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    const auto editor = [this, m] { draw_assist_binding_editor(m, &theme_, "assist_binds"); };
    frames(editor);
    EXPECT_TRUE(drew("HOST SHORTCUTS")) << drawn_text();
    const float height = HeadlessImGui::window_named("test/body")->ContentSize.y;
    // Save states menu: F7.
    click(editor, drawn_at("F7"));
    EXPECT_EQ(m->capture_index, 1);
    frames(editor, 1);
    EXPECT_TRUE(drew("[ press a key... ]")) << drawn_text();
    EXPECT_TRUE(drew("Listening... (Esc cancels, Backspace unbinds)"));
    EXPECT_EQ(HeadlessImGui::window_named("test/body")->ContentSize.y, height) << "the prompt's line was kept";
    const SDL_Event j = key_down(SDL_SCANCODE_J);
    EXPECT_TRUE(try_capture(m, &j));
    EXPECT_EQ(ini_value(file("config.ini"), "KeyMap", "SaveStateMenu"), "J") << file("config.ini");
    EXPECT_EQ(ini_value(file("config.ini"), "KeyMap", "Rewind"), "(none)") << "other rows untouched";
    frames(editor, 1);
    click(editor, drawn_at("Tab"));  // Fast-forward
    const SDL_Event backspace = key_down(SDL_SCANCODE_BACKSPACE);
    EXPECT_TRUE(try_capture(m, &backspace));
    EXPECT_EQ(ini_value(file("config.ini"), "KeyMap", "Turbo"), "None");

    frames(editor, 1);
    click(editor, drawn_at("Reset Host Shortcuts"));
    EXPECT_EQ(m->settings.assist_keys[1], 64);
    EXPECT_EQ(m->settings.assist_keys[2], 43);
    const std::string config = file("config.ini");
    EXPECT_EQ(ini_value(config, "KeyMap", "Rewind"), "F8") << config;
    EXPECT_EQ(ini_value(config, "KeyMap", "SaveStateMenu"), "F7") << config;
    EXPECT_EQ(ini_value(config, "KeyMap", "Turbo"), "Tab") << config;
    EXPECT_EQ(ini_value(config, "KeyMap", "TurboToggle"), "F9") << config;
}

// A PlayStation mouse beside a pad in a one-player game: the first player's
// panel says in which port the mouse sits, and choosing the other port
// swaps the two seats.
TEST_F(Page, TheMousePortComboSwapsTheMouseAndThePad) {
    LauncherModel *m = start(&kSystemProfilePsx);
    m->offers_mouse_source = 1;
    m->max_players = 1;
    m->settings.source[0] = LAUNCHER_SRC_PS1_MOUSE;
    launcher_model_set_source(m, 1, LAUNCHER_SRC_GAMEPAD, 3, "DualShock", kGuidA);
    const auto panel = [this, m] { draw_player_panel(m, &theme_, 0, 400.0f); };
    frames(panel);
    EXPECT_TRUE(drew("Mouse in port 1")) << drawn_text();
    click(panel, drawn_at("Mouse in port 1"));
    frames(panel, 1);
    ASSERT_GE(drawn_at("Mouse in port 2").x, 0.0f) << drawn_text();
    click(panel, drawn_at("Mouse in port 2"));
    EXPECT_EQ(m->settings.source[0], LAUNCHER_SRC_GAMEPAD);
    EXPECT_EQ(m->settings.source[1], LAUNCHER_SRC_PS1_MOUSE);
    EXPECT_STREQ(m->settings.gamepad_guid[0], kGuidA) << "the pad moved with its seat";
    frames(panel, 2);
    EXPECT_TRUE(drew("Mouse in port 2")) << drawn_text();
    EXPECT_FALSE(drew("Mouse in port 1"));

    // Only the first player's panel has it, and only while a mouse is paired.
    const auto second = [this, m] { draw_player_panel(m, &theme_, 1, 400.0f); };
    frames(second);
    EXPECT_FALSE(drew("Mouse in port"));
    m->offers_mouse_source = 0;
    frames(panel);
    EXPECT_FALSE(drew("Mouse in port"));
}

// With netplay on, the first player's heading names the local seat, from
// the service's session or, without one, from the member of the player's
// name; the other players' headings stay plain.
TEST_F(Page, TheFirstPlayersHeadingNamesTheNetplaySeat) {
    LauncherModel *m = start(&kSystemProfileSnes);
    m->max_players = 2;
    FakeNetplay np;
    const auto first = [this, m] { draw_player_panel(m, &theme_, 0, 400.0f); };
    const auto card = [this, m] { draw_player_card(m, &theme_, 0, 400.0f); };
    const auto second = [this, m] { draw_player_panel(m, &theme_, 1, 400.0f); };
    frames(first);
    EXPECT_TRUE(drew("PLAYER 1")) << drawn_text();
    EXPECT_FALSE(drew("NETPLAY"));

    m->netplay = &np.table;
    m->netplay_on = 1;  // the session's seat is the second
    frames(first);
    EXPECT_TRUE(drew("PLAYER 2 / NETPLAY")) << drawn_text();
    frames(card);
    EXPECT_TRUE(drew("PLAYER 2 / NETPLAY")) << drawn_text();
    frames(second);
    EXPECT_TRUE(drew("PLAYER 2")) << drawn_text();
    EXPECT_FALSE(drew("NETPLAY"));

    np.pending_result = 0;
    std::snprintf(m->settings.player_name, sizeof m->settings.player_name, "%s", "Ann");
    PalvoLauncherCNetplayMember bob{}, ann{};
    std::snprintf(bob.name, sizeof bob.name, "%s", "Bob");
    bob.seat = 0;
    std::snprintf(ann.name, sizeof ann.name, "%s", "Ann");
    ann.seat = 2;
    np.members = {bob, ann};
    frames(first);
    EXPECT_TRUE(drew("PLAYER 3 / NETPLAY")) << drawn_text();
}

}  // namespace
