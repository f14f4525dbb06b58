// Disc set accessors. The disc rows and count are taken at initialisation.
#include "model/model_internal.h"

int launcher_model_disc_count(const LauncherModel *m) { return m ? m->disc_count : 0; }

int launcher_model_disc_selected(const LauncherModel *m) {
    if (!m || m->disc_count <= 0) return -1;
    return lm_clamp(m->disc_selected, 0, m->disc_count - 1);
}
