// The checks the walk makes under each control it reached (nav_walk.h): a
// press learnt at rest, a tour of direct resizes with a press after each,
// the ways back from what the press opened, a field typed into and the
// lists a host's service changes. Each step is one press, resize, typed
// text or list change, answered once the launcher came to rest; an answer
// may put further steps first (what a press opened closed again).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "drawn_text.h"
#include "item_report.h"
#include "nav_walk_internal.h"

namespace nav_walk_detail {
namespace {

using Probe = NavWalk::Probe;
using PressAnswer = NavWalk::PressAnswer;

enum Kind {
    kResizeTo,
    kPressIt,     // Enter or pad A on the focus
    kGoBack,      // Escape or pad B, or Enter on the way back sought (text)
    kSeekWay,     // the moves to the control of a way back (text)
    kTypeBegin,   // Enter or pad A to start a field's edit
    kTypeText,    // text typed
    kTypeEnd,     // Escape or pad B to end it
    kChangeList,  // the host's service changes the list
    kRestoreList,
    kGoTo,        // the known moves back to the control checked under
    kReopen,      // the host opens the view anew
    kPlan,        // the steps after the press at rest, once its answer is known
    kCheckHome,   // back in the view, or it is opened anew
    kQuiet,       // nothing pressed: a pad capture's quiet seconds
};

enum Purpose { kLearn, kAfterResize, kAfterBack, kAfterList, kUndo, kClean, kReplay, kKeyboard };

// A capture armed by pad ends by itself after 5 quiet seconds: the walk
// waits this long for it before a B that did not end it is a fault.
const double kQuietWait = 8.0;

// What the walk types: digits, which a number field takes too.
const char kTyped[] = "42";
// The texts of the ways back a page or dialog may show, besides Escape or B.
const char *const kWaysBack[] = {"Back", "Cancel", "Close", "<Back"};

Probe step(int kind, int purpose = kLearn) {
    Probe p;
    p.kind = kind;
    p.purpose = purpose;
    return p;
}

ImVec2 size_units(const NavWalk &walk, int size) {
    return size <= 0 || size_t(size) > walk.resizes.size() ? walk.home_units : walk.resizes[size_t(size - 1)];
}

// The sizes of the tour: the walk's own, then each other of resizes once.
std::vector<int> tour_sizes(const NavWalk &walk) {
    std::vector<int> sizes = {0};
    for (size_t i = 0; i < walk.resizes.size(); ++i) {
        bool same = false;
        for (int s : sizes) {
            const ImVec2 a = size_units(walk, s), b = walk.resizes[i];
            same = same || (std::fabs(a.x - b.x) <= 1.0f && std::fabs(a.y - b.y) <= 1.0f);
        }
        if (!same) sizes.push_back(int(i) + 1);
    }
    return sizes;
}

// How the walked window lays its controls out: each control with the place
// of its row and column among those of its region (not where it lies, which
// any size changes).
std::string layout_now(const std::string &root) {
    std::map<const ImGuiWindow *, std::pair<std::vector<float>, std::vector<float>>> lines;
    std::vector<const AddedItem *> items;
    for (const AddedItem &item : frame_items()) {
        if (!item.navigable || !in_walked_window(item.window, root)) continue;
        items.push_back(&item);
        auto &l = lines[item.window];
        l.first.push_back(std::round(item.rect.Min.y));
        l.second.push_back(std::round(item.rect.Min.x));
    }
    for (auto &l : lines) {
        for (std::vector<float> *v : {&l.second.first, &l.second.second}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
    }
    std::string out;
    for (const AddedItem *item : items) {
        const auto &l = lines[item->window];
        const long row = std::lower_bound(l.first.begin(), l.first.end(), std::round(item->rect.Min.y)) - l.first.begin();
        const long column =
            std::lower_bound(l.second.begin(), l.second.end(), std::round(item->rect.Min.x)) - l.second.begin();
        char part[64];
        std::snprintf(part, sizeof part, "%08X:%ld,%ld;", item->id, row, column);
        out += part;
    }
    return out;
}

// From the size the window has, directly to each other size whose layout
// differs (or is not seen yet), each such pair once, and back: an Euler
// circuit of those pairs. Where every size lays the page out alike, there
// to the farthest size and back.
std::vector<int> tour(const NavWalk &walk, int from) {
    const std::vector<int> sizes = tour_sizes(walk);
    if (sizes.size() < 2) return {};
    auto differs = [&](int a, int b) {
        const auto la = walk.layouts.find(a), lb = walk.layouts.find(b);
        return la == walk.layouts.end() || lb == walk.layouts.end() || la->second != lb->second;
    };
    std::map<int, std::vector<int>> next;
    for (int a : sizes)
        for (int b : sizes)
            if (a != b && differs(a, b)) next[a].push_back(b);
    if (next[from].empty()) {
        const ImVec2 f = size_units(walk, from);
        int far = -1;
        float most = -1.0f;
        for (int s : sizes) {
            const ImVec2 u = size_units(walk, s);
            const float d = std::fabs(u.x * u.y - f.x * f.y);
            if (s != from && d > most) most = d, far = s;
        }
        return far < 0 ? std::vector<int>{} : std::vector<int>{far, from};
    }
    std::map<int, size_t> used;
    std::vector<int> stack = {from}, circuit;
    while (!stack.empty()) {
        const int v = stack.back();
        if (used[v] < next[v].size()) stack.push_back(next[v][used[v]++]);
        else {
            circuit.push_back(v);
            stack.pop_back();
        }
    }
    std::reverse(circuit.begin(), circuit.end());
    return std::vector<int>(circuit.begin() + 1, circuit.end());
}

std::string hex(ImGuiID id) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

std::string focus_root_name() {
    const ImGuiContext &g = *GImGui;
    return g.NavWindow && g.NavWindow->RootWindow ? g.NavWindow->RootWindow->Name : "";
}

bool root_shown(const std::string &root) {
    const ImGuiWindow *w = ImGui::FindWindowByName(root.c_str());
    return w && w->Active;
}

// The text of the field being edited, whole (what it draws may be cut).
bool editing(ImGuiID id, std::string *text) {
    const ImGuiContext &g = *GImGui;
    if (id == 0 || g.ActiveId != id || g.InputTextState.ID != id) return false;
    const ImGuiInputTextState &s = g.InputTextState;
    std::vector<char> utf8(size_t(s.CurLenW) * 4 + 1, '\0');
    ImTextStrToUtf8(utf8.data(), int(utf8.size()), s.TextW.Data, s.TextW.Data + s.CurLenW);
    if (text) *text = utf8.data();
    return true;
}

// The glyphs drawn along the focused control's row in its window and the
// regions in it, each line of the row left to right, the lines top to
// bottom: what the row shows.
std::string focus_row_text() {
    ImRect r, sight;
    if (!focus_rects(&r, &sight) || !GImGui->NavWindow) return "";
    std::vector<const DrawnGlyph *> row;
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs(GImGui->NavWindow->Name);
    for (const DrawnGlyph &g : glyphs)
        if (g.centre.y >= r.Min.y && g.centre.y <= r.Max.y && !g.clipped) row.push_back(&g);
    std::sort(row.begin(), row.end(), [](const DrawnGlyph *a, const DrawnGlyph *b) { return a->centre.y < b->centre.y; });
    // Glyphs of one line lie within a third of a line of each other.
    const float near = ImGui::GetTextLineHeight() / 3.0f;
    std::vector<std::pair<std::pair<int, float>, char>> ordered;
    int line = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0 && row[i]->centre.y - row[i - 1]->centre.y > near) ++line;
        ordered.push_back({{line, row[i]->centre.x}, row[i]->c});
    }
    std::sort(ordered.begin(), ordered.end());
    std::string text;
    for (const auto &g : ordered) text += g.second;
    return text;
}

// The lines of a text of the host's acts, their numbers ("#12 ") aside.
std::vector<std::string> act_lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = text.substr(at, end - at);
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            size_t digits = hash + 1;
            while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
            if (digits > hash + 1 && (digits == line.size() || line[digits] == ' ')) {
                line.erase(hash, digits + (digits < line.size()) - hash);
                break;
            }
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What the host gained ("+ ") and lost ("- ", a setting set back) from one
// text of its acts to the next, a line each.
std::string acts_gained(const std::string &before, const std::string &now) {
    const std::vector<std::string> was = act_lines(before), is = act_lines(now);
    std::vector<std::string> gained, lost;
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(gained));
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(lost));
    std::string out;
    for (const std::string &l : gained) out += "+ " + l + "\n";
    for (const std::string &l : lost) out += "- " + l + "\n";
    return out;
}

