/*
 * Turns display measurements into a window size, a UI scale and a position by plain arithmetic,
 * without calling the window system. The exported functions do not call each other and keep no
 * state, so the caller carries a result from one to the next, such as a scale into the metrics.
 * Sizes that are zero or negative are mostly met by leaving the input as it was.
 */
#include "platform/launcher_window_fit.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/launcher_platform.h"

namespace {

// A decimal int as scanf's %d reads one (white space, a sign, digits), but a
// number that does not fit is refused instead of wrapping.
bool read_int(const char *&p, int *out) {
    char *end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    p = end;
    *out = int(v);
    return true;
}

}  // namespace

bool launcher_parse_usable_bounds(const char *text, int *width, int *height) {
    int w = 0, h = 0;
    // The order matters: the first read moves text to the x, and ++text steps over it for the
    // second. The outputs are written only when both numbers pass.
    if (!text || !read_int(text, &w) || *text != 'x' || !read_int(++text, &h) || w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    return true;
}

void launcher_window_fit_before(int usable_w, int usable_h, int *width, int *height) {
    const int req_w = *width, req_h = *height;
    if (req_w <= 0 || req_h <= 0) return;
    const int W = usable_w - 64, H = usable_h - 64;
    if (W <= 0 || H <= 0) return;
    if (req_w <= W && req_h <= H) return;
    // One factor for both sides keeps the shape. For 1600x1200 on a 1264x664 area, W is 1200, H is
    // 600, the factor is 0.5 and the fit 800x600.
    const double f = std::min(double(W) / req_w, double(H) / req_h);
    if (!(f > 0.0 && f < 1.0)) return;
    const int fit_w = int(std::floor(req_w * f));
    const int fit_h = int(std::floor(req_h * f));
    // Where there is room, a shrunk side is lifted to 600 high or 820 wide, each by itself, so the
    // 800x600 above becomes 820x600.
    const int h = (fit_h <= 599 && H > 599) ? 600 : std::min(H, fit_h);
    const int w = (fit_w <= 819 && W > 819) ? 820 : std::min(W, fit_w);
    *width = w > 0 ? w : req_w;
    *height = h > 0 ? h : req_h;
}

float launcher_scale_from_dpi(float dpi) {
    // Written as a negation so that a NaN gives 1 too.
    if (!(dpi > 0.0f)) return 1.0f;
    // A tenth of a step of slack: a display measured at 191.9 DPI is 2.
    const float quarters = std::floor(dpi / 24.0f + 0.1f);
    // 120 DPI gives 5 quarters, so 1.25; 110 DPI gives 4, so 1.
    return std::min(4.0f, std::max(1.0f, quarters / 4.0f));
}

float launcher_scale_candidate(float display_scale, const char *forced) {
    float candidate = display_scale > 0.0f ? display_scale : 1.0f;
    if (forced && *forced) {
        const double value = std::strtod(forced, nullptr);
        // Text that is no number reads as 0 and is ignored. A forced 1 is ignored too, so it
        // cannot lower a display scale of 2.
        if (value > 1.0 && value <= 4.0) candidate = float(value);
    }
    return candidate;
}

void launcher_metrics_compute(LauncherPlatform *p, int window_w, int window_h, int pixel_w, int pixel_h, float scale) {
    p->pixel_width = pixel_w;
    p->pixel_height = pixel_h;
    p->ui_scale = scale;
    p->width = window_w;
    p->height = window_h;
    p->coord_scale = 1.0f;
    // The system did not scale the window for the display: the UI lays itself
    // out in a smaller logical size and mouse coordinates are divided.
    if (scale > 1.0f && window_w > 0 && window_w == pixel_w) {
        p->width = int(std::floor(pixel_w / scale));
        p->height = int(std::floor(pixel_h / scale));
        // The divisor uses the floored width, so the window's right edge maps onto the logical
        // one: 1000 at scale 1.5 gives 666 and a coord_scale of about 1.5015.
        const int reduced = int(std::floor(window_w / scale));
        if (reduced > 0) p->coord_scale = float(window_w) / float(reduced);
    }
}

LauncherPlacement launcher_window_place(int target_w, int target_h, LauncherRect bounds, int top, int left, int bottom,
                                        int right, int margin) {
    LauncherPlacement out{target_w, target_h, 0, 0, false};
    const int avail_w = bounds.w - left - right - margin;
    const int avail_h = bounds.h - top - bottom - margin;
    if (avail_w > 0 && avail_h > 0 && (target_w > avail_w || target_h > avail_h)) {
        out.w = std::min(target_w, avail_w);
        out.h = std::min(target_h, avail_h);
        out.maximize = true;
    }
    // The whole frame is centred, then x moves past the left border. With bounds from 0 to 1000,
    // borders of 10 and a width of 600, x is 10 + 380 / 2 = 200. The max keeps a frame larger than
    // the bounds from starting outside them.
    out.x = std::max(bounds.x + left + (bounds.w - (out.w + left + right)) / 2, bounds.x + left);
    out.y = std::max(bounds.y + top + (bounds.h - (out.h + top + bottom)) / 2, bounds.y + top);
    return out;
}
