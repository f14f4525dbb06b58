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
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// Down, Right, Left, Up: the order in which ways are tried; then activate,
// back, the context menu, the footer shortcut and the tabs.
const SDL_Scancode kKeys[8] = {SDL_SCANCODE_DOWN,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_LEFT,        SDL_SCANCODE_UP,
                               SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_BACKSPACE};
const SDL_GameControllerButton kPad[10] = {
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
const int kActivate = 4;
const int kBack = 5;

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

// A control first seen out of sight gets its text once it is drawn; a tab
// and the first row of a list are noted for the presses after the walk.
void note_controls(NavWalk *walk, const std::string &root) {
    std::set<ImGuiID> lists_now;
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_walked_window(item.window, root)) continue;
        if (item.tab) walk->tabs.insert(item.id);
        if (item.row && lists_now.insert(item.list).second && !walk->lists.count(item.list))
            walk->lists[item.list] = item.id;
        const auto known = walk->controls.find(item.id);
        if (known != walk->controls.end() && known->second.compare(known->second.size() - 5, 5, "text ") != 0)
            continue;
        const std::string text = control_text(item);
        if (known == walk->controls.end() || !text.empty()) walk->controls[item.id] = describe(item, text);
    }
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

// What the player sees of the focus: in sight, its ring drawn, the window
// over it.
struct FocusSight {
    bool focused = false, in_sight = false, ring = false;
    std::string under;
};

FocusSight focus_sight(const std::string &root) {
    FocusSight s;
    ImRect r, sight;
    s.focused = focus_rects(&r, &sight);
    if (!s.focused) return s;
    s.in_sight = focus_inside(GImGui->NavWindow, r, sight);
    ImRect visible = r;
    visible.ClipWithFull(sight);
    s.ring = ring_drawn(visible);
    s.under = covering_window(root.c_str(), visible);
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
// knows; 0 when none is left.
ImGuiID next_press(const NavWalk &walk, ImGuiID at) {
    auto pending = [&](ImGuiID id) {
        if (walk.given_up.count(id) || !walk.reached.count(id)) return false;
        if (walk.tabs.count(id)) return !walk.pressed_tabs.count(id);
        for (const auto &list : walk.lists)
            if (list.second == id) return !walk.chosen_rows.count(id);
        return false;
    };
    if (pending(at)) return at;
    ImGuiID expect = 0;
    ImGuiID best = 0;
    // The nearest one the moves reach, else any (it will be given up).
    if (way_to_any(walk, at, [&](ImGuiID id) { return pending(id) && (best = id, true); }, &expect) >= 0) return best;
    for (ImGuiID id : walk.tabs)
        if (pending(id)) return id;
    for (const auto &list : walk.lists)
        if (pending(list.second)) return list.second;
    return 0;
}

std::string way_name(int way) {
    static const char *const kWays[] = {"Down",   "Right",      "Left",   "Up",     "Enter",
                                        "Escape", "menu",       "footer", "next tab", "tab before"};
    return way >= 0 && way < 10 ? kWays[way] : "a press";
}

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
    nav_walk_press(walk->pad, window, way);
    ++walk->presses;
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
        if (c.control == 0) {
            add(&walk->cut, c, "label ");
            continue;
        }
        // Whole only once the focus on it shows it so: judged as the walk
        // reports.
        const std::string key = c.window + "|" + c.text;
        if (walk->shortened.count(key)) continue;
        char line[900];
        std::snprintf(line, sizeof line, "label in %s at %.0f,%.0f: %.160s", c.window.c_str(), double(c.at.x),
                      double(c.at.y), c.text.c_str());
        walk->shortened[key] = {c.control, c.whole, line};
    }
    for (const CutText &c : covered_texts(root.c_str())) add(&walk->covered, c, "");
    // The tooltip shown for the focus at rest, as the player reads it.
    const ImGuiContext &g = *GImGui;
    if (g.NavId == 0) return;
    for (const ImGuiWindow *w : g.Windows) {
        if (!w->Active || w->Hidden || !(w->Flags & ImGuiWindowFlags_Tooltip)) continue;
        std::string text;
        for (const DrawnGlyph &glyph : drawn_glyphs(w->Name))
            if (!glyph.clipped) text += glyph.c;
        if (!text.empty()) walk->tipped.insert({g.NavId, text});
    }
}

