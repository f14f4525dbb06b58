// The capture filter: while a binding, hotkey, camera or mod option capture
// is armed it takes every input event, turns the right one into a binding
// code (a mod option's binding text) and hands it to the model or the
// console's binding store. A request to close the window ends the capture
// and goes on to the frame loop.
#include "ui/settings/capture_events.h"

#include <SDL.h>
#include <stdio.h>
#include <string.h>

#include "bindings/input_code_names.h"
#include "bindings/launcher_binds.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "platform/launcher_input.h"
#include "ui/settings/pad_code_labels.h"
#include "ui/shell/kit/launcher_pads.h"

int s_automap_i = -1;

namespace {

enum { kAxisThreshold = 19999 };

bool profile_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && strcmp(m->profile->id, id) == 0;
}

int seat_of(const LauncherModel *m) { return m->config_player < 0 ? 0 : (m->config_player > 7 ? 7 : m->config_player); }
int player_of(const LauncherModel *m) { return seat_of(m) + 1; }
int key_slots(const LauncherModel *m) { return m->profile ? m->profile->key_slots : 0; }

// The host keeps the bindings itself: codes go to the model's tables.
bool host_kept(const LauncherModel *m) { return m->host_input && !profile_is(m, "psx"); }

bool is_close_request(const SDL_Event &e) {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

void cancel_all(LauncherModel *m) {
    launcher_model_cancel_capture(m);
    launcher_model_cancel_hk_capture(m);
    launcher_model_cancel_camera_capture(m);
    launcher_model_cancel_mod_capture(m);
}

bool finish(LauncherModel *m) {
    if (m->map_all_active) {
        launcher_model_map_all_advance(m);
    } else {
        launcher_model_cancel_capture(m);
    }
    return true;
}

// A key (or mouse) code for the armed player button or host shortcut.
void store_key(LauncherModel *m, int code) {
    const int target = m->capture_index, slot = m->capture_secondary;
    if (host_kept(m) || m->capture_assist) {
        launcher_model_set_captured_key(m, code);
        if (m->capture_assist) {
            launcher_binds_set_assist_key(m, target, code);
        } else if (launcher_binds_host_keys_in_file(m)) {
            // The host keeps the key, and the runtime reads it from the
            // keyboard file: both get it.
            launcher_binds_set_button(m, player_of(m), target, code);
        }
    } else if (profile_is(m, "n64")) {
        launcher_binds_set_field(m, player_of(m), target, slot, code ? 1 : 0, code ? code : -1);
    } else if (key_slots(m) > 1) {
        launcher_binds_set_button_slot(m, player_of(m), target, slot, code);
    } else {
        launcher_binds_set_button(m, player_of(m), target, code);
    }
}

bool mouse_down(LauncherModel *m, const SDL_MouseButtonEvent &b) {
    if (m->capture_assist) return true;
    const bool in_range = b.button >= 1 && b.button <= 5;
    const bool binds = m->capture_mouse_buttons
                           ? m->capture_click_ok && b.which != SDL_TOUCH_MOUSEID && in_range
                           : key_slots(m) > 1 && m->capture_click_ok && in_range;
    if (!binds) return true;
    store_key(m, 512 + b.button);
    return finish(m);
}

bool unbind_armed(LauncherModel *m);

// A key capture armed from the pad (a binding's, a hotkey's, a camera
// action's or a mod option's): the pad gives no key, but its B ends the
// capture as Escape does (an auto map run with it) and its X unbinds the
// target as Backspace does. Its other inputs wait with the capture.
bool pad_on_key_capture(LauncherModel *m, const SDL_ControllerButtonEvent &b) {
    if (!m->capture_from_pad) return true;
    if (b.button == SDL_CONTROLLER_BUTTON_B) {
        cancel_all(m);
        s_automap_i = -1;
        return true;
    }
    return b.button == SDL_CONTROLLER_BUTTON_X ? unbind_armed(m) : true;
}

bool key_mouse_rules(LauncherModel *m, const SDL_Event &e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: return mouse_down(m, e.button);
    case SDL_CONTROLLERBUTTONDOWN: return pad_on_key_capture(m, e.cbutton);
    case SDL_KEYDOWN:
        if (m->map_all_active && e.key.repeat) return true;
        store_key(m, e.key.keysym.scancode);
        return finish(m);
    default: return true;
    }
}

