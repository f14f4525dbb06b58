// The capture filter: which event an armed capture takes, the code it
// becomes and where it is stored; Escape, Backspace and closing the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "binds_fixture.h"
#include "bindings/tox_n64_binds.h"
#include "model/model_capture.h"
#include "platform/launcher_input.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/pad_code_labels.h"
#include "ui/shell/kit/launcher_pads.h"

namespace {

// Used in three places that must agree: the player's gamepad_guid, the connected pad rows in
// g_pads, and the section header that pad_entry looks up in "input.ini".
const char kGuid[] = "030000005e0400008e02000010010000";

// Builds a press with keycode, scancode and modifiers filled in, since a captured key is stored by
// scancode while Escape and Backspace are offered as keycodes. Keys without a character, such as
// F5, carry their scancode inside the keycode, and clearing the mask bit gives it back. Letters
// are counted from A: SDLK_k is 10 past SDLK_a, so it becomes SDL_SCANCODE_A + 10, which is
// SDL_SCANCODE_K. A key outside these groups gets SDL_SCANCODE_UNKNOWN, so a test that needs
// another one must extend the chain first.
SDL_Event key_down(SDL_Keycode key, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    // SDL's key map is not set up without a window: the scancodes by hand.
    e.key.keysym.scancode = (key & SDLK_SCANCODE_MASK) ? SDL_Scancode(key & ~SDLK_SCANCODE_MASK)
                            : key >= SDLK_a && key <= SDLK_z ? SDL_Scancode(SDL_SCANCODE_A + (key - SDLK_a))
                            : key == SDLK_ESCAPE             ? SDL_SCANCODE_ESCAPE
                            : key == SDLK_BACKSPACE          ? SDL_SCANCODE_BACKSPACE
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

SDL_Event window_close() {
    SDL_Event e = of_type(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

// SDL marks a mouse press it made from a touch with SDL_TOUCH_MOUSEID in this field, which is how
// a case offers a tap instead of a real button.
SDL_Event mouse_down(int button, Uint32 which = 0) {
    SDL_Event e = of_type(SDL_MOUSEBUTTONDOWN);
    e.button.button = Uint8(button);
    e.button.which = which;
    return e;
}

// A positive y is a step up and a negative one a step down, as long as the direction field is not
// set to flipped.
SDL_Event wheel(int y) {
    SDL_Event e = of_type(SDL_MOUSEWHEEL);
    e.wheel.y = y;
    return e;
}

// Pad events name pads as the launcher counts them (SDL2's id + 1).
SDL_Event pad_button(int button, int pad = 5, bool down = true) {
    // The default pad, 5, is the one psx_pad_player pins, so an event with no pad named comes from
    // the player's own pad; the cases use 9 for a stranger.
    SDL_Event e = of_type(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event pad_axis(int axis, int value, int pad = 5) {
    SDL_Event e = of_type(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    // The cast keeps SDL's signed 16-bit range, so -32768 for a stick pushed fully one way fits,
    // and 32767 is the largest value the other way.
    e.caxis.value = Sint16(value);
    return e;
}

// True means the capture kept the event from the rest of the launcher, not that it bound anything:
// a refused event also gives true while the capture waits on. Tests therefore check the stored
// code or the armed flag besides this result.
bool offer(LauncherModel *m, const SDL_Event &e) { return try_capture(m, &e); }

// The source of a key in the pad's own section of an "input.ini" text.
std::string pad_entry(const std::string &text, const std::string &key) {
    // The search starts from this pad's section, because the same key names can stand in an
    // earlier section for another pad.
    const size_t section = text.find(std::string("[mapping.") + kGuid + "]");
    // Both failure texts differ from "none", the text of an unbound entry, so a test expecting
    // "none" fails when the entry was never written.
    if (section == std::string::npos) return "(no section)";
    // The newline in front and the space behind make the whole key match: "up" is not found inside
    // a longer key that merely ends or begins with it.
    const size_t line = text.find("\n" + key + " ", section);
    if (line == std::string::npos) return "(no line)";
    // The value begins two characters after the equals sign, so "up = none" yields "none". If the
    // text ends without a newline, the length runs past the end and substr stops at the last
    // character.
    const size_t eq = text.find("= ", line), end = text.find('\n', eq);
    return text.substr(eq + 2, end - eq - 2);
}

// Adds to the binding fixture the two players most tests here start from. Each helper calls start,
// so a loop that calls one per case begins that case with no capture left over from the case
// before.
class Capture : public BindsTest {
  protected:
    void TearDown() override {
        // The pad list is global and ListeningPad fills it; left filled, a later test would see
        // pads that it never connected.
        g_pad_count = 0;
        BindsTest::TearDown();
    }
    // This build's kind of host: it keeps every binding in its settings.
    LauncherModel *host_kept() {
        LauncherModel *m = start(&kSystemProfileNds, 4);
        // These two flags make the settings record the store for bindings and let mouse buttons
        // count as keys. With config_player at 1, the codes land in row 1 of key_binds and
        // pad_binds, which is the row the tests read.
        m->host_input = 1;
        m->capture_mouse_buttons = 1;
        m->config_player = 1;
        return m;
    }
    // A PlayStation player 1 on the gamepad SDL2 numbers 4.
    LauncherModel *psx_pad_player() {
        LauncherModel *m = start(&kSystemProfilePsx);
        m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
        snprintf(m->settings.gamepad_guid[0], sizeof m->settings.gamepad_guid[0], "%s", kGuid);
        // Pins the pad, so the capture listens to events from pad 5 and passes over those from pad
        // 9.
        m->pad_instance[0] = 5;
        return m;
    }
};

// Each event kind offered to each kind of target on a host that keeps the
// bindings: what ends up in the settings record.
TEST_F(Capture, EventKindsForEachTargetKindOnAHostKeepingBindings) {
    // The stored codes follow from the event. A key is its SDL scancode. A mouse button is 512
    // plus its number, so button 2 gives 514. A pad button is its SDL number plus one, so X,
    // number 2, gives 3 and 0 is left free for unbound. An axis is 100 plus twice its number, plus
    // one when pushed to the positive side: left Y, axis 1, gives 103 one way, and right X, axis
    // 2, gives 104 the other way. An axis counts from 20000 on; 19999 leaves the capture waiting.
    enum Target { kKey, kPad, kAssistKey, kAssistPad };
    struct Case {
        const char *name;
        Target target;
        SDL_Event event;
        int stored;   // the code now in the target's entry
        bool armed;   // the capture still waits
    } cases[] = {
        {"key to key", kKey, key_down(SDLK_k), SDL_SCANCODE_K, false},
        {"mouse button to key", kKey, mouse_down(2), 514, false},
        {"mouse button 6 to key", kKey, mouse_down(6), 0, true},
        {"touch to key", kKey, mouse_down(1, SDL_TOUCH_MOUSEID), 0, true},
        {"wheel to key", kKey, wheel(1), 0, true},
        {"pad button to key", kKey, pad_button(0), 0, true},
        {"pad button to pad", kPad, pad_button(SDL_CONTROLLER_BUTTON_X), 3, false},
        {"axis to pad", kPad, pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 20000), 100 + 2 * 1 + 1, false},
        {"axis at the threshold", kPad, pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 19999), 0, true},
        {"negative axis", kPad, pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768), 100 + 2 * 2, false},
        {"key to pad", kPad, key_down(SDLK_k), 0, true},
        {"mouse to pad", kPad, mouse_down(1), 0, true},
        {"key to shortcut", kAssistKey, key_down(SDLK_F5), SDL_SCANCODE_F5, false},
        {"mouse to shortcut", kAssistKey, mouse_down(1), 0, true},
        {"pad to shortcut key", kAssistKey, pad_button(0), 0, true},
        {"pad button to shortcut", kAssistPad, pad_button(SDL_CONTROLLER_BUTTON_Y), 4, false},
        {"Select alone to shortcut", kAssistPad, pad_button(SDL_CONTROLLER_BUTTON_BACK), 0, true},
        {"axis to shortcut", kAssistPad, pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), 100 + 2 * 4 + 1, false},
        {"key to shortcut pad", kAssistPad, key_down(SDLK_k), 0, true},
    };
    for (const Case &c : cases) {
        LauncherModel *m = host_kept();
        // The target numbers are those read back below: entry 5 for a key or pad input, shortcut 3
        // for the others, where the last argument chooses the key (0) or the pad (1).
        switch (c.target) {
        case kKey: launcher_model_begin_capture(m, 5); break;
        case kPad: launcher_model_begin_pad_capture(m, 5); break;
        case kAssistKey: launcher_model_begin_assist_capture(m, 3, 0); break;
        case kAssistPad: launcher_model_begin_assist_capture(m, 3, 1); break;
        }
        // Expected even for the refused events: while a capture waits, a wheel step or a stray pad
        // button must not also act on the menu behind it.
        EXPECT_TRUE(offer(m, c.event)) << c.name;
        const int stored = c.target == kKey      ? m->settings.key_binds[1][5]
                           : c.target == kPad    ? m->settings.pad_binds[1][5]
                           : c.target == kAssistKey ? m->settings.assist_keys[3]
                                                    : m->settings.assist_pads[3];
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(m->capture_armed != 0, c.armed) << c.name;
    }
}

TEST_F(Capture, NothingArmedLetsEveryEventThrough) {
    LauncherModel *m = start(&kSystemProfileNds);
    // Escape and the quit request are among these on purpose: without a capture they must reach
    // the launcher's ordinary handling.
    for (const SDL_Event &e : {key_down(SDLK_ESCAPE), key_down(SDLK_a), of_type(SDL_MOUSEMOTION), of_type(SDL_QUIT)})
        EXPECT_FALSE(offer(m, e));
}

// Closing the window while a capture waits closes the window: the request
// goes on, and no capture is left armed behind it.
TEST_F(Capture, CloseAndQuitPassThroughAndEndEveryCapture) {
    for (const SDL_Event &close : {of_type(SDL_QUIT), window_close()}) {
        LauncherModel *m = psx_pad_player();
        launcher_model_begin_map_all(m);
        EXPECT_FALSE(offer(m, close));
        // The sum checks two flags at once. Map-all arms a capture of its own, so clearing one
        // flag without the other would leave a run with nothing to wait for, or a capture that
        // outlives its run.
        EXPECT_EQ(m->capture_armed + m->map_all_active, 0);
        // The same model goes on to the hotkey and camera captures; each has its own armed flag,
        // so the end of one kind proves nothing about the others.
        launcher_model_begin_hk_capture(m, 2);
        EXPECT_FALSE(offer(m, close));
        EXPECT_EQ(m->hk_capture_armed, 0);
        launcher_model_begin_camera_capture(m, 2);
        EXPECT_FALSE(offer(m, close));
        EXPECT_EQ(m->camera_capture_armed, 0);
    }
    // Other window events are the capture's.
    LauncherModel *m = host_kept();
    launcher_model_begin_capture(m, 0);
    // The event type alone does not decide: this window event has no close code in it, so it is
    // swallowed and the capture stays armed.
    EXPECT_TRUE(offer(m, of_type(SDL_WINDOWEVENT)));
    EXPECT_TRUE(offer(m, of_type(SDL_MOUSEMOTION)));
    EXPECT_EQ(m->capture_armed, 1);
}

TEST_F(Capture, EscapeCancelsBackspaceUnbinds) {
    LauncherModel *m = host_kept();
    // Nonzero codes to start from, so that a kept binding (40) and a cleared one (0) can be told
    // apart.
    m->settings.key_binds[1][4] = 40;
    m->settings.pad_binds[1][4] = 7;
    launcher_model_begin_capture(m, 4);
    EXPECT_TRUE(offer(m, key_down(SDLK_ESCAPE)));
    EXPECT_EQ(m->capture_armed, 0);
    EXPECT_EQ(m->settings.key_binds[1][4], 40);

    launcher_model_begin_capture(m, 4);
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE)));
    EXPECT_EQ(m->settings.key_binds[1][4], 0);
    EXPECT_EQ(m->capture_armed, 0);
    launcher_model_begin_pad_capture(m, 4);
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE)));
    EXPECT_EQ(m->settings.pad_binds[1][4], 0);

    // A held Backspace's repeats bind Backspace itself.
    launcher_model_begin_capture(m, 4);
    // Only the repeat flag differs from the press that unbound this same entry above; the stored
    // code is now Backspace's scancode instead of 0.
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE, 0, true)));
    EXPECT_EQ(m->settings.key_binds[1][4], SDL_SCANCODE_BACKSPACE);
}

