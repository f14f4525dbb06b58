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
// checks at each that the focus is in sight with its ring, or has gone to a
// control in sight with its ring (where a press comes to rest on the way
// there, after a resize changed the page, is no fault of the moves). Then it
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
// (item_report.h: at a side, at a top or bottom that does not scroll, or a
// label shortened with an ellipsis, unless the focus on its control showed
// the whole label in a tooltip) or covered by another window.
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
    std::map<std::string, std::string> covered;  // texts another window covers: window and text -> line
    // Labels shortened with an ellipsis, by window and text: the control,
    // its whole text and the line. Each is a cut text unless the focus came
    // to rest on its control with a tooltip showing that whole text.
    struct Shortened {
        ImGuiID control;
        std::string whole, line;
    };
    std::map<std::string, Shortened> shortened;
    std::set<std::pair<ImGuiID, std::string>> tipped;  // focus and the tooltip's text (without spaces) at rest
    std::set<ImGuiID> tabs, pressed_tabs;        // tabs seen, and those pressed
    std::map<ImGuiID, ImGuiID> lists;            // list -> its first row
    std::set<ImGuiID> chosen_rows;
    std::set<ImGuiID> given_up;  // tabs and rows the known moves did not lead to
    int resizes_done = 0, resizes_survived = 0;
    std::vector<std::string> resize_faults;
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
    RestWatch rest;
    int waited = 0;
    int presses = 0;
    bool done = false;
};

// One frame of the walk, after the frame was rendered: a press or a resize
// at most. True once the walk is over.
bool nav_walk_frame(NavWalk *walk, SDL_Window *window);

// "<tag>walk NAME reached R of N in P presses, in sight with the ring S,
// tabs pressed T of TT, rows chosen C of CC, resizes survived Z of ZZ, cut
// texts X, covered texts Y, restless Q, texts not shown M", then a line for
// each control laid out ("control ...: reached", "unreached" or "reached,
// but not in sight with the ring"), one for each focus that came to rest out
// of sight or without its ring, for each press after which no control had
// the focus (the walk presses Down then, at most three times in a row), each
// tab or row not pressed and each pressed, each resize after which the focus
// was not in sight with its ring, each cut, shortened or covered text and
// each text a view without a control did not show, the walked window
// closed, why the walk ended and the presses that never came to rest, the
// screenshots of faults, then the path.
std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name);

// A key or pad press as the walk makes them: 0 Down, 1 Right, 2 Left, 3 Up,
// then 4 activate (Enter, pad A), 5 back (Escape, pad B), 6 the context menu
// (Menu, pad X), 7 the footer shortcut (Backspace, pad Start), 8 the next
// tab (pad R1; the keys have none) and 9 the one before (pad L1).
void nav_walk_press(bool pad, SDL_Window *window, int way);

#endif
