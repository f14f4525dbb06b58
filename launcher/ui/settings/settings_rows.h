// The row pieces every settings panel and the mod option editors lay out
// with, so that labels and controls line up the same way on every page.
#ifndef PALVO_SETTINGS_ROWS_H
#define PALVO_SETTINGS_ROWS_H

struct LauncherTheme;

// The PlayStation pages' card layout: set while they draw a card, read by
// the row functions below and by the mod option editors.
extern bool g_psx_compact_settings;

// A muted row label; the control follows on the same line after a gap.
void row_label(const char *label, const LauncherTheme *theme);
// A row label whose control of control_width ends at the right edge (in the
// card layout: a label column beside the control). A few known labels
// explain themselves in a tooltip.
void row_label_right(const char *label, const LauncherTheme *theme, float control_width);
// The width of a control whose widest content is content_width, beside a
// row label with that text.
float settings_fit_w(const char *label, const LauncherTheme *theme, float content_width, bool with_arrow);

// The settings group ("Display", "General" or "Runtime") that shows the mod
// feature or package of that id on the PlayStation settings pages; null
// when it stays on the mods pages.
const char *launcher_settings_group(const char *id);

#endif
