// The host's own settings file "qvds_settings.ini" in the launcher's folder:
// the common keys of the settings file and this host's renderer,
// supersampling, antialiasing and screen layout, so that the player's choices
// (and "Skip launcher on boot") last from one start to the next.
#ifndef QVDS_SETTINGS_H
#define QVDS_SETTINGS_H

#include <stddef.h>

#include "core/api/palvo_launcher_api.h"

// exe_dir/"qvds_settings.ini"; 0 (out empty) when it does not fit.
int qvds_settings_path(const char *exe_dir, char *out, size_t size);
// Applies the file's keys over what the record holds; a missing or
// unreadable file changes nothing.
void qvds_settings_load(const char *path, PalvoLauncherCSettings *settings,
                        const PalvoLauncherCGameDescriptor *descriptor);
// Writes the keys that differ from the baseline, keeping every other line. 1
// when nothing failed; else 0 with errno telling why.
int qvds_settings_save(const char *path, const PalvoLauncherCSettings *settings,
                       const PalvoLauncherCSettings *baseline, const PalvoLauncherCGameDescriptor *descriptor);

#endif
