// The items Dear ImGui adds, as the navigation glue sees them: every call of
// ImGui::ItemAdd passes here (the link wraps it, and the calls that add items
// from inside the library), so the glue knows each frame's controls, lets a
// move enter a scrolling region that shows no control, keeps a move up or
// down off the controls beside the focus and in the focus's column, and a
// move in a submenu off the menu behind it.
#include <algorithm>
#include <cfloat>
#include <unordered_map>
#include <vector>

#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_nav_glue.h"

namespace {

// A control the keys can take, as a pass added it: in sight when it showed
// within its window's clip rectangle, whole when all of it did; a region is
// the item of a child region the keys can enter; inputable, one that takes
// text when the keys ask for it (a text field, or a slider's typed value).
struct Control {
    ImGuiID id;
    ImRect rect;
    const ImGuiWindow *window;
    bool in_sight;
    bool whole;
    bool region;
    bool inputable = false;
    ImGuiID list = 0;  // a row's, of a list with a pane (nav_list_row_last_item)
    int row = -1;
};

// A list's pane as a pass began it: the region and the row it shows.
struct ListPane {
    ImGuiID list;
    int row;
    const ImGuiWindow *region;
};

// The focused control as a pass added it, enabled or not: where it lay and
// the clip it was added under, whether all of it was in sight (whole), or
// all but what no scroll shows (nearly: a row's highlight reaching past the
// end of its list), and what a scroll leaves as it was (its rectangle with
// every region around it at its top, and the sizes of those regions and of
// the display, and how far each region can scroll). A focus in a region
// scrolled wholly out of view is not added at all: hidden, it is seen where
// it lies in the innermost region around it laid out in the frame
// (shown_in).
struct FocusSeen {
    ImGuiID id = 0;
    const ImGuiWindow *window = nullptr;
    const ImGuiWindow *shown_in = nullptr;
    ImGuiID region = 0;  // shown_in's region_id
    ImRect rect, clip;
    bool whole = false, nearly = false, hidden = false;
    bool disabled = false;
    ImRect unscrolled;
    ImVec2 scrolled;  // how far the regions around it are scrolled, all told
    ImVec2 sizes[8];
    ImVec2 ends[8];   // each region's ScrollMax
    int depth = 0;
};

// The control a move enters a region on when the region shows no control in
// sight: the region's visible part scored as a control would be, then its
// control nearest where the move comes in (entry_order).
struct Entry {
    ImGuiNavItemData item;  // as the library keeps a move's result
    float beyond = FLT_MAX, along = FLT_MAX;
    int tier = 0;  // column_tier, for a move up or down
};

// Where a control lay, from the content origin of each region around it,
// innermost first, each region known by its id (region_id), which is the
// same in every layout of its view.
struct FocusPlace {
    ImGuiID id = 0;
    ImGuiID regions[8] = {};
    ImRect rel[8];
    int depth = 0;
    bool disabled = false;  // as last laid out: a frame it is hidden in leaves it so
};

// A region scrolled wholly out of view, which laid nothing out: its
// controls would have stood before the control at `at` of the pass.
struct HiddenRegion {
    size_t at;
    const ImGuiWindow *region;
};

struct ItemsState {
    ImGuiContext *context = nullptr;
    std::vector<Control> controls, controls_before;
    std::vector<HiddenRegion> hidden, hidden_before;
    std::vector<ListPane> panes, panes_before;
    std::vector<Control> laid_out;  // every item with an id of the pass, the keys able to take it or not
    Entry entry;   // the best of this pass's move
    Entry column;  // the best of a move up or down, by column_tier first
    // regions_tier's window, pass and result.
    const ImGuiWindow *tier_window = nullptr;
    int tier_pass = -1, tier_of_regions = 0;
    // What a pass's scoring asks of every candidate, worked out once.
    int focus_pass = -1;
    ImGuiID focus_id = 0;
    ImRect focus;
    const ImGuiWindow *shown_region = nullptr;
    bool shown = false;
    // The window the focused control was last added to.
    ImGuiID focus_seen_id = 0;
    const ImGuiWindow *focus_seen_window = nullptr;
    // panel_beyond's window, pass, region and result.
    const ImGuiWindow *panel = nullptr;
    int panel_pass = -1;
    ImRect panel_view;
    float panel_beyond = 0.0f;
    // The focus as this pass added it, and as the frame before ended.
    FocusSeen focus_now, focus_before;
    // Where each control that had the focus lay as it was last added (as
    // many as the player focused): the focus a list gives back to its box,
    // or a page to the control that left it, is looked for there.
    std::unordered_map<ImGuiID, FocusPlace> places;
    // The control that last had the focus while enabled, in each window
    // (the launcher's, a dialog): one the focus comes back to disabled (a
    // dialog it opened closed) has become so.
    std::vector<std::pair<const ImGuiWindow *, ImGuiID>> last_enabled;
    // How far below each window's content origin its controls reached, in
    // the frame (the pass) that last laid any out.
    struct Reach {
        const ImGuiWindow *window;
        int frame;
        float below;
    };
    std::vector<Reach> reach;
    // A page region changed its page in this frame, and in the frame before
    // (a control lost now was last laid out then, perhaps before the change).
    bool page_changed = false, page_changed_before = false;
    // The display's size in this frame and the one before: a resize.
    ImVec2 display, display_before;
};

ItemsState s_items;
ItemWatcher s_item_watcher = nullptr;

bool within(const ImGuiWindow *w, const ImGuiWindow *region) {
    for (; w; w = w->ParentWindow)
        if (w == region) return true;
    return false;
}

// What of window w's current clip rectangle is in sight: within the regions
// around it and the display; and the most of a control that they can show
// at once, scrolled to it: the least of their views and the display.
struct Sight {
    ImRect rect;
    ImVec2 view;
};

Sight sight_of(const ImGuiWindow *w) {
    Sight s{w->ClipRect, GImGui->IO.DisplaySize};
    for (const ImGuiWindow *a = w; a; a = a->ParentWindow) {
        s.view = ImVec2(ImMin(s.view.x, a->InnerRect.GetWidth()), ImMin(s.view.y, a->InnerRect.GetHeight()));
        if (!a->ParentWindow || !(a->Flags & ImGuiWindowFlags_ChildWindow)) break;
        s.rect.ClipWithFull(a->ParentWindow->ClipRect);
    }
    s.rect.ClipWithFull(ImRect(ImVec2(0, 0), GImGui->IO.DisplaySize));
    return s;
}

// All of r in sight: past what is in sight by no more than a pixel, or,
// unless strict, by half the item spacing and a pixel (a row's highlight
// reaches that far past its region's clip); on an axis where r is longer
// than its regions can show, over most of what they show (a long text read
// part by part).
bool wholly_in(const ImRect &r, const Sight &sight, bool strict = false) {
    const ImVec2 spacing = GImGui->Style.ItemSpacing;
    auto axis = [](float a0, float a1, float s0, float s1, float view, float slack) {
        if (a1 - a0 > view) return ImMin(a1, s1) - ImMax(a0, s0) >= 0.5f * view;
        return a0 >= s0 - slack && a1 <= s1 + slack;
    };
    const ImRect &v = sight.rect;
    const float slack_x = strict ? 1.0f : ImFloor(spacing.x * 0.5f) + 1.0f;
    const float slack_y = strict ? 1.0f : ImFloor(spacing.y * 0.5f) + 1.0f;
    return v.GetWidth() > 0.0f && v.GetHeight() > 0.0f &&
           axis(r.Min.x, r.Max.x, v.Min.x, v.Max.x, sight.view.x, slack_x) &&
           axis(r.Min.y, r.Max.y, v.Min.y, v.Max.y, sight.view.y, slack_y);
}

// The control with that id as the frame before ended (the last one added
// with it), or null.
const Control *control_before(ImGuiID id) {
    const Control *found = nullptr;
    for (const Control &c : s_items.controls_before)
        if (c.id == id) found = &c;
    return found;
}

// A region that scrolls and does not hold the focus: its controls past its
// edges are out of sight.
bool scrolls_without_focus(const ImGuiWindow *w, const ImGuiWindow *focus) {
    return (w->ScrollMax.x > 0.0f || w->ScrollMax.y > 0.0f) && !within(focus, w);
}

// The outermost scrolling region around a control, the focus not in it,
// whose own view leaves the control out: a move has to enter that region to
// reach the control. (A control that its region shows, while a region around
// that one scrolls it out of sight, is reached as any other: the outer
// region scrolls.)
const ImGuiWindow *hiding_region(const ImGuiWindow *w, const ImRect &rect) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *hider = nullptr;
    for (const ImGuiWindow *a = w; a && (a->Flags & ImGuiWindowFlags_ChildWindow); a = a->ParentWindow)
        if (scrolls_without_focus(a, g.NavWindow) && !a->InnerRect.Overlaps(rect)) hider = a;
    return hider;
}

