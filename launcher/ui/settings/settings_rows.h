// The row pieces every settings panel and the mod option editors lay out
// with, so that labels and controls line up the same way on every page.
#ifndef PALVO_SETTINGS_ROWS_H
#define PALVO_SETTINGS_ROWS_H

#include <imgui.h>

#include "model/model_options.h"
#include "ui/shell/theme/launcher_theme.h"

struct LauncherModel;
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

// Whether the settings page has two columns this frame (kept while another
// view is shown).
extern bool g_settings_two_col;

// As settings_fit_w for a button showing one label of a model cycle.
float settings_cycle_w(const LauncherModel *model, const char *label, const LauncherTheme *theme,
                       LauncherCycleFn cycle, LauncherLabelFn label_of);
// Visitor of launcher_model_each_cycle_label: raises *(float *)width to the
// translated text's width.
void settings_measure_label(const char *text, void *width);

// A cycle operation that returns its new value, as a cycle function.
template <auto Cycle> void cycle_fn(LauncherModel *model) { Cycle(model); }

// The rows drawn the same way everywhere. Each returns true when the player
// changed something this frame.
// Label, then a button 30 high showing the current label; a press cycles.
bool settings_cycle_row(LauncherModel *model, const LauncherTheme *theme, const char *label, const char *id,
                        LauncherCycleFn cycle, LauncherLabelFn label_of);
// Label, then a check box at the right edge with the hidden id.
bool settings_check_row(const char *label, const LauncherTheme *theme, const char *id, bool checked);

// Tooltips: the library's hover delay, or at once; disabled items included.
void settings_tooltip(const char *text);
void settings_tooltip_now(const char *text);
void settings_tooltip_wrapped(const char *text, float wrap_width, bool at_once);

// On the line of the item before: the folder (or the fallback) cut from the
// left in the muted colour, then "Browse" at the right edge, which asks for a
// folder and hands a chosen one to store.
void settings_folder_browse(LauncherModel *model, const LauncherTheme *theme, const char *id, const char *folder,
                            const char *fallback, const char *title, void (*store)(LauncherModel *, const char *));

inline ImVec4 settings_color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

#endif