// A key capture armed from the pad: the pad gives no key, so its B ends the
// capture with the key kept and its X unbinds the target; its other inputs
// wait with the capture. Armed from the keys, the pad does neither; a pad
// input armed from the pad takes B and X as inputs.
TEST_F(Capture, PadBAndXOnAKeyCaptureArmedFromThePad) {
    enum Target { kKey, kPad, kShortcutKey };
    struct Case {
        const char *name;
        Target target;
        bool from_pad;
        SDL_Event event;
        int stored;  // the code now in the target's entry (it held 40)
        bool armed;  // the capture still waits
    } cases[] = {
        {"B", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_B), 40, false},
        {"X", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_X), 0, false},
        {"B from another pad", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_B, 9), 40, false},
        {"A", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_A), 40, true},
        {"the d-pad", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 40, true},
        {"B let go", kKey, true, pad_button(SDL_CONTROLLER_BUTTON_B, 5, false), 40, true},
        {"a stick", kKey, true, pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), 40, true},
        {"B, armed from the keys", kKey, false, pad_button(SDL_CONTROLLER_BUTTON_B), 40, true},
        {"X, armed from the keys", kKey, false, pad_button(SDL_CONTROLLER_BUTTON_X), 40, true},
        {"a key still binds", kKey, true, key_down(SDLK_k), SDL_SCANCODE_K, false},
        {"B on a shortcut's key", kShortcutKey, true, pad_button(SDL_CONTROLLER_BUTTON_B), 40, false},
        {"X on a shortcut's key", kShortcutKey, true, pad_button(SDL_CONTROLLER_BUTTON_X), 0, false},
        {"B to a pad input", kPad, true, pad_button(SDL_CONTROLLER_BUTTON_B), SDL_CONTROLLER_BUTTON_B + 1, false},
        {"X to a pad input", kPad, true, pad_button(SDL_CONTROLLER_BUTTON_X), SDL_CONTROLLER_BUTTON_X + 1, false},
    };
    for (const Case &c : cases) {
        LauncherModel *m = host_kept();
        // All three entries start at 40, so the result shows which way was taken: 40 means kept, 0
        // means unbound, and another code means the event was bound.
        m->settings.key_binds[1][5] = m->settings.pad_binds[1][5] = m->settings.assist_keys[3] = 40;
        switch (c.target) {
        case kKey: launcher_model_begin_capture(m, 5); break;
        case kPad: launcher_model_begin_pad_capture(m, 5); break;
        case kShortcutKey: launcher_model_begin_assist_capture(m, 3, 0); break;
        }
        // Comes after the begin call, since it tells how the capture that is now waiting was
        // armed. Without it, B and X count as ordinary pad input, which a key capture ignores.
        if (c.from_pad) launcher_model_capture_from_pad(m);
        EXPECT_TRUE(offer(m, c.event)) << c.name;
        const int stored = c.target == kKey ? m->settings.key_binds[1][5]
                           : c.target == kPad ? m->settings.pad_binds[1][5]
                                              : m->settings.assist_keys[3];
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(m->capture_armed != 0, c.armed) << c.name;
    }

    // PlayStation map-all from the pad on the keyboard grid: X unbinds the
    // button and moves on, B ends the run keeping what it mapped.
    LauncherModel *m = start(&kSystemProfilePsx);
    // No gamepad source is set for this player, so the run goes through the keyboard bindings: W
    // fills button 0, X clears button 1, and the index reaches 2.
    launcher_model_begin_map_all(m);
    launcher_model_capture_from_pad(m);
    EXPECT_TRUE(offer(m, key_down(SDLK_w)));
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_X)));
    EXPECT_EQ(m->capture_index, 2) << "Left waits";
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_B)));
    EXPECT_EQ(m->capture_armed + m->map_all_active, 0);
    EXPECT_STREQ(m->bind_key_text[0][0], "W");
    EXPECT_STREQ(m->bind_key_text[0][1], "(unbound)");
    // "Left" is the key this button had before the run, so ending with B did not touch the button
    // that was still waiting.
    EXPECT_STREQ(m->bind_key_text[0][2], "Left");

    // A hotkey's and a 3D camera action's key capture take the same ways.
    struct KeyCase {
        // Here unbound tells whether the text must turn into "(unbound)" or stay as it was, and
        // armed whether the capture still waits afterwards.
        const char *name;
        bool hotkey, from_pad;
        SDL_Event event;
        bool unbound, armed;
    } key_cases[] = {
        {"B on a hotkey", true, true, pad_button(SDL_CONTROLLER_BUTTON_B), false, false},
        {"A on a hotkey", true, true, pad_button(SDL_CONTROLLER_BUTTON_A), false, true},
        {"B on a hotkey armed from the keys", true, false, pad_button(SDL_CONTROLLER_BUTTON_B), false, true},
        {"X on a hotkey", true, true, pad_button(SDL_CONTROLLER_BUTTON_X), true, false},
        {"B on a camera action", false, true, pad_button(SDL_CONTROLLER_BUTTON_B), false, false},
        {"the d-pad on a camera action", false, true, pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP), false, true},
        {"X on a camera action armed from the keys", false, false, pad_button(SDL_CONTROLLER_BUTTON_X), false, true},
        {"X on a camera action", false, true, pad_button(SDL_CONTROLLER_BUTTON_X), true, false},
    };
    for (const KeyCase &c : key_cases) {
        // Hotkeys are tried on one console and camera actions on another, so the model is started
        // anew for each case and the texts come from the matching list.
        m = start(c.hotkey ? &kSystemProfileNds : &kSystemProfileNes);
        // The camera action is given a key first, by an ordinary capture. Starting unbound, the X
        // case would pass without anything having been cleared.
        if (!c.hotkey) {
            launcher_model_begin_camera_capture(m, 2);
            offer(m, key_down(SDLK_i));
        }
        // Taken as a copy before the capture begins, because the model's text can be rewritten by
        // the event.
        const std::string before = c.hotkey ? m->hotkey_text[1] : m->camera_text[2];
        ASSERT_NE(before, "(unbound)") << c.name;
        if (c.hotkey) launcher_model_begin_hk_capture(m, 1);
        else launcher_model_begin_camera_capture(m, 2);
        if (c.from_pad) launcher_model_capture_from_pad(m);
        EXPECT_TRUE(offer(m, c.event)) << c.name;
        // Since one branch is a std::string, the whole choice is one too, and the check compares
        // the characters and not two addresses.
        EXPECT_EQ(c.hotkey ? m->hotkey_text[1] : m->camera_text[2], c.unbound ? "(unbound)" : before) << c.name;
        EXPECT_EQ((c.hotkey ? m->hk_capture_armed : m->camera_capture_armed) != 0, c.armed) << c.name;
    }
}

