// Where the arrow keys, or a pad's d-pad, take the focus in the launcher's
// window: a walk that presses only those, from the focus a view starts with,
// and tries Down first wherever it has not been tried, then Right, Left and
// Up; when every way from the focused control was tried it goes back along
// the moves it knows to the nearest control with a way left to try. It ends
// once every control the view drew (the navigable controls of the window
// seen in any frame, out of sight ones included) has had the focus, or when
// nothing is left to try. A sideways press that leaves the focus where it
// was but changes what is shown (a group's header folded) is undone with the
// opposite press; one on a control that left and right change is not made.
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

struct NavWalk {
    bool pad = false;
    int max_presses = 600;

    struct Node {
        ImGuiID to[4] = {};
        bool tried[4] = {};
    };
    std::map<ImGuiID, Node> nodes;
    std::map<ImGuiID, std::string> controls;  // the view's controls: id -> where and what
    std::set<ImGuiID> reached;
    std::vector<std::string> out_of_sight;  // a focus that came to rest where it could not be seen
    std::vector<ImGuiID> path;              // every focus in turn
    ImGuiID from = 0;
    int pressed = -1;  // the way pressed from `from`, waiting for its answer
    bool undoing = false;         // the opposite way pressed to undo a sideways press
    std::set<ImGuiID> shown;      // the controls shown before a sideways press
    int waited = 0;
    int presses = 0;
    bool done = false;
};

// One frame of the walk, after the frame was rendered: a press at most.
// True once the walk is over.
bool nav_walk_frame(NavWalk *walk, SDL_Window *window);

// "<tag>walk NAME reached R of N in P presses" and a line for each control
// never reached and each focus out of sight.
std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name);

#endif