// Where the focused control stood as the frame before ended; the library's
// scoring rectangle when it was not seen (a popup's move that wraps around
// moves that rectangle to the popup's edge).
ImRect focus_rect() {
    const ImGuiContext &g = *GImGui;
    ItemsState &s = s_items;
    if (s.focus_pass == g.FrameCount && s.focus_id == g.NavId) return s.focus;
    s.focus_pass = g.FrameCount;
    s.focus_id = g.NavId;
    const Control *c = control_before(g.NavId);
    s.focus = c ? c->rect : g.NavScoringRect;
    return s.focus;
}

// Two controls side by side, for a move up or down: most of the shorter
// one's height lies within the other's.
bool beside_rect(const ImRect &a, const ImRect &b) {
    const float overlap = ImMin(a.Max.y, b.Max.y) - ImMax(a.Min.y, b.Min.y);
    const float shorter = ImMin(a.GetHeight(), b.GetHeight());
    return overlap > 0.0f && overlap >= 0.5f * shorter;
}

// A control beside the focused one: a move up or down goes to the rows above
// or below, not to a neighbour on the same row.
bool beside_focus(const ImRect &rect) { return beside_rect(focus_rect(), rect); }

float interval_gap(float a0, float a1, float b0, float b1) {
    if (a1 < b0) return a1 - b0;
    if (b1 < a0) return a0 - b1;
    return 0.0f;
}

// How far a control lies beyond a region's visible part v: what the region
// scrolls to show it.
float beyond_view(const ImRect &v, const ImRect &rect) {
    float beyond = 0.0f;
    if (rect.Max.y < v.Min.y) beyond += v.Min.y - rect.Max.y;
    if (rect.Min.y > v.Max.y) beyond += rect.Min.y - v.Max.y;
    if (rect.Max.x < v.Min.x) beyond += v.Min.x - rect.Max.x;
    if (rect.Min.x > v.Max.x) beyond += rect.Min.x - v.Max.x;
    return beyond;
}

// The least a region's scroll goes to show one of window w's controls, as
// the frame before laid them out (worked out once for the window whose
// controls are being added).
float panel_beyond(const ImGuiWindow *w, const ImRect &v) {
    ItemsState &s = s_items;
    if (s.panel != w || s.panel_pass != GImGui->FrameCount || s.panel_view.Min.x != v.Min.x ||
        s.panel_view.Min.y != v.Min.y) {
        s.panel = w;
        s.panel_pass = GImGui->FrameCount;
        s.panel_view = v;
        s.panel_beyond = FLT_MAX;
        for (const Control &c : s.controls_before)
            if (c.window == w && !c.region) s.panel_beyond = ImMin(s.panel_beyond, beyond_view(v, c.rect));
    }
    return s.panel_beyond;
}

// Which control of a region that shows none in sight a move enters it on,
// the least first: of the panel (the window of controls) that its scroll
// shows first, for a move up or down the control at the end of the panel
// the move comes in at (a move up from the footer takes the last button of
// the game panel, "Browse For Disc (built-in)" under "Browse For Disc"),
// then the nearest across; for a move to the left or right the control
// shown by scrolling least, then the topmost.
void entry_order(const ImGuiWindow *w, const ImRect &v, const ImRect &rect, ImGuiDir dir, float *beyond,
                 float *along) {
    if (dir == ImGuiDir_Up || dir == ImGuiDir_Down) {
        const ImRect f = focus_rect();
        *beyond = panel_beyond(w, v);
        *along = (dir == ImGuiDir_Up ? -rect.Max.y : rect.Min.y) +
                 0.001f * ImFabs(interval_gap(rect.Min.x, rect.Max.x, f.Min.x, f.Max.x));
        return;
    }
    *beyond = beyond_view(v, rect);
    *along = rect.Min.y;
}

// A candidate scored as the library scores one against the move's scoring
// rectangle: its box and centre distances, and whether it lies in the
// quarter of the move's direction.
bool scored_that_way(const ImRect &cand, const ImRect &curr, ImGuiDir dir, float *box, float *center) {
    float dx = interval_gap(cand.Min.x, cand.Max.x, curr.Min.x, curr.Max.x);
    const float dy = interval_gap(ImLerp(cand.Min.y, cand.Max.y, 0.2f), ImLerp(cand.Min.y, cand.Max.y, 0.8f),
                                  ImLerp(curr.Min.y, curr.Max.y, 0.2f), ImLerp(curr.Min.y, curr.Max.y, 0.8f));
    if (dy != 0.0f && dx != 0.0f) dx = dx / 1000.0f + (dx > 0.0f ? 1.0f : -1.0f);
    const float cx = (cand.Min.x + cand.Max.x) - (curr.Min.x + curr.Max.x);
    const float cy = (cand.Min.y + cand.Max.y) - (curr.Min.y + curr.Max.y);
    *box = ImFabs(dx) + ImFabs(dy);
    *center = ImFabs(cx) + ImFabs(cy);
    const bool apart = dx != 0.0f || dy != 0.0f;
    const float ax = apart ? dx : cx, ay = apart ? dy : cy;
    if (ax == 0.0f && ay == 0.0f) return false;
    const ImGuiDir quadrant = ImFabs(ax) > ImFabs(ay) ? (ax > 0.0f ? ImGuiDir_Right : ImGuiDir_Left)
                                                     : (ay > 0.0f ? ImGuiDir_Down : ImGuiDir_Up);
    return quadrant == dir;
}

// Whether the library scores the control about to be added to window w in
// this pass's move (its own tests).
bool scored_in_move(const ImGuiWindow *w, ImGuiItemFlags flags) {
    const ImGuiContext &g = *GImGui;
    if (!g.NavMoveScoringItems || !g.NavWindow || !w || g.NavLayer != w->DC.NavLayerCurrent) return false;
    if ((g.CurrentItemFlags | flags) & (ImGuiItemFlags_Disabled | ImGuiItemFlags_NoNav)) return false;
    return g.NavWindow->RootWindowForNav == w->RootWindowForNav &&
           (w == g.NavWindow || ((w->Flags | g.NavWindow->Flags) & ImGuiWindowFlags_NavFlattened));
}

// Notes a control the glue scores for this pass's move, by the key (tier
// when by_tier, first, second, beyond, along), the least first; e keeps the
// best of the pass.
void note_candidate(Entry &e, ImGuiWindow *w, ImGuiID id, const ImRect &rect, ImGuiItemFlags flags, float first,
                    float second, float beyond, float along, int tier, bool by_tier) {
    const ImGuiNavItemData &best = e.item;
    if (e.item.ID != 0 && by_tier && tier != e.tier) {
        if (tier > e.tier) return;
    } else {
        const bool better = e.item.ID == 0 || first < best.DistBox ||
                            (first == best.DistBox && second < best.DistCenter) ||
                            (first == best.DistBox && second == best.DistCenter &&
                             (beyond < e.beyond || (beyond == e.beyond && along < e.along)));
        if (!better) return;
    }
    const ImGuiContext &g = *GImGui;
    e.tier = tier;
    e.beyond = beyond;
    e.along = along;
    e.item.Window = w;
    e.item.ID = id;
    e.item.FocusScopeId = w->DC.NavFocusScopeIdCurrent;
    e.item.InFlags = g.CurrentItemFlags | flags;
    e.item.RectRel = ImGui::WindowRectAbsToRel(w, rect);
    e.item.DistBox = first;
    e.item.DistCenter = second;
}

// Whether the rectangle lies wholly past the focused control's far edge in
// the move's direction (a pixel of overlap allowed).
bool past_focus(const ImRect &r, ImGuiDir dir) {
    const ImRect f = focus_rect();
    switch (dir) {
        case ImGuiDir_Right: return r.Min.x >= f.Max.x - 1.0f;
        case ImGuiDir_Left: return r.Max.x <= f.Min.x + 1.0f;
        case ImGuiDir_Down: return r.Min.y >= f.Max.y - 1.0f;
        default: return r.Max.y <= f.Min.y + 1.0f;
    }
}

// (Read from the frame before: the pass scores controls before it begins
// the regions after them.)
bool shown_before(const ImGuiWindow *w) { return w->WasActive && !w->Hidden; }

}  // namespace