// In an auto map run a capture is always armed: Escape ends the run, not
// only the capture, whatever it waits for, and so does B on a key capture
// armed from the pad. B on a key capture armed from the keys, or mapped to
// a pad input, leaves the run going.
TEST_F(Capture, EscapeAndPadBOnAKeyCaptureEndAnAutoMapRun) {
    struct Case {
        const char *name;
        bool pad_input, from_pad;
        SDL_Event event;
        bool running;
    } cases[] = {
        {"Escape", false, false, key_down(SDLK_ESCAPE), false},
        {"Escape, armed from the pad", false, true, key_down(SDLK_ESCAPE), false},
        {"Escape on a pad input", true, false, key_down(SDLK_ESCAPE), false},
        {"pad B, armed from the pad", false, true, pad_button(SDL_CONTROLLER_BUTTON_B), false},
        {"pad B, armed from the keys", false, false, pad_button(SDL_CONTROLLER_BUTTON_B), true},
        {"pad B mapped to a pad input", true, true, pad_button(SDL_CONTROLLER_BUTTON_B), true},
        {"a key binds and the run goes on", false, false, key_down(SDLK_k), true},
    };
    for (const Case &c : cases) {
        LauncherModel *m = host_kept();
        // Puts the model in the middle of a run without going through its start. Zero or more
        // means a run is going on and -1 means none, which is why the check below tests the sign
        // and not the exact step.
        s_automap_i = 3;
        if (c.pad_input) launcher_model_begin_pad_capture(m, 2);
        else launcher_model_begin_capture(m, 2);
        if (c.from_pad) launcher_model_capture_from_pad(m);
        EXPECT_TRUE(offer(m, c.event)) << c.name;
        EXPECT_EQ(s_automap_i >= 0, c.running) << c.name;
    }
    // The step counter is not part of the model, so the last case, whose run goes on, would
    // otherwise leave a run active for the tests that follow.
    s_automap_i = -1;
}

