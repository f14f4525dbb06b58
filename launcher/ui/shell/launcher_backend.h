// The launcher window's life between the driver's preparations and its
// commit: GUI context, textures, fonts, style and the frame loop.
#ifndef LAUNCHER_BACKEND_H
#define LAUNCHER_BACKEND_H

#include <stdint.h>

#include <string>

#include "platform/launcher_input.h"

struct LauncherPlatform;
struct LauncherModel;
struct LauncherTheme;
struct LauncherModPreparation;

// Runs the frame loop on an opened platform until the model asks for an
// action or the window closes. Returns the action: 0 none, 1 launch, 2 quit,
// 3 launch and relaunch an executable.
int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model, const LauncherTheme *theme);

const char *launcher_backend_name(void);

// The base folder that asset paths resolve against; null or empty clears it.
void launcher_backend_set_assets_directory(const char *dir);

// Resolves a path of the assets layout ("assets/img/x.tga") or one relative to
// the base folder; absolute paths come back unchanged, "\" turned into "/".
std::string asset(const char *path);

// The launch step run when the launch becomes due: ROM patch, mod commit,
// then the launch action. False stops the launch.
bool launch_play_now(LauncherModel *model);

// The key and mouse capture of the mod binding editor. The editor arms it
// and reads capture_text: "key:<scancode>", "mouse:<1..5>", "wheel:up" or
// "wheel:down"; the frame loop fills it and disarms it on Escape.
struct ModBindingCapture {
    int owner_id;  // GUI id of the option being captured; 0 not armed
    int binding_slot;
    int last_frame;
    bool wheel_ok;
    std::string capture_text;
};
extern ModBindingCapture s_mod_binding_capture;

// The loop's preparation record while it runs; null before and after.
extern LauncherModPreparation *s_launch_commit;

// The gamepads polled this frame.
extern LauncherGamepadInfo g_pads[8];
extern int g_pad_count;

extern "C" {
// Called with phase 0 before each GUI frame is begun and phase 1 after it was
// rendered. A window at rest draws no frames, so the hook is not called
// then; frames come again with input, a window event, a running job or
// animation. A null fn removes the hook.
typedef void (*PalvoLauncherHostFrameFn)(void *context, LauncherModel *model, LauncherPlatform *platform,
                                         int32_t phase);
void palvo_launcher_set_host_frame_hook(PalvoLauncherHostFrameFn fn, void *context);
}

#endif
