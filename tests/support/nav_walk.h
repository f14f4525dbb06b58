// Where the arrow keys, or a pad's d-pad, take the focus in the launcher's
// window: a walk that presses only those, from the focus a view starts with,
// and tries Down first wherever it has not been tried, then Right, Left and
// Up; when every way from the focused control was tried it goes back along
// the moves it knows to the nearest control with a way left to try. It ends
// once every control the view drew (the navigable controls of the walked
// window seen in any frame, out of sight ones included) has had the focus,
// or when nothing is left to try. A sideways press that leaves the focus
// where it was but changes what is shown (a group's header folded) is undone
// with the opposite press, and the controls only it showed are not the
// view's; a press on a control that left and right change is not made.
//
// The walked window is the launcher's own (its regions, not its popups,
// lists or tooltips) unless `root` names another root window: a modal or
// popup, whose controls are then the walk's. Each press is answered on the
// first frame the launcher comes to rest on after it (frame_at_rest). Every
// time the focus comes to rest after a press, the focused control must lie
// in sight with its focus ring shown, and no text of the walked window may
// be cut at the window's or a region's side (item_report.h).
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
// or pad press waits, no focus move or search for a first focus is under
// way, nothing scrolls towards a target, and the focus, every window and
// every control lie where they lay in the frame before. Called once after
// each rendered frame.
struct RestWatch {
    std::string before;
};
bool frame_at_rest(RestWatch *watch);

// The focused control, "ID in WINDOW at X,Y size W,H", and whether it lies
// in sight: inside its window's visible part, the regions around it and
// the screen.
std::string nav_focus_text();
bool nav_focus_in_sight();

struct NavWalk {
    bool pad = false;
    int max_presses = 1500;
    std::string root = "##launcher";
    // Frames a press may take to come to rest; past that the walk goes on
    // and says so.
    int max_wait = 90;

    // Where each way from a control has led: every control, as a move may
    // go elsewhere once the page scrolled.
    struct Node {
        std::vector<ImGuiID> to[4];
        bool tried[4] = {};
    };
    std::map<ImGuiID, Node> nodes;
    std::map<ImGuiID, std::string> controls;  // the view's controls: id -> where and what
    std::set<ImGuiID> reached;
    std::set<ImGuiID> faulted;              // came to rest out of sight or without its ring
    std::vector<std::string> out_of_sight;  // a focus that came to rest where it could not be seen
    std::vector<std::string> ring_off;      // a focus that came to rest without its ring
    std::vector<std::string> lost;          // presses after which no control had the focus
    int lost_in_row = 0;
    std::map<std::string, std::string> cut;  // texts cut at a side: window and text -> the report line
    std::vector<ImGuiID> path;              // every focus in turn
    int restless = 0;                       // presses whose answer never came to rest
    bool closed = false;                    // the walked window went away
    std::string ended;                      // why the walk ended
    ImGuiID from = 0;
    int pressed = -1;  // the way pressed from `from`, waiting for its answer
    ImGuiID expected = 0;  // where that press should lead, on the way to a control with a way to try
    bool undoing = false;         // the opposite way pressed to undo a sideways press
    std::set<ImGuiID> shown;      // the controls shown before a sideways press
    RestWatch rest;
    int waited = 0;
    int presses = 0;
    bool done = false;
};

// One frame of the walk, after the frame was rendered: a press at most.
// True once the walk is over.
bool nav_walk_frame(NavWalk *walk, SDL_Window *window);

// What one frame at rest shows of the walk's checks: the focused control
// reached (after the first press: in sight, ring on) and the cut texts.
void nav_walk_note_rest(NavWalk *walk);

// "<tag>walk NAME reached R of N in P presses, in sight with the ring S, cut
// texts C", a line for each control laid out ("control ...: reached",
// "unreached" or "reached, but not in sight with the ring"), one for each
// focus that came to rest out of sight or without its ring, for each press
// after which no control had the focus (the walk presses Down then, at
// most three times in a row), each cut text,
// the walked window closed, why the walk ended and the presses that never
// came to rest, then the path.
std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name);

// A key or pad press as the walk makes them: 0 Down, 1 Right, 2 Left, 3 Up,
// then 4 activate (Enter, pad A), 5 back (Escape, pad B), 6 the context menu
// (Menu, pad X) and 7 the footer shortcut (Backspace, pad Start).
void nav_walk_press(bool pad, SDL_Window *window, int way);

#endif