// Where each console keeps a captured key: its own binding file.
TEST_F(Capture, KeysGoToTheConsolesStore) {
    LauncherModel *m = start(&kSystemProfilePsx);
    // The last argument chooses the second key slot. The first keeps its X, so the line in the
    // file lists both keys: "X, K".
    launcher_model_begin_capture_slot(m, 6, 1);
    EXPECT_TRUE(offer(m, key_down(SDLK_k)));
    EXPECT_STREQ(m->bind_key_alt_text[0][6], "K");
    EXPECT_NE(file("keybinds.ini").find("cross     = X, K"), std::string::npos) << file("keybinds.ini");
    // Two key slots take mouse buttons even where the host offers none.
    launcher_model_begin_capture(m, 7);
    // This model did not set capture_mouse_buttons, unlike host_kept; the console's two key slots
    // are enough for a mouse button to be taken.
    EXPECT_TRUE(offer(m, mouse_down(3)));
    EXPECT_STREQ(m->bind_key_text[0][7], "Mouse3");
    launcher_model_begin_capture(m, 7);
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE)));
    EXPECT_STREQ(m->bind_key_text[0][7], "(unbound)");

    m = start(&kSystemProfileNds);
    launcher_model_begin_capture(m, 4);
    EXPECT_TRUE(offer(m, mouse_down(1)));
    // The refused button does not end the capture, so the J offered next still lands in the same
    // entry without arming again.
    EXPECT_EQ(m->capture_armed, 1) << "one key slot and no mouse bindings";
    EXPECT_TRUE(offer(m, key_down(SDLK_j)));
    EXPECT_STREQ(m->bind_key_text[0][4], "J");
    EXPECT_NE(file("keybinds.ini").find("a       = J"), std::string::npos);

    m = start(&kSystemProfileN64);
    launcher_model_begin_capture_slot(m, 3, 1);
    EXPECT_TRUE(offer(m, key_down(SDLK_u)));
    // Start values that differ from the expected ones, so a lookup that wrote nothing would fail
    // the checks.
    int kind = 0, value = -1;
    // Player 0, button 3, slot 1: the same button and slot the capture was begun with. Kind 1 goes
    // with a value that is an SDL scancode.
    tox_n64_binds_get("input.cfg", 0, 3, 1, &kind, &value);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(value, SDL_SCANCODE_U);
}

