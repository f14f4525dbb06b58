// Where the arrow keys, or a pad's d-pad, take the focus in the launcher's
// window, and what the player sees on the way: a walk that presses the
// moves from the focus a view starts with, Down first wherever it has not
// been tried, then Right, Left and Up; when every way from the focused
// control was tried it goes back along the moves it knows to the nearest
// control with a way left to try. A sideways press that leaves the focus
// where it was but changes what is shown (a group's header folded) is undone
// with the opposite press, and the controls only it showed are not the
// view's; a press on a control that left and right change is not made.
//
// Once no way is left to try (tried again from every control, twice at most,
// while a control laid out is not reached: a move tried while the page lay
// otherwise may lead elsewhere now), the walk goes by the moves it knows to
// each control it reached and makes its checks under it (nav_walk_probes.cpp):
//  - a press at rest (Enter, pad A), with the focus the moves brought there:
//    what the host then did (`acts`: the lines it gained, their numbers
//    aside) and where the focus went (the root window that has it; whether
//    the control is still laid out, or another page took its place) are
//    what a press of that control does. What the press opened is closed by
//    Escape or B, and the focus must be back on the control; a press that
//    acted and left the focus there is made again to take it back (where the
//    second press acts too, the two are one switch, and every later press is
//    to do the same; where it does not, later ones may do less, never
//    other); a press that closed the walked window or left its view for one
//    Escape or B does not come back from is undone by opening the view anew
//    (`reopen`, the host's) and going back to the control;
//  - the window resized live, in the UI's units, directly from each of its
//    sizes (the walk's own and `resizes`, 1920 x 1200 among them) to each
//    other whose layout differs (the controls laid out, or how they lie one
//    beside and under another, as seen at each size), in one tour from the
//    walk's size and back to it; after each the focus is to be on the
//    control of the same id, in sight with its ring, and a press is to do
//    what it did at rest. A press the walk can only undo by opening the view
//    anew is checked after the first resize into each layout only. Where a
//    resize handed the focus to another control (a fault), a press right
//    after it is to act on nothing, as after any focus moved by itself;
//  - a control whose press opened a page or dialog goes back from it at
//    each size, the first time the tour comes there, by every way back the
//    opened page showed (Escape or B, its own Back, Cancel or Close, the
//    header's "< Back"): each lands on the control, in sight with its ring,
//    and the press after each back does what it did at rest (where a field
//    of the opened page took the keys as it opened, the first Escape or B
//    that only ends its edit is not the way back, the next is; a press that
//    opened nothing, or was another control's as the focus had been handed
//    over, has no way back of its own to go);
//  - a field (a text or number box) is typed into: Enter or A starts its
//    edit, the text typed shows, Escape or B ends the edit keeping it, and
//    every resize of the tour keeps it; once the checks are over the walk
//    takes back what it typed;
//  - where the control's row shows an item of a list a host's service
//    changes (`item_lists`), the list is changed around it (an item added
//    above and below, the one above and below removed, the item moved to
//    another place, the item itself removed): the focus is to stay on the
//    control of the same id, its row showing the same item, in sight with
//    its ring, and a press is to do what it did at rest (where the item
//    itself went, the focus goes to a control in sight as for any focus
//    moved by itself); the list is then put back.
//  A focus that a resize or a list change moved to another control by
//  itself is to take no press right after, unless the launcher paused
//  presses for the move: a press within that pause acts on nothing, and one
//  once it is over does what that control's did at rest.
// Then it presses Enter (pad A) on every tab it reached and on the first row
// of every list (the rows of a list the library draws as selectables), one
// after the other, each reached by the moves it knows, tours the sizes under
// it and walks again everything from there: the controls a tab or a choice
// shows are the view's too. The walk ends when nothing is left to try, to
// check under or to press. A view without a control is toured the same way,
// and the texts it must show (shows) are checked at every size instead.
//
// The walk parks the pointer at a corner of the screen that no size it gives
// the window reaches, as a player of keys or a pad leaves it.
//
// The walked window is the launcher's own (its regions, not its popups,
// lists or tooltips) unless `root` names another root window: a modal or
// popup, whose controls are then the walk's. Each press is answered on the
// first frame the launcher comes to rest on after it (frame_at_rest); one
// that never comes to rest is counted. Every time the focus comes to rest
// after a press, the focused control must lie in sight (inside its window,
// the regions around it and the screen, and under no other window, as a
// tooltip), with its focus ring drawn around it in that frame's draw data
// (shapes of the ring's colour, or of one the eye does not tell from it,
// along its sides);
// and at the walk's size no text of the walked window may be cut
// (item_report.h: at a side or a table column's edge, at a top or bottom
// that does not scroll, or a label shortened with an ellipsis) or covered by
// another window. A label in a table's cell shortened with an ellipsis is
// whole only where, with the focus on its control, the focus tooltip shows
// it whole; until the walk has seen that, it is cut.
//
// After each resize the focus must be on the control of the id it was on
// before it, unless no control of that id is laid out any more (then it may
// go to any control in sight, and the next resize keeps that one; but where
// a control of the same text and kind is laid out, the layout gave the
// control another id, a fault): a focus on another control of the same text
// is not the one kept. A control the walk found no way back to for its
// checks is a fault. A view opened anew (a press left it for good) starts
// afresh with its host: the controls first laid out once the host had acted
// on a press of the walk's (a row a copy added) are forgotten then, and a
// control a press made after the Tab passes has them run again.
//
// By keys, once the moves and the checks are done (at the walk's start and
// after each tab or row pressed), it presses Shift+Tab to the first control,
// Tab to the last and Shift+Tab back to the first, each until the focus
// stays (they do not wrap): they must reach every control the moves reach,
// in sight with the ring. A pad has no Tab: by pad, once everything else is
// done, it presses R1 until the focus stays, then L1.
//
// No move (an arrow, the d-pad, Tab, Shift+Tab, L1, R1) may make the host
// act: `acts` is read before and after each, and a move after which it
// reads otherwise is a fault (an install, a version chosen, a join, a
// launch, a setting or binding written). A closed choice box is moved from
// with left and right as any other control, even where the glue lets it
// take them: a Left that steps its choice and so makes the host act is the
// fault the check is for.
//
// Two controls of one window laid out under the same id in a frame are a
// fault: the keys and a pad cannot tell them apart.
//
// A walk that seeks (seek set) only moves, without checks, presses on tabs
// or resizes, until the focus comes to rest on the control it seeks: the way
// a player finds a control with the keys. A menu (a popup that is no modal)
// is walked without resizes or presses: it closes when the window changes,
// as the desktop's do.
//
// A window test host runs it from its frame hook
// (item_report.cpp must be linked in: it sees the controls).
#ifndef PALVO_TEST_NAV_WALK_H
#define PALVO_TEST_NAV_WALK_H