// The cut texts and the shortened labels whose whole text no focus tooltip
// showed: the lines of the report.
std::vector<std::string> cut_lines(const NavWalk &walk) {
    std::vector<std::string> lines;
    for (const auto &c : walk.cut) lines.push_back(c.second);
    for (const auto &s : walk.shortened)
        if (!walk.tipped.count({s.second.control, s.second.whole})) lines.push_back(s.second.line);
    return lines;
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
void start_resize(NavWalk *walk, SDL_Window *window, int step) {
    const ImVec2 now = ImGui::GetIO().DisplaySize;
    while (size_t(step) < walk->resizes.size() && std::fabs(walk->resizes[size_t(step)].x - now.x) <= 1.0f &&
           std::fabs(walk->resizes[size_t(step)].y - now.y) <= 1.0f)
        ++step;
    walk->resize_step = step;
    walk->resize_waited = 0;
    walk->waited = 0;
    const bool home = size_t(step) >= walk->resizes.size();
    const ImVec2 units = home ? walk->home_units : walk->resizes[size_t(step)];
    const float sx = walk->home_units.x > 0.0f ? float(walk->home_w) / walk->home_units.x : 1.0f;
    const float sy = walk->home_units.y > 0.0f ? float(walk->home_h) / walk->home_units.y : 1.0f;
    SDL_SetWindowSize(window, int(std::lround(units.x * sx)), int(std::lround(units.y * sy)));
}

ImVec2 resize_units(const NavWalk &walk) {
    return size_t(walk.resize_step) >= walk.resizes.size() ? walk.home_units : walk.resizes[size_t(walk.resize_step)];
}

bool sized(const NavWalk &walk) {
    const ImVec2 want = resize_units(walk), now = ImGui::GetIO().DisplaySize;
    return std::fabs(now.x - want.x) <= 1.0f && std::fabs(now.y - want.y) <= 1.0f;
}

// The answer to a resize: the focus in sight with its ring, or gone to a
// control in sight with its ring.
void check_resize(NavWalk *walk, const std::string &root, bool reached_size) {
    ++walk->resizes_done;
    const ImVec2 units = resize_units(*walk);
    char head[96];
    std::snprintf(head, sizeof head, "to %.0fx%.0f: ", double(units.x), double(units.y));
    if (!reached_size) {
        walk->resize_faults.push_back(std::string(head) + "the window never took that size");
        return;
    }
    if (walk->controls.empty() && !walk->shows.empty()) {
        const size_t before = walk->shows_faults.size();
        check_shows(walk, root, head);
        if (walk->shows_faults.size() == before) ++walk->resizes_survived;
        return;
    }
    const FocusSight s = focus_sight(root);
    // Before any press a view may show its first focus without the ring.
    if (s.focused && s.in_sight && s.under.empty() && (s.ring || walk->presses == 0)) {
        ++walk->resizes_survived;
        char kind[48];
        std::snprintf(kind, sizeof kind, "resized_%.0fx%.0f", double(units.x), double(units.y));
        shoot_moment(walk, kind);
        if (GImGui->NavId != 0) walk->reached.insert(GImGui->NavId);
        return;
    }
    walk->resize_faults.push_back(head + (s.focused ? focus_line(root) : std::string("no control has the focus")));
    shoot(walk, "resize " + walk->resize_faults.back());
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

void nav_walk_press(bool pad, SDL_Window *window, int way) {
    if (way < 0 || way >= 10) return;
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
    } else if (way < 8) {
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

bool nav_walk_frame(NavWalk *walk, SDL_Window *window) {
    if (walk->done) return true;
    const std::string root = walked_root(*walk);
    const ImGuiWindow *root_window = ImGui::FindWindowByName(root.c_str());
    if (!root_window || !root_window->Active) {
        walk->closed = true;
        walk->done = true;
        walk->ended = "the window closed";
        return true;
    }
    const bool seeking = !walk->seek.empty();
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
        const ImGuiWindowFlags flags = root_window->Flags;
        if ((flags & ImGuiWindowFlags_Popup) && !(flags & ImGuiWindowFlags_Modal)) walk->resizes.clear();
    }
    // The controls of the walk's own size are the view's.
    if (walk->resize_step < 0) note_controls(walk, root);
    // A press is answered once the launcher took it and the move that
    // followed came to rest (it holds further presses until then); a resize
    // once the window has its size and the page came to rest.
    const bool at_rest = frame_at_rest(&walk->rest);
    if (launcher_imgui_sdl_presses_pending()) return false;
    ++walk->waited;
    const bool resizing = walk->resize_step >= 0;
    // The window server takes the size in its own time; frames go on.
    if (resizing && !sized(*walk) && ++walk->resize_waited < 20000) return false;
    if (!(at_rest && walk->waited >= 2) && walk->waited < walk->max_wait) return false;
    if (!at_rest) {
        ++walk->restless;
        walk->restless_after.push_back(resizing ? "the resize to " + std::to_string(int(resize_units(*walk).x)) + "x" +
                                                      std::to_string(int(resize_units(*walk).y))
                                     : walk->pressed >= 0 ? way_name(walk->pressed) + " from " + control_name(*walk, walk->from)
                                     : walk->activating ? "Enter on " + control_name(*walk, walk->from)
                                                        : "a press");
    }
    const ImGuiID at = GImGui->NavId;

    if (resizing) {
        check_resize(walk, root, sized(*walk));
        if (size_t(walk->resize_step) < walk->resizes.size()) {
            start_resize(walk, window, walk->resize_step + 1);
            return false;
        }
        walk->resize_step = -1;
    } else if (walk->undoing) {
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
        shoot_moment(walk, tab ? "tab_pressed" : "row_chosen");
        for (auto &node : walk->nodes)
            for (bool &tried : node.second.tried) tried = false;
        walk->target = 0;
        walk->retries = 0;
        if (!walk->resizes.empty() && window) {
            note_texts(walk, root);
            note_focus(walk, root);
            start_resize(walk, window, 0);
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
        if (!walk->resizes.empty() && window) {
            start_resize(walk, window, 0);
            return false;
        }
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
        // once the walk is over.
        if (walk->reached.insert(at).second && !seeking && !walk->resizes.empty() && window)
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
    // Left and right change a stepper or slider rather than move.
    NavWalk::Node &node = walk->nodes[at];
    if (nav_focus_takes_sideways()) {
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
        // reached, then the next tab or first row to press. A resize may
        // leave the page otherwise than the moves knew it: what comes to
        // rest on the way to the next control is no fault of the moves.
        walk->resizing_phase = !walk->to_resize.empty();
        const bool resize = walk->resizing_phase;
        const ImGuiID target = resize ? (walk->to_resize.count(at) ? at : 0) : next_press(*walk, at);
        if (!resize && target != walk->target) walk->towards = 0;
        if (!resize) walk->target = target;
        if (target == at && target != 0) {
            walk->target = 0;
            walk->from = at;
            if (resize) {
                walk->to_resize.erase(at);
                start_resize(walk, window, 0);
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
            if (resize && way < 0) walk->to_resize.clear();
            else if (resize) walk->to_resize.erase(nearest);
            else walk->given_up.insert(target);
            walk->towards = 0;
            walk->target = 0;
            return false;
        }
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
    int reached = 0, seen = 0;
    for (const auto &c : walk.controls) {
        const bool got = walk.reached.count(c.first) != 0;
        reached += got;
        seen += got && !walk.faulted.count(c.first);
    }
    const std::vector<std::string> cut = cut_lines(walk);
    int tabs = 0, rows = 0;
    for (ImGuiID id : walk.tabs) tabs += walk.controls.count(id) != 0;
    for (const auto &list : walk.lists) rows += walk.controls.count(list.second) != 0;
    const std::string head = std::string(tag) + "walk " + name + " ";
    char line[400];
    std::snprintf(line, sizeof line,
                  "reached %d of %d in %d presses, in sight with the ring %d, tabs pressed %d of %d, rows chosen %d of "
                  "%d, resizes survived %d of %d, cut texts %d, covered texts %d, restless %d, texts not shown %d\n",
                  reached, int(walk.controls.size()), walk.presses, seen, int(walk.pressed_tabs.size()), tabs,
                  int(walk.chosen_rows.size()), rows, walk.resizes_survived, walk.resizes_done, int(cut.size()),
                  int(walk.covered.size()), walk.restless, int(walk.shows_faults.size()));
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
    for (ImGuiID id : walk.tabs)
        if (walk.controls.count(id) && !walk.pressed_tabs.count(id)) out += head + "tab not pressed " + control_name(walk, id) + "\n";
    for (const auto &list : walk.lists)
        if (walk.controls.count(list.second) && !walk.chosen_rows.count(list.second))
            out += head + "row not chosen " + control_name(walk, list.second) + "\n";
    for (ImGuiID id : walk.pressed_tabs) out += head + "tab pressed " + control_name(walk, id) + "\n";
    for (ImGuiID id : walk.chosen_rows) out += head + "row chosen " + control_name(walk, id) + "\n";
    for (const std::string &s : walk.resize_faults) out += head + "resize " + s + "\n";
    for (const std::string &c : cut) out += head + "cut text " + c + "\n";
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
