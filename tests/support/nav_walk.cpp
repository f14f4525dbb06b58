#include "nav_walk.h"

#include <SDL.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>

#include "drawn_text.h"
#include "item_report.h"
#include "nav_walk_internal.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace nav_walk_detail {

// Down, Right, Left, Up: the order in which ways are tried; then activate,
// back, the context menu, the footer shortcut, the pad's shoulders and Tab.
const SDL_Scancode kKeys[8] = {SDL_SCANCODE_DOWN,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_LEFT,        SDL_SCANCODE_UP,
                               SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_BACKSPACE};
const SDL_GameControllerButton kPad[10] = {
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
std::string describe(const AddedItem &item, const std::string &text) {
    char line[512];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f text %s", item.id, item.window->Name,
                  double(item.rect.Min.x), double(item.rect.Min.y), double(item.rect.GetWidth()),
                  double(item.rect.GetHeight()), text.c_str());
    return line;
}

// The root window walked: the named one, or the one that holds the focus.
std::string walked_root(const NavWalk &walk) {
    if (!walk.root.empty()) return walk.root;
    const ImGuiContext &g = *GImGui;
    if (g.NavWindow && g.NavWindow->RootWindow) return g.NavWindow->RootWindow->Name;
    return "##launcher";
}

// The walked window and its regions; not the popups, lists or tooltips
// over it.
bool in_walked_window(const ImGuiWindow *w, const std::string &root) {
    return w && w->Active && w->RootWindow && root == w->RootWindow->Name;
}

// A control first seen out of sight gets its text once it is drawn (looked
// for again in the frames that answer a press: reading a frame's text costs
// more than the rest of a frame); a tab and the first row of a list are
// noted for the presses after the walk.
void note_controls(NavWalk *walk, const std::string &root, bool again) {
    std::set<ImGuiID> lists_now;
    std::set<std::pair<const ImGuiWindow *, ImGuiID>> laid_out;
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_walked_window(item.window, root)) continue;
        if (!laid_out.insert({item.window, item.id}).second) {
            const std::string key = std::string(item.window->Name) + "|" + std::to_string(item.id);
            if (!walk->duplicates.count(key)) walk->duplicates[key] = describe(item, control_text(item));
        }
        if (item.tab) walk->tabs.insert(item.id);
        if (item.field) walk->fields.insert(item.id);
        if (item.row && lists_now.insert(item.list).second && !walk->lists.count(item.list))
            walk->lists[item.list] = item.id;
        const auto known = walk->controls.find(item.id);
        if (known != walk->controls.end() &&
            (!again || known->second.compare(known->second.size() - 5, 5, "text ") != 0))
            continue;
        const std::string text = control_text(item);
        if (known == walk->controls.end() && walk->acts) {
            if (!walk->acts_at_open_known) {
                walk->acts_at_open = walk->acts();
                walk->acts_at_open_known = true;
            }
            // Made by a press: the Tab passes done for the page did not
            // have it.
            if (walk->acts() != walk->acts_at_open && walk->made_by_presses.insert(item.id).second &&
                walk->tab_stage == 0)
                walk->tab_due = true;
        }
        if (known == walk->controls.end() || !text.empty()) walk->controls[item.id] = describe(item, text);
    }
}

void forget_made_by_presses(NavWalk *walk) {
    for (ImGuiID id : walk->made_by_presses) {
        walk->controls.erase(id);
        walk->reached.erase(id);
        walk->to_resize.erase(id);
        walk->by_tab.erase(id);
        walk->by_shift_tab.erase(id);
    }
    walk->made_by_presses.clear();
    walk->acts_at_open_known = false;
}

// The region around a window, if it is a child window: a popup's parent is
// the window that opened it.
const ImGuiWindow *around(const ImGuiWindow *w) {
    return (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr;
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
    // As Begin set them: once the frame is over a window's clip rectangle
    // is whatever its last drawing pushed.
    *sight = w->InnerClipRect;
    for (const ImGuiWindow *c = around(w); c; c = around(c)) sight->ClipWithFull(c->InnerClipRect);
    sight->ClipWithFull(ImRect(ImVec2(0, 0), ImGui::GetIO().DisplaySize));
    return true;
}

bool inside(const ImRect &r, const ImRect &sight) {
    return r.Min.x >= sight.Min.x - 1.0f && r.Max.x <= sight.Max.x + 1.0f && r.Min.y >= sight.Min.y - 1.0f &&
           r.Max.y <= sight.Max.y + 1.0f;
}

// Whether the focused control of window w is in sight: inside what its
// window shows, but for the half item spacing a row's highlight reaches past
// its text on a side where no region around it scrolls any further (a menu's
// row across a region with no padding): that part is never shown.
bool focus_inside(const ImGuiWindow *w, const ImRect &r, const ImRect &sight) {
    if (inside(r, sight)) return true;
    const ImVec2 reach(ImFloor(GImGui->Style.ItemSpacing.x * 0.5f) + 1.0f,
                       ImFloor(GImGui->Style.ItemSpacing.y * 0.5f) + 1.0f);
    auto side = [&](float past, int axis, bool far) {
        if (past <= 1.0f) return true;
        if (past > (axis == 0 ? reach.x : reach.y)) return false;
        for (const ImGuiWindow *a = w; a; a = around(a))
            if (far ? a->Scroll[axis] < a->ScrollMax[axis] - 0.5f : a->Scroll[axis] > 0.5f) return false;
        return true;
    };
    return side(sight.Min.x - r.Min.x, 0, false) && side(r.Max.x - sight.Max.x, 0, true) &&
           side(sight.Min.y - r.Min.y, 1, false) && side(r.Max.y - sight.Max.y, 1, true);
}

// The ring's colour, or one the eye does not tell from it (a card that lights
// its border in the theme's accent where that is the ring's hue).
bool same_colour(ImU32 a, ImU32 b) {
    for (int shift : {IM_COL32_R_SHIFT, IM_COL32_G_SHIFT, IM_COL32_B_SHIFT})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
    return true;
}

// Whether the frame drew the focus ring around the visible part of the
// rectangle: shapes of the ring's colour (the library's navigation
// highlight, which the kit's own rings share), inside the clip rectangles
// they were drawn with, along at least half of each side the screen shows,
// within a few pixels of it.
bool ring_drawn(const ImRect &visible) {
    const ImDrawData *data = ImGui::GetDrawData();
    if (!data || visible.GetWidth() <= 0.0f || visible.GetHeight() <= 0.0f) return false;
    const ImU32 ring = ImGui::GetColorU32(ImGuiCol_NavHighlight);
    const float reach = 8.0f;
    ImRect near = visible;
    near.Expand(reach + 2.0f);
    const ImRect screen(ImVec2(0, 0), ImGui::GetIO().DisplaySize);
    std::vector<ImRect> pieces;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        const ImVector<ImDrawVert> &v = list->VtxBuffer;
        const ImVector<ImDrawIdx> &idx = list->IdxBuffer;
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImRect clip(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
            clip.ClipWithFull(screen);
            if (!clip.Overlaps(near)) continue;
            for (unsigned k = 0; k + 2 < cmd.ElemCount; k += 3) {
                const ImDrawVert *t[3];
                bool ours = true, opaque = false;
                for (unsigned j = 0; j < 3 && ours; ++j) {
                    const unsigned at = idx[int(cmd.IdxOffset + k + j)] + cmd.VtxOffset;
                    if (at >= unsigned(v.Size)) ours = false;
                    else t[j] = &v[int(at)];
                    ours = ours && same_colour(t[j]->col, ring);
                    opaque = opaque || (ours && ((t[j]->col >> IM_COL32_A_SHIFT) & 0xFF) >= 0x60);
                }
                if (!ours || !opaque) continue;
                ImRect box(t[0]->pos, t[0]->pos);
                box.Add(t[1]->pos);
                box.Add(t[2]->pos);
                box.ClipWithFull(clip);
                if (box.Overlaps(near)) pieces.push_back(box);
            }
        }
    }
    // Each side: the share of its length the ring's pieces near it cover.
    auto covered = [&](bool horizontal, float at) {
        const float lo = horizontal ? visible.Min.x : visible.Min.y, hi = horizontal ? visible.Max.x : visible.Max.y;
        std::vector<std::pair<float, float>> spans;
        for (const ImRect &p : pieces) {
            const float p_lo = horizontal ? p.Min.y : p.Min.x, p_hi = horizontal ? p.Max.y : p.Max.x;
            if (p_hi < at - reach || p_lo > at + reach || p_hi - p_lo > 2.0f * reach) continue;
            const float a = ImMax(lo, horizontal ? p.Min.x : p.Min.y), b = ImMin(hi, horizontal ? p.Max.x : p.Max.y);
            if (b > a) spans.push_back({a, b});
        }
        std::sort(spans.begin(), spans.end());
        float length = 0.0f, end = lo;
        for (const auto &s : spans) {
            if (s.second <= end) continue;
            length += s.second - ImMax(s.first, end);
            end = s.second;
        }
        return hi - lo < 4.0f || length >= 0.5f * (hi - lo);
    };
    const bool top = visible.Min.y - reach < screen.Min.y || covered(true, visible.Min.y);
    const bool bottom = visible.Max.y + reach > screen.Max.y || covered(true, visible.Max.y);
    const bool left = visible.Min.x - reach < screen.Min.x || covered(false, visible.Min.x);
    const bool right = visible.Max.x + reach > screen.Max.x || covered(false, visible.Max.x);
    return top && bottom && left && right;
}