#include <imgui.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct SDL_Window;

// Whether the frame just drawn is one the launcher came to rest on: no key
// or pad press waits, no mouse button is down in it or in the frame before
// (a click's release still to come, or the frame it acted in), every pad
// plugged in has been taken, no focus move or search for a first focus is
// under way, nothing scrolls towards a target, and the focus, every window,
// every control and what each window drew (its draw list's size) are as in
// the two frames before (a page shows some changes a frame late). Called
// once after each rendered frame.
struct RestWatch {
    std::string before;
    int same_frames = 0;       // frames in a row as the one before them
    bool button_down = false;  // in the frame before
};
bool frame_at_rest(RestWatch *watch);

// The focused control, "ID in WINDOW at X,Y size W,H, seen ..." with
// " text TEXT ring on|off sight in|out": the ring on when the frame drew it
// around the control, sight in when the control lies in sight and no other
// window covers it.
std::string nav_focus_text();
// In sight: inside its window's visible part, the regions around it and the
// screen.
bool nav_focus_in_sight();

// A list of items the host shows (lobbies, players online, a room's seats,
// packages, saves) that its fake service changes while the walk runs, as a
// live service would: the service fills it.
enum WalkListChange {
    kAddAbove,     // an item added above the item, or at its place, pushing it down
    kAddBelow,     // one added below it
    kRemoveAbove,  // the item above it removed
    kRemoveBelow,  // the one below it removed
    kRemoveItem,   // the item itself removed
    kMoveItem,     // the item moved elsewhere in the list (a player to another seat), another in its place
    kListChanges
};
struct WalkList {
    std::string name;
    // The item a line of drawn text shows (the glyphs along the focused
    // control's row, each of its lines in turn, spaces aside), by the
    // service's own key; "" for none.
    std::function<std::string(const std::string &line)> item_of;
    // The list changed around the item; false where that change cannot be
    // made (nothing above it).
    std::function<bool(const std::string &item, int how)> change;
    // The list as it was before the changes.
    std::function<void()> restore;
};