// The pad a player capture listens to, and whether an event's pad is it.
bool pad_passes(const LauncherModel *m, SDL_JoystickID which) {
    const int listening = selected_capture_pad_instance(m);
    if (listening == 0) return !(profile_is(m, "psx") || profile_is(m, "n64") || profile_is(m, "gba"));
    return int(which) + 1 == listening;
}

void release_check(LauncherModel *m, SDL_JoystickID which) {
    if (m->map_all_release_wait && pad_passes(m, which) && launcher_input_gamepad_at_rest(uint32_t(which)))
        m->map_all_release_wait = 0;
}

void store_pad(LauncherModel *m, int kind, int code, int direction) {
    if (host_kept(m)) {
        launcher_model_set_captured_pad(m, kind == INPUT_PAD_BUTTON ? code + 1 : 100 + 2 * code + (direction > 0));
    } else {
        launcher_binds_set_pad_button_slot(m, player_of(m), m->capture_index, m->capture_secondary, kind, code,
                                           direction);
    }
}

// The PlayStation's D-pad targets take only their own D-pad button, and no
// other target takes a D-pad button.
bool psx_button_fits(int target, int button) {
    const bool dpad = button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    if (target >= 0 && target <= 3) return button == SDL_CONTROLLER_BUTTON_DPAD_UP + target;
    return !dpad;
}

bool pad_rules(LauncherModel *m, const SDL_Event &e) {
    const bool psx = profile_is(m, "psx");
    const int target = m->capture_index;
    switch (e.type) {
    case SDL_CONTROLLERBUTTONDOWN: {
        if (m->map_all_release_wait) {
            release_check(m, e.cbutton.which);
            return true;
        }
        if (!pad_passes(m, e.cbutton.which)) return true;
        if (psx && !psx_button_fits(target, e.cbutton.button)) return true;
        store_pad(m, INPUT_PAD_BUTTON, e.cbutton.button, 0);
        return finish(m);
    }
    case SDL_CONTROLLERBUTTONUP: release_check(m, e.cbutton.which); return true;
    case SDL_CONTROLLERAXISMOTION: {
        if (!pad_passes(m, e.caxis.which)) return true;
        if (m->map_all_release_wait) {
            release_check(m, e.caxis.which);
            return true;
        }
        const int value = e.caxis.value, axis = e.caxis.axis;
        if (value >= -kAxisThreshold && value <= kAxisThreshold) return true;
        const bool stick = axis <= SDL_CONTROLLER_AXIS_RIGHTY;
        if (psx && stick && (target < 16 || target > 23)) return true;
        store_pad(m, INPUT_PAD_AXIS, axis, value > 0 ? 1 : -1);
        return finish(m);
    }
    default: return true;
    }
}

// Host shortcuts take any pad, single buttons, chords of held buttons and
// axes; Select alone is not a shortcut.
bool assist_pad_rules(LauncherModel *m, const SDL_Event &e) {
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const int button = e.cbutton.button;
        uint32_t mask = launcher_input_gamepad_button_mask(uint32_t(e.cbutton.which));
        if (button < 32) mask |= 1u << button;
        mask &= 0x7fffffffu; // chord codes are ints
        if (__builtin_popcount(mask) >= 2) {
            launcher_model_set_captured_pad(m, int(1000 + mask));
        } else if (strcmp(settings_pad_button_label(button), "select") == 0) {
            return true;
        } else {
            launcher_model_set_captured_pad(m, launcher_model_assist_pad_button_capture_binding(m, m->capture_index,
                                                                                                button));
        }
        launcher_model_cancel_capture(m);
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        const int value = e.caxis.value;
        if (value >= -kAxisThreshold && value <= kAxisThreshold) return true;
        launcher_model_set_captured_pad(m, 100 + 2 * e.caxis.axis + (value > 0 ? 1 : 0));
        launcher_model_cancel_capture(m);
    }
    return true;
}

// The armed binding's target unbound.
bool unbind(LauncherModel *m) {
    if (m->capture_pad) {
        if (host_kept(m) || m->capture_assist) {
            launcher_model_set_captured_pad(m, 0);
        } else {
            launcher_binds_set_pad_button_slot(m, player_of(m), m->capture_index, m->capture_secondary, INPUT_PAD_NONE, 0, 0);
        }
    } else {
        store_key(m, 0);
    }
    return finish(m);
}