FocusSight focus_sight(const std::string &root) {
    FocusSight s;
    ImRect r, sight;
    s.focused = focus_rects(&r, &sight);
    if (!s.focused) return s;
    s.in_sight = focus_inside(GImGui->NavWindow, r, sight);
    ImRect visible = r;
    visible.ClipWithFull(sight);
    s.ring = ring_drawn(visible);
    // A submenu the focus lies in is over the walked window, not over the
    // focus.
    const ImGuiWindow *own = GImGui->NavWindow->RootWindow;
    s.under = covering_window(root.c_str(), visible, own && root != own->Name ? own->Name : nullptr);
    return s;
}

std::string focus_line(const std::string &root) {
    const ImGuiContext &g = *GImGui;
    ImRect r, sight;
    if (!focus_rects(&r, &sight)) return "none";
    const FocusSight s = focus_sight(root);
    char line[640];
    std::snprintf(line, sizeof line, "%08X in %s at %.0f,%.0f size %.0f,%.0f, seen %.0f..%.0f,%.0f..%.0f%s%s%s%s",
                  g.NavId, g.NavWindow->Name, double(r.Min.x), double(r.Min.y), double(r.GetWidth()),
                  double(r.GetHeight()), double(sight.Min.x), double(sight.Max.x), double(sight.Min.y),
                  double(sight.Max.y), s.in_sight ? "" : ", out of sight",
                  s.ring ? "" : g.NavDisableHighlight ? ", no ring drawn (the library hides it)" : ", no ring drawn",
                  s.under.empty() ? "" : ", under ", s.under.c_str());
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

// The first way of a shortest run of known moves from `at` to a control
// the goal accepts, by the move each way made last (every_move: by any it
// ever made, as the page may have scrolled back since); -1 when there is
// none or `at` is one. expect: where that first way should lead.
int way_to(const NavWalk &walk, ImGuiID at, const std::function<bool(ImGuiID)> &goal, bool every_move,
           ImGuiID *expect) {
    std::map<ImGuiID, int> first;        // control -> the first way taken from `at` to reach it
    std::map<ImGuiID, ImGuiID> through;  // control -> where that first way leads
    std::deque<ImGuiID> queue{at};
    first[at] = -1;
    *expect = 0;
    while (!queue.empty()) {
        const ImGuiID id = queue.front();
        queue.pop_front();
        if (id != at && goal(id)) {
            *expect = through[id];
            return first[id];
        }
        const auto node = walk.nodes.find(id);
        if (node == walk.nodes.end()) continue;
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

int way_to_any(const NavWalk &walk, ImGuiID at, const std::function<bool(ImGuiID)> &goal, ImGuiID *expect) {
    const int way = way_to(walk, at, goal, false, expect);
    return way >= 0 ? way : way_to(walk, at, goal, true, expect);
}

bool has_untried(const NavWalk &walk, ImGuiID id) {
    const auto node = walk.nodes.find(id);
    if (node == walk.nodes.end()) return false;
    for (bool tried : node->second.tried)
        if (!tried) return true;
    return false;
}

// The tab or first row the walk has yet to press, nearest by the moves it
// knows, a row ahead of a tab (a tab may hide the row's list); 0 when none
// is left.
ImGuiID next_press(const NavWalk &walk, ImGuiID at) {
    auto usable = [&](ImGuiID id) { return !walk.given_up.count(id) && walk.reached.count(id); };
    auto pending_row = [&](ImGuiID id) {
        if (!usable(id)) return false;
        for (const auto &list : walk.lists)
            if (list.second == id) return !walk.chosen_rows.count(id);
        return false;
    };
    auto pending_tab = [&](ImGuiID id) { return usable(id) && walk.tabs.count(id) && !walk.pressed_tabs.count(id); };
    for (const auto &pending : {std::function<bool(ImGuiID)>(pending_row), std::function<bool(ImGuiID)>(pending_tab)}) {
        if (pending(at)) return at;
        ImGuiID expect = 0;
        ImGuiID best = 0;
        if (way_to_any(walk, at, [&](ImGuiID id) { return pending(id) && (best = id, true); }, &expect) >= 0)
            return best;
    }
    // Any left (it will be given up).
    for (const auto &list : walk.lists)
        if (pending_row(list.second)) return list.second;
    for (ImGuiID id : walk.tabs)
        if (pending_tab(id)) return id;
    return 0;
}

std::string way_name(int way) {
    static const char *const kWays[] = {"Down", "Right", "Left", "Up", "Enter",     "Escape",
                                        "menu", "footer", "R1",  "L1", "Tab", "Shift+Tab"};
    return way >= 0 && way < 12 ? kWays[way] : "a press";
}

// The moves: the arrows or the d-pad, the shoulders, Tab and Shift+Tab.
bool is_move(int way) { return (way >= 0 && way < 4) || (way >= kR1 && way <= kShiftTab); }

std::string control_name(const NavWalk &walk, ImGuiID id) {
    const auto c = walk.controls.find(id);
    if (c != walk.controls.end()) return c->second;
    char line[16];
    std::snprintf(line, sizeof line, "%08X", id);
    return line;
}

// The seek_n-th control shown whose text is the text sought, else the
// seek_n-th whose text starts with it.
ImGuiID sought(const NavWalk &walk, const std::string &root) {
    std::string want;
    for (char c : walk.seek)
        if (c != ' ') want += c;
    for (const bool whole : {true, false}) {
        int n = walk.seek_n;
        for (const AddedItem &item : frame_items()) {
            if (!item.navigable || !in_walked_window(item.window, root)) continue;
            if (!walk.seek_within.empty() && !std::strstr(item.window->Name, walk.seek_within.c_str())) continue;
            const std::string text = control_text(item);
            const bool hit = whole ? text == want : text.compare(0, want.size(), want) == 0;
            if (hit && --n == 0) return item.id;
        }
    }
    return 0;
}

// The untried move from `at` toward the control laid out as `to`: along
// the axis it lies farther on first; -1 when neither is left.
int untried_toward(const NavWalk &walk, ImGuiID at, ImGuiID to) {
    const ImRect *from = nullptr, *goal = nullptr;
    for (const AddedItem &item : frame_items()) {
        if (item.id == at) from = &item.rect;
        if (item.id == to) goal = &item.rect;
    }
    const auto node = walk.nodes.find(at);
    if (!from || !goal || node == walk.nodes.end()) return -1;
    const ImVec2 a = from->GetCenter(), b = goal->GetCenter(), d(b.x - a.x, b.y - a.y);
    const int vertical = d.y > 0.0f ? 0 : 3, sideways = d.x > 0.0f ? 1 : 2;
    const bool up_or_down_first = ImFabs(d.y) >= ImFabs(d.x);
    for (const int way : {up_or_down_first ? vertical : sideways, up_or_down_first ? sideways : vertical}) {
        const float along = way == vertical ? d.y : d.x;
        if (ImFabs(along) >= 1.0f && !node->second.tried[way]) return way;
    }
    return -1;
}

// A control the walk found no way back to, with the moves that once led to
// it and where the walk stood.
std::string way_back(const NavWalk &walk, ImGuiID id, ImGuiID at) {
    std::string led;
    int n = 0;
    for (const auto &node : walk.nodes)
        for (int way = 0; way < 4; ++way) {
            const std::vector<ImGuiID> &to = node.second.to[way];
            if (node.first == id || std::find(to.begin(), to.end(), id) == to.end() || ++n > 3) continue;
            char from[16];
            std::snprintf(from, sizeof from, "%08X", node.first);
            led += (led.empty() ? "" : ", ") + way_name(way) + " from " + from;
        }
    char now[16];
    std::snprintf(now, sizeof now, "%08X", at);
    return control_name(walk, id) + " (led to once by " + (led.empty() ? std::string("no move") : led) +
           "; the walk stood on " + now + ")";
}

// A screenshot of the frame that shows a fault, when the walk keeps them.
void shoot(NavWalk *walk, const std::string &what) {
    if (!walk->shoot || walk->shot_faults.size() >= 60) return;
    const std::string path = walk->shots + "fault_" + std::to_string(walk->shot_faults.size()) + ".png";
    walk->shoot(path.c_str());
    walk->shot_faults.push_back(path + ": " + what);
}

// A screenshot of the first frame at rest after a kind of change (a tab
// pressed, a row chosen, a resize to a size), once a kind, when the walk
// keeps them: what the player sees after it.
void shoot_moment(NavWalk *walk, const std::string &kind) {
    if (!walk->shoot || !walk->shot_moments.insert(kind).second) return;
    walk->shoot((walk->shots + kind + ".png").c_str());
}

void press(NavWalk *walk, SDL_Window *window, int way) {
    walk->waited = 0;
    walk->moving = is_move(way) && walk->acts;
    if (walk->moving) {
        walk->move_way = way;
        walk->move_from = GImGui->NavId;
        walk->acts_before = walk->acts();
    }
    if (walk->press_to) walk->press_to(way);
    else nav_walk_press(walk->pad, window, way);
    ++walk->presses;
}

std::set<std::string> lines_of(const std::string &text) {
    std::set<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.insert(text.substr(at, end - at));
    return lines;
}

// What changed from one text of the host's acts to the next: the lines it
// gained ("+ ...") and lost ("- ...", a setting set back), a few.
std::string changed_lines(const std::string &before, const std::string &now) {
    const std::set<std::string> was = lines_of(before), is = lines_of(now);
    std::string out;
    int n = 0;
    for (const auto &pair : {std::make_pair(&is, &was), std::make_pair(&was, &is)}) {
        for (const std::string &line : *pair.first) {
            if (pair.second->count(line)) continue;
            if (++n > 3) return out + "; ...";
            out += (out.empty() ? "" : "; ") + std::string(pair.first == &is ? "+ " : "- ") + line;
        }
    }
    return out;
}

// The host's answer to a move: nothing done. Each move from a control once.
void check_acts(NavWalk *walk) {
    walk->moving = false;
    const std::string now = walk->acts();
    if (now == walk->acts_before) return;
    const std::string move = way_name(walk->move_way) + " from " + control_name(*walk, walk->move_from);
    for (const std::string &a : walk->acted)
        if (a.compare(0, move.size() + 2, move + ": ") == 0) return;
    walk->acted.push_back(move + ": " + changed_lines(walk->acts_before, now));
    shoot(walk, "acted " + walk->acted.back());
}

// The text drawn on the focused control, "" when none.
std::string focused_text() {
    const ImGuiID id = GImGui->NavId;
    for (const AddedItem &item : frame_items())
        if (id != 0 && item.id == id) return control_text(item);
    return "";
}

// What kind of control it is: a row, a tab, a choice box or another.
int kind_of(const AddedItem &item) { return (item.row ? 1 : 0) | (item.tab ? 2 : 0) | (item.choice_box ? 4 : 0); }

int focused_kind() {
    const ImGuiID id = GImGui->NavId;
    for (const AddedItem &item : frame_items())
        if (id != 0 && item.id == id) return kind_of(item);
    return 0;
}

bool focus_on_choice_box() {
    const ImGuiID id = GImGui->NavId;
    for (const AddedItem &item : frame_items())
        if (id != 0 && item.id == id && item.choice_box) return true;
    return false;
}

// Whether a tooltip shown draws the text (as drawn_text.h holds it) whole.
bool tooltip_shows(const std::string &text) {
    std::string drawn;
    for (const DrawnGlyph &g : drawn_glyphs("##Tooltip"))
        if (!g.clipped) drawn += g.c;
    return !text.empty() && drawn.find(text) != std::string::npos;
}

// What a frame at rest at the walk's own size shows: the cut, shortened and
// covered texts of the walked window.
void note_texts(NavWalk *walk, const std::string &root) {
    auto add = [walk](std::map<std::string, std::string> *into, const CutText &c, const char *what) {
        const std::string key = c.window + "|" + c.text;
        if (into->count(key)) return;
        char line[900];
        std::snprintf(line, sizeof line, "%sin %s at %.0f,%.0f: %.160s", what, c.window.c_str(), double(c.at.x),
                      double(c.at.y), c.text.c_str());
        (*into)[key] = line;
        shoot(walk, line);
    };
    for (const CutText &c : cut_texts(root.c_str())) add(&walk->cut, c, "");
    for (const CutText &c : shortened_labels(root.c_str())) {
        if (!c.in_cell || c.control == 0) {
            add(&walk->cut, c, "label ");
            continue;
        }
        // A cell's label shortened to fit its column is whole where the
        // focus tooltip shows it, with the focus on its row.
        const std::string key = c.window + "|" + c.whole;
        if (walk->whole_in_tooltip.count(key)) continue;
        if (GImGui->NavId == c.control && tooltip_shows(c.whole)) {
            walk->whole_in_tooltip.insert(key);
            walk->cut_in_cells.erase(key);
            continue;
        }
        if (walk->cut_in_cells.count(key)) continue;
        char line[900];
        std::snprintf(line, sizeof line, "label in %s at %.0f,%.0f: %.160s, and no focus tooltip on it showed it whole",
                      c.window.c_str(), double(c.at.x), double(c.at.y), c.text.c_str());
        walk->cut_in_cells[key] = line;
    }
    for (const CutText &c : covered_texts(root.c_str())) add(&walk->covered, c, "");
}

// The focus at rest after a press: reached, and a fault unless it is in
// sight with its ring drawn.
void note_focus(NavWalk *walk, const std::string &root) {
    const ImGuiID at = GImGui->NavId;
    if (walk->presses == 0 || at == 0 || walk->faulted.count(at)) return;
    const FocusSight s = focus_sight(root);
    if (!s.in_sight || !s.under.empty()) {
        walk->out_of_sight.push_back(focus_line(root));
        walk->faulted.insert(at);
        shoot(walk, "out of sight " + walk->out_of_sight.back());
    } else if (!s.ring) {
        walk->ring_off.push_back(focus_line(root));
        walk->faulted.insert(at);
        shoot(walk, "ring off " + walk->ring_off.back());
    }
}

// Where a text the view must show stands: drawn whole in sight and under no
// other window, or why not.
std::string shown_text(const std::string &text, const std::string &root) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    const std::string want = unspaced(text);
    std::string all;
    for (const DrawnGlyph &g : glyphs) all += g.c;
    bool drawn = false;
    for (size_t at = want.empty() ? std::string::npos : all.find(want); at != std::string::npos;
         at = all.find(want, at + 1)) {
        drawn = true;
        bool whole = true;
        for (size_t k = at; k < at + want.size(); ++k) whole = whole && !glyphs[k].clipped;
        if (!whole) continue;
        ImRect box(glyphs[at].centre, glyphs[at].centre);
        for (size_t k = at; k < at + want.size(); ++k) box.Add(glyphs[k].centre);
        const std::string under = covering_window(root.c_str(), box);
        return under.empty() ? "" : "under " + under;
    }
    return drawn ? "cut" : "not drawn";
}

void check_shows(NavWalk *walk, const std::string &root, const std::string &where) {
    for (const std::string &text : walk->shows) {
        const std::string why = shown_text(text, root);
        if (why.empty()) continue;
        walk->shows_faults.push_back(where + text + ": " + why);
        shoot(walk, "not shown " + walk->shows_faults.back());
    }
}

// The window's size in pixels for a size in the UI's units.
void start_resize(NavWalk *walk, SDL_Window *window, ImVec2 units) {
    walk->keep = GImGui->NavId;
    walk->keep_text = focused_text();
    walk->keep_kind = focused_kind();
    walk->want_units = units;
    walk->resize_waited = 0;
    walk->waited = 0;
    const float sx = walk->home_units.x > 0.0f ? float(walk->home_w) / walk->home_units.x : 1.0f;
    const float sy = walk->home_units.y > 0.0f ? float(walk->home_h) / walk->home_units.y : 1.0f;
    if (walk->resize_to) walk->resize_to(units);
    else SDL_SetWindowSize(window, int(std::lround(units.x * sx)), int(std::lround(units.y * sy)));
}

bool sized(const NavWalk &walk) {
    const ImVec2 now = ImGui::GetIO().DisplaySize;
    return std::fabs(now.x - walk.want_units.x) <= 1.0f && std::fabs(now.y - walk.want_units.y) <= 1.0f;
}

bool laid_out(ImGuiID id, const std::string &root) {
    for (const AddedItem &item : frame_items())
        if (item.id == id && item.navigable && in_walked_window(item.window, root)) return true;
    return false;
}

// Why the focus is not on the control it is to keep: "" when it is, or when
// no control of its id is laid out any more and none of its text and kind
// either (one of its text and kind is the control under the id this layout
// gave it, or another of the same text: neither is the one kept).
std::string focus_moved(const NavWalk &walk, const std::string &root) {
    const ImGuiID now = GImGui->NavId;
    if (walk.keep == 0 || now == walk.keep) return "";
    const std::string name = control_name(walk, walk.keep);
    if (laid_out(walk.keep, root)) return "the focus left " + name + ", which is still laid out, for ";
    if (walk.keep_text.empty()) return "";
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_walked_window(item.window, root) || kind_of(item) != walk.keep_kind ||
            control_text(item) != walk.keep_text)
            continue;
        char id[16];
        std::snprintf(id, sizeof id, "%08X", item.id);
        return "the focus left " + name + ", and a control of its text is laid out as " + id + ", for ";
    }
    return "";
}