struct NavWalk {
    bool pad = false;
    int max_presses = 40000;
    std::string root = "##launcher";  // empty: the root window that holds the focus
    // Frames a press may take to come to rest; past that the walk goes on
    // and counts it.
    int max_wait = 90;
    // The sizes the window is resized to under each control reached and
    // after each tab or row pressed, besides the walk's own, in the UI's
    // units: directly from each to each other whose layout differs.
    std::vector<ImVec2> resizes = {ImVec2(640, 480), ImVec2(800, 600), ImVec2(1280, 960), ImVec2(1920, 1200)};
    // The presses, backs, typed text and list changes under each control;
    // false: the resizes alone.
    bool checks = true;
    // Controls whose text is one of these (or starts with one ending in
    // "*") the checks do not press: a press that ends for good what the view
    // needs (a sign-in made, a package removed); the rest of their checks
    // are made.
    std::vector<std::string> unpressed;
    // Seeking: the seek_n-th control (in the order laid out) whose text is
    // seek, else the seek_n-th whose text starts with it, spaces aside.
    std::string seek;
    int seek_n = 1;
    std::string seek_within;  // only in windows whose name holds it
    bool seek_toward = false;  // the untried move toward the control sought, where laid out, first
    bool found = false;
    int retries = 0;  // times every way was tried again
    // A view without a control: the texts it must show whole, in sight and
    // under no other window, at the walk's size and after each resize.
    std::vector<std::string> shows;
    std::vector<std::string> shows_faults;

    // Where each way from a control has led: every control, as a move may
    // go elsewhere once the page scrolled.
    struct Node {
        std::vector<ImGuiID> to[4];
        bool tried[4] = {};
    };
    std::map<ImGuiID, Node> nodes;
    std::map<ImGuiID, std::string> controls;  // the view's controls: id -> where and what
    std::set<ImGuiID> fields;                 // those that take typed text
    std::set<ImGuiID> reached;
    std::set<ImGuiID> faulted;              // came to rest out of sight, covered or without its ring
    std::vector<std::string> out_of_sight;  // a focus that came to rest where it could not be seen
    std::vector<std::string> ring_off;      // a focus that came to rest without its ring drawn
    std::vector<std::string> lost;          // presses after which no control had the focus
    int lost_in_row = 0;
    std::map<std::string, std::string> cut;      // cut texts and shortened labels: window and text -> line
    // Labels of table cells shortened with an ellipsis, cut until a focus
    // tooltip shows them whole with the focus on their control (then in
    // whole_in_tooltip): window and text -> line.
    std::map<std::string, std::string> cut_in_cells;
    std::set<std::string> whole_in_tooltip;
    std::map<std::string, std::string> covered;  // texts another window covers: window and text -> line
    std::set<ImGuiID> tabs, pressed_tabs;        // tabs seen, and those pressed
    std::vector<ImGuiID> page_presses;           // the tabs and rows pressed, in turn: the page as it stands
    std::map<ImGuiID, ImGuiID> lists;            // list -> its first row
    std::set<ImGuiID> chosen_rows;
    std::set<ImGuiID> given_up;  // tabs and rows the known moves did not lead to
    int resizes_done = 0, resizes_kept = 0;
    std::vector<std::string> resize_faults;
    std::vector<std::string> not_resized;  // reached controls the walk found no way back to for their checks
    // The control the focus is to keep through the resize under way, and
    // its text and kind (a layout that gives it another id).
    ImGuiID keep = 0;
    std::string keep_text;
    int keep_kind = 0;
    // What the host was asked to do so far, as text (host_walk.cpp,
    // pinned_host.cpp): read before and after each move and each press the
    // checks make; none: not checked.
    std::function<std::string()> acts;
    std::string acts_before;
    bool moving = false;  // a move pressed, its answer to come
    int move_way = -1;
    ImGuiID move_from = 0;
    std::vector<std::string> acted;  // moves after which the host had acted: the move, where from, what it did