bool nav_region_is_column(const ImGuiWindow *w) {
    const ImGuiWindow *parent = w->ParentWindow;
    if (!parent || !(w->Flags & ImGuiWindowFlags_ChildWindow)) return false;
    const ImRect r = w->Rect();
    for (const ImGuiWindow *other : GImGui->Windows) {
        if (other == w || other->ParentWindow != parent || !(other->Flags & ImGuiWindowFlags_ChildWindow) ||
            !shown_before(other))
            continue;
        const ImRect o = other->Rect();
        const float overlap = ImMin(r.Max.y, o.Max.y) - ImMax(r.Min.y, o.Min.y);
        const bool apart = o.Min.x >= r.Max.x - 1.0f || o.Max.x <= r.Min.x + 1.0f;
        if (apart && overlap > 0.5f * ImMin(r.GetHeight(), o.GetHeight())) return true;
    }
    return false;
}

namespace {

// The stretched fallback of a move to the left or right stays in the focus's
// band of its window, which holds what lies beside it at another height:
// the column the focus is in, for a region with another beside it (from a
// list's row to the pane beside the list, not to the page's buttons above
// both); else the page the focus is on (one of the window's header or
// footer does not count); for a control of the window itself, the strip
// between the regions above and below it (the header, the footer), which
// holds controls of the window itself only. w is the window of the control
// at r.
bool off_the_band(const ImGuiWindow *w, const ImRect &r) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *nav = g.NavWindow;
    if (!nav) return false;
    float top = -FLT_MAX, bottom = FLT_MAX;
    if (nav->Flags & ImGuiWindowFlags_ChildWindow) {
        const ImGuiWindow *band = nullptr, *page = nav;
        for (const ImGuiWindow *a = nav; a && (a->Flags & ImGuiWindowFlags_ChildWindow); a = a->ParentWindow) {
            if (!band && nav_region_is_column(a)) band = a;
            page = a;
        }
        if (!band) band = page;
        top = band->Rect().Min.y;
        bottom = band->Rect().Max.y;
    } else {
        if (w != nav) return true;
        const ImRect f = focus_rect();
        for (const ImGuiWindow *region : g.Windows) {
            if (region->ParentWindow != nav || !(region->Flags & ImGuiWindowFlags_ChildWindow) || !shown_before(region))
                continue;
            const ImRect c = region->Rect();
            if (c.Max.y <= f.Min.y + 1.0f) top = ImMax(top, c.Max.y);
            else if (c.Min.y >= f.Max.y - 1.0f) bottom = ImMin(bottom, c.Min.y);
        }
    }
    const float y = r.GetCenter().y;
    return y < top || y > bottom;
}

// What the stretched fallback takes: what lies past the focus's far edge, in
// its band for a move to the left or right; in the strip of a header or
// footer, what has its middle that way of the focus's middle (a checkbox
// whose label reaches under the button beside it).
bool stretched_takes(const ImGuiWindow *w, const ImRect &r, ImGuiDir dir) {
    if (dir == ImGuiDir_Up || dir == ImGuiDir_Down) return past_focus(r, dir);
    if (off_the_band(w, r)) return false;
    const ImGuiWindow *nav = GImGui->NavWindow;
    if (nav && (nav->Flags & ImGuiWindowFlags_ChildWindow)) return past_focus(r, dir);
    const float fx = focus_rect().GetCenter().x, rx = r.GetCenter().x;
    return dir == ImGuiDir_Right ? rx > fx + 1.0f : rx < fx - 1.0f;
}

// A move to the left or right scored by the glue: among the controls on the
// focused control's row (most of the shorter one's height within the
// other's) whose middle lies that way of the focus's middle, the one whose
// near edge is nearest the focus's middle, then the nearest middle. (The
// library squeezes the distance across to a pixel for any control off the
// row, so a control a pixel above or below the row came ahead of the one
// beside it.) r is what is scored: the control, or the visible part of the
// region a move enters the control by. False when it is not on the way.
bool score_sideways(const ImRect &r, ImGuiDir dir, float *gap, float *center) {
    const ImRect f = focus_rect();
    if (!beside_rect(f, r)) return false;
    const float fx = f.GetCenter().x, rx = r.GetCenter().x;
    if (dir == ImGuiDir_Right ? rx <= fx : rx >= fx) return false;
    *gap = ImMax(0.0f, dir == ImGuiDir_Right ? r.Min.x - fx : fx - r.Max.x);
    *center = ImFabs(rx - fx) + ImFabs(r.GetCenter().y - f.GetCenter().y);
    return true;
}

// The focused control's window, as the frame before laid it out.
const ImGuiWindow *focus_window() {
    const Control *c = control_before(GImGui->NavId);
    return c ? c->window : GImGui->NavWindow;
}

// Whether r overlaps the focus f across, by more than a pixel.
bool across_focus(const ImRect &r, const ImRect &f) {
    return ImMin(r.Max.x, f.Max.x) - ImMax(r.Min.x, f.Min.x) > 1.0f;
}

// The focus's own region is a panel of its column: a region that neither
// scrolls (a page) nor stands beside another (a column). What it holds lies
// in the focus's column as what a panel below it holds does, so that a move
// up or down takes what of its own panel lies that way before it leaves for
// the next panel, as a move the other way comes into it.
bool focus_panel(const ImGuiWindow *w) {
    return (w->Flags & ImGuiWindowFlags_ChildWindow) && w->ScrollMax.y <= 0.0f && !nav_region_is_column(w);
}

// Where the regions around a control of window w lie to the focus f, up to
// the first one the focus is in too: 0 one of them reaches across the focus
// (the control is in a panel of the focus's column), or that first one is
// the focus's own panel (focus_panel); 2 the first that does not reach
// across it is a column beside the focus's (a region with another beside
// it, nav_region_is_column), else 1.
int regions_tier(const ImGuiWindow *w, const ImRect &f, const ImGuiWindow *focus) {
    for (; w && (w->Flags & ImGuiWindowFlags_ChildWindow) && !within(focus, w); w = w->ParentWindow) {
        if (across_focus(w->Rect(), f)) return 0;
        if (nav_region_is_column(w)) return 2;
    }
    return w && w == focus && focus_panel(w) ? 0 : 1;
}

// How a control of window w at r lies to the focus f for a move up or down,
// the least first: 0 in the focus's column (it, or a panel around it,
// reaches across the focus), 1 elsewhere, 2 in a column beside the focus's.
// A move up or down goes to the nearest control of the least: the row right
// under the focus ahead of a line of the details beside its list, which the
// library measures nearer, and ahead of the next column's control from the
// top of a column.
int column_tier(const ImGuiWindow *w, const ImRect &r, const ImRect &f, const ImGuiWindow *focus) {
    const int regions = regions_tier(w, f, focus);
    return regions == 2 ? 2 : regions == 0 || across_focus(r, f) ? 0 : 1;
}

// The same for a control being added to window w in this pass's move
// (worked out once for the window whose controls are being added).
int column_tier(const ImGuiWindow *w, const ImRect &r) {
    ItemsState &s = s_items;
    const ImRect f = focus_rect();
    if (s.tier_window != w || s.tier_pass != GImGui->FrameCount) {
        s.tier_window = w;
        s.tier_pass = GImGui->FrameCount;
        s.tier_of_regions = regions_tier(w, f, focus_window());
    }
    return s.tier_of_regions == 2 ? 2 : s.tier_of_regions == 0 || across_focus(r, f) ? 0 : 1;
}

// A control of a move up or down, as the library scores it (cand, what of
// it the library scores), noted by its column_tier first.
void note_in_column(ImGuiWindow *w, ImGuiID id, const ImRect &rect, const ImRect &cand, ImGuiItemFlags flags,
                    ImGuiDir dir, float beyond, float along) {
    float first, second;
    if (!scored_that_way(cand, GImGui->NavScoringRect, dir, &first, &second)) return;
    note_candidate(s_items.column, w, id, rect, flags, first, second, beyond, along, column_tier(w, rect), true);
}

