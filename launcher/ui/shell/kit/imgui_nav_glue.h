// What the two halves of the navigation glue tell each other: the frame's
// moves and focus (imgui_nav.cpp) and the items the library adds
// (imgui_nav_items.cpp). For the kit's navigation files alone.
#ifndef LAUNCHER_IMGUI_NAV_GLUE_H
#define LAUNCHER_IMGUI_NAV_GLUE_H

#include <vector>

#include "ui/shell/kit/imgui_internal_186.h"

// Moves the glue leaves as the library makes them: tabbing, focus asked for
// by the pages, page up and down, home and end.
const ImGuiNavMoveFlags kNavSpecialMoves = ImGuiNavMoveFlags_Tabbing | ImGuiNavMoveFlags_FocusApi |
                                           ImGuiNavMoveFlags_AlsoScoreVisibleSet | ImGuiNavMoveFlags_ScrollToEdgeY;

// The identity a region begun by the glue gives its controls (see
// imgui_nav_identity.cpp): its own id in the current window, or, for a
// region that only lays its content out, the current window's. Begun right
// after the region's window begins, ended right before it ends.
ImGuiID nav_identity_of_region(const char *id, bool layout_only);
void nav_identity_begin(ImGuiID identity);
void nav_identity_end(void);

// Whether a joined region stays out of the window's moves in this pass:
// paging through its own rows, or scoring a move's stage on its own.
bool nav_kept_apart(ImGuiID child_id);

// Whether a control of window w stays out of the move this pass scores
// though the library scores it: a menu whose submenu is open lends the
// focus's place to itself while it adds each of its rows (so that the
// pointer can go back to them), and a move in the submenu would land on
// them. A move stays in the menu, submenu or window that has the focus.
bool nav_scored_apart(const ImGuiWindow *w);

// Whether this pass scores a move's fallback stage, the focused control
// stretched across the window.
bool nav_move_stretched(void);

// True once for the focus that asked to be scrolled into sight when its
// control is added (a default focus taken with its ring).
bool nav_take_reveal(ImGuiID id);

// The items: nav_items_new_frame before the frame's first pass,
// nav_items_new_pass before each further pass.
void nav_items_new_frame(void);
void nav_items_new_pass(void);
// Before a pass, once the library's result of the pass before is known: the
// move enters a region that showed no control, if that lies nearer.
void nav_items_offer_entry(void);
// Whether the glue found a control for this pass's move (one entering a
// region that showed none, or one to the left or right).
bool nav_items_entry_found(void);

// A focus lost with its control while its page stayed (a row removed), or
// one the window gave to a control out of sight (page_must_stay false): the
// control in sight nearest where it stood, as the frame's last pass laid
// them out; false when the page went with it.
bool nav_items_nearest_in_sight(ImGuiID lost, bool page_must_stay, ImGuiID *id, ImGuiWindow **window, ImRect *rect);

// A focused control in a region the frame did not lay out (scrolled wholly
// out of view, or placed out of view by a new layout) is seen, once the frame
// is laid out, where it lay in the innermost region around it that the frame
// began, found by its id: out of sight, its press withheld.
void nav_items_note_hidden_focus(void);

// What the frame's last pass did to the focused control: not laid out (gone,
// or in a region scrolled wholly away and not noted), disabled since it last
// had the focus (a focus that came to a disabled control, to read why, is
// not), all of it in sight, or out of sight: come there (a focus given to
// it), pushed there by a change of layout (a longer text above it, the
// window resized), scrolled away (the wheel, a scroll bar: it and its
// regions kept their places and sizes, also where the frame before saw it
// hidden), or out of sight already in the frame before.
enum NavFocusAfterChange {
    kFocusNotLaidOut,
    kFocusDisabled,
    kFocusInSight,
    kFocusCameOutOfSight,
    kFocusPushedOutOfSight,
    kFocusScrolledAway,
    kFocusStaysOutOfSight,
};
NavFocusAfterChange nav_items_focus_after_change(void);
// Whether the pass laid the focused control and the regions around it out
// as the frame before did: the same place in each, the same scrolls, sizes
// and scroll ranges (a page that grew or moved it lays itself out again in
// the next frame, its scroll range following its content a frame late).
bool nav_items_focus_settled(void);
// Whether all of the focused control but what a row's highlight reaches past
// its region is in sight (what no scroll may show).
bool nav_items_focus_nearly_in_sight(void);
// Scrolls the regions around the focused control by the least that shows
// it, as the pass just laid it out, clear of what its clip cuts.
void nav_items_reveal_focus(void);
// The enabled control all in sight nearest the focused one, as the pass
// just laid them out.
bool nav_items_nearest_to_focus(ImGuiID *id, ImGuiWindow **window, ImRect *rect);
// The focused control's rectangle as this pass laid it out.
bool nav_items_focus_rect_now(ImRect *rect);