    // The checks under a control (nav_walk_probes.cpp), one step after the
    // other, each answered at rest.
    struct Probe {
        int kind = 0;
        int purpose = 0;
        int size = -1;      // a resize: 0 the walk's own size, i + 1 resizes[i]
        int how = -1;       // a list change (WalkListChange)
        std::string text;   // typed text, or the way back sought
        ImGuiID target = 0;  // the control the known moves go to (none: the one checked under)
    };
    std::deque<Probe> probes;
    Probe probe;           // the one whose answer is awaited
    bool probing = false;  // its answer is awaited
    ImGuiID probed = 0;    // the control the checks are made under
    int probe_tries = 0;   // presses made towards a control, or Escapes to close what a press left open
    double quiet_since = -1.0;  // the walk left a capture armed by pad quiet from then (ImGui time)
    std::shared_ptr<NavWalk> seeker;  // a way back sought by the moves
    // What a press at rest did: the lines the host gained (numbers aside),
    // where the focus went (the root window that has it, and the control
    // when it stayed in the walked page), and whether the control pressed
    // stayed laid out, another root window took the focus, the walked
    // window closed or a field's edit began.
    struct PressAnswer {
        std::string acts, where;
        bool left = false, opened = false, closed = false, editing = false, waiting = false;
        bool ended = false;  // the window run ended: what the host did is not read
    };
    // Whether the launcher waits for an input a press asked for (a binding
    // or shortcut being captured, an Auto Map run), which Escape or B ends:
    // the host's; none, never.
    std::function<bool()> waits;
    std::map<ImGuiID, PressAnswer> answers;            // learnt at rest, with the player's own focus
    std::set<ImGuiID> one_shot;                        // a second press did nothing: later ones may do less
    std::set<ImGuiID> switches;                        // a second press acted too: every press the same
    std::set<ImGuiID> steppers;                        // each press sets another value, none past an end
    std::map<ImGuiID, std::vector<std::string>> ways_back;  // the controls of the ways back a press opened
    std::set<ImGuiID> leaves;  // a press only opening the view anew undoes
    std::string press_acts;  // the host's acts before the press under way
    ImGuiID press_from = 0;  // where the focus was when it was pressed
    bool handed_over = false;  // the focus went to another control by itself: the next press is to do nothing
    bool handed_over_paused = false;  // ... and the launcher paused presses for it
    bool back_ends_edit = false;  // the way back pressed was Escape or B in a field's edit
    // Whether presses act on nothing now (the launcher's pause after a focus
    // handed over); none: the launcher's own answer.
    std::function<bool()> presses_paused;
    bool paused = false;  // presses were paused since the step under way was made
    bool press_in_pause = false;  // the press under way came while they were
    // The layout seen at each size (0 the walk's own, i + 1 resizes[i]) for
    // the page as it stands, and the size the window has.
    std::map<int, std::string> layouts;
    int at_size = 0;
    std::set<int> backs_at;  // sizes the probed control went back from by every way
    std::set<std::string> reopened_in;  // layouts a press that needs the view opened anew was checked in
    std::map<ImGuiID, std::string> typed;  // the text a field shows with what the walk typed
    std::string field_text;                // the field's text before the walk typed
    bool field_typed = false;              // the walk typed into it
    std::string list_item;                 // the item of the probed control's row
    int list_index = -1;                   // its list in item_lists
    std::map<int, std::set<std::string>> items_changed;  // list -> the items the list changed around
    // The tallies: presses checked after a resize, a back and a list change,
    // and of them those that did what the press at rest did; backs by every
    // way, and of them those that landed on the control that opened the
    // page; list changes and those after which the focus was on the same
    // item; typed texts checked (after the edit ended and after each resize)
    // and those kept. Each fault a line.
    int presses_checked[3] = {}, presses_as_at_rest[3] = {};
    int backs = 0, backs_home = 0, list_changes = 0, items_kept = 0, texts_checked = 0, texts_kept = 0;
    std::vector<std::string> press_faults, back_faults, list_faults, text_faults;
    // The view opened anew by the host, when a press left it for good: the
    // walk waits, reopening, until the host has it shown again.
    std::function<void()> reopen;
    bool reopening = false;
    int reopens = 0;
    // The page the host shows (its view), where the host tells it: a press
    // after which another page shows has left the view, though that page
    // lays out the control pressed under its id and most of the others (a
    // header's "< Back", the header and the footer). None: the controls
    // laid out alone tell.
    std::function<int()> page;
    int home_page = -1;  // the page the walk began on
    // Controls first laid out once the host had acted on a press of the
    // walk's (a row a copy added, a button a change enabled): the view
    // opened anew is the view without them, so the walk forgets them then.
    // The host's acts when the view was (last) opened.
    std::set<ImGuiID> made_by_presses;
    std::string acts_at_open;
    bool acts_at_open_known = false;

