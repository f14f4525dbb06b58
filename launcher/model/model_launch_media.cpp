// The least of the launch media steps until the patch cache exists: no patch
// is prepared.
#include "model/model_launch_media.h"

#include "model/launcher_model.h"

int launcher_model_prepare_rom_patch(LauncherModel *) { return 1; }