std::string size_text(ImVec2 units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0fx%.0f", double(units.x), double(units.y));
    return text;
}

bool check_resize(NavWalk *walk, const std::string &root, ImVec2 from, bool reached_size) {
    ++walk->resizes_done;
    const ImVec2 units = walk->want_units;
    const std::string head = "from " + size_text(from) + " to " + size_text(units) + ": ";
    if (!reached_size) {
        walk->resize_faults.push_back(head + "the window never took that size");
        return false;
    }
    if (walk->controls.empty() && !walk->shows.empty()) {
        const size_t before = walk->shows_faults.size();
        check_shows(walk, root, "to " + size_text(units) + ": ");
        if (walk->shows_faults.size() == before) ++walk->resizes_kept;
        return walk->shows_faults.size() == before;
    }
    const FocusSight s = focus_sight(root);
    const std::string moved = focus_moved(*walk, root);
    // Before any press a view may show its first focus without the ring.
    if (moved.empty() && s.focused && s.in_sight && s.under.empty() && (s.ring || walk->presses == 0)) {
        ++walk->resizes_kept;
        walk->keep = GImGui->NavId;
        walk->keep_text = focused_text();
        walk->keep_kind = focused_kind();
        shoot_moment(walk, "resized_" + size_text(units));
        if (GImGui->NavId != 0) walk->reached.insert(GImGui->NavId);
        return true;
    }
    walk->resize_faults.push_back(head + moved + (s.focused ? focus_line(root) : std::string("no control has the focus")));
    // Each fault once: the resizes after it keep what has the focus now.
    walk->keep = GImGui->NavId;
    walk->keep_text = focused_text();
    walk->keep_kind = focused_kind();
    shoot(walk, "resize " + walk->resize_faults.back());
    return false;
}

