/*
 * Plays a text script of commands against the launcher window, to drive it without a person at the
 * controls. The script comes from an environment variable and is cut at semicolons; the host then
 * calls a step function per frame, which runs at most one command. Input commands queue SDL
 * events, while the others act on the model, the window or the script's own counters. Pauses and
 * conditions hold the script by returning before the command index moves, so the same command is
 * tried again at the next step. The launcher_debug functions share one script, whose position
 * outlives a window, so launcher_debug_init must run before they have anything to play.
 */
#include "desktop/launcher_debug.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/utf8_cut.h"
#include "desktop/launcher_cover.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_capture.h"
#include "model/model_discs.h"
#include "model/model_jobs.h"
#include "model/model_tabs.h"
#include "platform/launcher_platform.h"

namespace {

// Its commands point into its own text buffer, so a plain copy of this object would still refer to
// the text of the original.
LauncherScript g_script;
// Working copy for push_text; a text longer than 255 bytes is cut here.
char s_text[256];
// What a host watching the frames last said: -1 nothing, else at rest or not.
int s_host_rest = -1;

// The script's pad events name joystick 42 as the launcher counts pads; SDL2
// counts from 0, and incoming ids are shifted by one on arrival.
constexpr SDL_JoystickID kScriptPadRaw = 42 - 1;

bool starts_with(const char *s, const char *prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// Reads a decimal integer from the leading characters; false when no digits
// were read (the value is then 0).
bool read_int(const char *&p, int *out) {
    while (*p == ' ' || *p == '\t') ++p;
    // Kept so the sign can be applied after the digits. The caller's pointer moves past blanks and
    // a sign even when no digit follows.
    const char *start = p;
    if (*p == '+' || *p == '-') ++p;
    long value = 0;
    bool digits = false;
    while (*p >= '0' && *p <= '9') {
        // Digits are added only while the value is below 100,000,000, so it never exceeds
        // 999,999,999 and fits an int. Further digits are still consumed: "12345678901" reads as
        // 123456789 and leaves the pointer after the last digit.
        if (value < 100000000L) value = value * 10 + (*p - '0');
        digits = true;
        ++p;
    }
    if (*start == '-') value = -value;
    *out = digits ? int(value) : 0;
    return digits;
}

// Text after the number is ignored and a missing number counts as 0, so "12x" gives 12 and "x"
// gives 0.
int read_int_or_zero(const char *p) {
    int v = 0;
    read_int(p, &v);
    return v;
}

Uint32 window_id(const LauncherPlatform *platform) {
    return platform && platform->window ? SDL_GetWindowID(platform->window) : 0;
}

// The commands that may run while no model exists. The others, "mark" and unknown ones included,
// wait for a step that has a model, so a command whose branch in run_command uses the model must
// stay out of this list.
bool needs_no_model(const char *cmd) {
    return starts_with(cmd, "size:") || starts_with(cmd, "click:") || starts_with(cmd, "press:") ||
           starts_with(cmd, "move:") || starts_with(cmd, "release:") || starts_with(cmd, "key:") ||
           starts_with(cmd, "text:") || starts_with(cmd, "wait:") || starts_with(cmd, "rest:") ||
           starts_with(cmd, "shot:") || std::strcmp(cmd, "quit") == 0;
}

// The cover download is the window's other background job: a script that
// waits for the window to be ready waits for it too.
bool cover_download_runs() { return launcher_cover_job_poll(nullptr) == LAUNCHER_COVER_RUNNING; }

// Whether the window has the size the script last asked for (or it asked
// none), as its minimum size leaves it: the window server gives it in its
// own time.
bool has_asked_size(const LauncherScript *script, const LauncherPlatform *platform) {
    // No size asked, or no window to measure, counts as satisfied; otherwise a "mark" would wait
    // forever.
    if (script->asked_w <= 0 || !platform || !platform->window) return true;
    int w = 0, h = 0, least_w = 0, least_h = 0;
    SDL_GetWindowSize(platform->window, &w, &h);
    SDL_GetWindowMinimumSize(platform->window, &least_w, &least_h);
    // A request below the minimum is compared with the minimum: asked 300 wide with a minimum of
    // 640, the window must be 640 wide.
    return w == (script->asked_w > least_w ? script->asked_w : least_w) &&
           h == (script->asked_h > least_h ? script->asked_h : least_h);
}

// Without an attached pad the events carry raw id 41, which arrives as joystick 42.
SDL_JoystickID script_pad(const LauncherScript *script) {
    return script->pad_attached ? SDL_JoystickID(script->pad_joystick) : kScriptPadRaw;
}

// A virtual gamepad that the launcher lists and opens like a real one, so
// that pad events can name a connected pad.
void attach_pad(LauncherScript *script) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        std::fprintf(stderr, "[dbg] padattach failed: %s\n", SDL_GetError());
        return;
    }
    script->pad_attached = true;
    // The attach call answers with a device index, which can shift as devices come and go. Events
    // name a pad by its instance id, so that is what is kept.
    script->pad_joystick = SDL_JoystickGetDeviceInstanceID(index);
}