// Whether the control about to be added to window w takes no part in this
// pass's move as the library scores it.
// - A control that a scrolling region (the focus not in it) hides takes
//   none: a move lands on what shows of the region. When the region shows
//   no control at all, the move may still enter it: the region's visible
//   part is scored as a control would be, and the control entry_order puts
//   first is the one entered.
// - A move up or down takes no control beside the focus, and the nearest
//   control of the focus's column ahead of the others (column_tier).
// - A move to the left or right is scored by the glue (score_sideways).
// - The fallback that stretches the focus across (nav_move_stretched) takes
//   only what stretched_takes.
// What the glue scores is weighed against the library's result once the pass
// is scored (nav_items_offer_entry).
bool left_out_of_move(ImGuiWindow *w, ImGuiID id, const ImRect &rect, ImGuiItemFlags flags) {
    const ImGuiContext &g = *GImGui;
    if (!scored_in_move(w, flags)) return false;
    const ImGuiDir dir = g.NavMoveDir;
    const bool directional = dir != ImGuiDir_None && !(g.NavMoveFlags & kNavSpecialMoves);
    const bool vertical = dir == ImGuiDir_Up || dir == ImGuiDir_Down;
    const bool stretched = nav_move_stretched();
    const ImGuiWindow *hider = hiding_region(w, rect);
    if (!directional) return hider != nullptr;
    float first, second, beyond = 0.0f, along = 0.0f;
    if (hider) {
        const ImRect &v = hider->ClipRect;
        if (v.GetWidth() <= 0.0f || v.GetHeight() <= 0.0f || nav_region_showed_a_control(hider)) return true;
        if (stretched && !stretched_takes(w, v, dir)) return true;
        if (vertical || stretched) {
            if (vertical && beside_focus(v)) return true;
            if (!scored_that_way(v, g.NavScoringRect, dir, &first, &second)) return true;
        } else if (!score_sideways(v, dir, &first, &second)) {
            return true;
        }
        entry_order(w, v, rect, dir, &beyond, &along);
        const int tier = vertical ? column_tier(w, rect) : 0;
        note_candidate(s_items.entry, w, id, rect, flags, first, second, beyond, along, tier, false);
        if (vertical) note_candidate(s_items.column, w, id, rect, flags, first, second, beyond, along, tier, true);
        return true;
    }
    if (stretched && !stretched_takes(w, rect, dir)) return true;
    if (vertical && beside_focus(rect)) return true;
    if (vertical && (w->ParentWindow != g.NavWindow || w->ClipRect.Overlaps(rect))) {
        // As the library scores it: a control of a region right inside the
        // focus's window by what of it the region shows.
        ImRect cand = rect;
        if (w->ParentWindow == g.NavWindow) cand.ClipWithFull(w->ClipRect);
        note_in_column(w, id, rect, cand, flags, dir, 0.0f, 0.0f);
    }
    if (vertical || stretched) {
        // The library leaves out a control of a region right inside the
        // focus's window when the region's part in sight does not show it
        // (the page scrolled it away): the glue scores it as the library
        // scores the rest, so that the page scrolls to it.
        if (w->ParentWindow != g.NavWindow || w->ClipRect.Overlaps(rect)) return false;
        ImRect r = rect;
        if (vertical) {
            r.Min.x = ImClamp(r.Min.x, w->ClipRect.Min.x, w->ClipRect.Max.x);
            r.Max.x = ImClamp(r.Max.x, w->ClipRect.Min.x, w->ClipRect.Max.x);
        }
        if (scored_that_way(r, g.NavScoringRect, dir, &first, &second)) {
            const int tier = vertical ? column_tier(w, rect) : 0;
            note_candidate(s_items.entry, w, id, rect, flags, first, second, 0.0f, 0.0f, tier, false);
            if (vertical) note_candidate(s_items.column, w, id, rect, flags, first, second, 0.0f, 0.0f, tier, true);
        }
        return true;
    }
    // From the window's own header or footer, a control of a region lies on
    // the focus's row by its part in sight: a tall text that its pane cuts
    // off above the footer is not beside the footer's buttons.
    ImRect seen = rect;
    if (!(g.NavWindow->Flags & ImGuiWindowFlags_ChildWindow) && w != g.NavWindow) seen.ClipWithFull(sight_of(w).rect);
    if (seen.GetWidth() > 0.0f && seen.GetHeight() > 0.0f && score_sideways(seen, dir, &first, &second))
        note_candidate(s_items.entry, w, id, rect, flags, first, second, 0.0f, 0.0f, 0, false);
    return true;
}

// The pass's move lands on what the glue scored when the library found
// nothing nearer (a move to the left or right is the glue's alone), and a
// move up or down on the nearest control of the focus's column
// (column_tier) ahead of what the library found beside it; the library then
// scrolls the control into sight as it moves there.
void offer_entry() {
    ImGuiContext &g = *GImGui;
    const Entry &e = s_items.entry, &column = s_items.column;
    if (g.NavMoveSubmitted && !g.NavMoveForwardToNextFrame && (e.item.ID != 0 || column.item.ID != 0)) {
        ImGuiNavItemData found = g.NavMoveResultLocal.ID != 0 ? g.NavMoveResultLocal : g.NavMoveResultOther;
        int tier = 0;
        if (found.ID != 0 && column.item.ID != 0 && found.Window) {
            const ImRect at = ImGui::WindowRectRelToAbs(found.Window, found.RectRel);
            tier = column_tier(found.Window, at, focus_rect(), focus_window());
            if (column.tier < tier) {
                found = column.item;
                tier = column.tier;
            }
        } else if (found.ID == 0 && column.item.ID != 0) {
            found = column.item;
            tier = column.tier;
        }
        if (e.item.ID != 0 && e.tier <= tier &&
            (found.ID == 0 || e.tier < tier || e.item.DistBox < found.DistBox ||
             (e.item.DistBox == found.DistBox && e.item.DistCenter < found.DistCenter)))
            found = e.item;
        if (found.ID != 0) {
            g.NavMoveResultLocal = found;
            g.NavMoveResultOther.Clear();
        }
    }
    s_items.entry = Entry{};
    s_items.column = Entry{};
}

// Scrolls the regions around a control of window w, by the least that shows
// it, into sight: each from the innermost out, as far as it can scroll once
// it has measured what it holds (a region that just grew scrolls to it in
// the next frame). The library scrolls a control into its region's inner
// rectangle; the control is drawn within the clip it was added under, which
// may leave part of that out (a table's frozen header row over the rows
// scrolled under it, a region's border): a side of the control that the
// clip cuts is scrolled clear of it. (What the regions around w leave of it
// in sight is theirs to scroll.)
void scroll_into_sight(ImGuiWindow *w, const ImRect &rect, const ImRect &clip) {
    if (!w) return;
    ImRect r = rect, view = w->InnerRect;
    if ((w->Flags & ImGuiWindowFlags_ChildWindow) && w->ParentWindow) view.ClipWithFull(w->ParentWindow->InnerClipRect);
    if (r.Min.x < clip.Min.x - 1.0f) r.Min.x -= ImMax(0.0f, clip.Min.x - view.Min.x);
    if (r.Max.x > clip.Max.x + 1.0f) r.Max.x += ImMax(0.0f, view.Max.x - clip.Max.x);
    if (r.Min.y < clip.Min.y - 1.0f) r.Min.y -= ImMax(0.0f, clip.Min.y - view.Min.y);
    if (r.Max.y > clip.Max.y + 1.0f) r.Max.y += ImMax(0.0f, view.Max.y - clip.Max.y);
    ImGui::ScrollToRectEx(w, r, ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY);
}

// How far past its control the library's focus ring reaches: it is drawn
// 2 pixels thick, centred 3 pixels out (ImGui::RenderNavHighlight); the
// launcher's own rings reach no further.
const float kRingThickness = 2.0f;
const float kRingReach = 3.0f + kRingThickness * 0.5f;

// The bottom of the header row that the table being laid out in region w
// keeps in place while its rows scroll under it (its frozen rows, which the
// table freezes only while it is scrolled), once those rows are laid out.
bool frozen_header_bottom(const ImGuiWindow *w, float *bottom) {
    const ImGuiTable *t = GImGui->CurrentTable;
    if (!t || t->InnerWindow != w || t->FreezeRowsCount <= 0 || !t->IsUnfrozenRows) return false;
    *bottom = t->BgClipRect.Min.y;
    return true;
}

// The library scrolls a control a move lands on into its region's inner
// rectangle, which reaches past what the control's clip shows: a border's
// width, and a table's header row that stays while the rows scroll under
// it. The region scrolls on by what the clip still hides of the control,
// clear of such a header with its ring, and a frame scrolled for a header
// is laid out again before it is shown.
void show_landing_whole(ImGuiWindow *w, const ImRect &r) {
    if (!(w->Flags & ImGuiWindowFlags_ChildWindow) || w->ScrollMax.y <= 0.0f) return;
    ImRect clip = w->InnerClipRect;
    float header_bottom = 0.0f;
    const bool header = frozen_header_bottom(w, &header_bottom);
    if (header) clip.Min.y = ImMax(clip.Min.y, header_bottom + kRingReach);
    if (r.GetHeight() > clip.GetHeight()) return;
    float to = w->Scroll.y;
    if (r.Min.y < clip.Min.y - 1.0f) {
        to = ImMax(0.0f, w->Scroll.y - (clip.Min.y - r.Min.y));
    } else if (r.Max.y > clip.Max.y + 1.0f) {
        to = ImMin(w->ScrollMax.y, w->Scroll.y + (r.Max.y - clip.Max.y));
    }
    if (to == w->Scroll.y) return;
    ImGui::SetScrollY(w, to);
    if (header) layout_mark(kLayoutNew);
}