// One press of Tab, Shift+Tab or a shoulder through the page, where the
// focus came to rest at: the same way again until the focus stays (no
// wrapping around) or the presses outnumber the controls, then the next
// stage. Tab: 1 Shift+Tab to the first control, 2 Tab to the last, 3
// Shift+Tab back to the first; the shoulders: 1 R1, 2 L1.
void step_pass(NavWalk *walk, SDL_Window *window, const std::string &root, ImGuiID at) {
    const bool tab = walk->tab_stage > 0;
    // Taken out of the walked window (into a submenu open beside it): the
    // pass is over there.
    if (!in_walked_window(GImGui->NavWindow, root)) {
        walk->pass_ends.push_back(std::string(tab ? "Tab" : "a shoulder") + " took the focus out of the window, to " +
                                  control_name(*walk, at));
        walk->tab_stage = walk->shoulder_stage = 0;
        walk->after_pass = true;
        return;
    }
    for (;;) {
        const int stage = tab ? walk->tab_stage : walk->shoulder_stage;
        if (tab && walk->pass_presses > 0) (stage == 2 ? walk->by_tab : walk->by_shift_tab).insert(at);
        const bool stayed = walk->pass_presses > 0 && at == walk->pass_from;
        const int most = tab ? int(walk->controls.size()) + 8 : 16;
        if (!stayed && walk->pass_presses < most) {
            walk->pass_from = at;
            ++walk->pass_presses;
            press(walk, window, tab ? (stage == 2 ? kTab : kShiftTab) : (stage == 1 ? kR1 : kL1));
            return;
        }
        static const char *const kStages[] = {"", "Shift+Tab to the first control", "Tab to the last",
                                              "Shift+Tab back to the first"};
        walk->pass_ends.push_back(std::string(tab ? kStages[stage] : stage == 1 ? "R1 on" : "L1 back") + ": " +
                                  std::to_string(walk->pass_presses) + " presses, stopped on " +
                                  control_name(*walk, at));
        walk->pass_presses = 0;
        const int last = tab ? 3 : 2;
        if (stage == last) {
            walk->tab_stage = walk->shoulder_stage = 0;
            walk->after_pass = true;
            return;
        }
        (tab ? walk->tab_stage : walk->shoulder_stage) = stage + 1;
        // The stage's first control is one it reached.
        if (tab) (stage + 1 == 2 ? walk->by_tab : walk->by_shift_tab).insert(at);
    }
}

}  // namespace nav_walk_detail

