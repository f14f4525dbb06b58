#include "nav_walk.h"

#include <SDL.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>

#include "item_report.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// Down, Right, Left, Up: the order in which ways are tried; then activate,
// back, the context menu and the footer shortcut.
const SDL_Scancode kKeys[8] = {SDL_SCANCODE_DOWN,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_LEFT,        SDL_SCANCODE_UP,
                               SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_BACKSPACE};
const SDL_GameControllerButton kPad[8] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                          SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                          SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
                                          SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_START};

std::string describe(const AddedItem &item, const std::string &text) {
    char line[512];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f text %s", item.id, item.window->Name,
                  double(item.rect.Min.x), double(item.rect.Min.y), double(item.rect.GetWidth()),
                  double(item.rect.GetHeight()), text.c_str());
    return line;
}

// The walked window and its regions; not the popups, lists or tooltips
// over it.
bool in_walked_window(const ImGuiWindow *w, const std::string &root) {
    return w && w->Active && w->RootWindow && root == w->RootWindow->Name;
}

// A control first seen out of sight gets its text once it is drawn.
void note_controls(NavWalk *walk) {
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_walked_window(item.window, walk->root)) continue;
        const auto known = walk->controls.find(item.id);
        if (known != walk->controls.end() && known->second.compare(known->second.size() - 5, 5, "text ") != 0)
            continue;
        const std::string text = control_text(item);
        if (known == walk->controls.end() || !text.empty()) walk->controls[item.id] = describe(item, text);
    }
}

// The focused control's rectangle on the screen, and the part of the screen
// its window shows.
bool focus_rects(ImRect *rect, ImRect *sight) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *w = g.NavWindow;
    if (!w || g.NavId == 0) return false;
    const ImRect &rel = w->NavRectRel[g.NavLayer];
    const ImVec2 o = w->DC.CursorStartPos;
    *rect = ImRect(rel.Min.x + o.x, rel.Min.y + o.y, rel.Max.x + o.x, rel.Max.y + o.y);
    *sight = w->ClipRect;
    // A popup's parent is the window that opened it, not a region around it.
    for (const ImGuiWindow *c = w; (c->Flags & ImGuiWindowFlags_ChildWindow) && c->ParentWindow; c = c->ParentWindow)
        sight->ClipWithFull(c->ParentWindow->ClipRect);
    sight->ClipWithFull(ImRect(ImVec2(0, 0), ImGui::GetIO().DisplaySize));
    return true;
}

bool inside(const ImRect &r, const ImRect &sight) {
    return r.Min.x >= sight.Min.x - 1.0f && r.Max.x <= sight.Max.x + 1.0f && r.Min.y >= sight.Min.y - 1.0f &&
           r.Max.y <= sight.Max.y + 1.0f;
}

std::string focus_line() {
    const ImGuiContext &g = *GImGui;
    ImRect r, sight;
    if (!focus_rects(&r, &sight)) return "none";
    char line[512];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f, seen %.0f..%.0f,%.0f..%.0f", g.NavId,
                  g.NavWindow->Name, double(r.Min.x), double(r.Min.y), double(r.GetWidth()), double(r.GetHeight()),
                  double(sight.Min.x), double(sight.Max.x), double(sight.Min.y), double(sight.Max.y));
    return line;
}

std::set<ImGuiID> shown_controls(const std::string &root) {
    std::set<ImGuiID> shown;
    for (const AddedItem &item : frame_items())
        if (item.navigable && in_walked_window(item.window, root)) shown.insert(item.id);
    return shown;
}

template <class T> void put(std::string *s, const T &value) {
    s->append(reinterpret_cast<const char *>(&value), sizeof value);
}

void note_move(NavWalk::Node *node, int way, ImGuiID to) {
    std::vector<ImGuiID> &seen = node->to[way];
    if (std::find(seen.begin(), seen.end(), to) == seen.end()) seen.push_back(to);
}

// The first way of a shortest run of known moves from `at` to a control with
// a way not tried yet, by the move each way made last (every_move: by any
// it ever made, as the page may have scrolled back since); -1 when there
// is none.
int way_towards_untried(const NavWalk &walk, ImGuiID at, bool every_move, ImGuiID *expect) {
    std::map<ImGuiID, int> first;       // control -> the first way taken from `at` to reach it
    std::map<ImGuiID, ImGuiID> through;  // control -> where that first way leads
    std::deque<ImGuiID> queue{at};
    first[at] = -1;
    while (!queue.empty()) {
        const ImGuiID id = queue.front();
        queue.pop_front();
        const auto node = walk.nodes.find(id);
        if (node == walk.nodes.end()) continue;
        for (int way = 0; way < 4; ++way) {
            if (node->second.tried[way]) continue;
            *expect = id == at ? 0 : through[id];
            return first[id];
        }
        for (int way = 0; way < 4; ++way) {
            const std::vector<ImGuiID> &seen = node->second.to[way];
            for (size_t k = every_move ? 0 : (seen.empty() ? 0 : seen.size() - 1); k < seen.size(); ++k) {
                const ImGuiID to = seen[k];
                if (to == 0 || first.count(to)) continue;
                first[to] = id == at ? way : first[id];
                through[to] = id == at ? to : through[id];
                queue.push_back(to);
            }
        }
    }
    return -1;
}

}  // namespace

