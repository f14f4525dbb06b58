/*
 * Checks the tables that translate key and pad codes to the names used in the binding files and
 * back. The files number keys in their own way: up to 257 the codes agree with SDL2, and above
 * that SDL2's codes go through launcher_input_scancode_from_sdl2 before a name is looked up.
 * Expected names come from SDL itself where the numbering agrees and from written tables where it
 * does not. Key lookup ignores letter case and returns 0 for failure; pad lookup is exact and
 * returns -1.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "bindings/input_code_names.h"
#include "platform/launcher_input.h"

namespace {

// SDL returns "" for a scancode without a name where the table returns null. This makes the two
// comparable and keeps a null pointer out of std::string.
std::string or_empty(const char *s) { return s ? s : ""; }

TEST(InputCodeNames, KeysBelow258CarrySdlNames) {
    for (int code = 0; code <= 257; ++code)
        EXPECT_EQ(or_empty(input_scancode_name(code)), SDL_GetScancodeName(SDL_Scancode(code))) << code;
    EXPECT_EQ(input_scancode_name(-1), nullptr);
    // 291 is one past EndCall, the highest code with a name in the tables below.
    EXPECT_EQ(input_scancode_name(291), nullptr);
    EXPECT_EQ(input_scancode_name(511), nullptr);
}

// The keys SDL2 numbers differently: each arrives in the files' numbering and
// is written with the name the files use.
TEST(InputCodeNames, RenumberedKeysArriveWithTheFilesNames) {
    // Keys without a code convert to 0, whose name is empty. AUDIOMUTE becomes 127, the code of
    // the ordinary Mute key, so the two cannot be told apart in a file.
    const struct {
        int sdl2;
        const char *name; // null: the key has no code in the files' numbering
        int code;
    } keys[] = {
        {SDL_SCANCODE_AUDIONEXT, "MediaTrackNext", 267}, {SDL_SCANCODE_AUDIOPREV, "MediaTrackPrevious", 268},
        {SDL_SCANCODE_AUDIOSTOP, "MediaStop", 269},      {SDL_SCANCODE_AUDIOPLAY, "MediaPlay", 262},
        {SDL_SCANCODE_AUDIOMUTE, "Mute", 127},           {SDL_SCANCODE_MEDIASELECT, "MediaSelect", 272},
        {SDL_SCANCODE_WWW, nullptr, 0},                  {SDL_SCANCODE_MAIL, nullptr, 0},
        {SDL_SCANCODE_CALCULATOR, nullptr, 0},           {SDL_SCANCODE_COMPUTER, nullptr, 0},
        {SDL_SCANCODE_AC_SEARCH, "AC Search", 280},      {SDL_SCANCODE_AC_HOME, "AC Home", 281},
        {SDL_SCANCODE_AC_BACK, "AC Back", 282},          {SDL_SCANCODE_AC_FORWARD, "AC Forward", 283},
        {SDL_SCANCODE_AC_STOP, "AC Stop", 284},          {SDL_SCANCODE_AC_REFRESH, "AC Refresh", 285},
        {SDL_SCANCODE_AC_BOOKMARKS, "AC Bookmarks", 286}, {SDL_SCANCODE_BRIGHTNESSDOWN, nullptr, 0},
        {SDL_SCANCODE_BRIGHTNESSUP, nullptr, 0},         {SDL_SCANCODE_DISPLAYSWITCH, nullptr, 0},
        {SDL_SCANCODE_KBDILLUMTOGGLE, nullptr, 0},       {SDL_SCANCODE_KBDILLUMDOWN, nullptr, 0},
        {SDL_SCANCODE_KBDILLUMUP, nullptr, 0},           {SDL_SCANCODE_EJECT, "Eject", 270},
        {SDL_SCANCODE_SLEEP, "Sleep", 258},              {SDL_SCANCODE_APP1, nullptr, 0},
        {SDL_SCANCODE_APP2, nullptr, 0},                 {SDL_SCANCODE_AUDIOREWIND, "MediaRewind", 266},
        {SDL_SCANCODE_AUDIOFASTFORWARD, "MediaFastForward", 265},
        {SDL_SCANCODE_SOFTLEFT, "SoftLeft", 287},        {SDL_SCANCODE_SOFTRIGHT, "SoftRight", 288},
        {SDL_SCANCODE_CALL, "Call", 289},                {SDL_SCANCODE_ENDCALL, "EndCall", 290},
    };
    for (const auto &k : keys) {
        // The conversion has to come first: SDL2's own number for such a key may be another key in
        // the files, as 258 is AUDIONEXT in SDL2 but Sleep here.
        int code = launcher_input_scancode_from_sdl2(k.sdl2);
        EXPECT_EQ(code, k.code) << k.sdl2;
        EXPECT_EQ(or_empty(input_scancode_name(code)), or_empty(k.name)) << k.sdl2;
    }
    // Keys only SDL3 has.
    const struct {
        int code;
        const char *name;
    } only_sdl3[] = {{259, "Wake"},         {260, "ChannelUp"},     {261, "ChannelDown"}, {263, "MediaPause"},
                     {264, "MediaRecord"},  {271, "MediaPlayPause"}, {273, "AC New"},     {274, "AC Open"},
                     {275, "AC Close"},     {276, "AC Exit"},       {277, "AC Save"},     {278, "AC Print"},
                     {279, "AC Properties"}};
    for (const auto &k : only_sdl3) EXPECT_EQ(or_empty(input_scancode_name(k.code)), k.name) << k.code;
}

TEST(InputCodeNames, NamesLookUpIgnoringCase) {
    // Starts at 1 because 0 is the result for an unknown name.
    for (int code = 1; code < INPUT_SCANCODE_NAMED_END; ++code) {
        const char *name = input_scancode_name(code);
        // 158 shares the name "Return" with 40, so its name cannot lead back to it.
        if (name && code != 158) {
            EXPECT_EQ(input_scancode_from_name(name), code) << name;
        }
    }
    EXPECT_EQ(input_scancode_from_name("Return"), 40); // not the second "Return", 158
    EXPECT_EQ(input_scancode_from_name("left SHIFT"), 225);
    EXPECT_EQ(input_scancode_from_name("mediatracknext"), 267);
    EXPECT_EQ(input_scancode_from_name("keypad enter"), 88);
    // SDL2's own name for the key is not accepted, just the files' MediaTrackNext. The next line
    // shows that a trailing space is not trimmed.
    EXPECT_EQ(input_scancode_from_name("AudioNext"), 0);
    EXPECT_EQ(input_scancode_from_name("Left Shift "), 0);
    EXPECT_EQ(input_scancode_from_name(""), 0);
    EXPECT_EQ(input_scancode_from_name(nullptr), 0);
}

TEST(InputCodeNames, PadButtonsAndAxesGoByPosition) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        EXPECT_EQ(or_empty(input_pad_button_name(b)), SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)))
            << b;
    // Codes 21 to 25 follow directly on the last button that SDL2 has, so their names cannot be
    // compared with SDL's.
    const char *beyond_sdl2[] = {"misc2", "misc3", "misc4", "misc5", "misc6"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(input_pad_button_name(21 + i), beyond_sdl2[i]);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        EXPECT_EQ(or_empty(input_pad_axis_name(a)), SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a)))
            << a;
    // The loop above covers SDL's axes; this makes sure that the table's own count ends at the
    // same place.
    EXPECT_EQ(INPUT_PAD_AXIS_COUNT, SDL_CONTROLLER_AXIS_MAX);
    EXPECT_EQ(input_pad_button_name(-1), nullptr);
    EXPECT_EQ(input_pad_button_name(26), nullptr);
    EXPECT_EQ(input_pad_axis_name(6), nullptr);

    // Unlike key names, pad names must match in letter case. 0 is a valid button and a valid axis,
    // so failure is -1. The sign in "leftx-" belongs to the binding's direction and not to the
    // axis name.
    EXPECT_EQ(input_pad_button_from_name("dpleft"), 13);
    EXPECT_EQ(input_pad_button_from_name("misc6"), 25);
    EXPECT_EQ(input_pad_button_from_name("DPLEFT"), -1);
    EXPECT_EQ(input_pad_axis_from_name("righttrigger"), 5);
    EXPECT_EQ(input_pad_axis_from_name("leftx-"), -1);
    EXPECT_EQ(input_pad_axis_from_name(nullptr), -1);
}

} // namespace