using namespace nav_walk_detail;

bool frame_at_rest(RestWatch *watch) {
    const ImGuiContext &g = *GImGui;
    std::string now;
    put(&now, g.NavId);
    put(&now, static_cast<const void *>(g.NavWindow));
    put(&now, g.NavLayer);
    put(&now, g.NavDisableHighlight);
    if (g.NavWindow) put(&now, g.NavWindow->NavRectRel[g.NavLayer]);
    put(&now, g.IO.DisplaySize);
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
    // What each window drew, by its size: a text or a prompt that comes or
    // goes changes it (a count that ticks from 5 to 4 does not).
    const ImDrawData *data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i) {
        put(&now, data->CmdLists[i]->VtxBuffer.Size);
        put(&now, data->CmdLists[i]->CmdBuffer.Size);
    }
    // A change the page shows a frame late (a prompt after the cell it
    // belongs to) is no rest either: the frame must be as the two before.
    watch->same_frames = now == watch->before ? watch->same_frames + 1 : 0;
    const bool same = watch->same_frames >= 2;
    watch->before = now;
    const bool searching = g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || g.NavInitRequest ||
                           g.NavInitResultId != 0 || g.NavNextActivateId != 0;
    // The glue shows a click's press for one frame and its release in the
    // next, where the click acts: a button down means the release is still
    // to come (or a drag is under way), and the frame of the release is no
    // rest either, as what the click set off is drawn after it.
    bool button_down = false;
    for (bool down : g.IO.MouseDown) button_down = button_down || down;
    const bool clicking = button_down || watch->button_down;
    watch->button_down = button_down;
    // A pad plugged in is taken by the launcher in a frame of its own: a
    // press before that would be lost.
    // (Whether a joystick is a pad costs a search of SDL's mappings: asked
    // only of one the launcher has not opened.)
    bool pad_waits = false;
    for (int i = 0; i < SDL_NumJoysticks() && !pad_waits; ++i)
        pad_waits = !SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)) && SDL_IsGameController(i);
    return same && !searching && !scrolling && !clicking && !pad_waits && !launcher_imgui_sdl_presses_pending();
}

std::string nav_focus_text() {
    const ImGuiContext &g = *GImGui;
    const std::string root = g.NavWindow && g.NavWindow->RootWindow ? g.NavWindow->RootWindow->Name : "##launcher";
    std::string line = focus_line(root);
    if (g.NavId == 0) return line;
    for (const AddedItem &item : frame_items()) {
        if (item.id != g.NavId) continue;
        line += " text " + control_text(item);
        break;
    }
    const FocusSight s = focus_sight(root);
    line += std::string(" ring ") + (s.ring ? "on" : "off");
    return line + " sight " + (s.in_sight && s.under.empty() ? "in" : "out");
}

bool nav_focus_in_sight() {
    ImRect r, sight;
    return focus_rects(&r, &sight) && focus_inside(GImGui->NavWindow, r, sight);
}

bool nav_walk_presses_paused(const NavWalk &walk) {
    return walk.presses_paused ? walk.presses_paused() : launcher_imgui_sdl_presses_paused();
}

void nav_walk_press(bool pad, SDL_Window *window, int way) {
    if (way < 0 || way >= 12 || (pad && way >= 10)) return;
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
    } else if (way < 8 || way == kTab || way == kShiftTab) {
        const SDL_Scancode key = way < 8 ? kKeys[way] : SDL_SCANCODE_TAB;
        e.type = SDL_KEYDOWN;
        e.key.windowID = window ? SDL_GetWindowID(window) : 0;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        // The glue reads the modifiers a key went down with.
        e.key.keysym.mod = way == kShiftTab ? KMOD_LSHIFT : KMOD_NONE;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.keysym.mod = KMOD_NONE;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

void nav_walk_type(SDL_Window *window, const std::string &text) {
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\b') {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = id;
            e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
            e.key.keysym.sym = SDLK_BACKSPACE;
            e.key.state = SDL_PRESSED;
            SDL_PushEvent(&e);
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            ++at;
            continue;
        }
        // In pieces of what one text event holds, whole characters each.
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        size_t n = 0;
        while (at + n < text.size() && text[at + n] != '\b' && n + 4 < sizeof e.text.text) {
            size_t len = 1;
            while (at + n + len < text.size() && (static_cast<unsigned char>(text[at + n + len]) & 0xC0u) == 0x80u) ++len;
            n += len;
        }
        std::memcpy(e.text.text, text.data() + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    }
}

