/*
 * Checks the hotkeys kept in the [KeyMap] section of the settings file. A start reads the section
 * over built-in defaults into the model's 21 hotkey texts, and an edit turns an SDL key code with
 * modifiers into a name such as "Ctrl+R" and rewrites that hotkey's line. The PlayStation consoles
 * read some of the same lines a second time as assist keys, which hold a plain scancode without
 * modifiers. Several tests start twice to prove that written names read back unchanged.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binds_fixture.h"

namespace {

using Hotkeys = BindsTest;

TEST_F(Hotkeys, WithoutASettingsFileTheDefaultsShow) {
    LauncherModel *m = start(&kSystemProfileNds);
    // Indexed by hotkey number, the same index that launcher_binds_set_hotkey takes. An empty text
    // is a hotkey without a default.
    const char *const expected[21] = {"Alt+Return", "Ctrl+R", "Shift+P", "P",  "Tab", "",       "",   "Keypad +",
                                      "Keypad -",   "F",      "R",       "",   "",    "",       "F8", "F7",
                                      "Ctrl+L",     "F9",     "F5",      "Shift+F5", "PrintScreen"};
    for (int i = 0; i < 21; ++i) EXPECT_STREQ(m->hotkey_text[i], expected[i]) << i;
    EXPECT_FALSE(testfs::exists(dir_.file("config.ini")));
}

TEST_F(Hotkeys, KeyMapLinesOfTheSettingsFile) {
    write("config.ini",
          "Reset = F1\n"                     // before any section
          "[Graphics]\nPause = F3\n"
          "  [keymap]  \r\n"
          "fullscreen = none\r\n"
          "FullscreenX = F4\n"
          "\tReset\t=  F2 # the reset key\n"
          "# Turbo = F6\n"
          "VolumeUp = Keypad +\n"
          "VolumeDown = Keypad #\n"
          "QuickSave = #\n"
          "QuickLoad = Ctrl+#\n"
          "DisplayPerf = (UNBOUND)\n"
          "Screenshot = NotAKeyAtAll\n"
          "ToggleRenderer = first\nToggleRenderer = second\n"
          "Rewind = A very long value that goes past thirty-one characters\n"
          "Pause\n"
          "[Other]\nPauseDimmed = F9\n");
    // Section and hotkey names match in any letter case, but the name must be complete, so
    // FullscreenX does not count. Lines before the section, in other sections or without '=' leave
    // the default, which is why Pause still shows Shift+P.
    LauncherModel *m = start(&kSystemProfileNds);
    EXPECT_STREQ(m->hotkey_text[0], "(unbound)");
    // The '#' after F2 is followed by text and starts a comment. In "Keypad #" it ends the value
    // and is kept as part of the key's name.
    EXPECT_STREQ(m->hotkey_text[1], "F2");
    EXPECT_STREQ(m->hotkey_text[2], "Shift+P");
    EXPECT_STREQ(m->hotkey_text[3], "P");
    EXPECT_STREQ(m->hotkey_text[4], "Tab");
    EXPECT_STREQ(m->hotkey_text[7], "Keypad +");
    EXPECT_STREQ(m->hotkey_text[8], "Keypad #");
    EXPECT_STREQ(m->hotkey_text[18], "#");
    EXPECT_STREQ(m->hotkey_text[19], "Ctrl+#");
    EXPECT_STREQ(m->hotkey_text[9], "(unbound)");
    EXPECT_STREQ(m->hotkey_text[20], "NotAKeyAtAll");
    // The later of two lines for one hotkey wins.
    EXPECT_STREQ(m->hotkey_text[10], "second");
    // Cut after 31 characters, in the middle of "past".
    EXPECT_STREQ(m->hotkey_text[14], "A very long value that goes pas");
}

TEST_F(Hotkeys, SettingAHotkeyWritesItsOneLine) {
    write("config.ini", "[Graphics]\nFullscreen = 1\n\n[KeyMap]\nReset = F2\n");
    LauncherModel *m = start(&kSystemProfileNds);
    // Left and right modifiers are written as plain Ctrl and Shift, and Num Lock is dropped.
    launcher_binds_set_hotkey(m, 0, SDLK_RETURN, KMOD_LCTRL | KMOD_RSHIFT | KMOD_NUM);
    EXPECT_STREQ(m->hotkey_text[0], "Ctrl+Shift+Return");
    // The Fullscreen line under [Graphics] has the same name but is not touched; the new line goes
    // to the end of [KeyMap].
    EXPECT_EQ(file("config.ini"), "[Graphics]\nFullscreen = 1\n\n[KeyMap]\nReset = F2\nFullscreen = Ctrl+Shift+Return\n");

    // Key code 0 unbinds even with a modifier given. The model shows "(unbound)" while the file
    // says None.
    launcher_binds_set_hotkey(m, 1, 0, KMOD_CTRL);
    EXPECT_STREQ(m->hotkey_text[1], "(unbound)");
    // 21 is one past the last hotkey; this call and the next must write nothing, as the file check
    // below shows.
    launcher_binds_set_hotkey(m, 21, SDLK_a, 0);
    launcher_binds_set_hotkey(m, -1, SDLK_a, 0);
    launcher_binds_set_hotkey(m, 16, SDLK_s, KMOD_RALT);
    EXPECT_EQ(file("config.ini"),
              "[Graphics]\nFullscreen = 1\n\n[KeyMap]\nReset = None\nFullscreen = Ctrl+Shift+Return\nOpenLauncher = Alt+S\n");
}

TEST_F(Hotkeys, SettingsPathOfTheHostIsUsed) {
    // The third argument names the settings file in place of config.ini. It does not exist yet, so
    // the edit creates it with the section header.
    LauncherModel *m = start(&kSystemProfileNds, 0, "sub.ini");
    launcher_binds_set_hotkey(m, 3, SDLK_F11, 0);
    EXPECT_EQ(file("sub.ini"), "[KeyMap]\nPauseDimmed = F11\n");
    EXPECT_FALSE(testfs::exists(dir_.file("config.ini")));
}

// Keys whose names hold the separators and the comment sign come back
// from the file as they were written.
TEST_F(Hotkeys, KeysNamedWithSeparatorsSurviveARestart) {
    const struct {
        int keycode, mod;
        const char *text;
    } cases[] = {{SDLK_KP_PLUS, 0, "Keypad +"},     {SDLK_KP_COMMA, KMOD_SHIFT, "Shift+Keypad ,"},
                 {SDLK_HASH, 0, "#"},               {SDLK_HASH, KMOD_CTRL, "Ctrl+#"},
                 {SDLK_KP_HASH, KMOD_ALT, "Alt+Keypad #"}, {SDLK_PLUS, KMOD_CTRL, "Ctrl++"},
                 {SDLK_COMMA, 0, ","}};
    LauncherModel *m = start(&kSystemProfileNds);
    // The names contain '+', ',' and '#', which also join modifiers or start comments. "Ctrl++"
    // has to read back as Ctrl with the plus key. The bound 7 must follow the number of cases.
    for (int i = 0; i < 7; ++i) launcher_binds_set_hotkey(m, i, cases[i].keycode, cases[i].mod);
    m = start(&kSystemProfileNds);
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(m->hotkey_text[i], cases[i].text) << i;
}

// SDL2 gives media keys key codes from its own scancodes, which the files
// number and name differently.
TEST_F(Hotkeys, MediaKeysAreWrittenUnderTheirOwnNames) {
    LauncherModel *m = start(&kSystemProfileNds);
    launcher_binds_set_hotkey(m, 7, SDLK_AUDIONEXT, 0);
    launcher_binds_set_hotkey(m, 8, SDLK_SLEEP, KMOD_CTRL);
    launcher_binds_set_hotkey(m, 9, SDLK_AUDIOPLAY, 0);
    EXPECT_STREQ(m->hotkey_text[7], "MediaTrackNext");
    EXPECT_STREQ(m->hotkey_text[8], "Ctrl+Sleep");
    EXPECT_STREQ(m->hotkey_text[9], "MediaPlay");
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nVolumeUp = MediaTrackNext\nVolumeDown = Ctrl+Sleep\nDisplayPerf = MediaPlay\n");
}

TEST_F(Hotkeys, PlayStationAssistKeysShareTheKeyMap) {
    write("config.ini", "[KeyMap]\nTurbo = Tab\nRewind = Left Shift\nTurboToggle = Shift+F9\nSaveStateMenu = None\n");
    LauncherModel *m = start(&kSystemProfilePsx, 4);
    // The assist rows stand for Rewind, SaveStateMenu, Turbo and TurboToggle, in that order.
    EXPECT_EQ(m->settings.assist_keys[0], SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(m->settings.assist_keys[1], 0);
    EXPECT_EQ(m->settings.assist_keys[2], SDL_SCANCODE_TAB);
    // Shift+F9 needs a modifier, which an assist key cannot hold, so the row is 0 while the hotkey
    // text shows the full combination.
    EXPECT_EQ(m->settings.assist_keys[3], 0);
    EXPECT_STREQ(m->hotkey_text[17], "Shift+F9");
    const int32_t defaults[4] = {SDL_SCANCODE_F8, SDL_SCANCODE_F7, SDL_SCANCODE_TAB, SDL_SCANCODE_F9};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(m->assist_key_defaults[row], defaults[row]) << row;

    // Only as many rows as the host has.
    write("config.ini", "[KeyMap]\nTurbo = Q\n");
    // With two rows the host has Rewind and SaveStateMenu alone. Turbo's line is not read into row
    // 2, and the edit of row 2 below is refused, so Q stays in the file.
    m = start(&kSystemProfilePs2, 2);
    EXPECT_EQ(m->settings.assist_keys[2], 0);
    launcher_binds_set_assist_key(m, 2, SDL_SCANCODE_W);
    launcher_binds_set_assist_key(m, 1, SDL_SCANCODE_E);
    EXPECT_EQ(m->settings.assist_keys[1], SDL_SCANCODE_E);
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nTurbo = Q\nSaveStateMenu = E\n");

    // Other consoles have no assist keys in the key map.
    m = start(&kSystemProfileSnes, 4);
    EXPECT_EQ(m->settings.assist_keys[0], 0);
    launcher_binds_set_assist_key(m, 0, SDL_SCANCODE_E);
    EXPECT_EQ(m->settings.assist_keys[0], 0);
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nTurbo = Q\nSaveStateMenu = E\n");
}

TEST_F(Hotkeys, AssistKeysNamedWithSeparatorsSurviveARestart) {
    // The row with 0 tests unbinding: it is written as None and reads back as 0, not as the row's
    // default.
    const int keys[4] = {SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_COMMA, SDL_SCANCODE_NONUSHASH, 0};
    LauncherModel *m = start(&kSystemProfilePsx, 4);
    for (int row = 0; row < 4; ++row) launcher_binds_set_assist_key(m, row, keys[row]);
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nRewind = Keypad +\nSaveStateMenu = Keypad ,\nTurbo = #\nTurboToggle = None\n");
    m = start(&kSystemProfilePsx, 4);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(m->settings.assist_keys[row], keys[row]) << row;
    EXPECT_STREQ(m->hotkey_text[14], "Keypad +");
    EXPECT_STREQ(m->hotkey_text[4], "#");
    EXPECT_STREQ(m->hotkey_text[17], "(unbound)");
}

} // namespace
