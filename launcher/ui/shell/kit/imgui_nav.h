// Keyboard and gamepad navigation over Dear ImGui 1.86, made to behave as
// the later library does for this launcher. Its rules, each with the test
// that holds it (NavX: tests/ui/shell/nav_glue_test.cpp, headless; the
// others are window tests under tests/):
//
// Identity
//  1. A control's id is its view's, the same in every layout: a region's
//     controls take their ids from its own id in the region around it, a
//     region that only lays out (a layout's column) from that region, a
//     label from "###" on (imgui_nav_identity.cpp). The focus stays on it
//     through a label that changes and a layout that moves it elsewhere.
//     NavAfterChange.AControlKeepsItsFocusAcrossLayoutsAndLabels,
//     NavAfterChange.ARowWhoseLabelChangesKeepsTheFocus,
//     FocusAfterChange.AResizeAcrossTheDashboardsLayoutsKeepsTheFocusAndThePressActsThere
// Moves
//  2. A move goes to the nearest control that way across the window's
//     regions, a scrolling region's own controls out of sight first (it
//     scrolls to them), and enters a region that shows none at the end it
//     comes in at. NavRegions.AMoveEntersARegionThatShowsNoControlAtTheEndItComesIn,
//     NavGlue.PageKeysPageThroughAJoinedRegionAndStayInIt
//  3. Up and down stay in the focus's column, never land beside the focus.
//     The column holds what overlaps the focus across and the panels that
//     reach across it, its own panel among them: a move takes what of its
//     own panel lies that way before the next panel, so Down reaches what
//     Up reaches. NavGlue.UpStaysInItsColumn, NavGlue.UpAndDownStayInTheFocussColumnAcrossRegions,
//     NavGlue.UpAndDownInADialogOfOneRowLeaveTheFocusWhereItIs,
//     NavGlue.DownReachesWhatUpReachesThroughAPanel, MovesByKeysAndPad.DownReachesWhatUpReaches
//  4. Left and right go to the nearest control on the row, else further
//     that way in the same column, page, header or footer.
//     NavGlue.LeftAndRightTakeTheNearestControlOnTheRow,
//     NavAfterChange.LeftAndRightStayInTheHeaderOrTheFooter
//  5. Moves stay in the menu or submenu that has the focus, and never wrap.
//     NavMenus.MovesStayInsideTheMenuOrSubmenuThatHasTheFocus,
//     NavAfterChange.MovesInADialogDoNotWrapAround
//  6. Tab and Shift+Tab go to the next and the previous control of the
//     view, those of a region scrolled out of view included, the pane of
//     each row of a list right after that row, not past either end. A step
//     passes each region out of view once, so it ends within as many frames
//     as the view has regions.
//     NavAfterChange.TabAndShiftTabGoThroughARegionScrolledOutOfView,
//     NavAfterChange.TabAndShiftTabGoThroughThePaneOfEachRowOfAList,
//     FocusRun.TabAndShiftTabGoThroughTheControlsOfRegionsScrolledOutOfView
//  7. L1 and R1 step a tab row, once a press, and stop at its ends.
//     NavShoulderTab.StepsToTheTabBesideAndStopsAtTheFirstAndTheLast,
//     NavShoulders.APressStepsATabRowOnceInAFrameLaidOutTwice
// Presses
//  8. Enter acts as Space; a window's default focus takes a press from its
//     first frame. NavDefaultFocus.EnterAndSpacePressItBeforeTheRingShows
//  9. Enter or pad A on a text field starts its edit; Escape or pad B ends
//     it keeping the text, the focus on the field, and only the next one
//     goes back or closes; an edit a dialog began as it opened goes with the
//     dialog while nothing was typed, but for the field that is the dialog's
//     purpose, which takes the keys as it opens and ends its edit first.
//     NavTextFields.PadAOnATextFieldStartsItsEditAndAgainEndsIt,
//     NavTextFields.EscapeOrPadBInAFieldBeingEditedEndsTheEditKeepingTheText,
//     NavTextFields.AnEmptyEditThePlayerBeganEndsFirstOneTheDialogBeganCloses
// 10. With nothing typed in, Escape or pad B close the topmost popup or
//     modal as its Cancel does. DialogCancel.EscapeAndPadBCloseEveryDialogWithoutActing,
//     NavGlue.EscapeInAFrameLaidOutTwiceLeavesTheFocusInItsRegion
// 11. Left and right change a focused stepper or slider only; a closed
//     choice box opens with Enter or pad A.
//     NavGlue.LeftAndRightMoveFromAClosedChoiceBoxAndStepASlider
// The focus after a change
// 12. A focused control a change pushed out of sight is followed, ring on,
//     no press acting on it unseen, and scrolled back by the least that
//     shows it once the page laid it and its regions out as the frame before
//     did (a page that grew measures itself a frame late; the glue counts
//     no frames). NavAfterChange.AFocusPushedOutOfSightIsBroughtBackAndNoPressActsOnItUnseen,
//     NavAfterChange.AFocusAScrollCanShowWholeIsShownWhole,
//     NavAfterAResize.ARowAtTheFootOfItsRegionIsBroughtBackInSight
// 13. A focus the player scrolled away stays until a press brings it back;
//     one in a region scrolled wholly away is kept and followed.
//     NavAfterChange.AFocusScrolledAwayStaysTillAPressBringsItBack,
//     NavGlue.AFocusInARegionScrolledOutOfViewIsKeptAndHoldsNoPress,
//     NavAfterChange.AFocusInARegionScrolledWhollyAwayFollowsAResizeAndAPress
// 14. A control gone (rule 18), disabled, or that no scroll shows (a reveal
//     after which the page laid it out as before) hands the focus to the
//     nearest enabled control in sight where its page stayed: most of the
//     controls that stood with it in its region are still there (a row gone
//     from its list), else the page was replaced and the focus is looked for
//     anew. A control of the window itself (header, footer) that a layout no
//     longer shows while the page stays goes to the nearest of the window's
//     own; one gone from a dialog that stays open, to the dialog's nearest,
//     ring on. NavGlue.AFocusLostWithItsRowGoesToTheNearestRowInSight,
//     NavGlue.AFocusLostWithItsRowInADialogGoesToTheNearestControlOfTheDialog,
//     NetplayByKeysAndPad.AfterTheLastRemoveTheFocusIsOnCloseWithItsRing,
//     NavFocusElsewhere.AFocusThatCannotBeShownOrBecameDisabledGoesToTheNearestEnabledControlInSight,
//     FocusAfterChange.AFooterControlAResizeTakesAwayHandsTheFocusToTheFootersNearest
// 15. A control brought into sight is clear of a table's frozen header row,
//     as the table reads it (its frozen rows, while it is scrolled), with
//     its ring: the library's ring reaches 4 pixels past its control (2
//     thick, 3 out). NavAfterChange.ARowRevealedClearsATablesFrozenHeaderRow,
//     FocusAfterChange.ARowBroughtIntoSightIsClearOfItsTablesFrozenHeaderRow
// 16. A focus that waits (a capture) stays on its control, out of sight if
//     it must, and comes back into sight when the wait ends.
//     NavAfterChange.AFocusThatWaitsStaysOutOfSightAndComesBackWhenTheWaitEnds
// 17. Going back to a page gives the focus to the control that left it
//     (launcher_page_top.h), by every way back, kept while its region is
//     not laid out. FocusAfterChange.BackToAPageFocusesTheControlThatLeftIt,
//     FocusAfterChange.BackFromTheControllerViewLandsOnTheConfigureThatOpenedIt,
//     FocusAfterChange.EveryWayBackFromANetplayPageLandsOnTheControlThatOpenedIt,
//     NavPages.BackToAPageFocusesTheControlThatLeftItBelowThePagesView
// 18. A focus is lost only when its control is gone from its view: its
//     regions are known by their ids, the same in every layout, and a frame
//     (or a pass) that did not lay out the region holding it (skipped,
//     clipped, scrolled wholly away, placed out of view by a new layout and
//     not measured yet) keeps it, out of sight and taking no press; only a
//     frame that laid that region out without the control lets it go.
//     NavAfterChange.AControlALayoutMovesBelowThePagesViewKeepsTheFocusTillItsRegionIsLaidOut,
//     FocusAfterChange.ADirectResizeAcrossTheDashboardsLayoutsKeepsTheFocusOnTheControlChosen
// 19. A list or menu whose box a layout drew in another region, or did not
//     draw, closes with the focus on its box, as Escape closes it.
//     NavLists.AListWhoseBoxALayoutMovesClosesWithTheFocusOnItsBox,
//     FocusAfterChange.AChoiceListOpenThroughAResizeClosesWithTheFocusOnItsBox
// 20. A dialog or list that closes gives the focus back to the control that
//     opened it, also where a layout moved that control into another region
//     while the dialog stood over it.
//     FocusAfterChange.ADialogClosedAfterAResizeGivesTheFocusBackToTheControlThatOpenedIt
// 21. A disabled control with a tooltip (asked for through
//     tooltip_item_hovered: its reason, or what it would do) takes the focus
//     as an enabled one, ring on, its tooltip showing; no press acts on it,
//     and no focus looked for anew lands on it. The rule is the glue's, for
//     every view: a disabled control without a tooltip stays out of the
//     moves, and one whose reason stands in a line beside it needs none.
//     NavAfterChange.ADisabledControlThatSaysWhyInItsTooltipTakesTheFocusAndNoPress,
//     ControllerWindow.TheDisabledRenameAndDeleteOfDefaultTakeTheFocusToSayWhy
// 22. No press acts on a focus the player did not put there
//     (imgui_nav_presses.cpp). For kAfterHandOver, half a second, after the
//     glue hands the focus to another control by itself (its own gone or
//     disabled, or no scroll shows it), or a page or dialog comes by itself:
//     time for the eye to find the ring, short of a press meant for the new
//     place. For kAfterOpening, a quarter of a second, from the first frame
//     shown of a page or dialog a press opened (one that comes within
//     kPressOpens, half a second, of a press): a double tap is one press.
//     Meanwhile Enter, Space and the pad's A and Y press nothing, held ones
//     until let go, the ring shows, and presses count as waiting; moves,
//     Escape and B, and typed text go through, and text typed into a field
//     of the new place ends the pause (its Enter is the player's). The
//     times are the wall clock's, the frames' DeltaTime summed, but for
//     the frames in which presses wait for a new page's focus to settle (a
//     press made then is held, and shown once the focus is found: it counts
//     as made before); a frame comes as the pause ends. NavPresses.APressActsOnNothingForAWhileAfterThePageOrTheFocusChangedByItself,
//     NetplayByKeysAndPad.ADoubleTapIsOnePressOnThePageItOpens
//
// Pages, regions and tooltips build on these in launcher_page_top.h (pages
// open at their top), launcher_tooltip.h (focus tooltips) and
// launcher_imgui_sdl.h (presses counted once a frame). The rest of the
// helpers for features the library lacks live in imgui_helpers.h.
#ifndef LAUNCHER_IMGUI_NAV_H
#define LAUNCHER_IMGUI_NAV_H

