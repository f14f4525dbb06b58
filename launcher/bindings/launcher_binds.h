// Binding glue between the model and the per-console binding files. This
// build keeps the paths and the NES light-gun switches; the per-console
// stores are not part of it yet, so the model's own default binding texts
// stand and the per-frame pad operations do nothing.
#ifndef PALVO_LAUNCHER_BINDS_H
#define PALVO_LAUNCHER_BINDS_H

struct LauncherModel;
struct LauncherGamepadInfo;

void launcher_binds_load(LauncherModel *model, const char *settings_path, const char *binds_path);
void launcher_binds_set_zapper(int mouse_on, int crosshair_on);
void launcher_binds_sync_psx_pad_sources(LauncherModel *model, const LauncherGamepadInfo *pads, int count);
void launcher_binds_hydrate_snes_pad_names(LauncherModel *model, const LauncherGamepadInfo *pads, int count);
void launcher_binds_set_pad_button(LauncherModel *model, int player, int index, int kind, int code, int extra);
void launcher_binds_prepare_psx_launch(LauncherModel *model, const LauncherGamepadInfo *pads, int count);

// The paths given to launcher_binds_load (null when none).
const char *launcher_binds_settings_path(void);
const char *launcher_binds_binds_path(void);

#endif
