// The look of every page: sixteen named colours, a scanline colour, size
// metrics and two background switches, built once per run from the console
// key, with colours optionally replaced by the assets folder's theme_game.ini.
#ifndef LAUNCHER_THEME_H
#define LAUNCHER_THEME_H

#include <stdint.h>

struct JnxColor {
    float r, g, b, a;
};

// The sixteen named colours come first, in the order of the theme_game.ini
// keys; code that addresses colour number i relies on it.
struct LauncherTheme {
    JnxColor background;
    JnxColor background2;
    JnxColor panel;
    JnxColor panel_hovered;
    JnxColor control;
    JnxColor control_hovered;
    JnxColor border;
    JnxColor accent;
    JnxColor accent_dim;
    JnxColor accent_text;
    JnxColor accent2;
    JnxColor text;
    JnxColor text_muted;
    JnxColor good;
    JnxColor warn;
    JnxColor focus_ring;
    JnxColor scanline_color;
    float space_xs;
    float space_sm;
    float space_md;
    float space_lg;
    float radius_sm;
    float radius_lg;
    float row_height;
    float font_size;
    float control_height;
    float font_size_small;
    float focus_ring_width;
    int32_t background_style;  // 0 gradient, 1 the animated PlayStation 2 scene
    int32_t scanlines;         // 1 draw the scanline overlay
};

enum { LAUNCHER_THEME_COLOR_COUNT = 16 };

struct LauncherThemeOverrides {
    uint32_t mask;  // bit i: colour i is overridden
    JnxColor colors[LAUNCHER_THEME_COLOR_COUNT];
};

// The name of colour i (0..15), the key used in theme_game.ini; null outside.
const char *launcher_theme_color_name(int index);
// Colour i of a theme as an array slot.
JnxColor *launcher_theme_color_at(LauncherTheme *theme, int index);

LauncherTheme *launcher_theme_for_game(LauncherTheme *theme, const char *console_key);

int launcher_theme_overrides_parse(const char *text, LauncherThemeOverrides *out);
uint32_t launcher_theme_overrides_apply(const LauncherThemeOverrides *overrides, JnxColor *colors);
uint32_t launcher_theme_load_game_overrides(const char *path);
const LauncherThemeOverrides *launcher_theme_game_overrides(void);
int launcher_theme_game_overrides_loaded(void);
uint32_t launcher_theme_apply_game_overrides(JnxColor *colors);

// The theme of the running frame loop, for widgets and panels.
extern const LauncherTheme *g_th;

#endif
