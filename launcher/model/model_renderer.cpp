// Renderer choice: the descriptor gives renderer ids (stored in renderer_id),
// only labels (only renderer_index is stored), or neither (two built-in
// choices 0 and 1).
#include <string.h>

#include "model/model_internal.h"

void launcher_model_apply_renderer_settings(LauncherModel *m) {
    if (!m || !m->offers_renderer) return;
    PalvoLauncherCSettings &s = m->settings;
    if (m->renderer_ids) {
        int index = 0;
        if (m->renderer_count > 0 && s.renderer_id[0]) {
            for (int i = 0; i < m->renderer_count; ++i) {
                const char *id = m->renderer_ids[i];
                if (id && strcmp(id, s.renderer_id) == 0) {
                    index = i;
                    break;
                }
            }
        }
        s.renderer_index = index;
        safe_copy(s.renderer_id, sizeof s.renderer_id, m->renderer_count > 0 ? m->renderer_ids[index] : "");
        return;
    }
    if (m->renderer_labels && m->renderer_count > 0) {
        if (s.renderer_index >= 0 && s.renderer_index < m->renderer_count) return;
        s.renderer_index = 0;
        for (int i = 0; i < m->renderer_count; ++i) {
            const char *label = m->renderer_labels[i];
            if (label && strstr(label, "OpenGL")) {
                s.renderer_index = i;
                break;
            }
        }
        return;
    }
    s.renderer_index = s.renderer_index != 0 ? 1 : 0;
}