std::string one_line(const std::string &acts) {
    if (acts.empty()) return "nothing";
    std::string out = acts;
    out.pop_back();
    for (char &c : out)
        if (c == '\n') c = ';';
    return out.size() > 300 ? out.substr(0, 300) + "..." : out;
}

// The acts with each call's last "|" field (the value a switch or stepper
// set) aside: the same call on the same thing.
std::string without_values(const std::string &acts) {
    std::string out;
    size_t at = 0;
    for (size_t end; (end = acts.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = acts.substr(at, end - at);
        const size_t bar = line.rfind('|');
        out += (bar == std::string::npos ? line : line.substr(0, bar)) + "\n";
    }
    return out;
}

// Every line of some is one of all.
bool within(const std::string &some, const std::string &all) {
    std::vector<std::string> a = act_lines(some), b = act_lines(all);
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

// Whether the host shows the page the walk began on, where it tells.
bool on_home_page(const NavWalk &walk) { return !walk.page || walk.home_page < 0 || walk.page() == walk.home_page; }

// Whether the page shows the view: two in three of the controls the walk
// knows at its own size (a header and a footer, and the header's "< Back",
// are in other views too).
bool in_view(const NavWalk &walk, const std::string &root) {
    if (!root_shown(root) || !on_home_page(walk)) return false;
    size_t known = 0;
    for (const AddedItem &item : frame_items())
        known += item.navigable && in_walked_window(item.window, root) && walk.controls.count(item.id);
    return 3 * known >= 2 * walk.controls.size();
}

PressAnswer observe(NavWalk *walk, const std::string &root) {
    PressAnswer a;
    const ImGuiContext &g = *GImGui;
    a.closed = !root_shown(root);
    const std::string focus_root = focus_root_name();
    a.opened = !a.closed && !focus_root.empty() && focus_root != root;
    // Gone with the page around it: another page. Gone from a page that
    // stays (Clear selection once nothing is selected), it opened nothing.
    a.left = !a.closed && (!on_home_page(*walk) || (!laid_out(walk->press_from, root) && !in_view(*walk, root)));
    a.editing = editing(walk->press_from, nullptr);
    a.waiting = walk->waits && walk->waits();
    a.acts = walk->acts ? acts_gained(walk->press_acts, walk->acts()) : "";
    a.where = focus_root + (a.left || a.opened || a.closed ? "" : " " + hex(g.NavId));
    return a;
}

}  // namespace

std::string press_answer_text(const PressAnswer &a) {
    std::string where = a.closed ? "the window closed" : a.opened ? "the focus in " + a.where : a.left ? "another page" : "the focus on " + a.where;
    if (a.editing) where += ", an edit begun";
    if (a.waiting) where += ", an input awaited";
    return "the host did " + one_line(a.acts) + ", " + where;
}

namespace {

std::string answer_text(const PressAnswer &a) { return press_answer_text(a); }

std::string way_back_name(const NavWalk &walk, const std::string &text) {
    return text.empty() ? (walk.pad ? "B" : "Escape") : "\"" + text + "\"";
}

// The way back and the size the window had when it was taken.
std::string way_back_at(const NavWalk &walk, const std::string &text) {
    return way_back_name(walk, text) + " at " + size_text(size_units(walk, walk.at_size));
}

const char *const kPurposes[] = {"at rest", "a resize", "a back", "a list change"};
const char *const kChanges[] = {"an item added above", "an item added below", "the item above removed",
                                "the item below removed", "the item itself removed", "the item moved"};

// A fault of a check, each once (with a screenshot of the first time).
void note_fault(NavWalk *walk, std::vector<std::string> *faults, const std::string &line) {
    if (std::find(faults->begin(), faults->end(), line) != faults->end()) return;
    faults->push_back(line);
    shoot(walk, line);
}

// A press after a resize, a back or a list change: what the press at rest
// did, or nothing where the focus was handed to another control.
void check_press(NavWalk *walk, const PressAnswer &now, int purpose) {
    const int k = purpose == kAfterResize ? 0 : purpose == kAfterBack ? 1 : 2;
    // The control pressed: the one checked under, or another a fault left
    // the focus on, whose press at rest is known.
    const ImGuiID c = walk->press_from;
    const auto then = walk->answers.find(c);
    std::string why;
    const bool handed_over = walk->handed_over;
    walk->handed_over = false;
    // A press once the pause after the hand-over ran out is the player's,
    // on the control the focus went to.
    if (handed_over && (!walk->handed_over_paused || walk->press_in_pause)) {
        const bool nothing = now.acts.empty() && !now.opened && !now.closed && !now.left && GImGui->NavId == walk->press_from;
        if (!nothing) why = "on " + control_name(*walk, walk->press_from) + ", where the focus was handed by itself: " +
                            answer_text(now) + ", where a press is to act on nothing";
    } else if (then != walk->answers.end()) {
        const PressAnswer &t = then->second;
        // A press that does its work once (or closes the window, and is never
        // made twice in a row) may do less later, never other.
        const bool once = walk->one_shot.count(c) || walk->leaves.count(c);
        // A stepper sets another value each press, and none past its end:
        // the same call on the same thing, or none.
        const bool same_call = without_values(now.acts) == without_values(t.acts);
        if (same_call && now.acts != t.acts) walk->steppers.insert(c);
        const bool stepper = walk->steppers.count(c) && within(without_values(now.acts), without_values(t.acts));
        const bool acts_ok = now.ended || t.ended || now.acts == t.acts || same_call || stepper ||
                             (once && within(now.acts, t.acts));
        // Where the focus goes once the walked window closed is no longer
        // the press's.
        const bool where_ok = (now.closed && t.closed) || now.where == t.where;
        if (!acts_ok || !where_ok || now.left != t.left || now.opened != t.opened || now.closed != t.closed ||
            now.editing != t.editing || now.waiting != t.waiting)
            why = "on " + control_name(*walk, c) + ": " + answer_text(now) + "; at rest " + answer_text(t);
    } else {
        return;
    }
    ++walk->presses_checked[k];
    if (why.empty()) {
        ++walk->presses_as_at_rest[k];
        return;
    }
    note_fault(walk, &walk->press_faults, std::string("press after ") + kPurposes[k + 1] + " " + why);
}

// A field's text, as the edit begun by a press shows it, against what the
// walk typed into it.
void check_text(NavWalk *walk, const std::string &by) {
    const ImGuiID c = walk->probed;
    const auto typed = walk->typed.find(c);
    std::string text;
    if (typed == walk->typed.end() || !editing(c, &text)) return;
    ++walk->texts_checked;
    if (text == typed->second) {
        ++walk->texts_kept;
        return;
    }
    const std::string line = "text lost by " + by + ": " + control_name(*walk, c) + " held \"" + typed->second +
                             "\", now \"" + text + "\"";
    note_fault(walk, &walk->text_faults, line);
    walk->typed.erase(typed);
}

// What closes what a press opened, or takes back what it did, first.
void undo_press(NavWalk *walk, const PressAnswer &a, int purpose) {
    auto &q = walk->probes;
    // A press that left the view for good is undone by opening it anew.
    const bool gone = a.closed || ((a.opened || a.left) && walk->leaves.count(walk->press_from));
    if (gone) {
        q.push_front(step(kGoTo));
        q.push_front(step(kReopen));
        return;
    }
    // An input awaited or an edit begun ends with Escape or B.
    if (a.waiting || a.editing) {
        q.push_front(step(kGoBack, kClean));
        return;
    }
    if (a.opened || a.left) {
        // A way back planned next closes it.
        const bool planned = !q.empty() && (q.front().kind == kGoBack || q.front().kind == kSeekWay);
        // What a press of another control opened (the focus handed over,
        // a fault counted) is closed without judging where its way back
        // lands: it is not the checked control's.
        if (!planned)
            q.push_front(step(kGoBack, purpose == kLearn ? kLearn : walk->press_from != walk->probed ? kClean : kUndo));
        // What it did besides opening (a feature switched on that then asks
        // for its files) is taken back once it is closed, by a press again.
        if (a.opened && !a.acts.empty() && purpose != kUndo && walk->press_from == walk->probed) {
            auto back = std::find_if(q.begin(), q.end(), [](const Probe &s) { return s.kind == kGoBack; });
            if (back != q.end()) q.insert(q.insert(back + 1, step(kGoTo)) + 1, step(kPressIt, kUndo));
        }
        return;
    }
    if (a.acts.empty()) return;
    if (purpose == kLearn || walk->switches.count(walk->press_from)) q.push_front(step(kPressIt, kUndo));
}

// The controls a page or dialog a press opened shows to go back by.
std::vector<std::string> ways_back_shown(const std::string &root, bool opened) {
    std::vector<std::string> ways;
    const std::string in = opened ? focus_root_name() : root;
    for (const char *way : kWaysBack) {
        for (const AddedItem &item : frame_items()) {
            if (!item.navigable || !item.window->Active || !item.window->RootWindow ||
                in != item.window->RootWindow->Name || control_text(item) != way)
                continue;
            ways.push_back(way);
            break;
        }
    }
    return ways;
}

void drop_ways_back(NavWalk *walk) {
    auto &q = walk->probes;
    while (!q.empty() && (q.front().kind == kSeekWay || q.front().kind == kGoBack ||
                          (q.front().kind == kPressIt && q.front().purpose == kAfterBack)))
        q.pop_front();
}

// The answer to a press: what the frame shows, or (gone) the window run the
// press ended, whose frames are no more.
void answer_press(NavWalk *walk, const std::string &root, const PressAnswer *gone = nullptr) {
    const Probe p = walk->probe;
    if (p.purpose == kReplay) return;
    const PressAnswer a = gone ? *gone : observe(walk, root);
    const ImGuiID c = walk->probed;
    if (p.purpose == kLearn) {
        walk->answers[c] = a;
        if (a.closed) walk->leaves.insert(c);
        if ((a.opened || a.left) && !a.closed) walk->ways_back[c] = ways_back_shown(root, a.opened);
        if (!gone) check_text(walk, walk->pad ? "B" : "Escape");
    } else if (p.purpose == kUndo) {
        // The second press after the one at rest: a switch, or a press that
        // does its work once.
        if (!walk->switches.count(c) && !walk->one_shot.count(c)) {
            if (a.acts.empty()) walk->one_shot.insert(c);
            else walk->switches.insert(c);
        }
        if (a.opened || a.left || a.closed) undo_press(walk, a, kUndo);
        return;
    } else {
        if (gone) walk->handed_over = false;
        check_press(walk, a, p.purpose);
        if (!gone && p.purpose == kAfterResize && walk->at_size >= 0)
            check_text(walk, "a resize to " + size_text(size_units(*walk, walk->at_size)));
        // The ways back planned next go back from what this press of the
        // control opened: where it opened nothing, or the press was another
        // control's (the focus handed over; a fault of the press, counted),
        // there is nothing of its own to go back from.
        if ((!a.opened && !a.left && !a.closed) || walk->press_from != walk->probed) drop_ways_back(walk);
    }
    undo_press(walk, a, p.purpose);
}

// An input awaited or an edit begun by the press under way.
bool still_waits(NavWalk *walk) { return (walk->waits && walk->waits()) || editing(walk->press_from, nullptr); }

// The quiet seconds of a capture armed by pad: once they are over and it
// still waits, B once more, and then it is a fault.
void answer_quiet(NavWalk *walk) {
    if (!still_waits(walk)) {
        walk->quiet_since = -1.0;
        walk->probe_tries = 0;
        return;
    }
    walk->probes.push_front(step(ImGui::GetTime() - walk->quiet_since < kQuietWait ? kQuiet : kGoBack, kClean));
}

void answer_back(NavWalk *walk, const std::string &root) {
    const Probe p = walk->probe;
    const ImGuiID c = walk->probed;
    const FocusSight s = focus_sight(root);
    const bool back_in_view = root_shown(root) && laid_out(c, root) && on_home_page(*walk);
    const bool home = back_in_view && GImGui->NavId == c && s.in_sight && s.ring && s.under.empty();
    if (p.purpose == kKeyboard) return;
    if (p.purpose == kClean) {
        // What the press began ends: once more where it did not (a run of
        // captures ends with one B each).
        const bool still = still_waits(walk);
        // Where B is an input to map (a pad run over a pad column, whose
        // prompt names only its seconds), the pad's way out is to leave it
        // quiet, as a player does once B was taken as an input.
        if (still && walk->pad && walk->quiet_since < 0.0) {
            walk->quiet_since = ImGui::GetTime();
            walk->probes.push_front(step(kQuiet, kClean));
            return;
        }
        if (still && walk->probe_tries++ < 3) {
            walk->probes.push_front(step(kGoBack, kClean));
            return;
        }
        walk->probe_tries = 0;
        walk->quiet_since = -1.0;
        if (!still) return;
        // Escape or B does not end it: a fault, and the keyboard's Escape
        // ends it, as only that does.
        ++walk->backs;
        note_fault(walk, &walk->back_faults,
                   "back by " + way_back_at(*walk, "") + " from what " + control_name(*walk, c) +
                       " began: it never ended");
        if (walk->pad) walk->probes.push_front(step(kGoBack, kKeyboard));
        return;
    }
    // A dialog that opened with its field taking the keys: Escape or B
    // ends the edit first, the focus staying on the field; the next closes.
    if (walk->back_ends_edit) {
        walk->back_ends_edit = false;
        if (GImGui->NavId == walk->press_from && GImGui->NavId != c && !editing(walk->press_from, nullptr)) {
            walk->probes.push_front(p);
            return;
        }
    }
    // The back from what the press at rest opened: where the control is
    // not laid out again, its press left the view for good.
    if (p.purpose == kLearn && !back_in_view) {
        if (root_shown(root) && focus_root_name() != root && walk->probe_tries++ < 3) {
            walk->probes.push_front(step(kGoBack, kLearn));
            return;
        }
        walk->leaves.insert(c);
        walk->ways_back.erase(c);
        walk->probes.push_front(step(kGoTo));
        walk->probes.push_front(step(kReopen));
        return;
    }
    walk->probe_tries = 0;
    ++walk->backs;
    if (home) {
        ++walk->backs_home;
        return;
    }
    const std::string line = "back by " + way_back_at(*walk, p.text) + " from what " + control_name(*walk, c) +
                             " opened: " +
                             (back_in_view ? "the focus on " + (s.focused ? focus_line(root) : std::string("nothing"))
                                           : std::string("the view did not come back"));
    note_fault(walk, &walk->back_faults, line);
    // The ways back left at this size begin from a focus elsewhere (the
    // moves known lead there at the walk's own size only): the tour goes on
    // from where the focus is.
    drop_ways_back(walk);
    if (!back_in_view) {
        walk->probes.push_front(step(kGoTo));
        walk->probes.push_front(step(kReopen));
    }
}

void answer_resize(NavWalk *walk, const std::string &root) {
    const ImVec2 from = size_units(*walk, walk->at_size);
    const ImGuiID before = walk->keep;
    check_resize(walk, root, from, sized(*walk));
    walk->want_units = ImVec2(0, 0);
    walk->at_size = walk->probe.size;
    walk->layouts[walk->at_size] = layout_now(root);
    // The resize took the focus elsewhere by itself.
    walk->handed_over = before != 0 && GImGui->NavId != before;
    walk->handed_over_paused = walk->paused;
}

// The tabs and rows the walk pressed, again in turn: the page as it stood.
std::deque<Probe> page_replay(const NavWalk &walk) {
    std::deque<Probe> replay;
    for (ImGuiID id : walk.page_presses) {
        Probe go = step(kGoTo);
        go.target = id;
        replay.push_back(go);
        Probe again = step(kPressIt, kReplay);
        again.target = id;
        replay.push_back(again);
    }
    return replay;
}

void replay_after_restore(NavWalk *walk) {
    auto &q = walk->probes;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (it->kind != kRestoreList) continue;
        const std::deque<Probe> replay = page_replay(*walk);
        q.insert(it + 1, replay.begin(), replay.end());
        return;
    }
}

void answer_list(NavWalk *walk, const std::string &root) {
    const Probe p = walk->probe;
    const FocusSight s = focus_sight(root);
    const std::string item = walk->item_lists[size_t(walk->list_index)].item_of(focus_row_text());
    const bool seen = s.focused && s.in_sight && s.ring && s.under.empty();
    const bool kept = p.how == kRemoveItem ? seen : seen && GImGui->NavId == walk->probed && item == walk->list_item;
    ++walk->list_changes;
    walk->handed_over = GImGui->NavId != walk->press_from;
    walk->handed_over_paused = walk->paused;
    if (kept) {
        ++walk->items_kept;
        return;
    }
    const std::string line = "list change " + walk->item_lists[size_t(walk->list_index)].name + ", " + kChanges[p.how] +
                             " around " + walk->list_item + " (" + control_name(*walk, walk->probed) + "): " +
                             (s.focused ? "the focus on " + focus_line(root) : std::string("no control has the focus")) +
                             (item.empty() ? "" : ", its row showing " + item);
    note_fault(walk, &walk->list_faults, line);
    // A focus left on no control laid out (its own gone) takes no press the
    // walk could judge: the fault is the focus's.
    if (!laid_out(GImGui->NavId, root) && !walk->probes.empty() && walk->probes.front().kind == kPressIt &&
        walk->probes.front().purpose == kAfterList)
        walk->probes.pop_front();
    // The page a fault changed is put back as the walk pressed it, once the
    // list is.
    replay_after_restore(walk);
}

// The steps after the press at rest: the tour of sizes with a press after
// each resize and the ways back at each size the first time, the list
// changes, and what the walk typed taken back.
void plan(NavWalk *walk, bool checks) {
    const ImGuiID c = walk->probed;
    const auto answer = walk->answers.find(c);
    const bool learnt = checks && answer != walk->answers.end();
    const bool opener = learnt && !walk->leaves.count(c) && (answer->second.opened || answer->second.left);
    std::deque<Probe> more;
    for (int size : tour(*walk, walk->at_size)) {
        Probe resize = step(kResizeTo);
        resize.size = size;
        more.push_back(resize);
        if (!learnt) continue;
        more.push_back(step(kPressIt, kAfterResize));
        if (!opener || !walk->backs_at.insert(size).second) continue;
        std::vector<std::string> ways = {""};
        for (const std::string &w : walk->ways_back[c]) ways.push_back(w);
        for (const std::string &w : ways) {
            if (!w.empty()) {
                Probe seek = step(kSeekWay);
                seek.text = w;
                more.push_back(seek);
            }
            Probe back = step(kGoBack, kAfterBack);
            back.text = w;
            more.push_back(back);
            more.push_back(step(kPressIt, kAfterBack));
        }
    }
    // The item the control's row shows, of a list the host changes: the
    // controls of two items of each list are checked so.
    if (learnt && GImGui->NavId == c) {
        const std::string line = focus_row_text();
        for (size_t i = 0; i < walk->item_lists.size() && walk->list_index < 0; ++i) {
            const std::string item = walk->item_lists[i].item_of ? walk->item_lists[i].item_of(line) : "";
            std::set<std::string> &changed = walk->items_changed[int(i)];
            if (item.empty() || (!changed.count(item) && changed.size() >= 2)) continue;
            changed.insert(item);
            walk->list_index = int(i);
            walk->list_item = item;
        }
        if (walk->list_index >= 0) {
            more.push_back(step(kGoTo));
            for (int how : {kAddAbove, kAddBelow, kRemoveAbove, kRemoveBelow, kMoveItem, kRemoveItem}) {
                Probe change = step(kChangeList);
                change.how = how;
                more.push_back(change);
                more.push_back(step(kPressIt, kAfterList));
                more.push_back(step(kRestoreList));
                more.push_back(step(kGoTo));
            }
        }
    }
    if (walk->field_typed) {
        more.push_back(step(kGoTo));
        more.push_back(step(kTypeBegin, kClean));
        more.push_back(step(kTypeText, kClean));
        more.push_back(step(kTypeEnd, kClean));
    }
    walk->probes.insert(walk->probes.begin(), more.begin(), more.end());
}

// A press that only opening the view anew undoes, checked after a resize:
// once in each layout.
bool skip_press(NavWalk *walk, const Probe &p) {
    if (p.purpose != kAfterResize || !walk->leaves.count(walk->probed)) return false;
    const auto layout = walk->layouts.find(walk->at_size);
    const std::string key = layout == walk->layouts.end() ? std::to_string(walk->at_size) : layout->second;
    return !walk->reopened_in.insert(key).second || walk->reopens >= 400;
}

// Whether the checks press the control: not one the walk was told to
// leave unpressed.
bool pressed_by_checks(const NavWalk &walk, ImGuiID id) {
    std::string text;
    for (const AddedItem &item : frame_items())
        if (item.id == id) text = control_text(item);
    for (const std::string &u : walk.unpressed) {
        std::string want;
        for (char c : u)
            if (c != ' ') want += c;
        const bool prefix = !want.empty() && want.back() == '*';
        if (prefix) want.pop_back();
        if (prefix ? text.compare(0, want.size(), want) == 0 : text == want) return false;
    }
    return true;
}

// Issues the step: true when it waits for an answer.
bool issue(NavWalk *walk, SDL_Window *window, const Probe &p) {
    const ImGuiID at = GImGui->NavId;
    walk->probe = p;
    walk->paused = false;
    // A focus handed over holds the press right after it only.
    if (p.kind != kPressIt) walk->handed_over = false;
    switch (p.kind) {
    case kResizeTo:
        start_resize(walk, window, size_units(*walk, p.size));
        return true;
    case kPressIt:
    case kTypeBegin:
        if (p.kind == kPressIt && skip_press(walk, p)) return false;
        if (p.purpose == kReplay && at != p.target) return false;
        walk->press_from = at;
        walk->press_acts = walk->acts ? walk->acts() : "";
        walk->press_in_pause = nav_walk_presses_paused(*walk);
        press(walk, window, kActivate);
        return true;
    case kGoBack:
    case kTypeEnd:
        walk->press_from = at;
        walk->back_ends_edit = p.kind == kGoBack && p.text.empty() && p.purpose != kClean &&
                               p.purpose != kKeyboard && editing(at, nullptr);
        if (p.purpose == kKeyboard) {
            if (walk->press_to) walk->press_to(kBack);
            else nav_walk_press(false, window, kBack);
            ++walk->presses;
            return true;
        }
        press(walk, window, p.kind == kGoBack && !p.text.empty() ? kActivate : kBack);
        return true;
    case kQuiet:
        // Answered at rest, as a press is.
        walk->waited = 0;
        return true;
    case kSeekWay: {
        auto seeker = std::make_shared<NavWalk>();
        seeker->pad = walk->pad;
        seeker->root.clear();
        seeker->resizes.clear();
        seeker->checks = false;
        seeker->seek = p.text;
        seeker->seek_toward = true;
        seeker->max_presses = 300;
        seeker->max_wait = walk->max_wait;
        seeker->press_to = walk->press_to;
        seeker->resize_to = walk->resize_to;
        walk->seeker = seeker;
        return true;
    }
    case kTypeText: {
        const std::string text = p.purpose == kClean ? p.text : kTyped;
        if (walk->type_to) walk->type_to(text);
        else nav_walk_type(window, text);
        return true;
    }
    case kChangeList: {
        walk->press_from = at;
        const WalkList &list = walk->item_lists[size_t(walk->list_index)];
        if (list.change && list.change(walk->list_item, p.how)) return true;
        while (!walk->probes.empty() && walk->probes.front().kind != kChangeList && walk->probes.front().kind != kGoTo)
            walk->probes.pop_front();
        return false;
    }
    case kRestoreList:
        if (walk->item_lists[size_t(walk->list_index)].restore) walk->item_lists[size_t(walk->list_index)].restore();
        return true;
    case kGoTo: {
        const ImGuiID c = p.target ? p.target : walk->probed;
        if (c == 0 || at == c) {
            walk->probe_tries = 0;
            return false;
        }
        ImGuiID expect = 0;
        const int way = way_to_any(*walk, at, [c](ImGuiID id) { return id == c; }, &expect);
        if (way < 0 || ++walk->probe_tries > 4 * int(walk->nodes.size()) + 20) {
            walk->probe_tries = 0;
            return false;
        }
        press(walk, window, way);
        return true;
    }
    case kReopen:
        if (!walk->reopen || walk->reopens >= 400) {
            // No way back into the view: the checks under this control end.
            walk->probes.clear();
            return false;
        }
        ++walk->reopens;
        walk->reopening = true;
        forget_made_by_presses(walk);
        walk->reopen();
        return true;
    case kPlan:
        plan(walk, p.purpose != 0);
        return false;
    case kCheckHome:
        if (in_view(*walk, walk->root.empty() ? focus_root_name() : walk->root) || !walk->reopen) return false;
        walk->probes.push_front(step(kGoTo));
        walk->probes.push_front(step(kReopen));
        return false;
    }
    return false;
}

}  // namespace

