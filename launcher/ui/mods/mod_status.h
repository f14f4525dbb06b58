// The mods status line: the one line the mods pages show, written by every
// mod operation.
#ifndef PALVO_MOD_STATUS_H
#define PALVO_MOD_STATUS_H

struct LauncherModel;

// Sets the status line to text (null clears it), cut at a whole character.
void mod_set_status(LauncherModel *model, const char *text);

// Reports a refused provider call: the provider's last error, or "The mod
// operation failed." when it gives none.
void mod_note_error(LauncherModel *model);

// Whether the host checks its BIOS itself, so a mod change may change its
// verdict.
bool mod_bios_checked(const LauncherModel *model);
// After a mod change: asks the host's BIOS check again when it has one.
void mod_refresh_bios(LauncherModel *model);

#endif
