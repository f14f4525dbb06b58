#include "ui/shell/kit/launcher_tooltip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

const float kWidthInFontSizes = 32.0f;
const float kGap = 6.0f;
const float kMargin = 8.0f;
const float kClearance = 4.0f;  // between a focus's tooltip and what it keeps clear of
// A focus's tooltip wraps no narrower: a column of a word or two a line
// reads as nobody's text.
const float kLeastWidthInFontSizes = 12.0f;

float clamped(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v); }

// The group whose tooltips keep out of its area, while one is drawn.
struct KeepOut {
    bool on = false;
    ImGuiID window = 0;
    ImVec2 min, max;
} s_keep_out;

// The places beside [min, max] that hold the whole tooltip, in order: above,
// below, right, left, lined up with `align`; with far, also above and below
// reaching to the area's edge.
void add_beside(std::vector<ImVec2> *out, ImVec2 min, ImVec2 max, ImVec2 align, ImVec2 size, ImVec2 area_min,
                ImVec2 area_max, float gap, bool far) {
    const float x = clamped(align.x, area_min.x, area_max.x - size.x);
    const float y = clamped(align.y, area_min.y, area_max.y - size.y);
    const bool above = min.y - gap - size.y >= area_min.y, below = max.y + gap + size.y <= area_max.y;
    if (!far) {
        if (above) out->push_back(ImVec2(x, min.y - gap - size.y));
        if (below) out->push_back(ImVec2(x, max.y + gap));
        if (max.x + gap + size.x <= area_max.x) out->push_back(ImVec2(max.x + gap, y));
        if (min.x - gap - size.x >= area_min.x) out->push_back(ImVec2(min.x - gap - size.x, y));
    } else {
        if (above) out->push_back(ImVec2(x, area_min.y));
        if (below) out->push_back(ImVec2(x, area_max.y - size.y));
    }
}

