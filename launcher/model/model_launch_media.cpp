// The least of the launch media steps until the patch cache exists: no patch
// is prepared.
#include "model/model_launch_media.h"

#include "model/launcher_model.h"

const char *launcher_model_effective_rom_path(const LauncherModel *m) {
    if (!m) return "";
    return m->rom_patch_cache_path[0] ? m->rom_patch_cache_path : m->rom_path;
}

int launcher_model_prepare_rom_patch(LauncherModel *) { return 1; }
