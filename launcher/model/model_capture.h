// Arming and ending binding, hotkey and host-shortcut captures.
#ifndef PALVO_MODEL_CAPTURE_H
#define PALVO_MODEL_CAPTURE_H

#include <stdint.h>

struct LauncherModel;

// 1 when armed; the button count, unchanged state, when out of range.
int launcher_model_begin_capture(LauncherModel *model, int button);
int launcher_model_begin_pad_capture(LauncherModel *model, int button);
void launcher_model_begin_assist_capture(LauncherModel *model, int shortcut, uint8_t pad);
void launcher_model_begin_hk_capture(LauncherModel *model, int hotkey);
void launcher_model_cancel_capture(LauncherModel *model);
void launcher_model_cancel_hk_capture(LauncherModel *model);
void launcher_model_map_all_advance(LauncherModel *model);

#endif