bool nav_walk_window_ended(NavWalk *walk) {
    if (walk->done) return false;
    if (probes_window_closed(walk)) return true;
    walk->closed = true;
    walk->done = true;
    walk->ended = "the window closed";
    return false;
}

bool nav_walk_frame(NavWalk *walk, SDL_Window *window) {
    if (walk->done) return true;
    // The host opens the view anew; the walk goes on once it is shown.
    if (walk->reopening) return false;
    const std::string root = walked_root(*walk);
    // A way back sought by the moves, for a check under a control.
    if (walk->seeker) {
        if (!nav_walk_frame(walk->seeker.get(), window)) return false;
        probe_seek_done(walk);
        probes_next(walk, window);
        return false;
    }
    const ImGuiWindow *root_window = ImGui::FindWindowByName(root.c_str());
    // A check's press may close the walked window: its answer says so.
    const bool root_gone = !root_window || !root_window->Active;
    if (root_gone && !walk->probing) {
        walk->closed = true;
        walk->done = true;
        walk->ended = "the window closed";
        return true;
    }
    const bool seeking = !walk->seek.empty();
    // Without a window, the walk's presses and resizes go where it was told.
    const bool driven = window || (walk->press_to && walk->resize_to);
    if (walk->page && walk->home_page < 0) walk->home_page = walk->page();
    if (walk->home_w == 0 && !window && driven) {
        walk->home_units = ImGui::GetIO().DisplaySize;
        walk->home_w = int(walk->home_units.x);
        walk->home_h = int(walk->home_units.y);
    }
    if (walk->home_w == 0 && window) {
        SDL_GetWindowSize(window, &walk->home_w, &walk->home_h);
        walk->home_units = ImGui::GetIO().DisplaySize;
        // The pointer parked away where no size of the window reaches (it
        // grows to the right and down): a window that grew under it would
        // take it for the mouse's.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_Rect screen;
        if (!seeking && SDL_GetDisplayBounds(0, &screen) == 0) {
            if (x > screen.x && y > screen.y) SDL_WarpMouseGlobal(screen.x, screen.y);
            else SDL_WarpMouseGlobal(screen.x + screen.w - 1, screen.y + screen.h - 1);
        }
        // A menu closes when the window changes, as the desktop's do: it is
        // walked at the size it opened at.
        const ImGuiWindowFlags flags = root_gone ? 0 : root_window->Flags;
        if ((flags & ImGuiWindowFlags_Popup) && !(flags & ImGuiWindowFlags_Modal)) walk->resizes.clear();
    }
    // The controls of the walk's own size are the view's (what the shoulders
    // show once the walk is over is not walked, nor what a check opens).
    const bool checking = probes_under_way(*walk);
    if (!checking && walk->shoulder_stage == 0) note_controls(walk, root, false);
    // A press is answered once the launcher took it and the move that
    // followed came to rest (it holds further presses until then); a resize
    // once the window has its size and the page came to rest.
    const bool at_rest = frame_at_rest(&walk->rest);
    // Presses held for good (a focus that is never found again) are a press
    // that never came to rest, not a walk that never ends.
    if (nav_walk_presses_paused(*walk)) walk->paused = true;
    if (!launcher_imgui_sdl_presses_pending()) walk->held = 0;
    else if (++walk->held < 4 * walk->max_wait) return false;
    ++walk->waited;
    const bool resizing = walk->want_units.x > 0.0f;
    // The window server takes the size in its own time; frames go on.
    if (resizing && !sized(*walk) && ++walk->resize_waited < 20000) return false;
    if (!(at_rest && walk->waited >= 2) && walk->waited < walk->max_wait) return false;
    if (!at_rest) {
        ++walk->restless;
        walk->restless_after.push_back(resizing ? "the resize to " + size_text(walk->want_units)
                                     : checking ? "a check's press under " + control_name(*walk, walk->probed)
                                     : walk->pressed >= 0 ? way_name(walk->pressed) + " from " + control_name(*walk, walk->from)
                                     : walk->activating ? "Enter on " + control_name(*walk, walk->from)
                                                        : "a press");
    }
    const ImGuiID at = GImGui->NavId;
    if (walk->moving) check_acts(walk);
    if (!checking && walk->shoulder_stage == 0) note_controls(walk, root, true);

    // The checks under a control: the answer to the step under way, then
    // the next one; once none is left, the walk goes on from where the focus
    // is.
    if (checking) {
        probe_answer(walk, root);
        probes_next(walk, window);
        return false;
    }
    if (walk->undoing) {
        // What only the undone press showed (a folded group's rows) is not
        // part of the view as it stands.
        walk->undoing = false;
        const std::set<ImGuiID> now = shown_controls(root);
        for (auto c = walk->controls.begin(); c != walk->controls.end();) {
            const bool undone = !walk->shown.count(c->first) && !now.count(c->first) && !walk->reached.count(c->first);
            c = undone ? walk->controls.erase(c) : std::next(c);
        }
    } else if (walk->pressed >= 0 && (walk->pressed == 1 || walk->pressed == 2) && at == walk->from &&
               shown_controls(root) != walk->shown) {
        NavWalk::Node &node = walk->nodes[walk->from];
        // Nor does this way lead where the walk went by it any more.
        std::vector<ImGuiID> &led = node.to[walk->pressed];
        if (walk->expected != 0 && at != walk->expected)
            led.erase(std::remove(led.begin(), led.end(), walk->expected), led.end());
        note_move(&node, walk->pressed, at);
        node.tried[walk->pressed] = true;
        const int back = walk->pressed == 1 ? 2 : 1;
        walk->pressed = -1;
        walk->undoing = true;
        press(walk, window, back);
        return false;
    } else if (walk->activating && GImGui->NavWindow && GImGui->NavWindow->RootWindow->Name != root &&
               (GImGui->NavWindow->RootWindow->Flags & ImGuiWindowFlags_Popup)) {
        // A row with no action of its own opened its menu (a seat row's),
        // which is walked on its own: it closes as the player closes it.
        press(walk, window, kBack);
        return false;
    } else if (walk->activating) {
        // A tab or row pressed: what it shows is walked from every control
        // again, after the resizes.
        walk->activating = false;
        const bool tab = walk->tabs.count(walk->from) != 0;
        if (tab) walk->pressed_tabs.insert(walk->from);
        else walk->chosen_rows.insert(walk->from);
        walk->page_presses.push_back(walk->from);
        shoot_moment(walk, tab ? "tab_pressed" : "row_chosen");
        for (auto &node : walk->nodes)
            for (bool &tried : node.second.tried) tried = false;
        walk->target = 0;
        walk->retries = 0;
        walk->relearnt = 0;
        walk->tab_due = true;
        // The page the tab or row shows lays out otherwise at each size.
        walk->layouts.clear();
        if (!walk->resizes.empty() && driven) {
            note_texts(walk, root);
            note_focus(walk, root);
            probes_start(walk, root, at, false);
            probes_next(walk, window);
            return false;
        }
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
    if (!seeking) {
        note_texts(walk, root);
        if (!walk->resizing_phase) note_focus(walk, root);
    }
    // A view without a control: what it shows, at every size.
    if (!seeking && at == 0 && walk->controls.empty() && walk->presses == 0 && !walk->end_resized) {
        check_shows(walk, root, "");
        walk->end_resized = true;
        if (!walk->resizes.empty() && driven) {
            probes_start(walk, root, 0, false);
            probes_next(walk, window);
            return false;
        }
    }
    // Tab, Shift+Tab or the shoulders pressed through: on to the next press.
    if (walk->tab_stage > 0 || walk->shoulder_stage > 0) {
        if (at != 0) {
            step_pass(walk, window, root, at);
            return false;
        }
        walk->lost.push_back(way_name(walk->move_way) + " from " + control_name(*walk, walk->pass_from));
        walk->lost_in_row = 1;
        walk->tab_stage = walk->shoulder_stage = 0;
        press(walk, window, 0);
        return false;
    }
    // A press that leaves no control with the focus is a fault; the player
    // presses on, and so does the walk, a few times.
    if (at == 0 && (walk->presses > 0 || seeking) && walk->lost_in_row < 3) {
        if (walk->lost_in_row++ == 0)
            walk->lost.push_back(way_name(answered) + " from " + control_name(*walk, walk->from));
        press(walk, window, 0);
        return false;
    }
    if (at != 0) {
        walk->lost_in_row = 0;
        walk->nodes[at];
        if (walk->path.empty() || walk->path.back() != at) walk->path.push_back(at);
        // Each control the focus comes to has the window resized under it,
        // once the walk is over. Where Tab left it is no control the moves
        // reached.
        if (walk->after_pass) walk->after_pass = false;
        else if (walk->reached.insert(at).second && !seeking && !walk->resizes.empty() && driven)
            walk->to_resize.insert(at);
    }
    if (seeking) {
        const ImGuiID want = sought(*walk, root);
        if (want != 0 && want == at) {
            walk->found = true;
            walk->done = true;
            walk->ended = "found";
            return true;
        }
        walk->target = want;
    }
    if (at == 0 || walk->presses >= walk->max_presses) {
        walk->done = true;
        walk->ended = at == 0 ? "no control has the focus" : "out of presses";
        return true;
    }
    // Left and right change a stepper or slider rather than move; a closed
    // choice box is moved from (nav_walk.h).
    NavWalk::Node &node = walk->nodes[at];
    if (nav_focus_takes_sideways() && !focus_on_choice_box()) {
        for (int w : {1, 2}) {
            node.tried[w] = true;
            note_move(&node, w, at);
        }
    }
    int way = -1;
    walk->expected = 0;
    // Seeking, a control the moves are known to reach is made for at once.
    if (seeking && walk->target != 0 && walk->nodes.count(walk->target))
        way = way_to_any(*walk, at, [&](ImGuiID id) { return id == walk->target; }, &walk->expected);
    // One laid out but not reached yet is headed for, as a player who sees
    // it heads for it.
    if (way < 0 && seeking && walk->seek_toward && walk->target != 0) way = untried_toward(*walk, at, walk->target);
    for (int w = 0; w < 4 && way < 0; ++w)
        if (!node.tried[w]) way = w;
    if (way < 0) way = way_to_any(*walk, at, [&](ImGuiID id) { return has_untried(*walk, id); }, &walk->expected);
    // A move tried while the page lay otherwise may lead elsewhere now:
    // seeking, or with controls laid out but not reached yet, every way is
    // tried again, twice at most.
    bool unreached = false;
    for (const auto &c : walk->controls) unreached = unreached || !walk->reached.count(c.first);
    if (way < 0 && (seeking || (unreached && walk->to_resize.size() == walk->reached.size())) &&
        walk->retries++ < 2) {
        for (auto &n : walk->nodes)
            for (bool &tried : n.second.tried) tried = false;
        return false;
    }
    if (way < 0 && !seeking) {
        // Nothing left to try: the window resized under each control
        // reached, then Tab and Shift+Tab through the page, then the next
        // tab or first row to press. A resize may leave the page otherwise
        // than the moves knew it: what comes to rest on the way to the next
        // control is no fault of the moves.
        walk->resizing_phase = !walk->to_resize.empty();
        if (!walk->resizing_phase && walk->tab_due && !walk->pad && driven) {
            // From a control of the walked window (not a submenu beside it).
            if (!in_walked_window(GImGui->NavWindow, root)) {
                way = way_to_any(*walk, at, [&](ImGuiID id) { return walk->controls.count(id) != 0; }, &walk->expected);
                if (way >= 0) {
                    walk->from = at;
                    walk->pressed = way;
                    press(walk, window, way);
                    return false;
                }
            }
            walk->tab_due = false;
            walk->tab_stage = 1;
            walk->pass_presses = 0;
            step_pass(walk, window, root, at);
            return false;
        }
        const bool resize = walk->resizing_phase;
        const ImGuiID target = resize ? (walk->to_resize.count(at) ? at : 0) : next_press(*walk, at);
        if (!resize && target != walk->target) walk->towards = 0;
        if (!resize) walk->target = target;
        if (target == at && target != 0) {
            walk->target = 0;
            walk->from = at;
            if (resize) {
                walk->to_resize.erase(at);
                // A tab's press is the walk's own (the page it shows is
                // walked after it).
                probes_start(walk, root, at, !walk->tabs.count(at));
                probes_next(walk, window);
                return false;
            }
            walk->activating = true;
            press(walk, window, kActivate);
            return false;
        }
        // The nearest control still to resize under, by the moves known.
        ImGuiID nearest = 0;
        auto goal = [&](ImGuiID id) {
            if (resize && walk->to_resize.count(id)) nearest = id;
            return resize ? nearest == id : id == target;
        };
        if (resize || target != 0) way = way_to_any(*walk, at, goal, &walk->expected);
        if (resize && nearest != walk->target) walk->towards = 0;
        if (resize) walk->target = nearest;
        // Moves that do not lead there after all: the walk gives up on it.
        if ((resize || target != 0) && (way < 0 || ++walk->towards > 4 * int(walk->nodes.size()) + 20)) {
            // A resize moved the page where the moves known do not lead on:
            // they are learnt again from here, twice at most.
            if (resize && way < 0 && walk->relearnt++ < 2) {
                for (auto &n : walk->nodes)
                    for (bool &tried : n.second.tried) tried = false;
                walk->towards = 0;
                return false;
            }
            // A control the walk cannot come back to is not resized under:
            // a fault, not a control less.
            if (resize && way < 0) {
                for (ImGuiID id : walk->to_resize) walk->not_resized.push_back(way_back(*walk, id, at));
                walk->to_resize.clear();
                shoot(walk, "not resized under " + walk->not_resized.back());
            } else if (resize) {
                walk->not_resized.push_back(way_back(*walk, nearest, at));
                walk->to_resize.erase(nearest);
                shoot(walk, "not resized under " + walk->not_resized.back());
            } else {
                walk->given_up.insert(target);
            }
            walk->towards = 0;
            walk->target = 0;
            return false;
        }
    }
    // By pad, once all is done: R1 on and L1 back.
    if (way < 0 && !seeking && walk->pad && !walk->shoulders_done && driven) {
        walk->shoulders_done = true;
        walk->shoulder_stage = 1;
        walk->pass_presses = 0;
        step_pass(walk, window, root, at);
        return false;
    }
    if (way < 0) {
        walk->done = true;
        walk->ended = seeking ? "not found" : "nothing left to try or press";
        return true;
    }
    walk->from = at;
    walk->pressed = way;
    if (way == 1 || way == 2) walk->shown = shown_controls(root);
    press(walk, window, way);
    return false;
}

std::string nav_walk_report(const NavWalk &walk, const char *tag, const char *name) {
    std::string out;
    int reached = 0, seen = 0, by_tab = 0, by_shift_tab = 0;
    for (const auto &c : walk.controls) {
        const bool got = walk.reached.count(c.first) != 0;
        reached += got;
        seen += got && !walk.faulted.count(c.first);
        by_tab += got && walk.by_tab.count(c.first);
        by_shift_tab += got && walk.by_shift_tab.count(c.first);
    }
    int pressable = 0, pressed = 0;
    for (ImGuiID id : walk.tabs) {
        pressable += walk.controls.count(id) != 0;
        pressed += walk.controls.count(id) && walk.pressed_tabs.count(id);
    }
    for (const auto &list : walk.lists) {
        pressable += walk.controls.count(list.second) != 0;
        pressed += walk.controls.count(list.second) && walk.chosen_rows.count(list.second);
    }
    const std::string head = std::string(tag) + "walk " + name + " ";
    char line[800];
    std::snprintf(line, sizeof line,
                  "reached %d of %d in %d presses, by Tab %d, by Shift+Tab %d, in sight with the ring %d, focus kept "
                  "through resizes %d of %d, tabs and rows pressed %d of %d, moves that acted %d, cut texts %d, "
                  "covered texts %d, restless %d, texts not shown %d, duplicate ids %d, presses checked after a "
                  "resize %d of %d, after a back %d of %d, after a change of a list %d of %d, items kept through list "
                  "changes %d of %d, texts kept %d of %d, backs by every way %d of %d\n",
                  reached, int(walk.controls.size()), walk.presses, walk.pad ? -1 : by_tab,
                  walk.pad ? -1 : by_shift_tab, seen, walk.resizes_kept,
                  walk.resizes_done + int(walk.not_resized.size()), pressed, pressable, int(walk.acted.size()),
                  int(walk.cut.size() + walk.cut_in_cells.size()), int(walk.covered.size()), walk.restless,
                  int(walk.shows_faults.size()), int(walk.duplicates.size()), walk.presses_as_at_rest[0],
                  walk.presses_checked[0], walk.presses_as_at_rest[1], walk.presses_checked[1],
                  walk.presses_as_at_rest[2], walk.presses_checked[2], walk.items_kept, walk.list_changes,
                  walk.texts_kept, walk.texts_checked, walk.backs_home, walk.backs);
    out += head + line;
    for (const auto &c : walk.controls) {
        const bool got = walk.reached.count(c.first) != 0;
        std::string state = !got                          ? "unreached"
                            : walk.faulted.count(c.first) ? "reached, but not in sight with the ring"
                                                          : "reached";
        if (got && !walk.pad && !walk.by_tab.count(c.first)) state += ", not by Tab";
        if (got && !walk.pad && !walk.by_shift_tab.count(c.first)) state += ", not by Shift+Tab";
        out += head + "control " + c.second + ": " + state + "\n";
    }
    for (const std::string &s : walk.out_of_sight) out += head + "out of sight " + s + "\n";
    for (const std::string &s : walk.ring_off) out += head + "ring off " + s + "\n";
    for (const std::string &s : walk.lost) out += head + "focus lost after " + s + "\n";
    for (ImGuiID id : walk.tabs)
        if (walk.controls.count(id) && !walk.pressed_tabs.count(id)) out += head + "tab not pressed " + control_name(walk, id) + "\n";
    for (const auto &list : walk.lists)
        if (walk.controls.count(list.second) && !walk.chosen_rows.count(list.second))
            out += head + "row not chosen " + control_name(walk, list.second) + "\n";
    for (ImGuiID id : walk.given_up) out += head + "no known way to " + control_name(walk, id) + "\n";
    for (ImGuiID id : walk.pressed_tabs) out += head + "tab pressed " + control_name(walk, id) + "\n";
    for (ImGuiID id : walk.chosen_rows) out += head + "row chosen " + control_name(walk, id) + "\n";
    for (const std::string &s : walk.resize_faults) out += head + "resize " + s + "\n";
    for (const std::string &s : walk.not_resized) out += head + "not resized under, no way back to it: " + s + "\n";
    for (const auto *faults : {&walk.press_faults, &walk.back_faults, &walk.list_faults, &walk.text_faults})
        for (const std::string &s : *faults) out += head + s + "\n";
    for (const auto &a : walk.answers)
        out += head + "press at rest on " + control_name(walk, a.first) + ": " + press_answer_text(a.second) + "\n";
    for (ImGuiID id : walk.leaves) out += head + "press leaves the view for good: " + control_name(walk, id) + "\n";
    if (walk.reopens > 0) out += head + "view opened anew " + std::to_string(walk.reopens) + " times\n";
    for (const std::string &s : walk.acted) out += head + "move acted " + s + "\n";
    for (const auto &d : walk.duplicates) out += head + "id laid out twice " + d.second + "\n";
    for (const std::string &s : walk.pass_ends) out += head + "pass " + s + "\n";
    for (const auto &c : walk.cut) out += head + "cut text " + c.second + "\n";
    for (const auto &c : walk.cut_in_cells) out += head + "cut text " + c.second + "\n";
    for (const auto &c : walk.covered) out += head + "covered text " + c.second + "\n";
    for (const std::string &s : walk.shows_faults) out += head + "not shown " + s + "\n";
    if (walk.closed) out += head + "closed " + walk.root + " is no longer shown\n";
    if (!walk.ended.empty()) out += head + "ended: " + walk.ended + "\n";
    for (const std::string &s : walk.restless_after) out += head + "restless after " + s + "\n";
    for (const std::string &s : walk.shot_faults) out += head + "shot " + s + "\n";
    out += head + "path";
    for (ImGuiID id : walk.path) {
        std::snprintf(line, sizeof line, " %08X", id);
        out += line;
    }
    return out + "\n";
}
