// The host's two built-in mods and their settings file "qvds_mods.ini".
#ifndef QVDS_MODS_H
#define QVDS_MODS_H

#include <stdint.h>

#include "core/api/palvo_mod_provider.h"

struct ModState {
    uint8_t adaptive_widescreen;
    uint8_t diagnostics;
    char settings_path[1024];
    char last_error[256];
    // The file exists but could not be read (read_error tells why): it is
    // never overwritten, so a switch is not written and a commit fails instead
    // of replacing choices it did not see.
    uint8_t unreadable;
    int read_error;
};

// Both features on, the file at <exe_dir>/qvds_mods.ini read; 0 when the path
// does not fit (the features then stay on and commits fail).
int qvds_mods_init(ModState *state, const char *exe_dir);
// Applies the file's whole lines "adaptive_widescreen=0|1" and
// "diagnostics=0|1"; a missing file changes nothing, one that cannot be read
// is marked unreadable.
void qvds_mods_read(ModState *state);
// The provider table over state.
void qvds_mods_fill_provider(PalvoLauncherCModProvider *provider, ModState *state);

int32_t mod_feature_count(void *user);
int32_t mod_feature_get(void *user, int32_t index, PalvoLauncherCModFeature *out);
// A switch that changes a flag is written to the file at once; one that
// cannot be is told in the window (palvo_launcher_report_save_failure) and
// stands in memory all the same.
int32_t mod_feature_enable(void *user, const char *package_id, const char *feature_id, int32_t enabled);
int32_t mod_feature_option_get(void *user, const char *package_id, const char *feature_id, int32_t index,
                               PalvoLauncherCModOption *out);
int32_t mod_feature_set_option(void *user, const char *package_id, const char *feature_id, const char *option_id,
                               const char *value);
int32_t mod_commit(void *user, const char *game_path);
const char *mod_last_error(void *user);

#endif