#include <imgui.h>

// The frame: nav_new_frame before ImGui::NewFrame (after the platform glue
// filled the frame's input), nav_frame_started right after ImGui::NewFrame,
// nav_end_frame after the last window, before ImGui::Render. A frame laid out
// again before it is shown: ImGui::EndFrame, then nav_new_pass before each
// further ImGui::NewFrame and nav_frame_started after it; the pass sees the
// frame's input as the first did, with nothing pressed anew.
void nav_new_frame(void);
void nav_new_pass(void);
void nav_frame_started(void);
void nav_end_frame(void);

// The focus ring shows, also before any key moved the focus (a frame's
// start, for a window that keeps its ring always in sight).
void nav_show_ring(void);

// The focus waits: called each frame something else takes the input (a
// binding waiting for its key), it keeps the focus on its control, in sight
// or not, neither brought into sight nor handed to another in this frame.
// The first frame without the call brings it into sight again, ring on
// where the ring showed, as after any other change.
void nav_focus_waits(void);

// Right after a root window's Begin: a focus lost with its item (a page
// replaced by another) moves to the window's default focus item, else to
// its first control.
void nav_root_window_begin(void);

// A page region (launcher_page_top.h) shows another page than in the pass
// before: a control of the window itself (its header or footer) lost since
// the frame that last laid it out went with the page, and the focus is
// looked for anew; lost while the page stayed (a layout that no longer
// shows it), it goes to the nearest of the window's own controls in sight.
void nav_page_changed(void);

