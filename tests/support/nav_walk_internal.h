// What the walk's files share (nav_walk.cpp, nav_walk_probes.cpp): the
// presses, the focus as the player sees it, the known moves and the
// resizes, and the checks made under each control.
#ifndef PALVO_TEST_NAV_WALK_INTERNAL_H
#define PALVO_TEST_NAV_WALK_INTERNAL_H

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "nav_walk.h"

namespace nav_walk_detail {

// The walk's presses (nav_walk_press): the moves 0 to 3, then these.
constexpr int kActivate = 4, kBack = 5, kR1 = 8, kL1 = 9, kTab = 10, kShiftTab = 11;

// What the player sees of the focus: in sight, its ring drawn, the window
// over it.
struct FocusSight {
    bool focused = false, in_sight = false, ring = false;
    std::string under;
};
FocusSight focus_sight(const std::string &root);
std::string focus_line(const std::string &root);
bool focus_rects(ImRect *rect, ImRect *sight);

bool in_walked_window(const ImGuiWindow *w, const std::string &root);
// A control of that id laid out in the walked window, keys and pads can take.
bool laid_out(ImGuiID id, const std::string &root);
std::string control_name(const NavWalk &walk, ImGuiID id);
std::string way_name(int way);
std::string focused_text();
int focused_kind();
std::string size_text(ImVec2 units);

void press(NavWalk *walk, SDL_Window *window, int way);
// A screenshot of the frame that shows a fault, when the walk keeps them.
void shoot(NavWalk *walk, const std::string &what);
// The first way of a shortest run of known moves from `at` to a control
// the goal accepts; -1 when there is none. expect: where it should lead.
int way_to_any(const NavWalk &walk, ImGuiID at, const std::function<bool(ImGuiID)> &goal, ImGuiID *expect);

// A live resize to a size in the UI's units, and whether the window has it.
void start_resize(NavWalk *walk, SDL_Window *window, ImVec2 units);
bool sized(const NavWalk &walk);
// The answer to a resize from a size: the focus on the control of the same
// id (or, where no control of that id is laid out, on another), in sight
// with its ring.
bool check_resize(NavWalk *walk, const std::string &root, ImVec2 from, bool reached_size);

// The checks under the control at (nav_walk.h): a tour of the sizes alone
// unless checks. Then each frame at rest: the answer to the step under way,
// and the next steps up to one that waits for its answer (true), or none
// left (false).
void probes_start(NavWalk *walk, const std::string &root, ImGuiID at, bool checks);
void probe_answer(NavWalk *walk, const std::string &root);
bool probes_next(NavWalk *walk, SDL_Window *window);
// A way back sought by the moves came to rest on it, or gave up.
void probe_seek_done(NavWalk *walk);
bool probes_under_way(const NavWalk &walk);
// What a press did, as the report tells it.
std::string press_answer_text(const NavWalk::PressAnswer &a);
// The window run ended while a check waited for its answer (a press that
// closed the window): answered so, and the view to be opened anew.
bool probes_window_closed(NavWalk *walk);
// The view is being opened anew: the controls a press of the walk made are
// forgotten (nav_walk.cpp).
void forget_made_by_presses(NavWalk *walk);

}  // namespace nav_walk_detail

#endif