// A region (a child window) that its page scrolled wholly out of view, as
// it begins or ends: it lays out nothing, and the order of the controls
// notes where its own would stand.
void nav_items_note_hidden_region(const ImGuiWindow *region);

// Where Shift+Tab (dir -1) or Tab (+1) goes from the focus, in the order the
// frame before laid out the controls the window's moves go through, the
// controls of a list's pane (nav_list_pane_begin) right after the row it
// shows: to the control before or after it; into a region scrolled wholly
// out of view (hidden), whose controls are not known (such a region lays out
// nothing), unless it is one of passed; to a control of a scrolling region
// it enters (hidden), which is scrolled to the end it is entered at first (a
// list lays out only the rows it shows), unless it is one of passed; back
// onto a row of a list with a pane that the pane does not show (id: the
// row's control), unless it is asked: that row's pane comes before the
// focus, so the row is to be selected first; or past either end, where it
// stops.
enum NavTabStep { kTabPastTheEnd, kTabToControl, kTabRegionHidden, kTabRegionScrolled, kTabSelectRow };
NavTabStep nav_items_tab_step(int dir, const std::vector<const ImGuiWindow *> &passed, ImGuiID asked,
                              const ImGuiWindow **hidden, ImGuiID *id, ImGuiWindow **window, ImRect *rect);
// Scrolls the regions around a region out of view so that its end that a
// Tab (dir +1) or Shift+Tab (-1) enters it by comes into view, as much of it
// as its window shows.
void nav_items_scroll_into_view(const ImGuiWindow *region, int dir);

// Presses on a focus the player did not put there (imgui_nav_presses.cpp):
// nav_presses_new_frame before the frame's presses are read (Enter, Space
// and the pad's A pressed while presses pause reach nothing; the player
// typed into the text field being edited: typed, the pause is over; the
// focus of a new page settles, presses wait: settling, the pause waits);
// nav_presses_frame_ended as the frame ends, with whether the glue handed
// the focus to another control by itself in it and whether the window is to
// look for a focus anew (a page replaced).
void nav_presses_new_frame(bool typed, bool settling);
void nav_presses_frame_ended(bool handed_over, bool looked_for_anew);

// Whether the disabled control says why in its tooltip
// (nav_disabled_says_why_last_item, in this frame or the one before).
bool nav_disabled_says_why(ImGuiID id);

// The focused control, disabled, is being added: no press, step or context
// key acts on it in this pass.
void nav_press_nothing_on(ImGuiID id);

// The focused control, out of sight, is being added: no press acts on it in
// this pass (Enter, Space, pad A, the context key, a left or right step);
// the focus is brought into sight with its ring instead.
void nav_withhold_press(ImGuiID id);

// Whether the focused control, not laid out in this pass, lies in a region
// the pass did not lay out: the innermost region around it as it last had
// the focus (known by its id, so in whatever layout put it elsewhere) that
// the pass began was skipped (clipped, scrolled wholly out of view). Such a
// region lays nothing out until it is scrolled into view, and the focus in
// it is out of sight, not lost; false when that region was laid out without
// the control (it is gone).
bool nav_items_focus_scrolled_away(void);

// Whether the control, as the frame before laid it out, takes text when the
// keys ask for it (ImGuiItemFlags_Inputable: a text field, or a slider
// that can be typed into).
bool nav_items_inputable(ImGuiID id);

// Whether the region is a column: a child region with another one beside it
// in its window (a list and the pane showing its row, the dashboard's
// columns), most of the lower one's height beside the other, as the frame
// before laid them out.
bool nav_region_is_column(const ImGuiWindow *region);

// Whether the region (a child window) or a region inside it showed a
// control the keys can take, in sight, as the frame before ended.
bool nav_region_showed_a_control(const ImGuiWindow *region);

#endif
