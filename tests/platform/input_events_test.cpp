/*
 * Passes hand-built SDL events through the launcher's in-place translation and queries pads while
 * none is open, so it needs neither a device nor SDL_Init.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/launcher_input.h"

namespace {

TEST(InputEvents, PadIdsShiftByOneAndKeysTakeTheBindingFileNumbering) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 0;
    launcher_input_translate_event(&e);
    EXPECT_EQ(e.cbutton.which, 1);

    // SDL_Event is a union, so it is cleared between cases to keep one event's fields out of the
    // next.
    e = SDL_Event{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = 3;
    launcher_input_translate_event(&e);
    EXPECT_EQ(e.jaxis.which, 4);

    // AUDIOPLAY goes from 261 to 262, which is SDL 2's own number for AUDIOMUTE, so translating an
    // event twice would give a wrong key. CALCULATOR becomes 0, SDL's unknown scancode.
    const struct {
        int sdl2, want;
    } keys[] = {{SDL_SCANCODE_A, 4},          {SDL_SCANCODE_MODE, 257},     {SDL_SCANCODE_AUDIONEXT, 267},
                {SDL_SCANCODE_AUDIOPLAY, 262}, {SDL_SCANCODE_AUDIOMUTE, 127}, {SDL_SCANCODE_AC_BOOKMARKS, 286},
                {SDL_SCANCODE_SLEEP, 258},    {SDL_SCANCODE_CALCULATOR, 0}, {SDL_SCANCODE_AUDIOFASTFORWARD, 265},
                {SDL_SCANCODE_ENDCALL, 290}};
    for (const auto &k : keys) {
        e = SDL_Event{};
        e.type = SDL_KEYUP;
        e.key.keysym.scancode = SDL_Scancode(k.sdl2);
        launcher_input_translate_event(&e);
        EXPECT_EQ(int(e.key.keysym.scancode), k.want) << k.sdl2;
    }
}

TEST(InputEvents, PadsNotOpenHereAreAtRestWithNoButtons) {
    EXPECT_EQ(launcher_input_gamepad_at_rest(0), 1);
    EXPECT_EQ(launcher_input_gamepad_at_rest(5), 1);
    EXPECT_EQ(launcher_input_gamepad_button_mask(5), 0u);
    LauncherGamepadInfo rows[8];
    EXPECT_EQ(launcher_input_poll(nullptr, 8, 0), 0);
    EXPECT_EQ(launcher_input_poll(rows, 0, 0), 0);
}

}  // namespace
