// The arithmetic of window sizing and metrics, kept apart from SDL so it can
// be checked on its own.
#ifndef LAUNCHER_WINDOW_FIT_H
#define LAUNCHER_WINDOW_FIT_H

struct LauncherPlatform;

struct LauncherRect {
    int x, y, w, h;
};

// Reads "WxH" with both numbers positive (the JNX_FORCE_USABLE_BOUNDS form).
bool launcher_parse_usable_bounds(const char *text, int *width, int *height);

// The size a window of the requested logical size is created at on a display
// whose usable area is usable_w x usable_h; unchanged when it fits.
void launcher_window_fit_before(int usable_w, int usable_h, int *width, int *height);

// The display scale a display of the given DPI stands for, 96 DPI being
// scale 1: in quarter steps rounded down (so a display a little denser than
// 96 DPI stays at 1), from 1 to 4; 1 when the DPI is not known (0 or less).
float launcher_scale_from_dpi(float dpi);

// The scale the UI draws with: the display scale (1 when not positive),
// replaced by a forced scale text when that reads as a number in (1, 4].
float launcher_scale_candidate(float display_scale, const char *forced);

// Fills the metrics of the platform from the window size, the drawable size
// and the scale candidate.
void launcher_metrics_compute(LauncherPlatform *platform, int window_w, int window_h, int pixel_w, int pixel_h,
                              float scale);

// Placement of a visible window after creation, given the target size in
// window units, the usable bounds and the window's borders (top, left,
// bottom, right); margin is added around the window.
struct LauncherPlacement {
    int w, h, x, y;
    bool maximize;
};
LauncherPlacement launcher_window_place(int target_w, int target_h, LauncherRect bounds, int top, int left, int bottom,
                                        int right, int margin);

#endif