TEST_F(Capture, PlayStationPadTargetsTakeTheirOwnKindOfInput) {
    struct Case {
        // A case names the button twice: target is its number in the capture, key its name in
        // "input.ini". The two must be kept in step, or the check reads another button's entry.
        const char *name;
        int target;
        const char *key;
        SDL_Event event;
        bool taken;
    } cases[] = {
        {"Up by D-pad up", 0, "up", pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP), true},
        {"Up by D-pad down", 0, "up", pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), false},
        {"Up by a face button", 0, "up", pad_button(SDL_CONTROLLER_BUTTON_A), false},
        {"Cross by the D-pad", 6, "cross", pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), false},
        {"Cross by a face button", 6, "cross", pad_button(SDL_CONTROLLER_BUTTON_A), true},
        {"Cross by a stick", 6, "cross", pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), false},
        {"Cross by a trigger", 6, "cross", pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), true},
        {"L-Stick Up by the stick", 16, "ls_up", pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), true},
        {"another pad", 6, "cross", pad_button(SDL_CONTROLLER_BUTTON_A, 9), false},
    };
    for (const Case &c : cases) {
        LauncherModel *m = psx_pad_player();
        // Clears the entry before the capture, so that it reads "none" until an event is accepted.
        // With a default binding left in place, a refused event would look like a taken one.
        launcher_binds_set_pad_button(m, 1, c.target, 0, 0, 0);
        launcher_model_begin_pad_capture(m, c.target);
        EXPECT_TRUE(offer(m, c.event)) << c.name;
        EXPECT_EQ(m->capture_armed == 0, c.taken) << c.name;
        // Checked in the file as well as in the armed flag, so a capture that ended without
        // saving, or saved while still waiting, is noticed.
        EXPECT_EQ(pad_entry(file("input.ini"), c.key) != "none", c.taken) << c.name << ": " << file("input.ini");
    }
    LauncherModel *m = psx_pad_player();
    launcher_model_begin_pad_capture(m, 16);
    offer(m, pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
    // The direction is part of the binding: SDL reports a stick pushed up as a negative Y value,
    // hence the minus sign.
    EXPECT_STREQ(m->bind_pad_text[0][16], "lefty-");
    EXPECT_NE(file("input.ini").find(kGuid), std::string::npos);
}

