// Player seats: how many seats are shown.
#include <string.h>

#include "model/model_internal.h"

int launcher_model_visible_player_count(const LauncherModel *m) {
    if (!m) return 1;
    int n = m->max_players;
    if (n <= 1) {
        const int *src = m->settings.source;
        bool mouse = src[0] == LAUNCHER_SRC_PS1_MOUSE || src[1] == LAUNCHER_SRC_PS1_MOUSE;
        return m->offers_mouse_source && mouse ? 2 : 1;
    }
    if (n == 2) return 2;
    bool psx = m->profile && m->profile->id && strcmp(m->profile->id, "psx") == 0;
    if (psx && !m->settings.multitap) return 2;
    return n < 8 ? n : 8;
}
