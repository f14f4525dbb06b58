// The capture filter: Escape cancels an armed capture; a hotkey capture takes
// the next key with its modifiers. Storing captured player and assist inputs
// comes with the controller view.
#include "ui/settings/capture_events.h"

#include <SDL.h>

#include "bindings/launcher_binds.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"

int s_automap_i = -1;

namespace {

bool is_modifier(SDL_Scancode code) { return code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI; }

// Every event is consumed while the capture waits; modifiers alone keep it
// waiting so that a combination can be pressed.
void capture_hotkey(LauncherModel *m, const SDL_Event *event) {
    if (event->type != SDL_KEYDOWN) return;
    const SDL_Keysym &key = event->key.keysym;
    if (key.sym == SDLK_BACKSPACE && !event->key.repeat) {
        launcher_binds_set_hotkey(m, m->hk_capture_index, 0, 0);
    } else if (is_modifier(key.scancode)) {
        return;
    } else {
        launcher_binds_set_hotkey(m, m->hk_capture_index, key.sym, key.mod);
    }
    launcher_model_cancel_hk_capture(m);
}

} // namespace

bool try_capture(LauncherModel *m, const SDL_Event *event) {
    if (!m || !event) return false;
    if (!m->capture_armed && !m->hk_capture_armed && !m->camera_capture_armed) return false;
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_ESCAPE) {
        launcher_model_cancel_capture(m);
        launcher_model_cancel_hk_capture(m);
        m->camera_capture_armed = 0;
        return true;
    }
    if (m->hk_capture_armed && !m->capture_armed && !m->camera_capture_armed) {
        capture_hotkey(m, event);
        return true;
    }
    return false;
}

int selected_capture_pad_instance(const LauncherModel *m) {
    if (!m) return 0;
    const int seat = m->config_player < 0 ? 0 : (m->config_player > 7 ? 7 : m->config_player);
    return m->pad_instance[seat] ? m->pad_instance[seat] + 1 : 0;
}
