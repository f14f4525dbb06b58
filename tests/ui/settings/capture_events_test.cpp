#include <SDL.h>
#include <gtest/gtest.h>

#include "binds_fixture.h"
#include "model/model_capture.h"
#include "ui/settings/capture_events.h"

namespace {

SDL_Event key_down(SDL_Keycode key, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    // Keys without a character carry their scancode in the key code.
    e.key.keysym.scancode = (key & SDLK_SCANCODE_MASK) ? SDL_Scancode(key & ~SDLK_SCANCODE_MASK)
                            : key == SDLK_s                ? SDL_SCANCODE_S
                                                           : SDL_SCANCODE_UNKNOWN;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event of_type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

using HotkeyCapture = BindsTest;

TEST_F(HotkeyCapture, NothingArmedLetsEveryEventThrough) {
    LauncherModel *m = start(&kSystemProfileNds);
    const SDL_Event events[] = {key_down(SDLK_ESCAPE), key_down(SDLK_a), of_type(SDL_MOUSEMOTION), of_type(SDL_QUIT)};
    for (const SDL_Event &e : events) EXPECT_FALSE(try_capture(m, &e));
}

TEST_F(HotkeyCapture, ModifiersWaitForTheKeyOfTheCombination) {
    LauncherModel *m = start(&kSystemProfileNds);
    launcher_model_begin_hk_capture(m, 1);
    const SDL_Event waiting[] = {of_type(SDL_MOUSEMOTION), of_type(SDL_WINDOWEVENT), of_type(SDL_QUIT),
                                 key_down(SDLK_LCTRL, KMOD_LCTRL), key_down(SDLK_RSHIFT, KMOD_LCTRL | KMOD_RSHIFT)};
    for (const SDL_Event &e : waiting) {
        EXPECT_TRUE(try_capture(m, &e));
        EXPECT_EQ(m->hk_capture_armed, 1);
    }
    const SDL_Event s = key_down(SDLK_s, KMOD_LCTRL);
    EXPECT_TRUE(try_capture(m, &s));
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_STREQ(m->hotkey_text[1], "Ctrl+S");
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nReset = Ctrl+S\n");
}

TEST_F(HotkeyCapture, EscapeCancelsAndBackspaceUnbinds) {
    LauncherModel *m = start(&kSystemProfileNds);
    launcher_model_begin_hk_capture(m, 0);
    const SDL_Event escape = key_down(SDLK_ESCAPE);
    EXPECT_TRUE(try_capture(m, &escape));
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_STREQ(m->hotkey_text[0], "Alt+Return");
    EXPECT_FALSE(testfs::exists(dir_.file("config.ini")));

    launcher_model_begin_hk_capture(m, 0);
    const SDL_Event backspace = key_down(SDLK_BACKSPACE, KMOD_LCTRL);
    EXPECT_TRUE(try_capture(m, &backspace));
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_STREQ(m->hotkey_text[0], "(unbound)");
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nFullscreen = None\n");

    // A held Backspace's repeats bind Backspace itself.
    launcher_model_begin_hk_capture(m, 2);
    const SDL_Event repeat = key_down(SDLK_BACKSPACE, 0, true);
    EXPECT_TRUE(try_capture(m, &repeat));
    EXPECT_STREQ(m->hotkey_text[2], "Backspace");
}

} // namespace