// A region's id, the same in every layout that puts it elsewhere: a child
// region's id in the region around it, whose ids are its view's
// (imgui_nav_identity.cpp); a window's own id for a window.
ImGuiID region_id(const ImGuiWindow *w) { return (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ChildId : w->ID; }

// The region with that id that the frame's last pass began, or null.
const ImGuiWindow *begun_region(ImGuiID id) {
    for (const ImGuiWindow *w : GImGui->Windows)
        if (w->Active && region_id(w) == id) return w;
    return nullptr;
}

// Where the control lay as it last had the focus, or null.
const FocusPlace *place_of(ImGuiID id) {
    const auto at = s_items.places.find(id);
    return at != s_items.places.end() && at->second.depth > 0 ? &at->second : nullptr;
}

// The focused control as window w adds it, under its current clip; for a
// focus hidden in a region scrolled wholly away, where it lies as the
// region shown_in is laid out.
void note_focus(ImGuiWindow *w, ImGuiID id, const ImRect &rect, bool disabled,
                const ImGuiWindow *shown_in = nullptr) {
    FocusSeen &f = s_items.focus_now;
    f = FocusSeen{};
    f.id = id;
    f.window = w;
    f.shown_in = shown_in ? shown_in : w;
    f.rect = rect;
    f.hidden = shown_in != nullptr;
    f.clip = f.hidden ? shown_in->InnerClipRect : w->ClipRect;
    if (!f.hidden) {
        const Sight sight = sight_of(w);
        f.whole = wholly_in(rect, sight, true);
        f.nearly = wholly_in(rect, sight);
        // Where it lies in each region around it, for the frames it is hidden.
        FocusPlace &p = s_items.places[id];
        p = FocusPlace{};
        p.id = id;
        p.disabled = disabled;
        for (const ImGuiWindow *a = w; a && p.depth < IM_ARRAYSIZE(p.regions); a = a->ParentWindow) {
            p.regions[p.depth] = region_id(a);
            ImRect rel = rect;
            rel.Translate(ImVec2(-a->DC.CursorStartPos.x, -a->DC.CursorStartPos.y));
            p.rel[p.depth++] = rel;
            if (!(a->Flags & ImGuiWindowFlags_ChildWindow)) break;
        }
    }
    f.disabled = disabled;
    f.region = region_id(f.shown_in);
    f.unscrolled = rect;
    for (const ImGuiWindow *a = f.shown_in; a; a = a->ParentWindow) {
        f.unscrolled.Translate(a->Scroll);
        f.scrolled = ImVec2(f.scrolled.x + a->Scroll.x, f.scrolled.y + a->Scroll.y);
        if (f.depth < IM_ARRAYSIZE(f.sizes) - 1) {
            f.ends[f.depth] = a->ScrollMax;
            f.sizes[f.depth++] = a->Size;
        }
        if (!(a->Flags & ImGuiWindowFlags_ChildWindow)) break;
    }
    f.sizes[f.depth++] = GImGui->IO.DisplaySize;
}

void note_reach(const ImGuiWindow *w, float below) {
    auto &reach = s_items.reach;
    const int frame = GImGui->FrameCount;
    auto at = std::find_if(reach.begin(), reach.end(), [w](const ItemsState::Reach &r) { return r.window == w; });
    if (at == reach.end()) reach.push_back({w, frame, below});
    else if (at->frame != frame) *at = {w, frame, below};
    else at->below = ImMax(at->below, below);
}

// An item the library added to the current window: the watcher sees it, it
// counts among the frame's controls when the keys can take it (region: the
// item of a child region), and a focus that asked to be brought into sight
// is scrolled into it. No press acts on a focused control out of sight.
// A disabled control that says why in its tooltip (says_why) comes here
// without its disabled flag, and the keys can take it.
void item_added(const ImRect &bb, ImGuiID id, const ImRect &nav_rect, ImGuiItemFlags flags, bool region = false,
                bool says_why = false) {
    if (s_item_watcher) s_item_watcher(bb, id, flags);
    ImGuiContext *g = GImGui;
    if (id == 0 || !g || !g->CurrentWindow) return;
    ImGuiWindow *w = g->CurrentWindow;
    s_items.laid_out.push_back({id, bb, w, w->ClipRect.Overlaps(bb), false, false, false});
    const bool disabled = says_why || ((g->CurrentItemFlags | flags) & ImGuiItemFlags_Disabled) != 0;
    const bool navigable = (!disabled || says_why) && !((g->CurrentItemFlags | flags) & ImGuiItemFlags_NoNav) &&
                           w->DC.NavLayerCurrent == ImGuiNavLayer_Main;
    if (navigable) {
        note_reach(w, nav_rect.Max.y - w->DC.CursorStartPos.y);
        const Sight sight = sight_of(w);
        s_items.controls.push_back({id, nav_rect, w, sight.rect.Overlaps(nav_rect), wholly_in(nav_rect, sight), region,
                                    ((g->CurrentItemFlags | flags) & ImGuiItemFlags_Inputable) != 0});
    }
    if (id != g->NavId) return;
    s_items.focus_seen_id = id;
    s_items.focus_seen_window = w;
    if (w->DC.NavLayerCurrent == ImGuiNavLayer_Main) {
        // A window that appears is laid out hidden first (a popup measuring
        // itself): nothing of it is in sight yet, nor out of it.
        bool shown = true;
        for (const ImGuiWindow *a = w; a && shown; a = a->ParentWindow) {
            shown = !a->Hidden;
            if (!(a->Flags & ImGuiWindowFlags_ChildWindow)) break;
        }
        if (shown) note_focus(w, id, nav_rect, disabled);
        if (!shown || !s_items.focus_now.nearly) nav_withhold_press(id);
    }
    if (nav_take_reveal(id)) scroll_into_sight(w, nav_rect, w->ClipRect);
    if (g->NavJustMovedToId == id) show_landing_whole(w, nav_rect);
}

// The item that ImGui::EndChild (and EndChildFrame, which calls it) adds to
// the parent window for the child region it ends, as the library works it
// out: the region's rectangle, and its id when the keys can enter it (a
// region of its own with controls or scrolling), else 0; none for a region
// appended to again.
struct ChildItem {
    bool added = false;
    ImRect rect;
    ImGuiID id = 0;
};

ChildItem child_item_of(const ImGuiWindow *child) {
    ChildItem item;
    if (!child || !(child->Flags & ImGuiWindowFlags_ChildWindow) || child->BeginCount > 1 || !child->ParentWindow)
        return item;
    ImVec2 size = child->Size;
    if (child->AutoFitChildAxises & (1 << ImGuiAxis_X)) size.x = ImMax(4.0f, size.x);
    if (child->AutoFitChildAxises & (1 << ImGuiAxis_Y)) size.y = ImMax(4.0f, size.y);
    const ImVec2 at = child->ParentWindow->DC.CursorPos;
    item.added = true;
    item.rect = ImRect(at, ImVec2(at.x + size.x, at.y + size.y));
    // A joined region kept apart for this pass (paging, or scoring a move's
    // stage on its own) stays joined to the window's moves.
    const bool enterable = (child->DC.NavLayersActiveMask != 0 || child->DC.NavHasScroll) &&
                           !(child->Flags & ImGuiWindowFlags_NavFlattened) && !nav_kept_apart(child->ChildId);
    item.id = enterable ? child->ChildId : 0;
    return item;
}

// Ends a child region through the library's end (end_child), with the item
// it adds to the parent window seen as any other.
void end_child_seen(void (*end_child)()) {
    nav_identity_end();
    ImGuiContext *g = GImGui;
    const ChildItem item = child_item_of(g ? g->CurrentWindow : nullptr);
    if (item.added) nav_items_note_hidden_region(g->CurrentWindow);
    // The item belongs to the parent window.
    const bool hide = item.added && item.id != 0 && item.id != g->NavId &&
                      left_out_of_move(g->CurrentWindow->ParentWindow, item.id, item.rect, ImGuiItemFlags_None);
    // The flag is set on the parent's entry, not pushed: a push would span
    // the child's End, which asserts that its stack is as its Begin left it.
    const ImGuiItemFlags parent_flags = g->ItemFlagsStack.back();
    if (hide) {
        g->ItemFlagsStack.back() |= ImGuiItemFlags_NoNav;
        g->CurrentItemFlags |= ImGuiItemFlags_NoNav;
    }
    end_child();
    if (hide) {
        g->ItemFlagsStack.back() = parent_flags;
        g->CurrentItemFlags = parent_flags;
    }
    if (item.added) item_added(item.rect, item.id, item.rect, ImGuiItemFlags_None, true);
}

}  // namespace

