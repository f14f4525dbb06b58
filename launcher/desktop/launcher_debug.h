// The UI script: JNX_SCRIPT holds commands separated by ";", run one per
// frame after the frame is rendered and before it is presented. Commands push
// synthetic input, change the model, resize the window, wait or save a
// screenshot; when the script has run out the launcher quits.
#ifndef LAUNCHER_DEBUG_H
#define LAUNCHER_DEBUG_H

struct LauncherPlatform;
struct LauncherModel;

void launcher_debug_init(void);
bool launcher_debug_active(void);
// One step with the model; an answer of 1 (the script ended or "quit" ran)
// also sets the model's action to quit.
int launcher_debug_step(LauncherPlatform *platform, LauncherModel *model);
// One step without a model: commands that need one wait in place.
int launcher_debug_step_pending(LauncherPlatform *platform);
int launcher_debug_step_impl(LauncherPlatform *platform, LauncherModel *model);

void synth_key(LauncherPlatform *platform, int key);

// Saves the current frame buffer as an RGB PNG; 1 on success.
int launcher_capture_png(const char *path, int width, int height);

// Splits a script in place: runs of ";" separate commands, leading spaces
// are dropped, empty commands skipped, at most max kept. Returns the count.
int launcher_script_split(char *script, char **commands, int max);

// One script's state; the launcher keeps one for the whole process.
struct LauncherScript {
    char text[2048];
    char *commands[64];
    int count;
    int index;  // the next command; only moves forward
    int wait_frames;
    bool active;
    // After "padattach": the SDL joystick of the virtual pad its pad events name.
    bool pad_attached;
    int pad_joystick;
};

// Loads a script text (longer than 2047 characters is cut); false when it
// holds no command.
bool launcher_script_load(LauncherScript *script, const char *text);
// One step: 1 when the launcher should quit, else 0.
int launcher_script_step(LauncherScript *script, LauncherPlatform *platform, LauncherModel *model);

#endif
