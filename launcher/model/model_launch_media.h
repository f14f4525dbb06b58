// The game image a launch uses and the steps that prepare it.
#ifndef PALVO_MODEL_LAUNCH_MEDIA_H
#define PALVO_MODEL_LAUNCH_MEDIA_H

struct LauncherModel;

// The patched-ROM cache path when there is one, else the selected image; ""
// for a null model (with game image identification).
const char *launcher_model_effective_rom_path(const LauncherModel *model);
// 1 when the launch may use the effective path; 0 with the patch status set.
int launcher_model_prepare_rom_patch(LauncherModel *model);

#endif