    // The Tab presses (keys): due for the page as it stands, the stage
    // (1 Shift+Tab to the first, 2 Tab to the last, 3 Shift+Tab back), the
    // presses of the stage, and the controls each reached. The shoulders
    // (pad): 1 R1 on, 2 L1 back.
    bool tab_due = true;
    int tab_stage = 0, shoulder_stage = 0;
    bool shoulders_done = false;
    int pass_presses = 0;
    ImGuiID pass_from = 0;
    bool after_pass = false;  // the focus at rest is where a pass left it
    std::set<ImGuiID> by_tab, by_shift_tab;
    std::vector<std::string> pass_ends;  // where each stage of the passes stopped
    std::vector<ImGuiID> path;              // every focus in turn
    int restless = 0;                       // presses whose answer never came to rest
    std::vector<std::string> restless_after;
    bool closed = false;                    // the walked window went away
    std::string ended;                      // why the walk ended
    ImGuiID from = 0;
    int pressed = -1;  // the way pressed from `from`, waiting for its answer
    ImGuiID expected = 0;  // where that press should lead, on the way to a control
    bool undoing = false;         // the opposite way pressed to undo a sideways press
    bool activating = false;      // Enter pressed on a tab or row, waiting for its answer
    std::set<ImGuiID> shown;      // the controls shown before a sideways press
    ImGuiID target = 0;           // the control sought, or the tab, row or control to check under made for
    int towards = 0;              // presses made for it
    // A resize under way: the size asked for, in the UI's units (none: x 0),
    // how long it has waited; the walk's size in window pixels and the UI's
    // units. end_resized: a view without a control was.
    ImVec2 want_units;
    bool end_resized = false;
    std::set<ImGuiID> to_resize;  // reached controls still to check under
    bool resizing_phase = false;  // going from control to control to check under
    int relearnt = 0;  // times the moves were tried again after resizes moved the page
    int resize_waited = 0;
    int home_w = 0, home_h = 0;
    ImVec2 home_units;
    // Where the walk keeps a screenshot of each fault as it finds it (the
    // first 60), when shoot is given: shots followed by "fault_N.png".
    void (*shoot)(const char *path) = nullptr;
    std::string shots;
    std::vector<std::string> shot_faults;
    std::set<std::string> shot_moments;  // the changes shot once each: shots followed by the change's name
    // Controls of one window laid out twice in a frame under one id: the
    // keys and a pad cannot tell them apart. Window and id -> line.
    std::map<std::string, std::string> duplicates;
    // Where the presses and resizes go: SDL's event queue and the window,
    // unless these are given (frames laid out without a window).
    std::function<void(int way)> press_to;
    std::function<void(ImVec2 units)> resize_to;
    // Where typed text goes ("\b" a Backspace): SDL's event queue unless
    // given.
    std::function<void(const std::string &text)> type_to;
    // The lists the host's services change while the walk runs.
    std::vector<WalkList> item_lists;
    RestWatch rest;
    int held = 0;  // frames the launcher held presses in a row
    int waited = 0;
    int presses = 0;
    bool done = false;
};

