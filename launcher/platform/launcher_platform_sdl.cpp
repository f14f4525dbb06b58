// The window half of the platform layer, over SDL2.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/launcher_boot_timing.h"
#include "platform/launcher_gl_preload.h"
#include "platform/launcher_platform.h"
#include "platform/launcher_window_fit.h"

namespace {

uint8_t s_hidden_window = 0;
// Kept apart from s_hidden_window, which may change while a window is open and is not the only way
// to get a hidden one.
bool s_open_hidden = false;  // the open window was created hidden
uint8_t s_quit_sdl = 1;

// SDL counts references per subsystem, so the same mask has to serve SDL_Init and
// SDL_QuitSubSystem.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
// The smallest window asked for, in UI units, and the scale it was set for.
int s_min_width = 0, s_min_height = 0;
// 0 means the minimum is still to be applied: keep_minimum_size compares it with a scale that is
// always above 0.
float s_min_scale = 0.0f;

void shut_down_sdl() {
    if (s_quit_sdl) {
        SDL_Quit();
    } else {
        SDL_QuitSubSystem(kSubsystems);
    }
}

// A variable set to an empty string counts as present.
bool env_present(const char *name) { return std::getenv(name) != nullptr; }

// SDL2 has no per-window content scale. A system that scales windows for the
// display reports a drawable larger than the window, and that ratio is used.
// X11 never scales windows: there the display's DPI gives the scale.
float display_scale(SDL_Window *window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A 1600 pixel drawable in an 800 unit window gives 2.
    if (w > 0 && pw > w) return float(pw) / float(w);
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 1.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) return 1.0f;
    // The diagonal DPI stands in when the display reports no horizontal one.
    return launcher_scale_from_dpi(horizontal > 0.0f ? horizontal : diagonal);
}

