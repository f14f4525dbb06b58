// The settings file ("config.ini" or the descriptor's settings_path) of the
// consoles that use one: read into the settings record before the model starts
// and written back, key by key, for the values the player changed.
#ifndef PALVO_LAUNCHER_SETTINGS_FILE_H
#define PALVO_LAUNCHER_SETTINGS_FILE_H

#include <stddef.h>
#include <stdint.h>

#include "core/palvo_launcher_api.h"

#ifdef __cplusplus
extern "C" {
#endif

int launcher_settings_supported(const PalvoLauncherCGameDescriptor *descriptor);
void launcher_settings_load(PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *descriptor);
void launcher_settings_save(const PalvoLauncherCSettings *settings, const PalvoLauncherCSettings *baseline,
                            const PalvoLauncherCGameDescriptor *descriptor);

/* A whole-number key of a host's own: [section] key = value, stored in the
 * int32_t field at offset `field` of the settings record, min..max. With
 * names (one per value from min to max), a value is written as its name and
 * read from its name (the first that matches, ignoring case) or a number. */
typedef struct LauncherSettingsKey {
    const char *section;
    const char *key;
    size_t field;
    int32_t min, max;
    const char *const *names;
} LauncherSettingsKey;

/* A host's own settings file at path, for any console: the common keys (with
 * the descriptor's gates) and the host's keys, read and written by the rules
 * of the settings file. The save writes only the keys whose values differ
 * from the baseline and keeps every other line; it returns 1 when every such
 * key was written, else 0 with errno telling why the last one was not. */
void launcher_settings_file_load(const char *path, PalvoLauncherCSettings *settings,
                                 const PalvoLauncherCGameDescriptor *descriptor, const LauncherSettingsKey *keys,
                                 int key_count);
int launcher_settings_file_save(const char *path, const PalvoLauncherCSettings *settings,
                                const PalvoLauncherCSettings *baseline, const PalvoLauncherCGameDescriptor *descriptor,
                                const LauncherSettingsKey *keys, int key_count);

#ifdef __cplusplus
}
#endif

#endif
