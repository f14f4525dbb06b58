// Tooltips that fit the window: the text wraps at a width the window has
// room for, and the tooltip stands beside the item it explains (above it
// when there is room, else below, else at a side), inside the window and
// off the item, so neither the control nor what it shows under it is
// hidden. A group of controls that sit close together (a row of buttons
// with a result line under it) can ask for its tooltips to stand outside
// the whole group, so that no tooltip hides a neighbour. A tooltip shown
// for the focus of the keys or a pad stands against its control and covers
// no text and no other control, or does not show; one that shows a table
// row's own text may stand over the table's other rows.
#ifndef LAUNCHER_TOOLTIP_H
#define LAUNCHER_TOOLTIP_H

#include <imgui.h>

// Where a tooltip of `size` goes for an item at [item_min, item_max] in the
// area [area_min, area_max] (the window less a margin), `gap` apart from the
// item: above it, below it, right of it, left of it, the first that fits
// whole; lined up with the item's left edge (or top edge at a side) as far
// as the area allows. When none fits, the tooltip stays inside the area.
ImVec2 tooltip_position(ImVec2 item_min, ImVec2 item_max, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap);

// The same for an item of a group that covers [keep_min, keep_max]: beside
// the group (above, below, right, left, the first that fits whole), lined
// up with the item as far as the area allows; when the group leaves no room
// for it, as tooltip_position.
ImVec2 tooltip_position_outside(ImVec2 item_min, ImVec2 item_max, ImVec2 keep_min, ImVec2 keep_max, ImVec2 size,
                                ImVec2 area_min, ImVec2 area_max, float gap);

// A rectangle of the screen a tooltip keeps clear of.
struct TooltipRect {
    ImVec2 min, max;
};

// The same, keeping clear of the item and of each rectangle of `clear` (the
// focused control):
// beside the group when there is one (keep: its rectangle, else null), then
// beside the item, above, below, right, left, each lined up as above, then
// above or below reaching to the area's edge; the first place that fits
// whole and covers none of them, else the one that covers least of them
// (the item counting far more than the group, and the group far more than
// the rest); when no place fits whole, as tooltip_position.
ImVec2 tooltip_position_clear(ImVec2 item_min, ImVec2 item_max, const TooltipRect *keep, const TooltipRect *clear,
                              int clear_count, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap);

// Where a tooltip of `size` shown for the focused control goes: inside the
// area, against a side of the item (`gap` from it, sharing at least half
// of that side, or half of its own length when that is shorter) and over
// none of the blocked rectangles (the text the frame drew, the other
// controls); above before below before right before left, each lined up
// with the item's left edge (top edge at a side) as far as it can be; false
// when no side has such a place.
bool tooltip_place_clear(TooltipRect item, ImVec2 size, const TooltipRect *blocked, int blocked_count,
                         TooltipRect area, float gap, ImVec2 *at);

// The same for the focus's tooltip of a row of a list that shows the row's
// own text (a name its column cuts), where tooltip_place_clear finds no
// place: against the item over the list's other rows, `rows` being the
// list's rows in sight (its header row left out). The parts of the blocked
// rectangles inside `rows` no longer count, but for those whose middle lies
// across the item (the row's own texts and controls), which count whole: it
// covers other rows of the list, never the row itself nor anything drawn
// outside the rows.
bool tooltip_place_over_rows(TooltipRect item, ImVec2 size, const TooltipRect *blocked, int blocked_count,
                             TooltipRect rows, TooltipRect area, float gap, ImVec2 *at);

// Between these two calls, the pointer's tooltips of the items the current
// window draws stand outside [min, max] (screen positions), the area of the
// group of controls drawn there. Items of other windows (a popup opened from
// the group) are placed as usual. Groups do not nest.
void tooltip_keep_out_begin(ImVec2 min, ImVec2 max);
void tooltip_keep_out_end(void);

// The width tooltip text wraps at: `wanted` (32 font sizes when 0), or less
// when the window is narrower.
float tooltip_wrap_width(float wanted = 0.0f);

// Whether the tooltip of the item just submitted is to show now: the
// pointer over it, or the focus of the keys or a pad on it, the item enabled
// or disabled. Every tooltip a disabled item may show is asked for through
// here: a disabled item asked so says why in its tooltip, and the keys and a
// pad take it to read that (nav_disabled_says_why_last_item).
bool tooltip_item_hovered(void);

// Shows text as the tooltip of the item just submitted, this frame, wrapped
// at tooltip_wrap_width(wrap_width); a later tooltip in the same frame
// replaces it. The caller decides when (on hover, usually, which the keys'
// focus counts as). Shown for the pointer, it keeps clear of the focused
// control and never covers its own (its text wrapped narrower when that
// finds it a place, not shown when nothing does), and it shows only once the
// player has moved the pointer (launcher_imgui_sdl_pointer_rests). Shown while
// the keys or a pad have the focus (its ring shows, the pointer has not moved
// since), it is placed once the frame is laid out, from what that frame
// drew: at the place of tooltip_place_clear against its control, where it
// covers no text of the windows in sight (those of the topmost modal and
// above it, when one is open) and no other control, a neighbour in its
// group included (so it stands in the group that keeps tooltips out); its
// text wrapped narrower when only that finds such a place, but never under
// 12 font sizes; where there is none it does not show.
void tooltip_for_item(const char *text, float wrap_width = 0.0f);
void tooltip_for_itemf(const char *format, ...) IM_FMTARGS(1);

// The same for an item of a table's row (the row's selectable, or a name in
// it that takes the focus) whose tooltip shows the row's own text, cut by
// its column: shown for the focus, where no place against the item covers
// nothing, it stands against the item over the table's other rows in sight
// (tooltip_place_over_rows), never over the table's header row, the row
// itself or anything drawn outside the table's rows. Called while the table is
// drawn; outside a table, as tooltip_for_item. The pointer's tooltip is as
// tooltip_for_item's.
void tooltip_for_table_row(const char *text, float wrap_width = 0.0f);

// For checks of what covers what: the rows of its table that the focus's
// tooltip shown in the frame just drawn stands over, by
// tooltip_for_table_row; false when it stands over none.
bool tooltip_over_rows_shown(TooltipRect *rows);

#endif
