// What pages read and set of Dear ImGui's state beyond its public interface:
// id scopes of raw bytes, the current window's shown area and sizing, the
// text baseline of the current line, the active item and the end of the
// context. Only the kit reaches into the library's internals.
#ifndef LAUNCHER_IMGUI_STATE_H
#define LAUNCHER_IMGUI_STATE_H

#include <imgui.h>

// Pushes an id scope hashed from every byte of text and its terminator:
// ImGui::PushID starts over at "###", and an empty text still opens a scope
// of its own. A null text counts as empty. Ended with ImGui::PopID().
void push_id_of_bytes(const char *text);

// Pushes that id as the scope (one taken with id_in_current_scope further
// out): the items under it take the same ids wherever they are drawn
// within (any of a region's tables). Ended with ImGui::PopID().
void push_id_scope(ImGuiID scope);

// The id an item labelled label gets in the current scope. Unlike
// ImGui::GetID it does not mark that id as alive, which would hide the
// item's activity from a group drawn around it.
ImGuiID id_in_current_scope(const char *label);

// Whether the item labelled label in the current scope is the active one;
// asked before the item is drawn, where ImGui::IsItemActive cannot.
bool item_active_before_drawn(const char *label);

// The right edge of what the current window shows of its content, left of
// its vertical scroll bar.
float window_shown_right(void);

// Whether the current window grows to fit its content.
bool window_grows_to_content(void);

// Text drawn next on the current line stands at the cursor, not lowered to
// the baseline of the line's framed items (in a table, the other cells' of
// the row).
void line_text_at_cursor(void);

// Calls callback once when the current context is destroyed, at the end of
// the window run that drew it.
void at_context_shutdown(void (*callback)(void));

#endif
