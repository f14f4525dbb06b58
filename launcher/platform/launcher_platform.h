// The launcher's one window with its OpenGL context, its metrics, and image
// files or pixel buffers turned into OpenGL textures. UI thread only.
#ifndef LAUNCHER_PLATFORM_H
#define LAUNCHER_PLATFORM_H

#include <stdint.h>

struct SDL_Window;

struct LauncherPlatform {
    SDL_Window *window;
    void *gl_context;        // SDL_GLContext
    int width, height;       // logical size in UI units
    int pixel_width, pixel_height;
    float ui_scale;          // the scale the UI draws with
    float coord_scale;       // window coordinates per UI unit
    uint8_t quit_requested;  // set by the frame loop when the window is asked to close
};

// An OpenGL texture name with its size; id 0 means no texture. The caller owns
// it and frees it with launcher_texture_free.
struct LauncherTexture {
    uint32_t id;
    int width;
    int height;
};

// Windows opened later are created hidden when the flag is set.
void launcher_platform_set_hidden_window(uint8_t hidden);
// When cleared, closing the platform quits only the SDL subsystems it started,
// so a host can keep using SDL.
void launcher_platform_set_quit_sdl(uint8_t quit_sdl);

// Opens the window (title may be null: "Launcher") at the requested logical
// size with a GL 3.3 core context. 1 opened, 0 failed (reason on stderr).
uint8_t launcher_platform_open(LauncherPlatform *platform, const char *title, int width, int height);
void launcher_platform_refresh_metrics(LauncherPlatform *platform);
// The window cannot be made smaller than this many UI units (nor than the
// screen), at whatever scale; a window already smaller grows to it. 0 by 0
// (the default) sets no limit.
void launcher_platform_set_minimum_size(LauncherPlatform *platform, int ui_width, int ui_height);
// The UI scale a window opened now will most likely get, before it exists:
// the forced scale, else 1.
float launcher_platform_scale_guess(void);
void launcher_platform_set_icon(LauncherPlatform *platform, const char *image_path);
void launcher_platform_present(LauncherPlatform *platform);
// Whether the launcher's window has the keyboard. A window opened hidden
// (scripted runs) never gets focus and counts as having it.
uint8_t launcher_platform_has_keyboard(void);
void launcher_platform_close(LauncherPlatform *platform);
// Safe from any thread: wakes the frame loop's wait for events, so work that
// a worker finished shows without waiting for input.
void launcher_platform_wake(void);

// Decodes a PNG, JPEG or TGA file into RGBA rows top to bottom; null when the
// path is null or empty, the file is another format or too large, the image
// is larger than 16,777,216 pixels or 16384 on a side, or the decode fails.
uint8_t *launcher_image_load_rgba(const char *path, int *out_width, int *out_height);
void launcher_image_free(uint8_t *pixels);

LauncherTexture launcher_texture_load(const char *path);
// The red, green and blue of the first pixel are the key; pixels within the
// tolerance of it (largest channel difference) become transparent.
LauncherTexture launcher_texture_load_colorkey(const char *path, int tolerance);
LauncherTexture launcher_texture_from_rgba(const uint8_t *rgba, int width, int height);
void launcher_texture_free(LauncherTexture *texture);
// How many textures were uploaded so far: a texture name can come back with
// other pixels, so a changed count means the picture may have changed.
uint32_t launcher_texture_upload_count(void);

#endif