// Which pad a capture listens to: the player's own, found by instance, pad
// number or GUID; on the strict consoles none at all without one.
TEST_F(Capture, ListeningPad) {
    LauncherModel *m = start(&kSystemProfileSnes);
    // The answer is the pad's instance id plus one, which leaves 0 to mean that no pad was found:
    // id 3 gives 4 and id 7 gives 8.
    EXPECT_EQ(selected_capture_pad_instance(m), 0);
    m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    // Pad number 4 and the GUID point at different pads here, ids 3 and 7, so the result shows
    // which of the two was followed.
    m->settings.pad_number[0] = 4;
    snprintf(m->settings.gamepad_guid[0], sizeof m->settings.gamepad_guid[0], "%s", kGuid);
    g_pad_count = 2;
    g_pads[0] = LauncherGamepadInfo{};
    g_pads[0].instance_id = 7;
    snprintf(g_pads[0].guid, sizeof g_pads[0].guid, "%s", kGuid);
    g_pads[1] = LauncherGamepadInfo{};
    g_pads[1].instance_id = 3;
    EXPECT_EQ(selected_capture_pad_instance(m), 4) << "the pad number names a connected pad";
    // No connected pad answers to 9, so the search falls through to the GUID, which only the pad
    // with id 7 carries.
    m->settings.pad_number[0] = 9;
    EXPECT_EQ(selected_capture_pad_instance(m), 8) << "else the pad with the player's GUID";
    // Id 2 is not in the pad list at all and still gives 3, ahead of both the number and the GUID.
    m->pad_instance[0] = 2;
    EXPECT_EQ(selected_capture_pad_instance(m), 3) << "a pinned pad first";

    for (const LauncherSystemProfile *p : {&kSystemProfilePsx, &kSystemProfileN64, &kSystemProfileGba, &kSystemProfileSnes}) {
        // Empties the list filled above. With a gamepad source but no pad to be found, the strict
        // consoles leave the press waiting, while the last profile takes it from any pad.
        g_pad_count = 0;
        m = start(p);
        m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
        launcher_model_begin_pad_capture(m, 4);
        EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_A)));
        EXPECT_EQ(m->capture_armed == 0, p == &kSystemProfileSnes) << p->id << ": any pad only off the strict consoles";
    }
}

TEST_F(Capture, MapAllWaitsForReleaseAndIgnoresKeyRepeats) {
    LauncherModel *m = psx_pad_player();
    launcher_model_begin_map_all(m);
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_DPAD_UP)));
    EXPECT_EQ(m->capture_index, 1);
    // One press held down would otherwise fill several buttons in a row, so after each pad input
    // the run waits for a release.
    EXPECT_EQ(m->map_all_release_wait, 1);
    // Held: the next press is not taken until the pad was seen at rest.
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
    // This press is used up only to find the pad at rest: the index stays at 1 while the wait is
    // lifted, so the same press offered again fills button 1.
    EXPECT_EQ(m->capture_index, 1);
    EXPECT_EQ(m->map_all_release_wait, 0) << "a pad not held here is at rest";
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
    EXPECT_EQ(m->capture_index, 2);
    // Backspace clears the current button and moves on.
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE)));
    EXPECT_EQ(m->capture_index, 3);
    // Index 2 was waiting when Backspace came, and its entry in the file is "left".
    EXPECT_EQ(pad_entry(file("input.ini"), "left"), "none");

    m = start(&kSystemProfilePsx);
    launcher_model_begin_map_all(m);
    EXPECT_TRUE(offer(m, key_down(SDLK_w)));
    // A held key needs no release wait: its repeats are swallowed by their flag, and the index
    // stays at 1 after W filled button 0.
    EXPECT_TRUE(offer(m, key_down(SDLK_w, 0, true)));
    EXPECT_EQ(m->capture_index, 1) << "a repeat fills nothing";
    EXPECT_STREQ(m->bind_key_text[0][0], "W");
}

