// The least of disc and "start from" selection: the index is taken when it
// names an entry; the disc verification and the start-from disc follow with
// the disc-set and start-from work.
#include "model/model_selection.h"

#include "model/launcher_model.h"

void launcher_model_select_disc(LauncherModel *m, int index) {
    if (!m || index < 0 || index >= m->disc_count) return;
    m->disc_selected = index;
    m->settings.disc_number = index + 1;
}

int launcher_model_select_start(LauncherModel *m, int index) {
    if (m && index >= -1 && index < m->start_count) m->start_selected = index;
    return index;
}