float overlap(ImVec2 p, ImVec2 size, const TooltipRect &r) {
    const float w = ImMin(p.x + size.x, r.max.x) - ImMax(p.x, r.min.x);
    const float h = ImMin(p.y + size.y, r.max.y) - ImMax(p.y, r.min.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

}  // namespace

ImVec2 tooltip_position_clear(ImVec2 item_min, ImVec2 item_max, const TooltipRect *keep, const TooltipRect *clear,
                              int clear_count, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    std::vector<ImVec2> places;
    for (const bool far : {false, true}) {
        if (keep) add_beside(&places, keep->min, keep->max, item_min, size, area_min, area_max, gap, far);
        add_beside(&places, item_min, item_max, item_min, size, area_min, area_max, gap, far);
    }
    if (places.empty()) {
        const float x = clamped(item_min.x, area_min.x, area_max.x - size.x);
        return ImVec2(x, clamped(item_max.y + gap, area_min.y, area_max.y - size.y));
    }
    const TooltipRect item = {item_min, item_max};
    float least = -1.0f;
    ImVec2 best = places.front();
    for (const ImVec2 &p : places) {
        float covered = 1000.0f * overlap(p, size, item) + (keep ? 100.0f * overlap(p, size, *keep) : 0.0f);
        for (int i = 0; i < clear_count; ++i) covered += overlap(p, size, clear[i]);
        if (covered == 0.0f) return p;
        if (least < 0.0f || covered < least) least = covered, best = p;
    }
    return best;
}

ImVec2 tooltip_position(ImVec2 item_min, ImVec2 item_max, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    return tooltip_position_clear(item_min, item_max, nullptr, nullptr, 0, size, area_min, area_max, gap);
}

ImVec2 tooltip_position_outside(ImVec2 item_min, ImVec2 item_max, ImVec2 keep_min, ImVec2 keep_max, ImVec2 size,
                                ImVec2 area_min, ImVec2 area_max, float gap) {
    const TooltipRect keep = {keep_min, keep_max};
    return tooltip_position_clear(item_min, item_max, &keep, nullptr, 0, size, area_min, area_max, gap);
}

namespace {

// The position along a side nearest `wanted` in [lo, hi] that lies in none
// of the open intervals `taken`; false when they cover all of it.
bool free_along(float lo, float hi, float wanted, std::vector<std::pair<float, float>> *taken, float *at) {
    std::sort(taken->begin(), taken->end());
    bool found = false;
    auto consider = [&](float a, float b) {
        const float p = clamped(wanted, a, b);
        if (!found || std::fabs(p - wanted) < std::fabs(*at - wanted)) *at = p;
        found = true;
    };
    float from = lo;
    for (const auto &t : *taken) {
        if (from > hi) break;
        if (t.first >= from) consider(from, ImMin(t.first, hi));
        from = ImMax(from, t.second);
    }
    if (from <= hi) consider(from, hi);
    return found;
}

}  // namespace

bool tooltip_place_clear(TooltipRect item, ImVec2 size, const TooltipRect *blocked, int blocked_count,
                         TooltipRect area, float gap, ImVec2 *at) {
    std::vector<std::pair<float, float>> taken;  // positions along the side that meet a rectangle, open
    for (int side = 0; side < 4; ++side) {  // above, below, right, left
        const size_t along = side < 2 ? 0 : 1;  // the axis the tooltip slides on
        const size_t across = 1 - along;
        float fixed = 0.0f;
        switch (side) {
            case 0: fixed = item.min.y - gap - size.y; break;
            case 1: fixed = item.max.y + gap; break;
            case 2: fixed = item.max.x + gap; break;
            default: fixed = item.min.x - gap - size.x; break;
        }
        if (fixed < area.min[across] || fixed + size[across] > area.max[across]) continue;
        // It shares half the side, or half its own length when that is
        // shorter: against the item, not off its corner.
        const float length = size[along];
        const float share = 0.5f * ImMin(length, item.max[along] - item.min[along]);
        const float lo = ImMax(item.min[along] + share - length, area.min[along]);
        const float hi = ImMin(item.max[along] - share, area.max[along] - length);
        if (hi < lo) continue;
        taken.clear();
        for (int i = 0; i < blocked_count; ++i) {
            const TooltipRect &r = blocked[i];
            if (r.min[across] < fixed + size[across] && r.max[across] > fixed)
                taken.push_back({r.min[along] - length, r.max[along]});
        }
        // Lined up with the item's left edge (its top edge at a side) as far
        // as it can be.
        float p = 0.0f;
        if (!free_along(lo, hi, clamped(item.min[along], lo, hi), &taken, &p)) continue;
        *at = along == 0 ? ImVec2(p, fixed) : ImVec2(fixed, p);
        return true;
    }
    return false;
}

namespace {

bool meets(const TooltipRect &a, const TooltipRect &b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// r less the hole: the pieces of it above, below, left and right of it.
void add_outside(std::vector<TooltipRect> *out, const TooltipRect &r, const TooltipRect &hole) {
    if (!meets(r, hole)) {
        out->push_back(r);
        return;
    }
    if (r.min.y < hole.min.y) out->push_back({r.min, ImVec2(r.max.x, hole.min.y)});
    if (r.max.y > hole.max.y) out->push_back({ImVec2(r.min.x, hole.max.y), r.max});
    const float top = ImMax(r.min.y, hole.min.y), bottom = ImMin(r.max.y, hole.max.y);
    if (r.min.x < hole.min.x) out->push_back({ImVec2(r.min.x, top), ImVec2(hole.min.x, bottom)});
    if (r.max.x > hole.max.x) out->push_back({ImVec2(hole.max.x, top), ImVec2(r.max.x, bottom)});
}

}  // namespace

bool tooltip_place_over_rows(TooltipRect item, ImVec2 size, const TooltipRect *blocked, int blocked_count,
                             TooltipRect rows, TooltipRect area, float gap, ImVec2 *at) {
    std::vector<TooltipRect> left;
    for (int i = 0; i < blocked_count; ++i) {
        // The row's own texts and controls lie across its band; a neighbour
        // row's selectable reaches into it by the spacing alone.
        const float middle = 0.5f * (blocked[i].min.y + blocked[i].max.y);
        if (middle > item.min.y && middle < item.max.y) {
            left.push_back(blocked[i]);
        } else {
            add_outside(&left, blocked[i], rows);
        }
    }
    return tooltip_place_clear(item, size, left.data(), int(left.size()), area, gap, at);
}

void tooltip_keep_out_begin(ImVec2 min, ImVec2 max) {
    s_keep_out.on = true;
    s_keep_out.window = ImGui::GetCurrentWindow()->ID;
    s_keep_out.min = min;
    s_keep_out.max = max;
}

void tooltip_keep_out_end(void) { s_keep_out.on = false; }

float tooltip_wrap_width(float wanted) {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    const float room = vp->Size.x - 2.0f * kMargin - 2.0f * ImGui::GetStyle().FramePadding.x;
    if (wanted <= 0.0f) wanted = kWidthInFontSizes * ImGui::GetFontSize();
    return ImMax(1.0f, ImMin(wanted, room));
}

namespace {

// A tooltip shown for the focus, waiting for the frame to be laid out.
struct FocusTip {
    const ImGuiContext *context = nullptr;
    int frame = -1;  // the pass it was asked in
    std::string text;
    float wrap = 0.0f;
    ImFont *font = nullptr;
    TooltipRect item = {};
    ImGuiID table = 0;  // the table whose row it shows the text of, which it may stand over
    const ImGuiWindow *window = nullptr;  // the one its item is in
} s_focus_tip;

// The rows a row's tooltip shown for the focus stands over, for checks.
struct OverRows {
    const ImGuiContext *context = nullptr;
    int frame = -1;
    TooltipRect rows = {};
} s_over_rows;

// Keys or a pad have the focus: its ring shows and the pointer has not moved
// since, so the library counts the focus as the hover.
bool shown_for_the_focus() {
    const ImGuiContext &g = *GImGui;
    return g.NavId != 0 && g.NavDisableMouseHover && !g.NavDisableHighlight;
}

ImRect visible_part(ImRect r, const ImRect &clip) {
    r.ClipWithFull(clip);
    return r;
}

// The root windows on screen, back to front, tooltips left out: those of the
// topmost modal and above it when one is open, the rest behind its dimming.
std::vector<const ImGuiWindow *> roots_in_sight() {
    const ImGuiContext &g = *GImGui;
    std::vector<const ImGuiWindow *> roots;
    const ImGuiWindow *modal = ImGui::GetTopMostPopupModal();
    for (const ImGuiWindow *w : g.Windows) {
        if (w != w->RootWindow || !w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_Tooltip)) continue;
        // The library's fallback window shows only when something was drawn in it.
        if (w->IsFallbackWindow && !w->WriteAccessed) continue;
        if (w == modal) roots.clear();
        roots.push_back(w);
    }
    return roots;
}

int root_index(const std::vector<const ImGuiWindow *> &roots, const ImGuiWindow *w) {
    const auto at = std::find(roots.begin(), roots.end(), w ? w->RootWindow : nullptr);
    return at == roots.end() ? -1 : int(at - roots.begin());
}

// What a focus's tooltip may not cover: rectangles of the windows in sight,
// less those a root window in front of theirs hides whole.
struct Blocked {
    std::vector<const ImGuiWindow *> roots;
    std::vector<ImGuiID> regions;  // the ChildId of every region
    std::vector<TooltipRect> rects;

    void add(const ImRect &r, int root) {
        if (r.Min.x >= r.Max.x || r.Min.y >= r.Max.y) return;
        for (size_t i = size_t(root) + 1; i < roots.size(); ++i)
            if (roots[i]->Rect().Contains(r)) return;
        // With a margin, so that the tooltip does not read as part of it.
        rects.push_back({ImVec2(r.Min.x - kClearance, r.Min.y - kClearance),
                         ImVec2(r.Max.x + kClearance, r.Max.y + kClearance)});
    }
};

// The texture corners of the font atlas's anti-aliased lines, which are no
// text.
ImRect baked_lines(const ImFontAtlas &atlas) {
    ImRect r(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    if (atlas.Flags & ImFontAtlasFlags_NoBakedLines) return r;
    for (const ImVec4 &uv : atlas.TexUvLines) r.Add(ImRect(uv.x, uv.y, uv.z, uv.w));
    return r;
}

// The text a window drew, as the glyph quads of the font atlas show it (its
// lines' parts that their clip rectangles leave in sight), one rectangle a
// run of glyphs on a line.
void add_text(Blocked *blocked, const ImDrawList &list, int root, ImTextureID font, const ImRect &lines) {
    for (const ImDrawCmd &cmd : list.CmdBuffer) {
        if (cmd.UserCallback || cmd.TextureId != font) continue;
        const ImRect clip(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
        const ImDrawIdx *idx = list.IdxBuffer.Data + cmd.IdxOffset;
        const ImDrawVert *vtx = list.VtxBuffer.Data + cmd.VtxOffset;
        const unsigned vtx_count = unsigned(list.VtxBuffer.Size) - cmd.VtxOffset;
        bool open = false;
        ImRect run;
        for (unsigned k = 0; k + 6 <= cmd.ElemCount; k += 3) {
            const unsigned a = idx[k];
            if (a + 3 >= vtx_count || idx[k + 1] != a + 1 || idx[k + 2] != a + 2 || idx[k + 3] != a ||
                idx[k + 4] != a + 2 || idx[k + 5] != a + 3)
                continue;
            const ImDrawVert *v = vtx + a;
            // A glyph is drawn upright from its top left corner, on the
            // screen and in the atlas alike.
            const bool quad = v[0].pos.x < v[1].pos.x && v[1].pos.y == v[0].pos.y && v[2].pos.x == v[1].pos.x &&
                              v[2].pos.y > v[1].pos.y && v[3].pos.x == v[0].pos.x && v[3].pos.y == v[2].pos.y &&
                              v[0].uv.x < v[1].uv.x && v[1].uv.y == v[0].uv.y && v[2].uv.x == v[1].uv.x &&
                              v[2].uv.y > v[1].uv.y && v[3].uv.x == v[0].uv.x && v[3].uv.y == v[2].uv.y;
            if (!quad || lines.Contains(ImRect(v[0].uv, v[2].uv))) continue;
            k += 3;
            const ImRect glyph = visible_part(ImRect(v[0].pos, v[2].pos), clip);
            if (glyph.Min.x >= glyph.Max.x || glyph.Min.y >= glyph.Max.y) continue;
            const float tall = ImMax(run.GetHeight(), glyph.GetHeight());
            const float shared = ImMin(run.Max.y, glyph.Max.y) - ImMax(run.Min.y, glyph.Min.y);
            const bool same_line = open && shared >= 0.5f * ImMin(run.GetHeight(), glyph.GetHeight()) &&
                                   glyph.Min.x >= run.Min.x && glyph.Min.x - run.Max.x <= tall;
            if (same_line) {
                run.Add(glyph);
                continue;
            }
            if (open) blocked->add(run, root);
            run = glyph;
            open = true;
        }
        if (open) blocked->add(run, root);
    }
}

void add_control(void *data, const ImRect &rect, ImGuiID id, const ImGuiWindow *window) {
    Blocked *blocked = static_cast<Blocked *>(data);
    const int root = root_index(blocked->roots, window);
    if (root < 0 || window->Hidden) return;
    if (std::find(blocked->regions.begin(), blocked->regions.end(), id) != blocked->regions.end()) return;
    blocked->add(visible_part(rect, window->InnerClipRect), root);
}

// The text every window in sight drew in this pass, its scroll bars and its
// controls.
void collect_blocked(Blocked *blocked) {
    const ImGuiContext &g = *GImGui;
    blocked->roots = roots_in_sight();
    const ImFontAtlas &atlas = *g.IO.Fonts;
    const ImRect lines = baked_lines(atlas);
    for (ImGuiWindow *w : g.Windows) {
        if ((w->Flags & ImGuiWindowFlags_ChildWindow) && w->Active) blocked->regions.push_back(w->ChildId);
        const int root = root_index(blocked->roots, w);
        if (root < 0 || !w->Active || w->Hidden) continue;
        if (w->DrawList) add_text(blocked, *w->DrawList, root, atlas.TexID, lines);
        for (const ImGuiAxis axis : {ImGuiAxis_X, ImGuiAxis_Y})
            if (axis == ImGuiAxis_X ? w->ScrollbarX : w->ScrollbarY)
                blocked->add(visible_part(ImGui::GetWindowScrollbarRect(w, axis), w->OuterRectClipped), root);
    }
    nav_each_item(add_control, blocked);
}

// The wrap widths a tooltip's text may take, the widest first: the one it
// asked for, then narrower ones down to its longest word, none under least.
std::vector<float> wrap_widths(const char *text, float wanted, float least = 0.0f) {
    float word = 0.0f;
    for (const char *p = text; *p;) {
        const char *end = p;
        while (*end && *end != ' ' && *end != '\n') ++end;
        if (end > p) word = ImMax(word, ImGui::CalcTextSize(p, end).x);
        p = *end ? end + 1 : end;
    }
    const float widest = tooltip_wrap_width(wanted);
    least = ImMin(least, widest);
    std::vector<float> widths;
    for (const float part : {1.0f, 0.75f, 0.5f, 0.35f}) {
        const float w = ImMax(ImFloor(widest * part), least);
        if (part < 1.0f && w < ImCeil(word)) break;
        if (!widths.empty() && w >= widths.back()) break;
        widths.push_back(w);
    }
    return widths;
}

// The tooltip at `at`, as large as it was placed for: a tooltip's window
// would take the size its text had in the frame before.
void show_tooltip(const char *text, float wrap, ImVec2 at, ImVec2 size) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImGui::GetStyle().FramePadding);
    ImGui::BeginTooltipEx(ImGuiWindowFlags_None, ImGuiTooltipFlags_OverridePreviousTooltip);
    ImGui::PopStyleVar();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

ImVec2 tooltip_size(const char *text, float wrap) {
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const ImVec2 text_size = ImGui::CalcTextSize(text, nullptr, false, wrap);
    return ImVec2(ImCeil(text_size.x) + 2.0f * pad.x, ImCeil(text_size.y) + 2.0f * pad.y);
}

TooltipRect tooltip_area() {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    return {ImVec2(vp->Pos.x + kMargin, vp->Pos.y + kMargin),
            ImVec2(vp->Pos.x + vp->Size.x - kMargin, vp->Pos.y + vp->Size.y - kMargin)};
}

// A table's rows in sight, as the frame laid it out, and its header row:
// false when the table was not drawn in this frame or shows no row.
bool table_rows(ImGuiID id, ImRect *rows, ImRect *header) {
    const ImGuiContext &g = *GImGui;
    const ImGuiTable *t = id ? ImGui::TableFindByID(id) : nullptr;
    if (!t || t->LastFrameActive != g.FrameCount) return false;
    // A header row that stays while the rows scroll ends where their clip
    // begins; one that scrolls with them is the table's first row.
    const float top = t->OuterRect.Min.y;
    const float below = ImMax(t->BgClipRect.Min.y, top + (t->IsUsingHeaders ? t->LastFirstRowHeight : 0.0f));
    const ImRect sight = t->InnerClipRect;
    *header = ImRect(sight.Min.x, top, sight.Max.x, below);
    header->ClipWithFull(sight);
    *rows = ImRect(sight.Min.x, below, sight.Max.x, ImMin(t->OuterRect.Max.y, t->BgClipRect.Max.y));
    rows->ClipWithFull(sight);
    return rows->Min.x < rows->Max.x && rows->Min.y < rows->Max.y;
}

// The row of a row's tooltip: its item, and the controls around it (the
// row's selectable around a name that takes the focus).
struct RowOf {
    const FocusTip *tip;
    ImRect row;
};

void add_around(void *data, const ImRect &rect, ImGuiID, const ImGuiWindow *window) {
    RowOf *of = static_cast<RowOf *>(data);
    const TooltipRect &item = of->tip->item;
    if (window == of->tip->window && rect.Min.x <= item.min.x && rect.Min.y <= item.min.y &&
        rect.Max.x >= item.max.x && rect.Max.y >= item.max.y)
        of->row.Add(rect);
}

TooltipRect row_of(const FocusTip &tip) {
    RowOf of = {&tip, ImRect(tip.item.min, tip.item.max)};
    nav_each_item(add_around, &of);
    return {of.row.Min, of.row.Max};
}

// The panel a control stands in, as far as it is in sight: the innermost
// bordered region around it, inside its border; false where there is none.
bool panel_of(const ImGuiWindow *window, const TooltipRect &area, TooltipRect *panel) {
    for (const ImGuiWindow *w = window; w && (w->Flags & ImGuiWindowFlags_ChildWindow); w = w->ParentWindow) {
        if (w->WindowBorderSize <= 0.0f) continue;
        ImRect r = w->OuterRectClipped;
        r.Expand(-(w->WindowBorderSize + kClearance));
        r.ClipWithFull(ImRect(area.min, area.max));
        if (r.Min.x >= r.Max.x || r.Min.y >= r.Max.y) return false;
        *panel = {r.Min, r.Max};
        return true;
    }
    return false;
}

// Once every window of the pass is drawn: the focus's tooltip against its
// control where it covers nothing, if the window has such a place, at the
// widest wrap that finds one, in the control's panel where it has one; a
// row's, else over its table's other rows.
void show_focus_tip(ImGuiContext *context, ImGuiContextHook *) {
    FocusTip &tip = s_focus_tip;
    if (tip.context != context || tip.frame != context->FrameCount) return;
    tip.frame = -1;
    const bool own_font = tip.font && tip.font != ImGui::GetFont();
    if (own_font) ImGui::PushFont(tip.font);
    Blocked blocked;
    collect_blocked(&blocked);
    const TooltipRect area = tooltip_area();
    const float least = kLeastWidthInFontSizes * ImGui::GetFontSize();
    const std::vector<float> widths = wrap_widths(tip.text.c_str(), tip.wrap, least);
    // A tooltip that runs over into the panel beside reads as that panel's.
    TooltipRect panel;
    std::vector<TooltipRect> areas;
    if (panel_of(tip.window, area, &panel)) areas.push_back(panel);
    areas.push_back(area);
    bool shown = false;
    for (const TooltipRect &in : areas) {
        for (const float w : widths) {
            const ImVec2 size = tooltip_size(tip.text.c_str(), w);
            ImVec2 at;
            if (!tooltip_place_clear(tip.item, size, blocked.rects.data(), int(blocked.rects.size()), in, kGap, &at))
                continue;
            show_tooltip(tip.text.c_str(), w, at, size);
            shown = true;
            break;
        }
        if (shown) break;
    }
    ImRect rows, header;
    if (!shown && table_rows(tip.table, &rows, &header)) {
        // The header row names the columns of every row: never covered.
        blocked.add(header, root_index(blocked.roots, ImGui::TableFindByID(tip.table)->InnerWindow));
        const TooltipRect over = {rows.Min, rows.Max};
        const TooltipRect row = row_of(tip);
        for (const float w : widths) {
            const ImVec2 size = tooltip_size(tip.text.c_str(), w);
            ImVec2 at;
            if (!tooltip_place_over_rows(row, size, blocked.rects.data(), int(blocked.rects.size()), over, area,
                                         kGap, &at))
                continue;
            show_tooltip(tip.text.c_str(), w, at, size);
            s_over_rows = {context, context->FrameCount, over};
            break;
        }
    }
    if (own_font) ImGui::PopFont();
}

// The hook that shows the focus's tooltip, once a context.
void hook_focus_tips() {
    ImGuiContext &g = *GImGui;
    for (const ImGuiContextHook &h : g.Hooks)
        if (h.Callback == show_focus_tip) return;
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_EndFramePre;
    hook.Callback = show_focus_tip;
    ImGui::AddContextHook(&g, &hook);
}

void ask_focus_tip(const char *text, float wrap_width, ImGuiID table) {
    hook_focus_tips();
    const ImGuiContext &g = *GImGui;
    FocusTip &tip = s_focus_tip;
    tip.context = &g;
    tip.frame = g.FrameCount;
    tip.text = text;
    tip.wrap = wrap_width;
    tip.font = ImGui::GetFont();
    tip.item = {g.LastItemData.Rect.Min, g.LastItemData.Rect.Max};
    tip.table = table;
    tip.window = g.CurrentWindow;
}

void pointer_tip(const char *text, float wrap_width);

}  // namespace

bool tooltip_item_hovered(void) {
    nav_disabled_says_why_last_item();
    return ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
}

void tooltip_for_item(const char *text, float wrap_width) {
    if (!text || !text[0]) return;
    if (shown_for_the_focus()) {
        // A focus out of sight (a page scrolled for what a capture waits on)
        // has no place to show it against.
        if (nav_focus_shown_in_sight()) ask_focus_tip(text, wrap_width, 0);
        return;
    }
    pointer_tip(text, wrap_width);
}

void tooltip_for_table_row(const char *text, float wrap_width) {
    if (!text || !text[0]) return;
    if (shown_for_the_focus()) {
        const ImGuiTable *table = ImGui::GetCurrentTable();
        if (nav_focus_shown_in_sight()) ask_focus_tip(text, wrap_width, table ? table->ID : 0);
        return;
    }
    pointer_tip(text, wrap_width);
}

bool tooltip_over_rows_shown(TooltipRect *rows) {
    const ImGuiContext *g = ImGui::GetCurrentContext();
    if (!g || s_over_rows.context != g || s_over_rows.frame != g->FrameCount) return false;
    if (rows) *rows = s_over_rows.rows;
    return true;
}

namespace {

// Shown for the pointer: beside its item, clear of the focus.
void pointer_tip(const char *text, float wrap_width) {
    const bool keep_out = s_keep_out.on && ImGui::GetCurrentWindow()->ID == s_keep_out.window;
    s_focus_tip.frame = -1;  // this one replaces it
    // A pointer the player has not moved lies where the window opened or
    // changed under it: what it lies on was not asked about.
    if (launcher_imgui_sdl_pointer_rests()) return;
    const TooltipRect area = tooltip_area();
    const ImVec2 item_min = ImGui::GetItemRectMin(), item_max = ImGui::GetItemRectMax();
    const TooltipRect item = {item_min, item_max};
    const TooltipRect keep = {s_keep_out.min, s_keep_out.max};
    TooltipRect focus[1];
    int cleared = 0;
    ImRect r;
    if (nav_focus_rect(&r)) focus[cleared++] = {r.Min, r.Max};
    // Never over its own control: narrower when the wrap asked for finds no
    // place off it, not shown when none does.
    for (const float wrap : wrap_widths(text, wrap_width)) {
        const ImVec2 size = tooltip_size(text, wrap);
        const ImVec2 at = tooltip_position_clear(item_min, item_max, keep_out ? &keep : nullptr, focus, cleared, size,
                                                 area.min, area.max, kGap);
        if (overlap(at, size, item) > 0.0f) continue;
        show_tooltip(text, wrap, at, size);
        return;
    }
}

}  // namespace

void tooltip_for_itemf(const char *format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tooltip_for_item(text);
}