void nav_items_new_frame(void) {
    if (s_items.context != GImGui) {
        s_items = ItemsState{};
        s_items.context = GImGui;
    }
    s_items.display_before = s_items.display;
    s_items.display = GImGui->IO.DisplaySize;
    s_items.controls_before.swap(s_items.controls);
    s_items.controls.clear();
    s_items.hidden_before.swap(s_items.hidden);
    s_items.hidden.clear();
    s_items.panes_before.swap(s_items.panes);
    s_items.panes.clear();
    s_items.laid_out.clear();
    s_items.focus_before = s_items.focus_now;
    const FocusSeen &was = s_items.focus_now;
    if (was.id != 0 && !was.disabled) {
        auto &last = s_items.last_enabled;
        const ImGuiWindow *root = was.window->RootWindow;
        auto at = std::find_if(last.begin(), last.end(), [root](const auto &p) { return p.first == root; });
        if (at == last.end()) last.emplace_back(root, was.id);
        else at->second = was.id;
    }
    s_items.focus_now = FocusSeen{};
    s_items.shown_region = nullptr;
    s_items.focus_pass = -1;
    s_items.page_changed_before = s_items.page_changed;
    s_items.page_changed = false;
}

void nav_page_changed(void) {
    if (s_items.context == GImGui) s_items.page_changed = true;
}

void nav_items_new_pass(void) {
    s_items.controls.clear();
    s_items.hidden.clear();
    s_items.panes.clear();
    s_items.laid_out.clear();
    s_items.focus_now = FocusSeen{};
}

void nav_items_offer_entry(void) {
    if (s_items.context == GImGui) offer_entry();
}

bool nav_items_inputable(ImGuiID id) {
    if (s_items.context != GImGui) return false;
    const Control *c = control_before(id);
    return c && c->inputable;
}

bool nav_items_entry_found(void) { return s_items.entry.item.ID != 0 || s_items.column.item.ID != 0; }

namespace {

bool laid_out_now(ImGuiID id) {
    return std::any_of(s_items.controls.begin(), s_items.controls.end(), [id](const Control &c) { return c.id == id; });
}

// Whether most of the controls that stood with the lost one in its region
// (or on its page) are still laid out: 1 when most are, 0 when most went,
// -1 when none stood with it.
int kept_beside(const Control &was, bool same_region) {
    size_t beside = 0, kept = 0;
    for (const Control &c : s_items.controls_before) {
        if (c.id == was.id) continue;
        if (same_region ? c.window != was.window : c.window->RootWindowForNav != was.window->RootWindowForNav)
            continue;
        ++beside;
        kept += laid_out_now(c.id);
    }
    if (beside == 0) return -1;
    return 2 * kept >= beside ? 1 : 0;
}

// Whether the page of a control gone stayed. For a control of a region or of
// a popup: when most of the controls beside it in its region did (a list
// that lost a row), or on its page when it was its region's only row (a
// chat's one line); a page replaced by another takes its regions' controls
// with it. A control of a launcher window itself (its header and footer,
// which stay whatever page the window shows) stays with its page while the
// page region keeps its page (nav_page_changed) since the frame that last
// laid it out: a layout no longer shows it (the footer's Actions menu, its
// actions shown as buttons in a wider window).
bool page_stayed(const Control &was) {
    if (!(was.window->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup)))
        return !s_items.page_changed && !s_items.page_changed_before;
    int kept = kept_beside(was, true);
    if (kept < 0) kept = kept_beside(was, false);
    return kept == 1;
}

// The enabled control in sight nearest the rectangle among those the keys
// move through with the window's (root's) moves, but the one left out (and
// those not all in sight, when whole_only): all of it in sight ahead of a
// part, then by the gap between the rectangles,
// then by their centres (a wide field just below is nearer than a button
// further down).
bool nearest_in_sight_of(const ImRect &from, const ImGuiWindow *root, ImGuiID left_out, bool whole_only, ImGuiID *id,
                         ImGuiWindow **window, ImRect *rect, const ImGuiWindow *only_in = nullptr) {
    const ImVec2 at = from.GetCenter();
    bool best_whole = false, found = false;
    float best = FLT_MAX, best_center = FLT_MAX;
    for (const Control &c : s_items.controls) {
        if (!c.in_sight || (whole_only && !c.whole) || c.id == left_out || c.window->RootWindowForNav != root) continue;
        if (only_in && c.window != only_in) continue;
        const float gx = interval_gap(c.rect.Min.x, c.rect.Max.x, from.Min.x, from.Max.x);
        const float gy = interval_gap(c.rect.Min.y, c.rect.Max.y, from.Min.y, from.Max.y);
        const float dist = gx * gx + gy * gy;
        const ImVec2 d(c.rect.GetCenter().x - at.x, c.rect.GetCenter().y - at.y);
        const float center = d.x * d.x + d.y * d.y;
        if (found && (best_whole && !c.whole)) continue;
        if (found && best_whole == c.whole && (dist > best || (dist == best && center >= best_center))) continue;
        found = true;
        best_whole = c.whole;
        best = dist;
        best_center = center;
        *id = c.id;
        *window = const_cast<ImGuiWindow *>(c.window);
        *rect = c.rect;
    }
    return found;
}

}  // namespace

bool nav_items_nearest_in_sight(ImGuiID lost, bool page_must_stay, ImGuiID *id, ImGuiWindow **window, ImRect *rect) {
    if (s_items.context != GImGui) return false;
    const Control *was = control_before(lost);
    if (!was || (page_must_stay && !page_stayed(*was))) return false;
    // One of the window's own controls goes to another of them (the header's
    // or the footer's), as a row goes to a row.
    const bool own = !(was->window->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Popup));
    return nearest_in_sight_of(was->rect, was->window->RootWindowForNav, lost, false, id, window, rect,
                               own ? was->window : nullptr);
}

void nav_items_note_hidden_region(const ImGuiWindow *region) {
    const ImGuiWindow *parent = region->ParentWindow;
    if (s_items.context != GImGui || !(region->Flags & ImGuiWindowFlags_NavFlattened) || !region->Active ||
        !region->SkipItems || !parent || parent->SkipItems)
        return;
    if (s_items.hidden.empty() || s_items.hidden.back().region != region)
        s_items.hidden.push_back({s_items.controls.size(), region});
}

void nav_list_row_last_item(ImGuiID list, int row) {
    const ImGuiContext *g = GImGui;
    if (s_items.context != g || g->LastItemData.ID == 0) return;
    for (auto c = s_items.controls.rbegin(); c != s_items.controls.rend(); ++c)
        if (c->id == g->LastItemData.ID) {
            c->list = list;
            c->row = row;
            return;
        }
}

void nav_list_pane_begin(ImGuiID list, int row) {
    const ImGuiContext *g = GImGui;
    if (s_items.context == g && g->CurrentWindow) s_items.panes.push_back({list, row, g->CurrentWindow});
}