TEST_F(Capture, HotkeyAndCameraCaptures) {
    LauncherModel *m = start(&kSystemProfileNds);
    launcher_model_begin_hk_capture(m, 1);
    // A modifier pressed alone must not end the capture, even with a second one already down, or a
    // combination such as Ctrl+S could never be completed.
    for (const SDL_Event &e : {of_type(SDL_MOUSEMOTION), key_down(SDLK_LCTRL, KMOD_LCTRL),
                               key_down(SDLK_RSHIFT, KMOD_LCTRL | KMOD_RSHIFT), pad_button(0)}) {
        EXPECT_TRUE(offer(m, e));
        EXPECT_EQ(m->hk_capture_armed, 1);
    }
    EXPECT_TRUE(offer(m, key_down(SDLK_s, KMOD_LCTRL)));
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_STREQ(m->hotkey_text[1], "Ctrl+S");
    // The whole file is compared, so writing any hotkey other than the changed one would fail too.
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nReset = Ctrl+S\n");

    launcher_model_begin_hk_capture(m, 0);
    EXPECT_TRUE(offer(m, key_down(SDLK_ESCAPE)));
    EXPECT_STREQ(m->hotkey_text[0], "Alt+Return");
    launcher_model_begin_hk_capture(m, 0);
    // Backspace unbinds here even with Ctrl held, rather than becoming the combination
    // Ctrl+Backspace.
    EXPECT_TRUE(offer(m, key_down(SDLK_BACKSPACE, KMOD_LCTRL)));
    EXPECT_STREQ(m->hotkey_text[0], "(unbound)");

    m = start(&kSystemProfileNes);
    launcher_model_begin_camera_capture(m, 2);
    // The pad press is swallowed without effect, as this capture was not armed from the pad; the
    // key after it is what ends it.
    EXPECT_TRUE(offer(m, pad_button(0)));
    EXPECT_TRUE(offer(m, key_down(SDLK_i)));
    EXPECT_EQ(m->camera_capture_armed, 0);
    EXPECT_STREQ(m->camera_text[2], "I");
}

// A mod option's binding: a key's scancode (not its repeats), a mouse
// button, a wheel step only where the option allows it, each in the text
// the option keeps; the capture ends with it, and its editor takes it once.
TEST_F(Capture, AModOptionsBindingTakesAKeyAButtonOrAWheelStep) {
    LauncherModel *m = host_kept();
    char text[16];
    EXPECT_FALSE(offer(m, key_down(SDLK_f)));  // not armed
    struct Case {
        // Handed to the begin call as the permission for wheel steps. The same wheel event is
        // refused or taken by this flag alone.
        bool wheel;
        SDL_Event event;
        const char *taken;  // null: the capture still waits
    } cases[] = {
        {false, key_down(SDLK_f), "key:9"},
        {false, key_down(SDLK_f, 0, true), nullptr},
        {false, mouse_down(SDL_BUTTON_MIDDLE), "mouse:2"},
        {false, wheel(1), nullptr},
        {true, wheel(-1), "wheel:down"},
        {false, pad_button(SDL_CONTROLLER_BUTTON_A), nullptr},
        {false, of_type(SDL_MOUSEMOTION), nullptr},
    };
    for (Case &c : cases) {
        // The model is shared by the cases, so some begin while the previous capture still waits;
        // arming again starts afresh, with no text left to take.
        launcher_model_begin_mod_capture(m, c.wheel);
        EXPECT_TRUE(offer(m, c.event)) << c.event.type;
        // The text is fetched by asking for it, and it names the input by number: F is scancode 9,
        // giving "key:9", and the middle button is 2, giving "mouse:2".
        EXPECT_EQ(launcher_model_take_mod_captured(m, text, sizeof text), c.taken != nullptr) << c.event.type;
        if (c.taken) {
            EXPECT_STREQ(text, c.taken);
        }
        EXPECT_EQ(launcher_model_capture_waits(m), !c.taken) << c.event.type;
        // A second request gets nothing, whether the text was already handed out or the capture
        // still waits, so an option cannot be set twice by one press.
        EXPECT_FALSE(launcher_model_take_mod_captured(m, text, sizeof text));
    }
    // Flipped, the wheel's step goes the other way.
    SDL_Event flipped = wheel(-1);
    // SDL reports a flipped wheel with the sign reversed, so -1 here counts as a step up.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    launcher_model_begin_mod_capture(m, 1);
    offer(m, flipped);
    ASSERT_TRUE(launcher_model_take_mod_captured(m, text, sizeof text));
    EXPECT_STREQ(text, "wheel:up");
    // Arming another capture ends it; arming it ends any other.
    launcher_model_begin_mod_capture(m, 0);
    launcher_model_begin_hk_capture(m, 2);
    // A single event must have one taker, so beginning either kind of capture disarms the other,
    // in both orders.
    EXPECT_EQ(m->mod_capture_armed, 0);
    launcher_model_begin_mod_capture(m, 0);
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_TRUE(offer(m, key_down(SDLK_ESCAPE)));
    EXPECT_FALSE(launcher_model_capture_waits(m));
    // Escape ends the capture without a text, which leaves the option's editor nothing to apply.
    EXPECT_FALSE(launcher_model_take_mod_captured(m, text, sizeof text));
}

