// Widgets that show texts of the mod provider. A provider text is drawn as
// it stands: never used as a format, never cut at "##", and never part of a
// widget's id, so "%s%n" or "###x" in a title shows literally and cannot
// make two rows share an id. Ids are fixed texts of the launcher.
#ifndef PALVO_MOD_WIDGETS_H
#define PALVO_MOD_WIDGETS_H

#include <imgui.h>

struct JnxColor;

// Pushes an id scope made of every byte of text (ImGui's own PushID starts
// over at "###").
void mod_push_id(const char *text);

// The id a widget labelled label gets in the current scope. Unlike
// ImGui::GetID it does not mark that id as alive, which would hide the
// widget's activity from a group drawn around it.
ImGuiID mod_widget_id(const char *label);

// A collapsing header showing text.
bool mod_collapsing_header(const char *id, const char *text, ImGuiTreeNodeFlags flags);
// A selectable showing text (which may hold line breaks), wrapped at the
// row's width; a size of 0 on an axis fills the width or fits the text, and
// a row too low for its wrapped text grows to hold it.
bool mod_selectable(const char *id, const char *text, bool selected, ImVec2 size = ImVec2(0, 0));
// A button showing text centred; a width of 0 fits the text.
bool mod_button(const char *id, const char *text, ImVec2 size = ImVec2(0, 0));
// A check box with text after it; clicking the text toggles it too. True
// when the value changed.
bool mod_checkbox(const char *id, const char *text, bool *value);
// A combo whose closed box shows preview; items follow while it is open,
// then ImGui::EndCombo().
bool mod_begin_combo(const char *id, const char *preview);

// Text in a colour, each line shortened with an ellipsis to the available
// width (unless the window grows to its content); wrapped to the available
// width.
void mod_text(const JnxColor &color, const char *text);
void mod_text_wrapped(const JnxColor &color, const char *text);
// The right edge of the region being laid out, on the screen.
float mod_row_right(void);
// The width of a button showing text.
float mod_button_width(const char *text);
// Whether an item width wide still fits on the line of the item just drawn.
bool mod_fits_after_last_item(float width);
// Continues the line of the item just drawn when an item width wide still
// fits there; otherwise the next item starts a line of its own.
void mod_same_line_if_fits(float width);

// A separator line across the region as ImGui::Separator lays it out,
// drawn only as far as the region shows (the library's reaches the
// window's outer edges, past its clip rectangle).
void mod_separator(void);

// Link text in the accent colour, underlined while hovered, with the
// target as tooltip; keys and pads reach it as a control (id names it).
// True when clicked, or pressed with Enter, Space or pad A.
bool mod_link(const char *id, const char *text, const char *target);

#endif