void probes_start(NavWalk *walk, const std::string &root, ImGuiID at, bool checks) {
    walk->probes.clear();
    walk->probed = at;
    walk->probe_tries = 0;
    walk->quiet_since = -1.0;
    walk->backs_at.clear();
    walk->reopened_in.clear();
    walk->handed_over = false;
    walk->list_index = -1;
    walk->list_item.clear();
    walk->field_text.clear();
    walk->field_typed = false;
    walk->layouts[walk->at_size] = layout_now(root);
    // A menu closes when the window changes: no tour, nothing pressed.
    if (walk->resizes.empty()) return;
    bool presses = checks && walk->checks && at != 0;
    if (!pressed_by_checks(*walk, at)) presses = false;
    if (presses && walk->fields.count(at)) {
        walk->probes.push_back(step(kTypeBegin));
        walk->probes.push_back(step(kTypeText));
        walk->probes.push_back(step(kTypeEnd));
    }
    if (presses) walk->probes.push_back(step(kPressIt, kLearn));
    walk->probes.push_back(step(kPlan, presses ? 1 : 0));
    // Only a press leaves the view: after the resizes alone the page is as
    // it stands (a row chosen may have shown another listing in it).
    if (presses) walk->probes.push_back(step(kCheckHome));
}

bool probes_window_closed(NavWalk *walk) {
    if (!walk->probing || walk->reopening) return false;
    walk->probing = false;
    walk->seeker.reset();
    walk->want_units = ImVec2(0, 0);
    if (walk->probe.kind == kPressIt) {
        PressAnswer a;
        a.closed = true;
        a.ended = true;
        answer_press(walk, "", &a);
    }
    // The view opened anew: the window runs again.
    auto &q = walk->probes;
    while (!q.empty() && q.front().kind == kReopen) q.pop_front();
    if (q.empty() || q.front().kind != kGoTo) q.push_front(step(kGoTo));
    walk->probe = step(kReopen);
    walk->probing = true;
    walk->reopening = true;
    ++walk->reopens;
    forget_made_by_presses(walk);
    return true;
}

