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
// each control it reached and resizes the window live under it, in the
// UI's units from the walk's size to 640 x 480 (unless it is that),
// 1280 x 960, 640 x 480, 1280 x 960 and back, waiting for each size, and
// checks at each that the focus is on the same control, in sight with its
// ring (where a press comes to rest on the way there, after a resize
// changed the page, is no fault of the moves). Then it
// presses Enter (pad A) on every tab it reached and on the first row of
// every list (the rows of a list the library draws as selectables), one
// after the other, each reached by the moves it knows, resizes the window
// under it and walks again everything from there: the controls a tab or a
// choice shows are the view's too. The walk ends when nothing is left to
// try, to resize under or to press. A view without a control is resized the same way, and the
// texts it must show (shows) are checked at every size instead.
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
// After each resize the focus must be on the control it was on before it,
// unless that control is no longer laid out (then it may go to any control
// in sight, and the next resize keeps that one): a focus that went
// elsewhere while the control, or a control of the same text (one a layout
// gave another id), is laid out is a fault, and so is a control the walk
// found no way back to for its resizes.
//
// By keys, once the moves and the resizes are done (at the walk's start and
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
// is walked without resizes: it closes when the window changes, as the
// desktop's do.
//
// A window test host runs it from its frame hook
// (item_report.cpp must be linked in: it sees the controls).
#ifndef PALVO_TEST_NAV_WALK_H
#define PALVO_TEST_NAV_WALK_H

#include <imgui.h>

#include <functional>
#include <map>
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
    // control's row, spaces aside), by the service's own key; "" for none.
    std::function<std::string(const std::string &line)> item_of;
    // The list changed around the item; false where that change cannot be
    // made (nothing above it).
    std::function<bool(const std::string &item, int how)> change;
    // The list as it was before the changes.
    std::function<void()> restore;
};

struct NavWalk {
    bool pad = false;
    int max_presses = 6000;
    std::string root = "##launcher";  // empty: the root window that holds the focus
    // Frames a press may take to come to rest; past that the walk goes on
    // and counts it.
    int max_wait = 90;
    // The live resizes under each control reached and after each tab or row
    // pressed, in the UI's units (one to the size the window has is left
    // out); the walk's own size comes back after them.
    std::vector<ImVec2> resizes = {ImVec2(640, 480), ImVec2(1280, 960), ImVec2(640, 480), ImVec2(1280, 960)};
    // Seeking: the seek_n-th control (in the order laid out) whose text is
    // seek, else the seek_n-th whose text starts with it, spaces aside.
    std::string seek;
    int seek_n = 1;
    std::string seek_within;  // only in windows whose name holds it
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
    std::map<ImGuiID, ImGuiID> lists;            // list -> its first row
    std::set<ImGuiID> chosen_rows;
    std::set<ImGuiID> given_up;  // tabs and rows the known moves did not lead to
    int resizes_done = 0, resizes_kept = 0;
    std::vector<std::string> resize_faults;
    std::vector<std::string> not_resized;  // reached controls the walk found no way back to for their resizes
    // The control the focus is to keep through the resizes under way, and
    // its text.
    ImGuiID keep = 0;
    std::string keep_text;
    int keep_kind = 0;
    // What the host was asked to do so far, as text (host_walk.cpp,
    // pinned_host.cpp): read before and after each move; none: not checked.
    std::function<std::string()> acts;
    std::string acts_before;
    bool moving = false;  // a move pressed, its answer to come
    int move_way = -1;
    ImGuiID move_from = 0;
    std::vector<std::string> acted;  // moves after which the host had acted: the move, where from, what it did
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
    ImGuiID target = 0;           // the control sought, or the tab, row or control to resize under made for
    int towards = 0;              // presses made for it
    // The resize under way: the step of `resizes` (its size() for the walk's
    // own; -1 for none), how long it has waited; the walk's size in window
    // pixels and the UI's units. end_resized: a view without a control was.
    int resize_step = -1;
    bool end_resized = false;
    std::set<ImGuiID> to_resize;  // reached controls the window is still to be resized under
    bool resizing_phase = false;  // going from control to control to resize under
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

// "<tag>walk NAME reached R of N in P presses, by Tab B, by Shift+Tab BB, in
// sight with the ring S, focus kept through resizes K of KK, tabs and rows
// pressed T of TT, moves that acted A, cut texts X, covered texts Y,
// restless Q, texts not shown M, duplicate ids D" (B and BB of the controls the moves
// reached, -1 by pad; KK counts the controls the walk found no way back to
// for their resizes), then a line for each control laid out ("control ...:
// reached", "unreached" or "reached, but not in sight with the ring", and
// ", not by Tab" or ", not by Shift+Tab"), one for each focus that came to
// rest out of sight or without its ring, for each press after which no
// control had the focus (the walk presses Down then, at most three times in
// a row), each tab or row not pressed and each pressed, each resize after
// which the focus was not on the same control in sight with its ring, each
// control not resized under, each id laid out twice, each move that made the host act, each cut,
// shortened or covered text and each text a view without a control did not
// show, the walked window closed, why the walk ended and the presses that
// never came to rest, the screenshots of faults, then the path.
std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name);

// A key or pad press as the walk makes them: 0 Down, 1 Right, 2 Left, 3 Up,
// then 4 activate (Enter, pad A), 5 back (Escape, pad B), 6 the context menu
// (Menu, pad X), 7 the footer shortcut (Backspace, pad Start), 8 the next
// tab (pad R1; the keys have none), 9 the one before (pad L1), 10 Tab and
// 11 Shift+Tab (the pad has neither).
void nav_walk_press(bool pad, SDL_Window *window, int way);

#endif
