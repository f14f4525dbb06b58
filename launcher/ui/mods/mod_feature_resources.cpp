#include "ui/mods/mod_feature_resources.h"

#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"

void change_mod_feature(LauncherModel *m, const PalvoLauncherCModFeature *f, bool enabled) {
    if (!m || !f) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    const bool done = p && p->feature_enable && launcher_model_can_open_mods(m) && launcher_mod_feature_listed(p, f) &&
                      p->feature_enable(p->user_data, f->package_id, f->id, enabled ? 1 : 0);
    if (!done) mod_note_error(m);
    if (m->bios_required && (m->bios_inspect || m->bios_inspect_ex)) launcher_model_refresh_bios_status(m);
}
