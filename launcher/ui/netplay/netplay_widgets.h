// Small drawing helpers of the netplay pages.
#ifndef PALVO_NETPLAY_WIDGETS_H
#define PALVO_NETPLAY_WIDGETS_H

#include <stddef.h>

struct JnxColor;
struct LauncherModel;
struct LauncherTheme;

// Text in a theme colour; wrapped at `wrap` pixels from the cursor when it
// is above 0.
void np_text(const JnxColor &color, const char *text);
void np_text_wrapped(const JnxColor &color, const char *text, float wrap);
// A text of a table cell whose rows keep the height the page gives them
// (a lobby's name, a player's), on one line at the cursor, in the colour
// (the text colour for null): whole where it fits `room`, else its start
// and an ellipsis. True when it was shortened: its row then shows it whole
// in a tooltip (np_whole_text_tooltip).
bool np_cell_line(const JnxColor *color, const char *text, float room);
// The whole text of a shortened cell, as it was given to np_cell_line, as
// the tooltip of the item just drawn (the row, or the name that takes the
// focus) while the focus of the keys or the pad is on it or the pointer is
// over it. Being the row's own text, the focus's tooltip may stand over the
// table's other rows where no clear place is against the item
// (tooltip_for_table_row).
void np_whole_text_tooltip(const char *text);
// The same for a row's selectable just drawn, while the focus is on it or
// the pointer over it, not over a control of the row with its own tooltip.
void np_row_whole_text_tooltip(const char *text);

// The netplay status line, in the warn colour and wrapped, while it holds a
// text. A text set anew is brought into sight with the focus kept
// (launcher_line_sight.h): the page ends with line_sight_end().
void np_status_line(const LauncherModel *model, const LauncherTheme &theme);

// A page's wrap width: `wanted`, or the width left from the cursor to the
// page's edge where the window is narrower. (Dialogs that size themselves to
// their content keep their fixed widths.)
float np_page_wrap(float wanted);

// "Your display##netplay_view" over the working settings' display size,
// when the host offers more than one; the browser, the mode page and the
// lobby room draw it first.
void np_display_size_combo(LauncherModel *model);

// Texts that come from a peer or the service, each passed once through
// emoji_display on its way to the screen: emoji show as their sprites, and a
// code point of the sprite range in the text shows as U+FFFD, never as
// another emoji's sprite. The tooltip is the last item's; the caller
// decides when it shows.
void np_peer_text(const JnxColor &color, const char *text);
void np_peer_text_wrapped(const JnxColor &color, const char *text, float wrap);
void np_peer_tooltip(const char *text);

// A button, a selectable row or a combo whose text comes from outside:
// the identifier is `id` alone and the text is drawn as it stands, through
// the emoji display, so "##" or "###" in it can neither hide part of it
// nor change what the widget is. The combo is ended with ImGui::EndCombo
// when it returns true; its list opens with the focus on the selected row.
bool np_text_button(const char *id, const char *text, float width, float height);
bool np_text_selectable(const char *id, const char *text, bool selected);
bool np_text_combo(const char *id, const char *text);

// Why the item just drawn is disabled, as its tooltip, which shows over
// the disabled item too; nothing for a null or empty reason.
void np_disabled_tooltip(const char *why);
// The same, and the reason as a muted line under the item's row, wrapped
// at `wrap` wide: a disabled control takes no focus, so a player on keys
// or a pad never brings its tooltip up.
void np_disabled_reason(const LauncherTheme &theme, const char *why, float wrap);

// A read-only field whose text can be selected and copied, in muted colours.
// The field shows text, not sprites: a code point of the sprite range shows
// as U+FFFD.
void np_copyable_readonly_input(const char *id, char *text, size_t capacity, const LauncherTheme *theme);

#endif
