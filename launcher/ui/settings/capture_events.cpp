// The least of the capture filter: Escape cancels an armed capture; storing
// captured inputs comes with the controller view.
#include "ui/settings/capture_events.h"

#include <SDL.h>

#include "model/launcher_model.h"
#include "model/model_capture.h"

int s_automap_i = -1;

bool try_capture(LauncherModel *m, const SDL_Event *event) {
    if (!m || !event) return false;
    if (!m->capture_armed && !m->hk_capture_armed && !m->camera_capture_armed) return false;
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_ESCAPE) {
        launcher_model_cancel_capture(m);
        launcher_model_cancel_hk_capture(m);
        m->camera_capture_armed = 0;
        return true;
    }
    return false;
}

int selected_capture_pad_instance(const LauncherModel *m) {
    if (!m) return 0;
    const int seat = m->config_player < 0 ? 0 : (m->config_player > 7 ? 7 : m->config_player);
    return m->pad_instance[seat] ? m->pad_instance[seat] + 1 : 0;
}