// Inside the root window, before the page it comes back to is drawn: the
// focus goes back to the control with that id (the one that left the page),
// its ring shown where the keys or a pad steered. Kept while the region that
// holds it is not laid out (the page opens at its top, the control below
// its view), brought into sight once it is; where that region is laid out
// without it, the focus is looked for anew, the window's default first.
void nav_focus_back_on(ImGuiID id);

// For the item just submitted.
// Makes it the window's default focus item: it takes the focus when the
// window appears and whenever the focus is looked for anew; with_ring shows
// the focus ring on it then, before any key was pressed.
void nav_default_focus_last_item(bool with_ring = false);
// Marks it as a control that left and right change while it has the focus
// and nothing is active (arrow keys, d-pad, left stick; held, they repeat);
// the focus then leaves it only up or down. Returns the change asked for in
// this frame: -1, 0 or +1. For steppers and sliders only: a choice box
// takes its choice from its open list, so that a move across a form never
// changes what it passes.
int nav_step_last_item(void);
// Whether left and right change the focused control (a stepper or slider
// that nav_step_last_item marked) rather than move the focus.
bool nav_focus_takes_sideways(void);
// True when the context-menu key (Menu, Shift+F10, pad X) was pressed in
// this frame while it had the focus: the keyboard's right click.
bool nav_context_last_item(void);

