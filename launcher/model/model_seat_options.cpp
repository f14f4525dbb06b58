// Console-wide input options: the multitap and the virtual stylus; and the
// sample-rate label.
#include <stdio.h>
#include <string.h>

#include "model/model_internal.h"
#include "model/model_seats.h"

namespace {

bool multitap_console(const LauncherModel *m) {
    return m->max_players >= 3 && m->profile && m->profile->id && strcmp(m->profile->id, "psx") == 0;
}

} // namespace

// Switching the multitap off hides players 3 and up, so the controller view
// moves to the last player still shown.
void launcher_model_toggle_multitap(LauncherModel *m) {
    if (!m || !multitap_console(m)) return;
    m->settings.multitap = m->settings.multitap ? 0 : 1;
    const int seats = m->settings.multitap ? (m->max_players < 8 ? m->max_players : 8) : 2;
    if (m->config_player >= seats) m->config_player = seats - 1;
}

void launcher_model_toggle_multitap_analog(LauncherModel *m) {
    if (!m || !multitap_console(m) || (!m->offers_pad_modes && m->fixed_pad_mode == 2)) return;
    m->settings.multitap_analog = m->settings.multitap_analog ? 0 : 1;
}

void launcher_model_toggle_virtual_stylus(LauncherModel *m) {
    if (m && m->offers_virtual_stylus) m->settings.virtual_stylus = m->settings.virtual_stylus < 0 ? 1 : -1;
}

const char *launcher_model_freq_label(const LauncherModel *m) {
    static char label[16];
    snprintf(label, sizeof label, "%d Hz", m ? m->settings.audio_freq : 0);
    return label;
}
