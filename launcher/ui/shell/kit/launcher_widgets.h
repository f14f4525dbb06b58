// The shared widgets every page draws with. Each call places one item at the
// cursor of the current window, draws into its draw list and advances the
// cursor like a stock widget; none keeps state between frames. Widgets
// without a theme argument read the running theme through g_th.
#ifndef LAUNCHER_WIDGETS_H
#define LAUNCHER_WIDGETS_H

#include <stddef.h>

#include <string>

#include <imgui.h>

#include "platform/launcher_platform.h"
#include "ui/shell/kit/imgui_helpers.h"

struct LauncherTheme;
struct JnxColor;

// Colours and sizes of a tab row.
struct ToxPlayerTabsLook {
    ImU32 tab;
    ImU32 tab_hovered;
    ImU32 tab_selected;
    ImU32 border;
    ImU32 text;
    ImU32 text_selected;
    ImU32 accent;
    ImU32 dot_on;
    ImU32 dot_off;
    float height;
    float gap;
    float rounding;
};

// Inside a frame only: the colours go through the current style's alpha.
ToxPlayerTabsLook dash_tabs_look(const LauncherTheme *theme);

// How a tab row is laid out: columns per row and the width of every tab.
struct TabRowsLayout {
    int columns;
    float tab_width;
};
TabRowsLayout tox_tab_rows_layout(int count, float widest_tab, float available_width, float gap, int max_columns);

// One to eight tabs wrapped into rows; returns the new selection. A step of
// -1 or +1 (nav_shoulder_step) moves the selection to the tab beside it,
// stopping at the first and the last, and focuses the tab it moved to.
int tox_tab_rows(const char *id, int count, int selected, const char *const *labels, const bool *dots,
                 float available_width, const ToxPlayerTabsLook &look, int max_columns, int step);

// The glowing call-to-action button (PLAY); true when clicked while enabled.
bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon);
// The same button for one whose tooltip alone says why it cannot act (the
// lobby room's PLAY until every player is ready): drawn disabled as the
// other is, it still takes the focus of the keys and the pad, ring on, so
// that they bring the tooltip up; a press on it does nothing.
bool neon_cta_focusable(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon);

// A small button: half the frame padding above and below its label (the
// library's own has none, its frame on the glyphs), its label on the line's
// text baseline, so beside full-height controls it stands in their middle.
bool small_button(const char *label);

enum CornerGlyph { kCornerGlyphDownload = 0, kCornerGlyphIcon = 1 };
// A 30 x 30 square button with a line glyph; true when clicked.
bool corner_button(const char *id, bool enabled, int glyph, const LauncherTheme *theme);

// A tick (ok) or a cross one line high; the cross is `cross` or warn.
void state_mark(bool ok, const LauncherTheme *theme, const JnxColor *cross);
// One row of a table the caller opened: label, value, then the next column
// with a mark when show_mark is set.
void kv_row(const char *label, const char *value, const LauncherTheme *theme, bool show_mark, bool ok,
            const JnxColor *cross);
// A status dot followed on the same line by the next item.
void draw_dot(bool filled, const JnxColor &fill, const JnxColor &outline);

// The game's box art fitted into max_width x max_height, centred in
// max_width; a drawn placeholder without a usable texture.
void hero_boxart_centered(const LauncherTexture &texture, float max_height, float max_width);
// The texture scaled to fit, keeping its aspect; an empty item of the
// maximum size without a usable texture.
void image_fit(const LauncherTexture &texture, float max_width, float max_height);
// As image_fit, centred in the available width.
void image_fit_centered(const LauncherTexture &texture, float max_width, float max_height, float available_width);

// The fitted size of a texture in the box: scaled by the smaller of the two
// ratios; (0, 0) for an unusable texture.
ImVec2 image_fit_size(const LauncherTexture &texture, float max_width, float max_height);
// The box-art size: fitted to the height, else to the width.
ImVec2 hero_boxart_size(const LauncherTexture &texture, float max_height, float max_width);

// Fits text into max_width by dropping whole characters at its start and
// putting "…" before the rest; the result is cut at a whole character to
// fit the output buffer.
void elide_left(const char *text, float max_width, char *out, size_t out_size);
// Fits text into max_width by putting "…" in its middle, so that both its
// start and its end (a file's extension) stay; cut like elide_left.
void elide_middle(const char *text, float max_width, char *out, size_t out_size);
// The text, or its longest start of whole characters followed by ellipsis
// that fits max_width; the ellipsis alone when nothing fits.
std::string elide_right(const char *text, float max_width, const char *ellipsis);
// Text from outside (a file name) made fit for one line: every control
// character, a line feed among them, shows as U+FFFD.
std::string one_line_text(const char *text);

// A child region with a transparent background. The caller always ends it
// with ImGui::EndChild().
void begin_container(const char *id, ImVec2 size, int child_flags, ImGuiWindowFlags window_flags);

// The theme widgets draw with: g_th, or the default palette outside the
// frame loop.
const LauncherTheme &widget_theme(void);
// A theme colour as a packed colour through the style's alpha, its alpha
// multiplied by alpha_scale.
ImU32 theme_u32(const JnxColor &color, float alpha_scale = 1.0f);

#endif