NavTabStep nav_items_tab_step(int dir, const std::vector<const ImGuiWindow *> &passed, ImGuiID asked,
                              const ImGuiWindow **hidden, ImGuiID *id, ImGuiWindow **window, ImRect *rect) {
    const ImGuiContext *g = GImGui;
    if (s_items.context != g || !g->NavWindow || dir == 0) return kTabPastTheEnd;
    const ImGuiWindow *root = g->NavWindow->RootWindowForNav;
    // The window's controls in the order they were laid out, each once, and
    // where a region scrolled wholly out of view would have laid out its own.
    struct Entry {
        const Control *control;
        const ImGuiWindow *hidden;
    };
    std::vector<Entry> order;
    const std::vector<HiddenRegion> &regions = s_items.hidden_before;
    size_t h = 0;
    for (size_t i = 0; i <= s_items.controls_before.size(); ++i) {
        for (; h < regions.size() && regions[h].at == i; ++h)
            if (regions[h].region->ParentWindow->RootWindowForNav == root) order.push_back({nullptr, regions[h].region});
        if (i == s_items.controls_before.size()) break;
        const Control &c = s_items.controls_before[i];
        if (c.region || c.window->RootWindowForNav != root) continue;
        if (std::any_of(order.begin(), order.end(), [&c](const Entry &o) { return o.control && o.control->id == c.id; }))
            continue;
        order.push_back({&c, nullptr});
    }
    // A pane's controls come right after the row it shows, so that each
    // row's pane lies between it and the next row: focusing a row selects
    // it, and the pane then shows that row's controls.
    for (const ListPane &pane : s_items.panes_before) {
        auto in_pane = [&pane](const Entry &e) { return within(e.control ? e.control->window : e.hidden, pane.region); };
        std::vector<Entry> moved, rest;
        for (const Entry &e : order) (in_pane(e) ? moved : rest).push_back(e);
        size_t after = rest.size();
        for (size_t i = 0; i < rest.size(); ++i)
            if (rest[i].control && rest[i].control->list == pane.list && rest[i].control->row == pane.row) after = i + 1;
        if (moved.empty() || after == rest.size()) continue;
        rest.insert(rest.begin() + long(after), moved.begin(), moved.end());
        order.swap(rest);
    }
    auto pane_of = [](ImGuiID list) {
        const auto &panes = s_items.panes_before;
        auto it = std::find_if(panes.begin(), panes.end(), [list](const ListPane &p) { return p.list == list; });
        return it == panes.end() ? nullptr : &*it;
    };
    int at = -1, hidden_at = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry &e = order[i];
        if (e.control && e.control->id == g->NavId) at = int(i);
        if (!e.control && hidden_at < 0 && within(g->NavWindow, e.hidden)) hidden_at = int(i);
    }
    const ImGuiWindow *from = at >= 0 ? order[size_t(at)].control->window : g->NavWindow;
    int to = at >= 0 ? at + dir : hidden_at >= 0 ? hidden_at : dir > 0 ? 0 : int(order.size()) - 1;
    for (; to >= 0 && to < int(order.size()); to += dir) {
        const Entry &e = order[size_t(to)];
        if (e.control) {
            // Back onto a row the pane does not show: its pane comes first.
            const ListPane *pane = e.control->list != 0 && dir < 0 ? pane_of(e.control->list) : nullptr;
            if (pane && pane->row != e.control->row && e.control->id != asked) {
                *id = e.control->id;
                return kTabSelectRow;
            }
            // A scrolling region the step enters goes to the end it is
            // entered at first: a list lays out only the rows it shows.
            for (const ImGuiWindow *w = e.control->window; w && (w->Flags & ImGuiWindowFlags_ChildWindow) &&
                                                           !within(from, w);
                 w = w->ParentWindow) {
                const float end = dir > 0 ? 0.0f : w->ScrollMax.y;
                if (w->ScrollMax.y <= 0.0f || ImFabs(w->Scroll.y - end) < 1.0f ||
                    std::find(passed.begin(), passed.end(), w) != passed.end())
                    continue;
                ImGui::SetScrollY(const_cast<ImGuiWindow *>(w), end);
                *hidden = w;
                return kTabRegionScrolled;
            }
            *id = e.control->id;
            *window = const_cast<ImGuiWindow *>(e.control->window);
            *rect = e.control->rect;
            return kTabToControl;
        }
        const ImRect r = e.hidden->Rect();
        if (r.GetWidth() <= 0.0f || r.GetHeight() <= 0.0f ||
            std::find(passed.begin(), passed.end(), e.hidden) != passed.end())
            continue;
        *hidden = e.hidden;
        return kTabRegionHidden;
    }
    return kTabPastTheEnd;
}

void nav_items_scroll_into_view(const ImGuiWindow *region, int dir) {
    ImGuiWindow *parent = region->ParentWindow;
    ImRect part = region->Rect();
    const float view = parent->InnerRect.GetHeight();
    if (view > 0.0f && part.GetHeight() > view) {
        if (dir > 0) part.Max.y = part.Min.y + view;
        else part.Min.y = part.Max.y - view;
    }
    ImGui::ScrollToRectEx(parent, part, ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY);
}

NavFocusAfterChange nav_items_focus_after_change(void) {
    const ImGuiContext *g = GImGui;
    const FocusSeen &now = s_items.focus_now, &before = s_items.focus_before;
    if (s_items.context != g || now.id == 0 || now.id != g->NavId) return kFocusNotLaidOut;
    // One that says why in its tooltip (asked after it was added) keeps the
    // focus, as the keys and a pad take it: its reason is read there.
    if (now.disabled && !nav_disabled_says_why(now.id) &&
        std::any_of(s_items.last_enabled.begin(), s_items.last_enabled.end(), [&now](const auto &p) {
            return p.first == now.window->RootWindow && p.second == now.id;
        }))
        return kFocusDisabled;
    if (now.whole) return kFocusInSight;
    if (before.id != now.id || before.window != now.window) return kFocusCameOutOfSight;
    // Laid out again after the frame before worked out where it lay, hidden:
    // scrolled or pushed since, as it lies now. One all in sight but what no
    // scroll shows (a row's highlight past its region's end) was in sight.
    if (!before.whole && !(before.hidden && !now.hidden) && !(before.nearly && !now.nearly))
        return kFocusStaysOutOfSight;
    // Only a scroll (the wheel, a scroll bar) took it out of sight when a
    // region around it scrolled, and it and those regions kept their places
    // and sizes.
    auto same = [](ImVec2 a, ImVec2 b) { return ImFabs(a.x - b.x) < 0.5f && ImFabs(a.y - b.y) < 0.5f; };
    bool scrolled = before.depth == now.depth && !same(before.scrolled, now.scrolled) &&
                    same(before.unscrolled.Min, now.unscrolled.Min) && same(before.unscrolled.Max, now.unscrolled.Max);
    for (int i = 0; scrolled && i < now.depth; ++i) scrolled = same(before.sizes[i], now.sizes[i]);
    return scrolled ? kFocusScrolledAway : kFocusPushedOutOfSight;
}

void nav_items_note_hidden_focus(void) {
    const ImGuiContext *g = GImGui;
    const FocusPlace *p = s_items.context == g && g->NavId != 0 ? place_of(g->NavId) : nullptr;
    if (!p || s_items.focus_now.id != 0 || !nav_items_focus_scrolled_away()) return;
    for (int i = 0; i < p->depth; ++i) {
        const ImGuiWindow *a = begun_region(p->regions[i]);
        if (!a) continue;
        ImRect at = p->rel[i];
        at.Translate(a->DC.CursorStartPos);
        note_focus(g->NavWindow, g->NavId, at, p->disabled, a);
        // No press acts on it: it is brought into sight instead.
        nav_withhold_press(g->NavId);
        return;
    }
}

bool nav_items_focus_settled(void) {
    const FocusSeen &now = s_items.focus_now, &before = s_items.focus_before;
    if (s_items.context != GImGui || now.id == 0 || now.id != GImGui->NavId || before.id != now.id ||
        before.region != now.region || before.hidden != now.hidden || before.depth != now.depth)
        return false;
    auto same = [](ImVec2 a, ImVec2 b) { return ImFabs(a.x - b.x) < 0.5f && ImFabs(a.y - b.y) < 0.5f; };
    bool settled = same(before.unscrolled.Min, now.unscrolled.Min) && same(before.unscrolled.Max, now.unscrolled.Max) &&
                   same(before.scrolled, now.scrolled);
    for (int i = 0; settled && i < now.depth; ++i)
        settled = same(before.sizes[i], now.sizes[i]) && same(before.ends[i], now.ends[i]);
    return settled;
}

bool nav_items_focus_nearly_in_sight(void) {
    const FocusSeen &f = s_items.focus_now;
    return s_items.context == GImGui && f.id != 0 && f.id == GImGui->NavId && f.nearly;
}

void nav_items_reveal_focus(void) {
    const FocusSeen &f = s_items.focus_now;
    if (s_items.context == GImGui && f.id != 0 && f.shown_in)
        scroll_into_sight(const_cast<ImGuiWindow *>(f.shown_in), f.rect, f.clip);
}

bool nav_items_nearest_to_focus(ImGuiID *id, ImGuiWindow **window, ImRect *rect) {
    const FocusSeen &f = s_items.focus_now;
    if (s_items.context != GImGui || f.id == 0 || !f.window) return false;
    return nearest_in_sight_of(f.rect, f.window->RootWindowForNav, f.id, true, id, window, rect);
}