// The focus ring around the item just drawn when it has the focus: for
// controls drawn by hand over an invisible button, which draws no ring.
// Call it once the control is drawn, before any further item.
void nav_ring_last_item(void);

// Between these, controls stay out of keyboard and gamepad moves: the second
// button of a pair whose first steps the value both ways with left and right.
void nav_skip_begin(void);
void nav_skip_end(void);

// For the item just submitted, disabled: its tooltip says why it cannot act
// (the tooltip is asked for through tooltip_item_hovered, launcher_tooltip.h).
// While that is asked each frame, the keys and a pad take it as an enabled
// control, ring on at full strength, so that its tooltip shows why; no press
// acts on it, and it is never a window's default focus.
void nav_disabled_says_why_last_item(void);

// Makes the item just drawn, a text that has no id of its own (a player's
// name), a control the focus can reach, over the same rectangle and without
// changing the layout; true when Enter, Space or pad A pressed it. room_x
// widens the control on both sides, so that its ring stands that far off
// the text as it does off a button's label.
bool nav_focusable_last_item(const char *id, float room_x = 0.0f);

// Between these, the first control drawn takes a focus being looked for
// anew ahead of what was drawn before (the body of a page ahead of its
// header).
void nav_prefer_begin(void);
void nav_prefer_end(void);

// Right after a table with its own scrolling (a child window of the
// library's) begins: its rows take part in directional moves like the
// rest of the window, as the child regions do.
void nav_flatten_current_window(void);

struct ImGuiWindow;

// ImGui::BeginChild for a region whose controls join the window's moves in
// the same way. Its controls' ids are made from its id in the region around
// it, not from the window it lands in; a region that only lays out what the
// region around it holds (layout_only: a column of the dashboard) gives
// them that region's ids, so a control keeps its id, and the focus, in
// every layout of its view.
bool nav_begin_joined_child(const char *id, ImVec2 size, bool border, ImGuiWindowFlags flags = 0,
                            bool layout_only = false);
// Right after a region begins: its controls' ids are made from its id and
// key (the page it shows), so the pages it shows in turn are told apart.
void nav_region_identity_key(int key);
// The id a region's controls are made from, as it was last begun: 0 for a
// window the glue did not begin.
ImGuiID nav_region_identity(const ImGuiWindow *region);