// One frame of the walk, after the frame was rendered: a press or a resize
// at most. True once the walk is over.
bool nav_walk_frame(NavWalk *walk, SDL_Window *window);
// The window run ended before the walk did: true when a check's press ended
// it and the walk wants its view anew (reopening), else the walk is over.
// No frame is read.
bool nav_walk_window_ended(NavWalk *walk);

// "<tag>walk NAME reached R of N in P presses, by Tab B, by Shift+Tab BB, in
// sight with the ring S, focus kept through resizes K of KK, tabs and rows
// pressed T of TT, moves that acted A, cut texts X, covered texts Y,
// restless Q, texts not shown M, duplicate ids D, presses checked after a
// resize PR of PPR, after a back PB of PPB, after a change of a list PL of PPL,
// items kept through list changes I of II, texts kept E of EE, backs by
// every way W of WW" (B and BB of the controls the moves reached, -1 by pad;
// K the resizes after which the focus was on the control of the same id in
// sight with its ring, KK counting the controls the walk found no way back
// to for their checks), then a line for each control laid out ("control
// ...: reached", "unreached" or "reached, but not in sight with the ring",
// and ", not by Tab" or ", not by Shift+Tab"), one for each focus that came
// to rest out of sight or without its ring, for each press after which no
// control had the focus (the walk presses Down then, at most three times in
// a row), each tab or row not pressed and each pressed, each resize after
// which the focus was not on the same control in sight with its ring
// ("resize from WxH to WxH: ..."), each control not checked under, each
// press after a resize, a back or a list change that did otherwise than at
// rest ("press after a resize ...", "press after a back ...", "press after
// a list change ..."), each back that landed elsewhere than on the control
// that opened the page ("back by ..."), each list change after which the
// focus was not on the same item ("list change ..."), each typed text not
// shown or not kept ("text lost by ...", "text not taken ..."), each id
// laid out twice, each move that made the host act, each cut, shortened or
// covered text and each text a view without a control did not show, the
// walked window closed, why the walk ended and the presses that never came
// to rest, the screenshots of faults, then the path.
std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name);

// A key or pad press as the walk makes them: 0 Down, 1 Right, 2 Left, 3 Up,
// then 4 activate (Enter, pad A), 5 back (Escape, pad B), 6 the context menu
// (Menu, pad X), 7 the footer shortcut (Backspace, pad Start), 8 the next
// tab (pad R1; the keys have none), 9 the one before (pad L1), 10 Tab and
// 11 Shift+Tab (the pad has neither).
void nav_walk_press(bool pad, SDL_Window *window, int way);
// Text typed into the field that takes the keys, as SDL's text events (a
// "\b" a Backspace key of its own).
void nav_walk_type(SDL_Window *window, const std::string &text);
// Whether presses act on nothing now: `presses_paused`, or the launcher's.
bool nav_walk_presses_paused(const NavWalk &walk);

#endif