bool nav_items_focus_rect_now(ImRect *rect) {
    const FocusSeen &f = s_items.focus_now;
    if (s_items.context != GImGui || f.id == 0 || f.id != GImGui->NavId || f.hidden) return false;
    *rect = f.rect;
    return true;
}

namespace {

// A region under `region` that came back in a resize's frame (not laid out
// in the one before) wholly out of view, and so laid nothing out: the new
// layout may have moved the control into it (the right-hand column of two).
bool region_came_back_unlaid_under(const ImGuiWindow *region) {
    if (s_items.display.x == s_items.display_before.x && s_items.display.y == s_items.display_before.y) return false;
    for (const ImGuiWindow *w : GImGui->Windows) {
        if (!w->Active || !w->Appearing || !w->SkipItems || !(w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
        for (const ImGuiWindow *a = w->ParentWindow; a; a = a->ParentWindow)
            if (a == region) return true;
    }
    return false;
}

}  // namespace

bool nav_items_focus_scrolled_away(void) {
    const ImGuiContext *g = GImGui;
    if (!g || s_items.context != g) return false;
    // The nearest region around it that the pass began, wherever the
    // layout put it: laid out, it was laid out without the control, unless
    // a region in it came back laying nothing out.
    if (const FocusPlace *p = place_of(g->NavId)) {
        for (int i = 0; i < p->depth; ++i)
            if (const ImGuiWindow *a = begun_region(p->regions[i]))
                return a->SkipItems || region_came_back_unlaid_under(a);
        return false;
    }
    // A focus the window gave to a control is first added in the frame
    // before, its id not yet the focus.
    const ImGuiWindow *w = g->NavWindow;
    if (s_items.focus_seen_id == g->NavId) {
        w = s_items.focus_seen_window;
    } else if (const Control *c = control_before(g->NavId)) {
        w = c->window;
    }
    for (; w && (w->Flags & ImGuiWindowFlags_ChildWindow); w = w->ParentWindow)
        if (w->Active && w->SkipItems) return true;
    return false;
}

bool nav_focus_rect(ImRect *rect) {
    const ImGuiContext *g = GImGui;
    if (!g || g->NavId == 0 || g->NavDisableHighlight || s_items.context != g) return false;
    const Control *c = control_before(g->NavId);
    if (c) *rect = c->rect;
    return c != nullptr;
}

bool nav_focus_shown_in_sight(void) { return nav_items_focus_nearly_in_sight(); }

bool nav_neighbour_rect(ImGuiDir dir, ImRect *rect) {
    const ImGuiContext *g = GImGui;
    ImRect focus;
    if (!g || !g->NavWindow || !nav_focus_rect(&focus)) return false;
    // The library measures a move up or down from the focus's left edge.
    ImRect from = focus;
    if (dir == ImGuiDir_Up || dir == ImGuiDir_Down) from.Min.x = from.Max.x = ImMin(focus.Min.x + 1.0f, focus.Max.x);
    // A move up or down goes to the focus's column first (column_tier).
    const ImGuiWindow *root = g->NavWindow->RootWindowForNav;
    const bool vertical = dir == ImGuiDir_Up || dir == ImGuiDir_Down;
    const Control *focused = control_before(g->NavId);
    float best_box = FLT_MAX, best_center = FLT_MAX;
    int best_tier = 3;
    for (const Control &c : s_items.controls_before) {
        if (c.id == g->NavId || !c.in_sight || c.window->RootWindowForNav != root) continue;
        float box, center;
        if (vertical && beside_rect(focus, c.rect)) continue;
        if (!scored_that_way(c.rect, from, dir, &box, &center)) continue;
        const int tier = vertical && focused ? column_tier(c.window, c.rect, focus, focused->window) : 0;
        if (tier > best_tier) continue;
        if (tier == best_tier && (box > best_box || (box == best_box && center >= best_center))) continue;
        best_box = box, best_center = center, best_tier = tier;
        *rect = c.rect;
    }
    return best_box < FLT_MAX;
}

bool nav_region_showed_a_control(const ImGuiWindow *region) {
    ItemsState &s = s_items;
    if (region != s.shown_region) {
        s.shown_region = region;
        s.shown = std::any_of(s.controls_before.begin(), s.controls_before.end(),
                              [region](const Control &c) { return c.in_sight && within(c.window, region); });
    }
    return s.shown;
}

float nav_region_controls_reach(const ImGuiWindow *region) {
    if (s_items.context != GImGui || !region) return 0.0f;
    // Only the pass that last laid the region out counts: one that laid out
    // no control leaves none reaching.
    for (const ItemsState::Reach &r : s_items.reach)
        if (r.window == region) return r.frame == region->LastFrameActive ? r.below : 0.0f;
    return 0.0f;
}

void nav_watch_items(ItemWatcher watcher) { s_item_watcher = watcher; }

namespace {

// The focused control is disabled and says why: no press acts on it, and its
// ring shows at full strength (the widget's own is dimmed with it).
void focus_says_why(ImGuiContext &g, const ImRect &bb) {
    nav_press_nothing_on(g.NavId);
    if (g.NavDisableHighlight || g.DisabledStackSize == 0) return;
    const float alpha = g.Style.Alpha;
    g.Style.Alpha = g.DisabledAlphaBackup;
    ImGui::RenderNavHighlight(bb, g.NavId);
    g.Style.Alpha = alpha;
}

}  // namespace

// Every item the library adds passes through the glue: the link sends calls
// to ImGui::ItemAdd from outside the library's own object file through the
// wrapper below, and the items the library adds from inside it (the child
// region's item that EndChild and EndChildFrame add to the parent window,
// the group's item of EndGroup) through the wrappers of those calls, which
// read the item the library just added.
extern "C" bool __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect &bb, ImGuiID id, const ImRect *nav_bb,
                                                         ImGuiItemFlags flags);
extern "C" bool __wrap__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect &bb, ImGuiID id, const ImRect *nav_bb,
                                                         ImGuiItemFlags flags) {
    const ImRect &nav_rect = nav_bb ? *nav_bb : bb;
    ImGuiContext *g = GImGui;
    // A disabled control that says why in its tooltip is added as an enabled
    // one, that the library's moves and the glue's take it too, but never as
    // a window's default focus; it is disabled again for its widget.
    const bool says_why = g && ((g->CurrentItemFlags | flags) & ImGuiItemFlags_Disabled) && nav_disabled_says_why(id);
    const ImGuiItemFlags current = g ? g->CurrentItemFlags : 0;
    if (says_why) {
        g->CurrentItemFlags &= ~ImGuiItemFlags_Disabled;
        flags = (flags & ~ImGuiItemFlags_Disabled) | ImGuiItemFlags_NoNavDefaultFocus;
    }
    item_added(bb, id, nav_rect, flags, false, says_why);
    if (id != 0 && g && id != g->NavId &&
        (nav_scored_apart(g->CurrentWindow) || left_out_of_move(g->CurrentWindow, id, nav_rect, flags)))
        flags |= ImGuiItemFlags_NoNav;
    const bool shown = __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(bb, id, nav_bb, flags);
    if (says_why) {
        g->CurrentItemFlags = current;
        g->LastItemData.InFlags |= ImGuiItemFlags_Disabled;
        if (id == g->NavId) focus_says_why(*g, bb);
    }
    return shown;
}

extern "C" void __real__ZN5ImGui8EndChildEv();
extern "C" void __wrap__ZN5ImGui8EndChildEv() { end_child_seen(__real__ZN5ImGui8EndChildEv); }

extern "C" void __real__ZN5ImGui13EndChildFrameEv();
extern "C" void __wrap__ZN5ImGui13EndChildFrameEv() { end_child_seen(__real__ZN5ImGui13EndChildFrameEv); }

extern "C" void __real__ZN5ImGui8EndGroupEv();
extern "C" void __wrap__ZN5ImGui8EndGroupEv() {
    ImGuiContext *g = GImGui;
    // A group adds an item of its rectangle (with no id) unless it was begun
    // inside an item that adds none.
    const bool adds = g && g->GroupStack.Size > 0 && g->GroupStack.back().EmitItem;
    __real__ZN5ImGui8EndGroupEv();
    if (adds) item_added(g->LastItemData.Rect, 0, g->LastItemData.Rect, ImGuiItemFlags_NoTabStop);
}

void nav_each_item(ItemVisitor visit, void *data) {
    if (s_items.context != GImGui) return;
    for (const Control &c : s_items.laid_out) visit(data, c.rect, c.id, c.window);
}
