// The settings file ("config.ini" or the descriptor's settings_path) of the
// consoles that use one: read into the settings record before the model starts
// and written back, key by key, for the values the player changed.
#ifndef PALVO_LAUNCHER_SETTINGS_FILE_H
#define PALVO_LAUNCHER_SETTINGS_FILE_H

#include "core/palvo_launcher_api.h"

#ifdef __cplusplus
extern "C" {
#endif

int launcher_settings_supported(const PalvoLauncherCGameDescriptor *descriptor);
void launcher_settings_load(PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *descriptor);
void launcher_settings_save(const PalvoLauncherCSettings *settings, const PalvoLauncherCSettings *baseline,
                            const PalvoLauncherCGameDescriptor *descriptor);

#ifdef __cplusplus
}
#endif

#endif