bool probes_under_way(const NavWalk &walk) { return walk.probing || !walk.probes.empty() || walk.seeker; }

void probe_answer(NavWalk *walk, const std::string &root) {
    if (!walk->probing) return;
    walk->probing = false;
    const Probe &p = walk->probe;
    switch (p.kind) {
    case kResizeTo: answer_resize(walk, root); break;
    case kPressIt: answer_press(walk, root); break;
    case kGoBack: answer_back(walk, root); break;
    case kQuiet: answer_quiet(walk); break;
    case kTypeBegin: {
        std::string text;
        if (p.purpose == kClean) {
            // What the field holds now goes (all of it selected as the edit
            // began, one Backspace; else from the caret at its end, one a
            // letter), and what it held comes back.
            const ImGuiInputTextState &st = GImGui->InputTextState;
            const bool all = st.HasSelection() && ImMin(st.GetSelectionStart(), st.GetSelectionEnd()) == 0 &&
                             ImMax(st.GetSelectionStart(), st.GetSelectionEnd()) == st.CurLenW;
            const bool at_end = !st.HasSelection() && st.GetCursorPos() == st.CurLenW;
            const bool clean = editing(walk->probed, &text) && (all || at_end || st.CurLenW == 0);
            if (!clean) {
                while (!walk->probes.empty() && walk->probes.front().kind == kTypeText) walk->probes.pop_front();
                break;
            }
            // The Backspaces, then (once they are taken) the text: the keys
            // and the text reach the field in their own time.
            if (!walk->probes.empty() && walk->probes.front().kind == kTypeText) {
                walk->probes.front().text = std::string(all ? 1 : size_t(st.CurLenW), '\b');
                if (!walk->field_text.empty()) {
                    Probe back_in = step(kTypeText, kClean);
                    back_in.text = walk->field_text;
                    walk->probes.insert(walk->probes.begin() + 1, back_in);
                }
            }
            break;
        }
        if (!editing(walk->probed, &text)) {
            ++walk->texts_checked;
            const std::string line = "text not taken: " + way_name(kActivate) + " did not begin an edit of " +
                                     control_name(*walk, walk->probed);
            note_fault(walk, &walk->text_faults, line);
            while (!walk->probes.empty() && (walk->probes.front().kind == kTypeText || walk->probes.front().kind == kTypeEnd))
                walk->probes.pop_front();
            PressAnswer a = observe(walk, root);
            undo_press(walk, a, kUndo);
            break;
        }
        walk->field_text = text;
        break;
    }
    case kTypeText: {
        if (p.purpose == kClean) break;
        std::string text;
        walk->field_typed = true;
        if (editing(walk->probed, &text) && text.find(kTyped) != std::string::npos) {
            walk->typed[walk->probed] = text;
            break;
        }
        ++walk->texts_checked;
        const std::string line = "text not taken: " + control_name(*walk, walk->probed) + " shows \"" + text +
                                 "\" once " + kTyped + " was typed";
        note_fault(walk, &walk->text_faults, line);
        break;
    }
    case kTypeEnd:
        if (p.purpose != kClean && editing(walk->probed, nullptr)) {
            ++walk->texts_checked;
            const std::string line = "text not taken: " + way_back_name(*walk, "") + " did not end the edit of " +
                                     control_name(*walk, walk->probed);
            note_fault(walk, &walk->text_faults, line);
            walk->typed.erase(walk->probed);
            walk->probes.push_front(step(kTypeEnd, kClean));
        }
        break;
    case kChangeList: answer_list(walk, root); break;
    case kRestoreList: break;
    case kGoTo: walk->probes.push_front(p); break;
    case kReopen: {
        walk->at_size = 0;
        walk->want_units = ImVec2(0, 0);
        // The page as the walk left it: its tabs and rows pressed again, in
        // turn.
        const std::deque<Probe> replay = page_replay(*walk);
        walk->probes.insert(walk->probes.begin(), replay.begin(), replay.end());
        break;
    }
    default: break;
    }
}