// Finds the screen area a window may use. The environment override comes first and starts at 0,0;
// otherwise SDL is asked about the window's display, or display 0 while no window exists. On
// false, out is left unwritten.
bool usable_bounds(SDL_Window *window, LauncherRect *out) {
    int fw = 0, fh = 0;
    if (launcher_parse_usable_bounds(std::getenv("JNX_FORCE_USABLE_BOUNDS"), &fw, &fh)) {
        *out = {0, 0, fw, fh};
        return true;
    }
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect r{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return false;
    *out = {r.x, r.y, r.w, r.h};
    return true;
}

// Resizes and places the new window now that its scale is known, which it was not at creation. A
// request of 1280 by 720 at coord_scale 1.5 aims for 1920 by 1080 window units. The metrics must
// have been refreshed before, as coord_scale comes from them, and are refreshed again after each
// resize.
void fit_after_creation(LauncherPlatform *p, int width, int height) {
    const float d = p->coord_scale > 0.0f ? p->coord_scale : 1.0f;
    const int target_w = int(std::floor(width * d));
    const int target_h = int(std::floor(height * d));
    LauncherRect bounds{};
    if (!usable_bounds(p->window, &bounds)) {
        // At scale 1 the target equals the requested size, so the window stays as it was created.
        if (d != 1.0f) {
            SDL_SetWindowSize(p->window, target_w, target_h);
            SDL_SetWindowPosition(p->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            launcher_platform_refresh_metrics(p);
        }
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(p->window, &top, &left, &bottom, &right);
    // Rounded down before doubling, which keeps the margin even: scale 1.3 gives 2 * 20 = 40.
    const int margin = 2 * int(std::floor(d * 16.0f));
    const LauncherPlacement place = launcher_window_place(target_w, target_h, bounds, top, left, bottom, right, margin);
    SDL_SetWindowSize(p->window, place.w, place.h);
    SDL_SetWindowPosition(p->window, place.x, place.y);
    if (place.maximize) SDL_MaximizeWindow(p->window);
    launcher_platform_refresh_metrics(p);
}

}  // namespace

void launcher_platform_set_hidden_window(uint8_t hidden) { s_hidden_window = hidden; }

uint8_t launcher_platform_has_keyboard(void) { return s_open_hidden || SDL_GetKeyboardFocus() != nullptr; }

void launcher_platform_set_quit_sdl(uint8_t quit_sdl) { s_quit_sdl = quit_sdl; }

// Starts SDL, creates the window and then its context, and reads the metrics before fitting the
// window to the screen. A failure after SDL_Init undoes the earlier steps in reverse order,
// leaving window and gl_context null.
uint8_t launcher_platform_open(LauncherPlatform *p, const char *title, int width, int height) {
    if (!p) return 0;
    std::memset(p, 0, sizeof(*p));
    // Drops the limit of an earlier window, so a minimum size has to be set after opening.
    s_min_width = s_min_height = 0;
    s_min_scale = 0.0f;
    launcher_boot_timing_mark("tox:platform_open:begin");
    launcher_gl_preload_start();
    // The load is waited for when the context exists or could not be made.
    struct PreloadDone {
        // As a destructor this runs on every return below, so a started preload is also finished
        // when opening fails.
        ~PreloadDone() { launcher_gl_preload_finish(); }
    } preload_done;

    // Tells SDL that the program has its own main; it has to come before SDL_Init, as do the
    // hints.
    SDL_SetMainReady();
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS5", "1");
    // Buttons go by position, as SDL3 numbers them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_Init(kSubsystems) != 0) {
        std::fprintf(stderr, "[launcher] SDL_Init failed: %s\n", SDL_GetError());
        return 0;
    }
    SDL_version v{};
    SDL_GetVersion(&v);
    std::fprintf(stderr, "[launcher] SDL runtime %d.%d.%d (%s)\n", v.major, v.minor, v.patch, SDL_GetRevision());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const bool hidden = s_hidden_window || (env_present("JNX_SCRIPT") && env_present("JNX_TEST_HIDDEN"));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // Only the creation size is adjusted here; width and height keep the request, from which
    // fit_after_creation works out its target.
    int create_w = width, create_h = height;
    LauncherRect bounds{};
    if (width > 0 && height > 0 && usable_bounds(nullptr, &bounds)) {
        launcher_window_fit_before(bounds.w, bounds.h, &create_w, &create_h);
    }

    p->window = SDL_CreateWindow(title ? title : "Launcher", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, create_w,
                                 create_h, flags);
    if (!p->window) {
        std::fprintf(stderr, "[launcher] SDL_CreateWindow failed: %s\n", SDL_GetError());
        shut_down_sdl();
        return 0;
    }
    p->gl_context = SDL_GL_CreateContext(p->window);
    if (!p->gl_context) {
        std::fprintf(stderr, "[launcher] SDL_GL_CreateContext failed: %s\n", SDL_GetError());
        SDL_DestroyWindow(p->window);
        p->window = nullptr;
        shut_down_sdl();
        return 0;
    }
    SDL_GL_MakeCurrent(p->window, p->gl_context);
    SDL_GL_SetSwapInterval(1);
    launcher_platform_refresh_metrics(p);

    // A hidden window keeps its creation size and is not moved.
    if (!hidden && width > 0 && height > 0) fit_after_creation(p, width, height);
    s_open_hidden = hidden;

    launcher_boot_timing_mark("tox:platform_open:window+gl_ready");
    return 1;
}

// The window's minimum in window units, set again when the scale changes.
// True when it was set now.
bool keep_minimum_size(LauncherPlatform *p) {
    const float d = p->coord_scale > 0.0f ? p->coord_scale : 1.0f;
    // Without the scale comparison, every metrics refresh would set the minimum again.
    if (s_min_width <= 0 || s_min_height <= 0 || d == s_min_scale) return false;
    s_min_scale = d;
    // Rounded up so the window never holds fewer UI units than asked: 801 at scale 1.25 is 1001.25
    // and becomes 1002. The usable screen area then caps it.
    int min_w = int(std::ceil(s_min_width * d)), min_h = int(std::ceil(s_min_height * d));
    LauncherRect bounds{};
    if (usable_bounds(p->window, &bounds)) {
        min_w = std::min(min_w, bounds.w);
        min_h = std::min(min_h, bounds.h);
    }
    SDL_SetWindowMinimumSize(p->window, min_w, min_h);
    return true;
}

void launcher_platform_refresh_metrics(LauncherPlatform *p) {
    if (!p || !p->window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(p->window, &w, &h);
    SDL_GL_GetDrawableSize(p->window, &pw, &ph);
    const float scale = launcher_scale_candidate(display_scale(p->window), std::getenv("JNX_FORCE_SCALE"));
    launcher_metrics_compute(p, w, h, pw, ph, scale);
    if (!keep_minimum_size(p)) return;
    // A window below the new minimum has grown to it.
    SDL_GetWindowSize(p->window, &w, &h);
    SDL_GL_GetDrawableSize(p->window, &pw, &ph);
    launcher_metrics_compute(p, w, h, pw, ph, scale);
}

void launcher_platform_set_minimum_size(LauncherPlatform *p, int ui_width, int ui_height) {
    s_min_width = ui_width;
    s_min_height = ui_height;
    // Forces the new minimum to be applied even though the scale has not changed.
    s_min_scale = 0.0f;
    launcher_platform_refresh_metrics(p);
}

float launcher_platform_scale_guess(void) { return launcher_scale_candidate(1.0f, std::getenv("JNX_FORCE_SCALE")); }

void launcher_platform_set_icon(LauncherPlatform *p, const char *image_path) {
    if (!p || !p->window || !image_path || !*image_path) return;
    int w = 0, h = 0;
    uint8_t *pixels = launcher_image_load_rgba(image_path, &w, &h);
    if (!pixels) return;
    // The surface borrows the pixels instead of copying them, so they are freed only after it is
    // gone.
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, 4 * w, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(p->window, surface);
        SDL_FreeSurface(surface);
    }
    launcher_image_free(pixels);
}

void launcher_platform_present(LauncherPlatform *p) {
    if (p && p->window) SDL_GL_SwapWindow(p->window);
}

// Deletes the context before its window. Call it once per successful open: the pointers are
// guarded by null checks, but shut_down_sdl runs each time and may release a reference that a host
// still needs.
void launcher_platform_close(LauncherPlatform *p) {
    if (!p) return;
    if (p->gl_context) {
        SDL_GL_DeleteContext(p->gl_context);
        p->gl_context = nullptr;
    }
    if (p->window) {
        SDL_DestroyWindow(p->window);
        p->window = nullptr;
    }
    s_open_hidden = false;
    shut_down_sdl();
}

void launcher_platform_wake(void) {
    // Without the event subsystem there is no queue to wake.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    // The event carries no data; its arrival alone ends the wait.
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}
