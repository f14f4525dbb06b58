// Rows of the controller view driven through the page, each result checked
// where it lands: the keyboard profile row in the profile folder, the
// shortcut keys in config.ini, the PlayStation mouse port and the netplay
// seat in the players panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controller_page.h"
#include "drawn_text.h"
#include "fake_dialog.h"
#include "fake_netplay.h"
#include "imgui_items.h"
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
    frames(page);
    EXPECT_TRUE(drew("Keys in use: not saved as a profile")) << drawn_text();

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

}  // namespace