void probe_seek_done(NavWalk *walk) {
    const bool found = walk->seeker && walk->seeker->found;
    // Where the moves ended, and why: the fault's line says so.
    std::string ended;
    if (walk->seeker) {
        walk->presses += walk->seeker->presses;
        ended = " (" + std::to_string(walk->seeker->presses) + " moves, ended on " +
                control_name(*walk->seeker, GImGui->NavId) + ": " + walk->seeker->ended + ")";
    }
    walk->seeker.reset();
    walk->probing = false;
    if (found) return;
    // The way back the page showed is not where the moves go: a fault of
    // that way, and the page closed by Escape or B.
    const std::string way = walk->probe.text;
    ++walk->backs;
    const std::string line = "back by " + way_back_at(*walk, way) + " from what " + control_name(*walk, walk->probed) +
                             " opened: the moves never came to it" + ended;
    note_fault(walk, &walk->back_faults, line);
    drop_ways_back(walk);
    walk->probes.push_front(step(kGoBack, kClean));
}

bool probes_next(NavWalk *walk, SDL_Window *window) {
    while (!walk->probes.empty() && !walk->probing && !walk->reopening) {
        const Probe p = walk->probes.front();
        walk->probes.pop_front();
        if (issue(walk, window, p)) walk->probing = true;
    }
    return walk->probing || walk->reopening;
}

}  // namespace nav_walk_detail
