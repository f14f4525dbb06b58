#include "nav_walk.h"

#include <SDL.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>
#include <deque>

#include "drawn_text.h"
#include "item_report.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// Down, Right, Left, Up: the order in which ways are tried.
const SDL_Scancode kKeys[4] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP};
const SDL_GameControllerButton kPad[4] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                          SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP};

std::string describe(const AddedItem &item, const std::vector<DrawnGlyph> &glyphs) {
    std::string text;
    for (const DrawnGlyph &g : glyphs)
        if (item.rect.Contains(g.centre)) text += g.c;
    char line[512];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f text %s", item.id, item.window->Name,
                  double(item.rect.Min.x), double(item.rect.Min.y), double(item.rect.GetWidth()),
                  double(item.rect.GetHeight()), text.c_str());
    return line;
}

// The launcher's window and its regions; not its popups, lists or tooltips.
bool in_launcher_window(const ImGuiWindow *w) {
    return w && w->Active && w->RootWindow && std::strcmp(w->RootWindow->Name, "##launcher") == 0;
}

void note_controls(NavWalk *walk) {
    std::vector<DrawnGlyph> glyphs;
    bool read = false;
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_launcher_window(item.window) || walk->controls.count(item.id)) continue;
        if (!read) glyphs = drawn_glyphs(), read = true;
        walk->controls[item.id] = describe(item, glyphs);
    }
}

// The focused control must lie in sight: inside its window's visible part
// and the launcher's window.
void check_in_sight(NavWalk *walk) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *w = g.NavWindow;
    if (!w || g.NavId == 0) return;
    const ImRect &rel = w->NavRectRel[g.NavLayer];
    const ImVec2 o = w->DC.CursorStartPos;
    const ImRect r(rel.Min.x + o.x, rel.Min.y + o.y, rel.Max.x + o.x, rel.Max.y + o.y);
    ImRect sight = w->ClipRect;
    for (const ImGuiWindow *p = w->ParentWindow; p; p = p->ParentWindow) sight.ClipWithFull(p->ClipRect);
    if (r.Min.y >= sight.Min.y - 1.0f && r.Max.y <= sight.Max.y + 1.0f) return;
    char line[512];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f, seen %.0f..%.0f", g.NavId, w->Name,
                  double(r.Min.x), double(r.Min.y), double(r.GetWidth()), double(r.GetHeight()),
                  double(sight.Min.y), double(sight.Max.y));
    walk->out_of_sight.push_back(line);
}

std::set<ImGuiID> shown_controls() {
    std::set<ImGuiID> shown;
    for (const AddedItem &item : frame_items())
        if (item.navigable && in_launcher_window(item.window)) shown.insert(item.id);
    return shown;
}

void press(NavWalk *walk, SDL_Window *window, int way) {
    SDL_Event e{};
    if (walk->pad) {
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
    ++walk->presses;
}

// The first way of a shortest run of known moves from `at` to a control with
// a way not tried yet; -1 when there is none.
int way_towards_untried(const NavWalk &walk, ImGuiID at) {
    std::map<ImGuiID, int> first;  // control -> the first way taken from `at` to reach it
    std::deque<ImGuiID> queue{at};
    first[at] = -1;
    while (!queue.empty()) {
        const ImGuiID id = queue.front();
        queue.pop_front();
        const auto node = walk.nodes.find(id);
        if (node == walk.nodes.end()) continue;
        for (int way = 0; way < 4; ++way) {
            if (!node->second.tried[way]) return first[id];
        }
        for (int way = 0; way < 4; ++way) {
            const ImGuiID to = node->second.to[way];
            if (to == 0 || first.count(to)) continue;
            first[to] = id == at ? way : first[id];
            queue.push_back(to);
        }
    }
    return -1;
}

}  // namespace

bool nav_walk_frame(NavWalk *walk, SDL_Window *window) {
    if (walk->done) return true;
    note_controls(walk);
    // A press is answered once the launcher took every press and the move
    // that followed came to rest (it holds presses until then).
    if (launcher_imgui_sdl_presses_pending() || ++walk->waited < 3) return false;
    const ImGuiID at = GImGui->NavId;
    if (walk->undoing) {
        walk->undoing = false;
    } else if (walk->pressed >= 0 && (walk->pressed == 1 || walk->pressed == 2) && at == walk->from &&
               shown_controls() != walk->shown) {
        NavWalk::Node &node = walk->nodes[walk->from];
        node.to[walk->pressed] = at;
        node.tried[walk->pressed] = true;
        const int back = walk->pressed == 1 ? 2 : 1;
        walk->pressed = -1;
        walk->undoing = true;
        walk->waited = 0;
        press(walk, window, back);
        return false;
    }
    if (walk->pressed >= 0) {
        NavWalk::Node &node = walk->nodes[walk->from];
        node.to[walk->pressed] = at;
        node.tried[walk->pressed] = true;
        walk->pressed = -1;
    }
    if (at != 0) {
        walk->nodes[at];
        if (walk->path.empty() || walk->path.back() != at) walk->path.push_back(at);
        if (walk->reached.insert(at).second) check_in_sight(walk);
    }
    bool all = walk->presses > 0 && !walk->controls.empty();
    for (const auto &c : walk->controls) all = all && walk->reached.count(c.first) != 0;
    if (all || at == 0 || walk->presses >= walk->max_presses) {
        walk->done = true;
        return true;
    }
    // Left and right change a choice box, stepper or slider rather than move.
    NavWalk::Node &node = walk->nodes[at];
    if (nav_focus_takes_sideways()) {
        for (int w : {1, 2}) {
            node.tried[w] = true;
            node.to[w] = at;
        }
    }
    int way = -1;
    for (int w = 0; w < 4 && way < 0; ++w)
        if (!node.tried[w]) way = w;
    if (way < 0) way = way_towards_untried(*walk, at);
    if (way < 0) {
        walk->done = true;
        return true;
    }
    walk->from = at;
    walk->pressed = way;
    walk->waited = 0;
    if (way == 1 || way == 2) walk->shown = shown_controls();
    press(walk, window, way);
    return false;
}

std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name) {
    std::string out;
    int reached = 0;
    for (const auto &c : walk.controls) reached += walk.reached.count(c.first) != 0;
    char line[160];
    std::snprintf(line, sizeof line, "%swalk %s reached %d of %d in %d presses\n", tag, name, reached,
                  int(walk.controls.size()), walk.presses);
    out += line;
    for (const auto &c : walk.controls) {
        if (!walk.reached.count(c.first)) out += std::string(tag) + "walk " + name + " unreached " + c.second + "\n";
    }
    for (const std::string &s : walk.out_of_sight) out += std::string(tag) + "walk " + name + " out of sight " + s + "\n";
    out += std::string(tag) + "walk " + name + " path";
    for (ImGuiID id : walk.path) {
        std::snprintf(line, sizeof line, " %08X", id);
        out += line;
    }
    return out + "\n";
}