TEST(PadCodeLabels, Codes) {
    struct Case {
        // The codes are those the captures store. Button codes are one above SDL's number, so 5 is
        // button 4, "select". From 100 on, half the remainder is the axis and an odd code means
        // the positive side: 111 is axis 5, "righttrigger+". From 1000 on, each bit of the
        // remainder is a button: 0x41 has bits 0 and 6, "a + start". Numbers without a name of
        // their own get a plain "button" or "axis", and 1000 itself, a chord of nothing, is
        // unbound.
        int code;
        const char *text;
    } cases[] = {
        {0, "(unbound)"},    {-4, "(unbound)"},     {1, "a"},      {5, "select"},       {10, "l1"},
        {12, "dpup"},        {60, "button"},        {100, "leftx-"}, {101, "leftx+"},   {111, "righttrigger+"},
        {130, "axis-"},      {1000, "(unbound)"},   {1000 + 0x41, "a + start"},
    };
    for (const Case &c : cases) {
        char out[96];
        settings_pad_label(c.code, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.code;
    }
    // Six bytes hold five characters and the terminator, so the chord's label is cut after "a + s"
    // and still ends properly.
    char small[6];
    settings_pad_label(1000 + 0x41, small, sizeof small);
    EXPECT_STREQ(small, "a + s");
}

// Host shortcuts: buttons held together become a chord.
class VirtualPadCapture : public Capture {
  protected:
    // A chord is read from the buttons a pad holds at that moment, so these tests need a real SDL
    // device and not just made-up events. A virtual game controller is attached and opened, then
    // found through the launcher's own poll. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        Capture::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        LauncherGamepadInfo rows[8];
        // Expects exactly one pad, so the test fails on a machine with another controller
        // connected, where the first row might not be the virtual one.
        ASSERT_EQ(launcher_input_poll(rows, 8, 0), 1);
        // The launcher's own number for the pad, which is the form pad events carry, and not the
        // device index that SDL returned.
        pad_ = int(rows[0].instance_id);
    }
    void TearDown() override {
        // The launcher lets go of its pads first, while the device still exists; then the handle
        // is closed, the device detached, and SDL shut down last.
        launcher_input_shutdown();
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        SDL_Quit();
        Capture::TearDown();
    }
    void hold(int button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        // A virtual button changes SDL's view of the pad only at the next update, so without this
        // call the button would still read as up.
        SDL_GameControllerUpdate();
    }
    int index_ = -1, pad_ = 0;
    SDL_Joystick *joystick_ = nullptr;
};

TEST_F(VirtualPadCapture, ChordsOfHeldButtons) {
    LauncherModel *m = host_kept();
    launcher_model_begin_assist_capture(m, 0, 1);
    // Start is only held, no event for it is offered. It stays down to the end of the test, as
    // nothing releases it.
    hold(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_A, pad_)));
    // Start is button 6, bit value 64, and A is button 0, bit value 1, so the code is 1000 + 64 +
    // 1 = 1065. A counts through its event alone, without being held on the device.
    EXPECT_EQ(m->settings.assist_pads[0], 1000 + (1 << SDL_CONTROLLER_BUTTON_START) + 1);
    EXPECT_EQ(m->capture_armed, 0);
    // Select held with another button is a chord too.
    launcher_model_begin_assist_capture(m, 1, 1);
    EXPECT_TRUE(offer(m, pad_button(SDL_CONTROLLER_BUTTON_BACK, pad_)));
    // Start is still held from above, so Select, bit value 16, now completes a chord: 1000 + 64 +
    // 16 = 1080. Pressed alone, it leaves the capture waiting.
    EXPECT_EQ(m->settings.assist_pads[1], 1000 + (1 << SDL_CONTROLLER_BUTTON_START) + (1 << SDL_CONTROLLER_BUTTON_BACK));
}

} // namespace
