// The row helpers every settings panel lays out with, so labels and
// controls line up the same way on every page, and the layout flags the
// settings page sets for its panels.
#ifndef PALVO_SETTINGS_ROWS_H
#define PALVO_SETTINGS_ROWS_H

#include <imgui.h>

#include "model/model_options.h"
#include "ui/shell/launcher_theme.h"

struct LauncherModel;

// Whether the settings page has two columns this frame (kept while another
// view is shown).
extern bool g_settings_two_col;
// Set while a PlayStation settings card draws: labels take a column of their
// own and controls are narrower.
extern bool g_psx_compact_settings;

// The label in the muted colour, then the next item after space_md.
void row_label(const char *label, const LauncherTheme &theme);
// The label, then the cursor placed so that a control of the width ends at
// the right edge. Known labels show a help tooltip (not in card mode).
void row_label_right(const char *label, const LauncherTheme &theme, float control_width);
// Width of a control whose widest content is content_width, beside the label.
float settings_fit_w(const char *label, const LauncherTheme &theme, float content_width, bool with_arrow);
// As settings_fit_w for a button showing one label of a model cycle.
float settings_cycle_w(const LauncherModel *model, const char *label, const LauncherTheme &theme,
                       LauncherCycleFn cycle, LauncherLabelFn label_of);
// Visitor of launcher_model_each_cycle_label: raises *(float *)width to the
// translated text's width.
void settings_measure_label(const char *text, void *width);

// A cycle operation that returns its new value, as a cycle function.
template <auto Cycle> void cycle_fn(LauncherModel *model) { Cycle(model); }

// The rows drawn the same way everywhere. Each returns true when the player
// changed something this frame.
// Label, then a button 30 high showing the current label; a press cycles.
bool settings_cycle_row(LauncherModel *model, const LauncherTheme &theme, const char *label, const char *id,
                        LauncherCycleFn cycle, LauncherLabelFn label_of);
// Label, then a check box at the right edge with the hidden id.
bool settings_check_row(const char *label, const LauncherTheme &theme, const char *id, bool checked);

// Tooltips: the library's hover delay, or at once; disabled items included.
void settings_tooltip(const char *text);
void settings_tooltip_now(const char *text);
void settings_tooltip_wrapped(const char *text, float wrap_width, bool at_once);

inline ImVec4 settings_color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// The settings group that shows a mod feature or package on the PlayStation
// settings pages, or null when it stays on the mods pages.
const char *launcher_settings_group(const char *id);

#endif
