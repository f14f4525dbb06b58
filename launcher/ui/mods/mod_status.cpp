/*
 * Writes the model's mod status line and has the BIOS status refreshed; with a null model the
 * functions do nothing or answer false.
 */
#include "ui/mods/mod_status.h"

#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"

void mod_set_status(LauncherModel *m, const char *text) {
    if (m) utf8_copy(m->mod_status, sizeof m->mod_status, text);
}

void mod_note_error(LauncherModel *m) {
    if (m) mod_set_status(m, mod_last_error_text(m->mod_provider));
}

bool mod_bios_checked(const LauncherModel *m) { return m && m->bios_required && (m->bios_inspect || m->bios_inspect_ex); }

void mod_refresh_bios(LauncherModel *m) {
    if (mod_bios_checked(m)) launcher_model_refresh_bios_status(m);
}