// Press and release are queued back to back, so both can be handled within the same frame.
void push_pad_button(SDL_JoystickID pad, int button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void push_pad_axis(SDL_JoystickID pad, int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    SDL_PushEvent(&e);
}

// The warp moves the real pointer, for code that asks SDL where it is; the queued event carries
// the exact position to code that reads events. Without a window just the event goes out, with
// window id 0.
void mouse_move(LauncherPlatform *platform, int x, int y) {
    if (platform && platform->window) SDL_WarpMouseInWindow(platform->window, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id(platform);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void mouse_button(LauncherPlatform *platform, int x, int y, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_id(platform);
    e.button.button = Uint8(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Two quick script clicks therefore stay two single clicks and do not announce a double click.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void click(LauncherPlatform *platform, int x, int y, int button) {
    mouse_move(platform, x, y);
    mouse_button(platform, x, y, button, true);
    mouse_button(platform, x, y, button, false);
}

// SDL2's text event holds its text inline (31 bytes at most), so a longer
// text goes out in pieces cut between UTF-8 sequences. A piece with no
// sequence start to cut at is not UTF-8 at all and goes out whole.
void push_text(LauncherPlatform *platform, const char *text) {
    std::snprintf(s_text, sizeof s_text, "%s", text);
    const size_t length = std::strlen(s_text);
    size_t at = 0;
    // The body runs at least once, so an empty text still sends one event with an empty string.
    do {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_id(platform);
        const size_t full = sizeof e.text.text - 1;
        size_t n = utf8_fit(s_text + at, length - at, full);
        // A piece of length 0 would leave the position where it is, and a text with bytes left
        // would never finish.
        if (n == 0) n = full;
        std::memcpy(e.text.text, s_text + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    } while (at < length);
}

// Modifier prefixes of the key command, as "ctrl+shift+S".
const struct {
    const char *prefix;
    // The key is sent as a press of its own, and the mask goes into the state of the events that
    // follow, so code looking at either sees the modifier.
    SDL_Keycode key;
    Uint16 mod;
} kModifiers[] = {{"ctrl+", SDLK_LCTRL, KMOD_LCTRL}, {"alt+", SDLK_LALT, KMOD_LALT}, {"shift+", SDLK_LSHIFT, KMOD_LSHIFT}};

// Other names are SDL's own key names. SDLK_UNKNOWN is the answer key_command relies on to decide
// whether a modifier prefix has to be split off.
SDL_Keycode key_from_name(const char *name) {
    return std::strcmp(name, "escape") == 0 ? SDLK_ESCAPE : SDL_GetKeyFromName(name);
}

void push_key(LauncherPlatform *platform, SDL_Keycode key, Uint16 mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_id(platform);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A key press, held modifiers first. A name that is a key as it stands
// ("Keypad +") is not split into modifiers.
void key_command(LauncherPlatform *platform, const char *name) {
    // With "ctrl+shift+S" the whole name is no key, so "ctrl+" is taken off and left Ctrl goes
    // down, then "shift+" and left Shift. "S" is a key and ends the loop; it is pressed and
    // released with both masks set, then Shift and Ctrl are released in reverse order.
    const char *key_name = name;
    SDL_Keycode held[3];
    int held_count = 0;
    Uint16 mod = 0;
    while (key_from_name(key_name) == SDLK_UNKNOWN) {
        bool peeled = false;
        for (const auto &m : kModifiers) {
            const size_t n = std::strlen(m.prefix);
            // The count keeps the held array within its three entries. Something must follow the
            // prefix, so "ctrl+" alone is reported as unknown.
            if (held_count < 3 && SDL_strncasecmp(key_name, m.prefix, n) == 0 && key_name[n]) {
                key_name += n;
                held[held_count++] = m.key;
                mod |= m.mod;
                push_key(platform, m.key, mod, true);
                peeled = true;
                break;
            }
        }
        if (!peeled) break;
    }
    const SDL_Keycode key = key_from_name(key_name);
    // Modifiers split off before an unknown name are already down, so this case also goes on to
    // the releases below instead of returning.
    if (key == SDLK_UNKNOWN) {
        std::fprintf(stderr, "[dbg] unknown key: %s\n", name);
    } else {
        push_key(platform, key, mod, true);
        push_key(platform, key, mod, false);
    }
    while (held_count > 0) push_key(platform, held[--held_count], 0, false);
}

// The table's numbers go straight to launcher_model_set_view, so they must agree with the
// launcher's view constants. An unlisted name changes nothing and prints nothing.
void view_command(LauncherModel *m, const char *name) {
    static const struct {
        const char *name;
        int view;
    } kViews[] = {{"dashboard", 0}, {"settings", 1},     {"controller", 2}, {"netplay", 3}, {"mods", 4},
                  {"assist_tools", 5}, {"credits", 6}, {"lobby", 7},      {"netplay_mode", 8}};
    for (const auto &v : kViews) {
        if (std::strcmp(name, v.name) != 0) continue;
        if (v.view == LAUNCHER_VIEW_NETPLAY) m->np_browser_active = 0;
        launcher_model_set_view(m, v.view);
        return;
    }
}

// The first colon ends the id and the rest is passed on untouched, so "font:C:/a.ttf" gives "font"
// and "C:/a.ttf". The feature is the one currently selected, so a "mod-select" belongs before this
// command.
void resource_import(LauncherModel *m, const char *args) {
    const char *colon = std::strchr(args, ':');
    if (!colon) return;
    char id[96];
    size_t n = size_t(colon - args);
    // An id over 95 bytes is shortened to leave room for the final zero.
    if (n > sizeof id - 1) n = sizeof id - 1;
    std::memcpy(id, args, n);
    id[n] = '\0';
    const PalvoLauncherCModProvider *p = m->mod_provider;
    PalvoLauncherCModFeature feature;
    if (!mod_get_feature(p, m->selected_mod_feature, &feature)) return;
    launcher_model_import_mod_resource(m, feature.package_id, feature.id, id, colon + 1);
}

// The model may be null here for the commands listed in needs_no_model. Most commands with
// arguments that do not parse do nothing, and the script goes on.
void run_command(LauncherScript *script, LauncherPlatform *platform, LauncherModel *m, const char *cmd) {
    int a = 0, b = 0;
    if (starts_with(cmd, "view:")) {
        view_command(m, cmd + 5);
    } else if (starts_with(cmd, "mod-select:")) {
        m->selected_mod_feature = read_int_or_zero(cmd + 11);
    } else if (starts_with(cmd, "resource-import:")) {
        resource_import(m, cmd + 16);
    } else if (std::strcmp(cmd, "wait-ready") == 0) {
        // used up: a running job or cover download kept it in place before
        // it got here
    } else if (std::strcmp(cmd, "mark") == 0) {
        ++script->marks;
    } else if (starts_with(cmd, "player:")) {
        const int p = read_int_or_zero(cmd + 7);
        m->config_player = p < 0 ? 0 : (p > 7 ? 7 : p);
    } else if (starts_with(cmd, "tab:")) {
        launcher_model_set_player_tab(m, read_int_or_zero(cmd + 4));
    } else if (starts_with(cmd, "start:")) {
        launcher_model_select_start(m, read_int_or_zero(cmd + 6));
    } else if (starts_with(cmd, "disc:")) {
        launcher_model_select_disc(m, read_int_or_zero(cmd + 5));
    } else if (starts_with(cmd, "cardtab:")) {
        launcher_model_set_card_tab(m, read_int_or_zero(cmd + 8));
    } else if (starts_with(cmd, "capbtn:")) {
        launcher_model_begin_capture(m, read_int_or_zero(cmd + 7));
    } else if (starts_with(cmd, "cappad:")) {
        launcher_model_begin_pad_capture(m, read_int_or_zero(cmd + 7));
    } else if (std::strcmp(cmd, "padattach") == 0) {
        attach_pad(script);
    } else if (starts_with(cmd, "padbutton:")) {
        const int button = read_int_or_zero(cmd + 10);
        // Checked before the value is narrowed to 8 bits, where 256 would turn into button 0.
        if (button >= 0 && button <= 31) push_pad_button(script_pad(script), button);
    } else if (starts_with(cmd, "padaxis:")) {
        const char *p = cmd + 8;
        // read_int moves the pointer, so the comma is tested exactly where the first number ended.
        // The range check comes before the value is narrowed to 16 bits.
        if (read_int(p, &a) && *p == ',' && read_int(++p, &b) && a >= 0 && a <= 5 && b >= -32768 && b <= 32767) {
            push_pad_axis(script_pad(script), a, b);
        }
    } else if (starts_with(cmd, "caphk:")) {
        launcher_model_begin_hk_capture(m, read_int_or_zero(cmd + 6));
    } else if (starts_with(cmd, "capassist:")) {
        const char *p = cmd + 10;
        if (read_int(p, &a) && *p == ',' && read_int(++p, &b)) launcher_model_begin_assist_capture(m, a, b != 0);
    } else if (starts_with(cmd, "size:")) {
        const char *p = cmd + 5;
        if (read_int(p, &a) && *p == 'x' && read_int(++p, &b) && a > 0 && b > 0 && platform && platform->window) {
            // Remembered so that a later "mark" can wait until the window really has this size.
            script->asked_w = a;
            script->asked_h = b;
            SDL_SetWindowSize(platform->window, a, b);
            launcher_platform_refresh_metrics(platform);
        }
    } else if (starts_with(cmd, "click:")) {
        const char *p = cmd + 6;
        int button = 1;
        if (read_int(p, &a) && *p == ',' && read_int(++p, &b)) {
            // The button is optional: "click:10,20" uses button 1, while "click:10,20,x" sets 0,
            // which the range check below refuses.
            if (*p == ',' && !read_int(++p, &button)) button = 0;
            if (button >= 1 && button <= 5) click(platform, a, b, button);
        }
    } else if (starts_with(cmd, "press:") || starts_with(cmd, "move:") || starts_with(cmd, "release:")) {
        // The left button held down across frames, for drag and drop.
        const char *p = std::strchr(cmd, ':') + 1;
        if (read_int(p, &a) && *p == ',' && read_int(++p, &b)) {
            mouse_move(platform, a, b);
            // The command's first letter tells the three apart: "m" only moves, "p" presses and
            // "r" releases.
            if (cmd[0] != 'm') mouse_button(platform, a, b, 1, cmd[0] == 'p');
        }
    } else if (starts_with(cmd, "key:")) {
        key_command(platform, cmd + 4);
    } else if (starts_with(cmd, "text:")) {
        push_text(platform, cmd + 5);
    } else if (starts_with(cmd, "wait:")) {
        // After "wait:3" the next three steps only count down, and the fourth runs the following
        // command.
        script->wait_frames = read_int_or_zero(cmd + 5);
    } else if (starts_with(cmd, "rest:")) {
        const int ms = read_int_or_zero(cmd + 5);
        // Stored as a point in time, so the pause lasts as long whatever the frame rate.
        if (ms > 0) script->rest_until_ms = SDL_GetTicks64() + uint64_t(ms);
    } else if (starts_with(cmd, "shot:")) {
        launcher_capture_png(cmd + 5, platform ? platform->pixel_width : 0, platform ? platform->pixel_height : 0);
    } else {
        // The command has already been passed, so a misspelt one is reported once and does not
        // stop the script.
        std::fprintf(stderr, "[dbg] unknown command: %s\n", cmd);
    }
}

}  // namespace

// Cuts the text in place: the results point into it, so it must be writable and outlive them.
// Leading spaces are skipped and blank pieces dropped, so "view:mods; ;wait:3" gives two commands.
int launcher_script_split(char *script, char **commands, int max) {
    int count = 0;
    char *save = nullptr;
    for (char *piece = strtok_r(script, ";", &save); piece; piece = strtok_r(nullptr, ";", &save)) {
        while (*piece == ' ') ++piece;
        if (!*piece) continue;
        // Commands beyond the limit are dropped without a message.
        if (count == max) break;
        commands[count++] = piece;
    }
    return count;
}

bool launcher_script_load(LauncherScript *script, const char *text) {
    *script = LauncherScript{};
    if (!text || !*text) return false;
    std::snprintf(script->text, sizeof script->text, "%s", text);
    script->count = launcher_script_split(script->text, script->commands, 64);
    script->active = script->count > 0;
    return script->active;
}

// Returns 1 when the script has ended, else 0, which also covers an inactive script and one that
// is being held.
int launcher_script_step(LauncherScript *script, LauncherPlatform *platform, LauncherModel *model) {
    // An action already set on the model is left for the host to handle first; no pause is counted
    // down meanwhile.
    if (!script->active || (model && model->action != LAUNCHER_ACTION_NONE)) return 0;
    if (script->rest_until_ms) {
        if (SDL_GetTicks64() < script->rest_until_ms) return 0;
        // Zero means no rest is set. The step goes on from here, so the next command can run in
        // this same call.
        script->rest_until_ms = 0;
    }
    if (script->wait_frames > 0) {
        --script->wait_frames;
        return 0;
    }
    // Running out of commands gives the same answer as "quit", so a script without "quit" ends the
    // window too.
    if (script->index >= script->count) return 1;
    const char *cmd = script->commands[script->index];
    if (!model && !needs_no_model(cmd)) return 0;
    // The index stays put while the model's job or the cover download runs, which is the whole
    // effect of this command.
    if (model && std::strcmp(cmd, "wait-ready") == 0 && (model->job_busy || cover_download_runs())) return 0;
    // A mark waits until the host no longer reports movement, the window has the asked size and no
    // launch is under way. A host that has never reported leaves -1, which does not hold it.
    if (std::strcmp(cmd, "mark") == 0 &&
        (s_host_rest == 0 || !has_asked_size(script, platform) || (model && model->launch_state != LAUNCHER_LAUNCH_IDLE)))
        return 0;
    // Moved on before the command runs, and for "quit" as well, so a second window continues after
    // the "quit" that closed the first.
    ++script->index;
    if (std::strcmp(cmd, "quit") == 0) return 1;
    run_command(script, platform, model, cmd);
    return 0;
}

// A second window in the same process goes on where the script stood.
void launcher_debug_init(void) {
    const char *text = std::getenv("JNX_SCRIPT");
    if (!text || !*text) return;
    // Loading resets the whole script, so the position, marks and pauses are saved first and put
    // back afterwards. The asked size and the attached pad are not carried over.
    const int index = g_script.index, wait_frames = g_script.wait_frames, marks = g_script.marks;
    const uint64_t rest_until_ms = g_script.rest_until_ms;
    launcher_script_load(&g_script, text);
    g_script.index = index;
    g_script.marks = marks;
    g_script.wait_frames = wait_frames;
    g_script.rest_until_ms = rest_until_ms;
    if (g_script.active) {
        std::fprintf(stderr, "[dbg] script: %d commands\n", g_script.count);
    }
}

// Remains true after the last command, because only loading changes it.
bool launcher_debug_active(void) { return g_script.active; }

int launcher_debug_marks(void) { return g_script.marks; }

// From the first call on, a "mark" is held until the latest report says the window is at rest.
void launcher_debug_note_rest(bool at_rest) { s_host_rest = at_rest ? 1 : 0; }

// True when the host should keep producing frames for the script. False with a rest_left of 0 or
// more means it may sleep that many seconds (1,500 ms left gives 1.5); false with -1 means no
// script is active.
bool launcher_script_drives_frames(const LauncherScript *script, double *rest_left) {
    if (rest_left) *rest_left = -1.0;
    if (!script->active) return false;
    const uint64_t now = SDL_GetTicks64();
    if (script->rest_until_ms > now) {
        if (rest_left) *rest_left = double(script->rest_until_ms - now) / 1000.0;
        return false;
    }
    return true;
}

bool launcher_debug_drives_frames(double *rest_left) { return launcher_script_drives_frames(&g_script, rest_left); }

int launcher_debug_step_impl(LauncherPlatform *platform, LauncherModel *model) {
    return launcher_script_step(&g_script, platform, model);
}

int launcher_debug_step(LauncherPlatform *platform, LauncherModel *model) {
    const int answer = launcher_debug_step_impl(platform, model);
    // The end of the script reaches the host as an ordinary quit action. With that action set,
    // later steps return 0.
    if (answer == 1 && model) model->action = LAUNCHER_ACTION_QUIT;
    return answer;
}

// For the time before a model exists. The end of the script is reported by the return value alone,
// as there is no model to carry a quit action.
int launcher_debug_step_pending(LauncherPlatform *platform) { return launcher_debug_step_impl(platform, nullptr); }

// Queues a press and a release without modifiers and does not need a script.
void synth_key(LauncherPlatform *platform, int key) {
    push_key(platform, key, 0, true);
    push_key(platform, key, 0, false);
}