// A list whose selected row a pane beside it shows (launcher_list_select.h).
// Right after each control of one of its rows: the list (an id of the
// caller's) and the row's index. Right after the pane's region begins: the
// region shows that row of the list. Tab then goes from a row into the
// pane's controls and on to the next row, and Shift+Tab back through the
// pane of each row before the focus (the row selected first).
void nav_list_row_last_item(ImGuiID list, int row);
void nav_list_pane_begin(ImGuiID list, int row);
// The control of a row that a Shift+Tab waits to see selected (its pane
// laid out) before it steps on, else 0: while it waits, no other row
// takes the selection from the focus.
ImGuiID nav_tab_selects_row(void);

// Right after the text field of a dialog whose one field is its purpose (the
// password a locked lobby asks for): the field takes the keys as the dialog
// opens, and Escape or pad B first ends that edit, keeping the text, even
// with nothing typed; only the next one closes the dialog.
void nav_purpose_field_last_item(void);

// Inside a popup or modal being drawn: true once when Escape or pad B asked
// the topmost one to close in this frame. The caller then does what its
// Cancel does (never what its confirmation does) and closes it.
bool nav_cancel_popup(void);

// With nothing open, active or taking text: Escape or pad B pressed in this
// frame, once: the view's way back. Taking it keeps pad B from also being
// the focus shortcut below.
bool nav_back_pressed(void);

// With nothing open, active or taking text: pad B, pad Start or Backspace
// pressed in this frame.
bool nav_focus_shortcut_pressed(void);

// Tab rows: +1 for a press of the pad's R1 in this frame, -1 for L1, 0 for
// both or neither, and 0 while text is typed, a control is active, a popup
// is open or the pad's face-left button (X, the context key) is held. A
// frame laid out again sees the press in its first pass only, so a row
// that steps on from where the pass before left it steps once a press.
int nav_shoulder_step(void);

// The tab of a row of count that a shoulder step (nav_shoulder_step) from
// the tab at index reaches: the one beside it that way, stopping at the
// first and the last as moves do; index for no step or no tab that way.
int nav_shoulder_tab(int index, int count, int step);

// The library's sliders, stepped by left and right while focused: by one,
// or by step for the float one; the value stays within lo..hi.
bool nav_slider_int(const char *id, int *value, int lo, int hi, const char *format, ImGuiSliderFlags flags = 0);
bool nav_slider_float(const char *id, float *value, float lo, float hi, const char *format, float step,
                      ImGuiSliderFlags flags = 0);

struct ImRect;

// The focused control's rectangle as the frame before ended, when its ring
// shows.
bool nav_focus_rect(ImRect *rect);
// Whether the focused control, as this pass laid it out, is in sight (all
// of it but what no scroll shows): a tooltip shown for the focus shows only
// then.
bool nav_focus_shown_in_sight(void);
// The control a move from the focus in that direction would reach, as near
// as the frame before tells (controls in sight only): what a tooltip of the
// focused control keeps clear of.
bool nav_neighbour_rect(ImGuiDir dir, ImRect *rect);

// Every item the library adds goes to the watcher (one at most; a window
// test's report of what a frame laid out), with its rectangle, id (0 for an
// item without one) and the item flags added to the current ones; the
// current window is the item's. That is every call of ImGui::ItemAdd: the
// controls, which the watcher sees before they are added, and the items of
// ImGui::EndChild (a child region's rectangle in its parent window, with the
// region's id when the keys can enter it) and ImGui::EndGroup (the group's
// rectangle, no id), seen once they are added.
typedef void (*ItemWatcher)(const ImRect &rect, ImGuiID id, int item_flags);
void nav_watch_items(ItemWatcher watcher);

struct ImGuiWindow;

// Each item with an id that the pass under way has laid out so far, with its
// rectangle and the window it was added to: every control, disabled ones and
// those kept out of moves included, and the regions the keys can enter (by
// their child window's ChildId). What a tooltip shown for the focus keeps
// clear of.
typedef void (*ItemVisitor)(void *data, const ImRect &rect, ImGuiID id, const ImGuiWindow *window);
void nav_each_item(ItemVisitor visit, void *data);

// How far below its content's origin the controls of a region (a child
// window, not those of the regions inside it) reached in the pass that last
// laid it out; 0 for none. A row's highlight reaches half the item spacing
// past the content the region measures.
float nav_region_controls_reach(const ImGuiWindow *region);

#endif
