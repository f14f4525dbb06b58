// Arming and ending binding, hotkey, camera, host-shortcut and mod option
// captures, the PlayStation map-all sequence, and storing captured codes
// into the model's own binding tables.
#ifndef PALVO_MODEL_CAPTURE_H
#define PALVO_MODEL_CAPTURE_H

#include <stdint.h>

struct LauncherModel;

// 1 when armed; the button count, unchanged state, when out of range.
int launcher_model_begin_capture(LauncherModel *model, int button);
int launcher_model_begin_capture_slot(LauncherModel *model, int button, int slot);
int launcher_model_begin_pad_capture(LauncherModel *model, int button);
// PlayStation only: captures all 24 buttons of the configured player in turn.
void launcher_model_begin_map_all(LauncherModel *model);
void launcher_model_map_all_advance(LauncherModel *model);
void launcher_model_begin_assist_capture(LauncherModel *model, int shortcut, uint8_t pad);
void launcher_model_begin_hk_capture(LauncherModel *model, int hotkey);
void launcher_model_begin_camera_capture(LauncherModel *model, int control);
void launcher_model_cancel_capture(LauncherModel *model);

// A pad player has no Escape: a capture of any kind armed from a pad (a
// cell pressed with its A button) ends by itself, nothing changed, once it
// has waited this long for its input. Each target armed starts the wait
// again.
enum { kPadCaptureQuietSeconds = 5 };
// Marks the armed capture (of any kind) as
// armed from a pad; map-all keeps the mark for its next targets.
void launcher_model_capture_from_pad(LauncherModel *model);
// The seconds the armed capture from a pad still waits at now (seconds on
// the caller's clock; the first reading for a target starts its wait); 0
// when it has ended now, map-all with it; -1 when no such capture waits.
double launcher_model_pad_capture_left(LauncherModel *model, double now);
void launcher_model_cancel_hk_capture(LauncherModel *model);
void launcher_model_cancel_camera_capture(LauncherModel *model);

// A mod option's binding capture: it ends with a binding text (a key's
// "key:N", a mouse button's "mouse:N", a wheel step's "wheel:up" or
// "wheel:down" where wheel is set, "none" to unbind), which its editor
// then takes, or with nothing. Arming it ends any other capture, and
// arming any other ends it.
void launcher_model_begin_mod_capture(LauncherModel *model, uint8_t wheel);
void launcher_model_set_mod_captured(LauncherModel *model, const char *text);
void launcher_model_cancel_mod_capture(LauncherModel *model);
// The text the capture ended with, once: false when there is none.
bool launcher_model_take_mod_captured(LauncherModel *model, char *out, int size);

// Whether a capture of any kind waits for its input.
bool launcher_model_capture_waits(const LauncherModel *model);

// Store a code into the armed capture's entry of the settings record's
// binding tables; the capture stays armed.
void launcher_model_set_captured_key(LauncherModel *model, int code);
void launcher_model_set_captured_pad(LauncherModel *model, int code);
// The pad code of one pressed button for a host shortcut.
int launcher_model_assist_pad_button_capture_binding(const LauncherModel *model, int shortcut, int button);

// The host's defaults back into a seat's or the host shortcuts' bindings.
void launcher_model_reset_player_bindings(LauncherModel *model, int seat);
void launcher_model_reset_assist_bindings(LauncherModel *model);

#endif