// Whatever capture is armed, its target unbound and the capture ended.
bool unbind_armed(LauncherModel *m) {
    if (m->mod_capture_armed) {
        launcher_model_set_mod_captured(m, "none");
        return true;
    }
    if (m->camera_capture_armed) {
        launcher_binds_set_camera(m, m->camera_capture_index, 0);
        launcher_model_cancel_camera_capture(m);
        return true;
    }
    if (m->hk_capture_armed) {
        launcher_binds_set_hotkey(m, m->hk_capture_index, 0, 0);
        launcher_model_cancel_hk_capture(m);
        return true;
    }
    if (!m->capture_armed) return true;
    return unbind(m);
}

// A mod option's binding: a key's scancode (its repeats are the key still
// held, perhaps the one that armed the capture), a mouse button, a wheel
// step where the option allows it; from the pad, only the ways that end it.
void mod_take(LauncherModel *m, const char *kind, int value) {
    char text[sizeof m->mod_capture_result];
    snprintf(text, sizeof text, "%s:%d", kind, value);
    launcher_model_set_mod_captured(m, text);
}

bool mod_key(LauncherModel *m, const SDL_KeyboardEvent &key) {
    const int code = key.keysym.scancode;
    if (!key.repeat && code >= 1 && code <= 511) mod_take(m, "key", code);
    return true;
}

bool mod_rules(LauncherModel *m, const SDL_Event &e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button >= 1 && e.button.button <= 5) mod_take(m, "mouse", e.button.button);
        return true;
    case SDL_MOUSEWHEEL: {
        const int amount = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (m->mod_capture_wheel && amount != 0)
            launcher_model_set_mod_captured(m, amount > 0 ? "wheel:up" : "wheel:down");
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: return pad_on_key_capture(m, e.cbutton);
    default: return true;
    }
}

bool key_down(LauncherModel *m, const SDL_Event &e) {
    const SDL_Keysym &key = e.key.keysym;
    if (key.sym == SDLK_ESCAPE) {
        // In an auto map run a capture is always armed: Escape ends the run
        // too, or it would only skip to the next button.
        cancel_all(m);
        s_automap_i = -1;
        return true;
    }
    if (key.sym == SDLK_BACKSPACE && !e.key.repeat) return unbind_armed(m);
    if (m->mod_capture_armed) return mod_key(m, e.key);
    if (m->camera_capture_armed) {
        launcher_binds_set_camera(m, m->camera_capture_index, key.scancode);
        launcher_model_cancel_camera_capture(m);
        return true;
    }
    if (!m->capture_armed) {
        if (key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI) return true;
        launcher_binds_set_hotkey(m, m->hk_capture_index, key.sym, key.mod);
        launcher_model_cancel_hk_capture(m);
        return true;
    }
    if (m->capture_pad) return m->capture_assist ? true : pad_rules(m, e);
    return key_mouse_rules(m, e);
}

} // namespace

bool try_capture(LauncherModel *m, const SDL_Event *event) {
    if (!m || !event) return false;
    if (!launcher_model_capture_waits(m)) return false;
    const SDL_Event &e = *event;
    if (is_close_request(e)) {
        cancel_all(m);
        return false;
    }
    if (e.type == SDL_KEYDOWN) return key_down(m, e);
    if (m->mod_capture_armed) return mod_rules(m, e);
    if (m->camera_capture_armed || !m->capture_armed)
        return e.type == SDL_CONTROLLERBUTTONDOWN ? pad_on_key_capture(m, e.cbutton) : true;
    if (!m->capture_pad) return key_mouse_rules(m, e);
    return m->capture_assist ? assist_pad_rules(m, e) : pad_rules(m, e);
}

void capture_unbind(LauncherModel *m) {
    if (launcher_model_capture_waits(m)) unbind_armed(m);
}

int selected_capture_pad_instance(const LauncherModel *m) {
    if (!m) return 0;
    const int seat = seat_of(m);
    if (m->pad_instance[seat] > 0) return m->pad_instance[seat] + 1;
    if (m->settings.source[seat] != LAUNCHER_SRC_GAMEPAD) return 0;
    const int number = m->settings.pad_number[seat];
    for (int i = 0; i < g_pad_count; ++i) {
        if (number != 0 && number == int(g_pads[i].instance_id) + 1) return number;
    }
    const char *guid = m->settings.gamepad_guid[seat];
    for (int i = 0; guid[0] && i < g_pad_count; ++i) {
        if (strcmp(g_pads[i].guid, guid) == 0) return int(g_pads[i].instance_id) + 1;
    }
    return 0;
}