bool frame_at_rest(RestWatch *watch) {
    const ImGuiContext &g = *GImGui;
    std::string now;
    put(&now, g.NavId);
    put(&now, static_cast<const void *>(g.NavWindow));
    put(&now, g.NavLayer);
    put(&now, g.NavDisableHighlight);
    if (g.NavWindow) put(&now, g.NavWindow->NavRectRel[g.NavLayer]);
    bool scrolling = false;
    for (const ImGuiWindow *w : g.Windows) {
        if (!w->Active) continue;
        put(&now, static_cast<const void *>(w));
        put(&now, w->Pos);
        put(&now, w->Size);
        put(&now, w->Scroll);
        put(&now, w->Hidden);
        // A window that appears is laid out before it is drawn (a region
        // scrolled out of sight stays hidden, and that is a rest).
        scrolling = scrolling || w->ScrollTarget.x != FLT_MAX || w->ScrollTarget.y != FLT_MAX ||
                    w->HiddenFramesCannotSkipItems > 0;
    }
    for (const AddedItem &item : frame_items()) {
        put(&now, item.id);
        put(&now, item.rect);
    }
    const bool same = now == watch->before;
    watch->before = now;
    const bool searching = g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || g.NavInitRequest ||
                           g.NavInitResultId != 0 || g.NavNextActivateId != 0;
    return same && !searching && !scrolling && !launcher_imgui_sdl_presses_pending();
}

std::string nav_focus_text() {
    const ImGuiContext &g = *GImGui;
    std::string line = focus_line();
    if (g.NavId == 0) return line;
    for (const AddedItem &item : frame_items()) {
        if (item.id != g.NavId) continue;
        line += " text " + control_text(item);
        break;
    }
    line += std::string(" ring ") + (g.NavDisableHighlight ? "off" : "on");
    return line + " sight " + (nav_focus_in_sight() ? "in" : "out");
}

bool nav_focus_in_sight() {
    ImRect r, sight;
    return focus_rects(&r, &sight) && inside(r, sight);
}

