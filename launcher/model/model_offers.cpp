/*
 * Answers which options are offered and which are in effect. The enabled queries first ask their
 * available counterparts, so a stored setting counts only while its option is offered, and a null
 * model gets 0.
 */
#include "model/model_offers.h"

#include <string.h>

#include "model/launcher_model.h"

namespace {

bool psx_profile(const LauncherModel *m) {
    return m && m->profile && m->profile->id && strcmp(m->profile->id, "psx") == 0;
}

}  // namespace

int launcher_model_multitap_available(const LauncherModel *m) { return psx_profile(m) && m->max_players > 2; }

int launcher_model_multitap_analog_available(const LauncherModel *m) {
    // Analog is withheld only when the pad mode cannot be chosen and is fixed at 2.
    return launcher_model_multitap_available(m) && !(!m->offers_pad_modes && m->fixed_pad_mode == 2);
}

int launcher_model_virtual_stylus_available(const LauncherModel *m) { return m && m->offers_virtual_stylus; }

int launcher_model_multitap_enabled(const LauncherModel *m) {
    return launcher_model_multitap_available(m) && m->settings.multitap ? 1 : 0;
}

int launcher_model_multitap_analog_enabled(const LauncherModel *m) {
    return launcher_model_multitap_analog_available(m) && m->settings.multitap_analog ? 1 : 0;
}

int launcher_model_virtual_stylus_enabled(const LauncherModel *m) {
    // Zero counts as on; only a negative setting turns the stylus off.
    return launcher_model_virtual_stylus_available(m) && m->settings.virtual_stylus >= 0 ? 1 : 0;
}

int launcher_model_dashboard_tabbed(const LauncherModel *m) {
    return m && m->profile && m->profile->dashboard_tabbed ? 1 : 0;
}

int launcher_model_start_from_available(const LauncherModel *m) { return m && m->start_offered ? 1 : 0; }
