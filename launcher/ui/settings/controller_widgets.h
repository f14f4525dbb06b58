// Small widgets of the controller pages. Pad names, profile names and
// binding texts are drawn as they stand: never used as a format, never part
// of a widget's id (so "%s", "##" or "###" in a name shows literally), and
// shortened with an ellipsis where they do not fit.
#ifndef PALVO_CONTROLLER_WIDGETS_H
#define PALVO_CONTROLLER_WIDGETS_H

#include <imgui.h>

struct JnxColor;
struct LauncherTheme;

// Text in a colour, as it stands.
void ctl_text(const JnxColor &color, const char *text);
void ctl_text_wrapped(const JnxColor &color, const char *text);

// A button showing text centred (elided when it does not fit); a width of 0
// fits the text, a negative one fills the line up to that much before its end.
bool ctl_button(const char *id, const char *text, ImVec2 size = ImVec2(0, 0));
// The least width at which ctl_button shows text whole.
float ctl_button_fit_width(const char *text);
// A full-width selectable row of a choice box's list, showing text; the
// list opens with the focus on the selected row.
bool ctl_selectable(const char *id, const char *text, bool selected, ImGuiSelectableFlags flags = 0);
// A combo of the next item width whose closed box shows preview (elided);
// items follow while it is open, then ImGui::EndCombo().
bool ctl_begin_combo(const char *id, const char *preview);

// Buttons in the accent colours (a capture waiting on this button) between
// push and pop.
void ctl_push_accent_button(const LauncherTheme &theme);
void ctl_pop_accent_button(void);

// A tooltip with text as it stands, over the item just drawn while it is
// hovered (also while disabled).
void ctl_tooltip(const char *text);

#endif