void nav_walk_press(bool pad, SDL_Window *window, int way) {
    if (way < 0 || way >= 8) return;
    SDL_Event e{};
    if (pad) {
        const int count = SDL_NumJoysticks();
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = count > 0 ? SDL_JoystickGetDeviceInstanceID(count - 1) : 0;
        e.cbutton.button = Uint8(kPad[way]);
        e.cbutton.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    } else {
        e.type = SDL_KEYDOWN;
        e.key.windowID = window ? SDL_GetWindowID(window) : 0;
        e.key.keysym.scancode = kKeys[way];
        e.key.keysym.sym = SDL_GetKeyFromScancode(kKeys[way]);
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

void nav_walk_note_rest(NavWalk *walk) {
    const ImGuiContext &g = *GImGui;
    for (const CutText &c : cut_texts(walk->root.c_str())) {
        const std::string key = c.window + "|" + c.text;
        if (walk->cut.count(key)) continue;
        char line[768];
        std::snprintf(line, sizeof line, "in %s at %.0f,%.0f: %.120s", c.window.c_str(), double(c.at.x),
                      double(c.at.y), c.text.c_str());
        walk->cut[key] = line;
    }
    const ImGuiID at = g.NavId;
    if (walk->presses == 0 || at == 0 || walk->faulted.count(at)) return;
    if (!nav_focus_in_sight()) {
        walk->out_of_sight.push_back(focus_line());
        walk->faulted.insert(at);
    } else if (g.NavDisableHighlight) {
        walk->ring_off.push_back(focus_line());
        walk->faulted.insert(at);
    }
}

bool nav_walk_frame(NavWalk *walk, SDL_Window *window) {
    if (walk->done) return true;
    const ImGuiWindow *root = ImGui::FindWindowByName(walk->root.c_str());
    if (!root || !root->Active) {
        walk->closed = true;
        walk->done = true;
        walk->ended = "the window closed";
        return true;
    }
    note_controls(walk);
    // A press is answered once the launcher took it and the move that
    // followed came to rest (it holds further presses until then).
    const bool at_rest = frame_at_rest(&walk->rest);
    if (launcher_imgui_sdl_presses_pending()) return false;
    ++walk->waited;
    if (!(at_rest && walk->waited >= 2) && walk->waited < walk->max_wait) return false;
    if (!at_rest) ++walk->restless;
    const ImGuiID at = GImGui->NavId;
    if (walk->undoing) {
        // What only the undone press showed (a folded group's rows) is not
        // part of the view as it stands.
        walk->undoing = false;
        const std::set<ImGuiID> now = shown_controls(walk->root);
        for (auto c = walk->controls.begin(); c != walk->controls.end();) {
            const bool undone = !walk->shown.count(c->first) && !now.count(c->first) && !walk->reached.count(c->first);
            c = undone ? walk->controls.erase(c) : std::next(c);
        }
    } else if (walk->pressed >= 0 && (walk->pressed == 1 || walk->pressed == 2) && at == walk->from &&
               shown_controls(walk->root) != walk->shown) {
        NavWalk::Node &node = walk->nodes[walk->from];
        note_move(&node, walk->pressed, at);
        node.tried[walk->pressed] = true;
        const int back = walk->pressed == 1 ? 2 : 1;
        walk->pressed = -1;
        walk->undoing = true;
        walk->waited = 0;
        nav_walk_press(walk->pad, window, back);
        ++walk->presses;
        return false;
    }
    const int answered = walk->pressed;
    if (walk->pressed >= 0) {
        NavWalk::Node &node = walk->nodes[walk->from];
        // A way that led elsewhere than the walk went by no longer leads
        // there (the page has moved on).
        std::vector<ImGuiID> &led = node.to[walk->pressed];
        if (walk->expected != 0 && at != walk->expected)
            led.erase(std::remove(led.begin(), led.end(), walk->expected), led.end());
        note_move(&node, walk->pressed, at);
        node.tried[walk->pressed] = true;
        walk->pressed = -1;
    }
    nav_walk_note_rest(walk);
    // A press that leaves no control with the focus is a fault; the player
    // presses on, and so does the walk, a few times.
    if (at == 0 && walk->presses > 0 && walk->lost_in_row < 3) {
        if (walk->lost_in_row++ == 0) {
            static const char *const kWays[4] = {"Down", "Right", "Left", "Up"};
            const auto from = walk->controls.find(walk->from);
            walk->lost.push_back(std::string(answered >= 0 ? kWays[answered] : "a press") + " from " +
                                 (from != walk->controls.end() ? from->second : "?"));
        }
        walk->waited = 0;
        nav_walk_press(walk->pad, window, 0);
        ++walk->presses;
        return false;
    }
    if (at != 0) walk->lost_in_row = 0;
    if (at != 0) {
        walk->nodes[at];
        if (walk->path.empty() || walk->path.back() != at) walk->path.push_back(at);
        walk->reached.insert(at);
    }
    bool all = walk->presses > 0 && !walk->controls.empty();
    for (const auto &c : walk->controls) all = all && walk->reached.count(c.first) != 0;
    if (all || at == 0 || walk->presses >= walk->max_presses) {
        walk->done = true;
        walk->ended = all ? "every control reached" : at == 0 ? "no control has the focus" : "out of presses";
        return true;
    }
    // Left and right change a choice box, stepper or slider rather than move.
    NavWalk::Node &node = walk->nodes[at];
    if (nav_focus_takes_sideways()) {
        for (int w : {1, 2}) {
            node.tried[w] = true;
            note_move(&node, w, at);
        }
    }
    int way = -1;
    for (int w = 0; w < 4 && way < 0; ++w)
        if (!node.tried[w]) way = w;
    walk->expected = 0;
    if (way < 0) way = way_towards_untried(*walk, at, false, &walk->expected);
    if (way < 0) way = way_towards_untried(*walk, at, true, &walk->expected);
    if (way < 0) {
        walk->done = true;
        walk->ended = "no way left to try from the controls reached";
        return true;
    }
    walk->from = at;
    walk->pressed = way;
    walk->waited = 0;
    if (way == 1 || way == 2) walk->shown = shown_controls(walk->root);
    nav_walk_press(walk->pad, window, way);
    ++walk->presses;
    return false;
}

std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name) {
    std::string out;
    int reached = 0, seen = 0;
    for (const auto &c : walk.controls) {
        const bool got = walk.reached.count(c.first) != 0;
        reached += got;
        seen += got && !walk.faulted.count(c.first);
    }
    const std::string head = std::string(tag) + "walk " + name + " ";
    char line[240];
    std::snprintf(line, sizeof line, "reached %d of %d in %d presses, in sight with the ring %d, cut texts %d\n",
                  reached, int(walk.controls.size()), walk.presses, seen, int(walk.cut.size()));
    out += head + line;
    for (const auto &c : walk.controls) {
        const char *state = !walk.reached.count(c.first) ? "unreached"
                            : walk.faulted.count(c.first) ? "reached, but not in sight with the ring"
                                                          : "reached";
        out += head + "control " + c.second + ": " + state + "\n";
    }
    for (const std::string &s : walk.out_of_sight) out += head + "out of sight " + s + "\n";
    for (const std::string &s : walk.ring_off) out += head + "ring off " + s + "\n";
    for (const std::string &s : walk.lost) out += head + "focus lost after " + s + "\n";
    for (const auto &c : walk.cut) out += head + "cut text " + c.second + "\n";
    if (walk.closed) out += head + "closed " + walk.root + " is no longer shown\n";
    if (!walk.ended.empty()) out += head + "ended: " + walk.ended + "\n";
    if (walk.restless > 0) {
        std::snprintf(line, sizeof line, "restless %d presses never came to rest\n", walk.restless);
        out += head + line;
    }
    out += head + "path";
    for (ImGuiID id : walk.path) {
        std::snprintf(line, sizeof line, " %08X", id);
        out += line;
    }
    return out + "\n";
}
