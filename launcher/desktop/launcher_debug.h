// The UI script: JNX_SCRIPT holds commands separated by ";", run one per
// frame after the frame is rendered and before it is presented. Commands push
// synthetic input, change the model, resize the window, wait a number of
// frames, rest (no frames are driven for the given milliseconds, so the
// window is at rest) or save a screenshot; when the script has run out the
// launcher quits.
#ifndef LAUNCHER_DEBUG_H
#define LAUNCHER_DEBUG_H

#include <stdint.h>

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
// Whether the script wants frames at the pacing rate: while it runs and does
// not rest. During a "rest:" command, rest_left gets the seconds until the
// script goes on; otherwise it is set negative.
bool launcher_debug_drives_frames(double *rest_left);

void synth_key(LauncherPlatform *platform, int key);

// How many "mark" commands the script has run: a host that reports what the
// launcher shows reports it once a mark runs. (The frame loop runs no command
// while a press the script made still waits to be taken or its move is
// under way, so a mark comes once those have come to rest.)
int launcher_debug_marks(void);
// A host that watches the frames (a test's frame hook) says after each frame
// whether the launcher came to rest on it: a click taken, nothing moving,
// the page laid out and drawn as in the two frames before. While it says
// not, "mark" waits
// in place; with no host saying, a mark waits only for the presses. A mark
// also waits for the window to have the size the last "size:" asked for,
// for a job that holds the window to end and for a launch under way to go
// through (the window then closes: the next window runs the rest).
void launcher_debug_note_rest(bool at_rest);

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
    uint64_t rest_until_ms;  // SDL ticks at which a "rest:" ends; 0 when not resting
    bool active;
    // After "padattach": the SDL joystick of the virtual pad its pad events name.
    bool pad_attached;
    int pad_joystick;
    int marks;  // "mark" commands run
    int asked_w, asked_h;  // the window size the last "size:" asked for; a mark waits for it
};

// Loads a script text (longer than 2047 characters is cut); false when it
// holds no command.
bool launcher_script_load(LauncherScript *script, const char *text);
// One step: 1 when the launcher should quit, else 0.
int launcher_script_step(LauncherScript *script, LauncherPlatform *platform, LauncherModel *model);
// launcher_debug_drives_frames for the given script.
bool launcher_script_drives_frames(const LauncherScript *script, double *rest_left);

#endif
