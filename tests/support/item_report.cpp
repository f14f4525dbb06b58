#include "item_report.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "drawn_text.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

std::vector<AddedItem> s_items;
// Items without an id (texts, images, spacing), for the cut-text finder.
std::vector<AddedItem> s_plain;
int s_frame = -1;

// The launcher's navigation glue hands every control the library adds to
// its watcher.
void watch(const ImRect &bb, ImGuiID id, int flags) {
    ImGuiContext *g = GImGui;
    if (g && g->FrameCount != s_frame) {
        // A frame may be laid out more than once; the last pass is shown.
        s_frame = g->FrameCount;
        s_items.clear();
        s_plain.clear();
    }
    if (g && id == 0 && g->CurrentWindow) s_plain.push_back({0, bb, g->CurrentWindow->ClipRect, g->CurrentWindow, false});
    if (g && id != 0 && g->CurrentWindow) {
        const ImGuiItemFlags item_flags = g->CurrentItemFlags | flags;
        const bool navigable = !(item_flags & (ImGuiItemFlags_Disabled | ImGuiItemFlags_NoNav)) &&
                               g->CurrentWindow->DC.NavLayerCurrent == ImGuiNavLayer_Main;
        s_items.push_back({id, bb, g->CurrentWindow->ClipRect, g->CurrentWindow, navigable});
    }
}

const bool s_watching = (nav_watch_items(watch), true);

}  // namespace

const std::vector<AddedItem> &frame_items() { return s_items; }

const std::vector<AddedItem> &frame_plain_items() { return s_plain; }

// Where glyphs were cut at a side: quads whose texture corners lie within a
// glyph of the font, narrower than it, as the library leaves a glyph it
// clipped to a rectangle.
std::string cut_glyphs() {
    std::string cut;
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return cut;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImVector<ImDrawVert> &v = data->CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            const ImVec2 a = v[i].uv, c = v[i + 2].uv;
            // A glyph's quad runs from its top left corner, in texture and on
            // the screen alike; a picture turned or flipped is none.
            if (c.x <= a.x || c.y <= a.y || v[i + 2].pos.x <= v[i].pos.x || v[i + 2].pos.y <= v[i].pos.y) continue;
            if (v[i + 1].uv.y != a.y || v[i + 3].uv.x != a.x) continue;
            bool whole = false, part = false;
            for (const ImFontGlyph &g : font->Glyphs) {
                if (!g.Visible) continue;
                if (a.x == g.U0 && a.y == g.V0 && c.x == g.U1 && c.y == g.V1) {
                    whole = true;
                    break;
                }
                // Cut at a side; a glyph cut at the top or bottom is a line
                // scrolled half out of view.
                if (a.x >= g.U0 && c.x <= g.U1 && a.y >= g.V0 && c.y <= g.V1) part = part || a.x != g.U0 || c.x != g.U1;
            }
            if (part && !whole) {
                cut += std::string(data->CmdLists[l]->_OwnerName ? data->CmdLists[l]->_OwnerName : "?") + " at " +
                       std::to_string(int(v[i].pos.x)) + "," + std::to_string(int(v[i].pos.y)) + "; ";
            }
            if (part || whole) i += 3;
        }
    }
    return cut;
}

void print_control_report(const char *tag, int frame) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    for (const AddedItem &item : s_items) {
        // The library's implicit window is never shown.
        if (!item.window->Active || item.window->Hidden) continue;
        std::string text;
        for (const DrawnGlyph &gl : glyphs) {
            if (item.rect.Contains(gl.centre) && item.clip.Contains(gl.centre)) text += gl.c;
        }
        std::printf("%sframe %d control %08X at %.0f,%.0f size %.0f,%.0f clip %.0f,%.0f,%.0f,%.0f in %s text %s\n", tag,
                    frame, item.id, double(item.rect.Min.x), double(item.rect.Min.y), double(item.rect.GetWidth()),
                    double(item.rect.GetHeight()), double(item.clip.Min.x), double(item.clip.Min.y),
                    double(item.clip.Max.x), double(item.clip.Max.y), item.window->Name, text.c_str());
    }
    const std::string cut = cut_glyphs();
    std::printf("%sframe %d cut text %s\n", tag, frame, cut.empty() ? "none" : cut.c_str());
    const ImGuiContext &g = *GImGui;
    if (g.NavId != 0 && !g.NavDisableHighlight) {
        std::printf("%sframe %d focus %08X\n", tag, frame, g.NavId);
    } else {
        std::printf("%sframe %d focus none\n", tag, frame);
    }
}

namespace {

// The region around a window, if it is a child window: a popup's parent is
// the window that opened it.
const ImGuiWindow *around(const ImGuiWindow *w) {
    return (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr;
}

bool under_root(const ImGuiWindow *w, const char *root) {
    return w && w->RootWindow && std::strcmp(w->RootWindow->Name, root) == 0;
}

// A window, or one around it, that the player scrolls sideways: text past
// its edge is reached by scrolling.
bool scrolls_sideways(const ImGuiWindow *w) {
    for (; w; w = around(w)) {
        if ((w->Flags & ImGuiWindowFlags_HorizontalScrollbar) && w->ScrollMax.x > 0.0f) return true;
        if (w->ScrollbarX) return true;
    }
    return false;
}

// Whether x lies on a left or right edge of the window, of a region around
// it or of the screen.
bool on_window_edge(const ImGuiWindow *w, float x) {
    if (std::fabs(x) <= 1.0f || std::fabs(x - ImGui::GetIO().DisplaySize.x) <= 1.0f) return true;
    for (; w; w = around(w)) {
        if (std::fabs(x - w->ClipRect.Min.x) <= 1.0f || std::fabs(x - w->ClipRect.Max.x) <= 1.0f) return true;
    }
    return false;
}

// The part of the screen a window shows: its clip rectangle within those of
// the regions around it.
ImRect sight_of(const ImGuiWindow *w) {
    ImRect sight = w->ClipRect;
    for (const ImGuiWindow *p = around(w); p; p = around(p)) sight.ClipWithFull(p->ClipRect);
    return sight;
}

struct GlyphQuad {
    ImVec2 min, max;  // on the screen
    char c;           // '?' outside ASCII
};

// Every font glyph a draw list drew, whole or clipped, with the clip
// rectangle of its command.
struct ListGlyphs {
    std::vector<GlyphQuad> whole;
    struct Part {
        GlyphQuad quad;
        float cut_x;  // the side the library cut it at
    };
    std::vector<Part> parts;
    struct Crossing {
        GlyphQuad quad;
        float edge_x;  // the side of the command's clip rectangle it crosses
    };
    std::vector<Crossing> crossings;
};

ListGlyphs list_glyphs(const ImDrawList *list) {
    ListGlyphs out;
    const ImGuiIO &io = ImGui::GetIO();
    std::map<std::pair<float, float>, const ImFontGlyph *> by_corner;
    for (const ImFont *font : io.Fonts->Fonts) {
        for (const ImFontGlyph &g : font->Glyphs)
            if (g.Visible) by_corner[{g.U0, g.V0}] = &g;
    }
    std::vector<const ImFontGlyph *> all;
    for (const auto &entry : by_corner) all.push_back(entry.second);
    const ImVector<ImDrawVert> &v = list->VtxBuffer;
    const ImVector<ImDrawIdx> &idx = list->IdxBuffer;
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
        if (cmd.UserCallback || cmd.TextureId != io.Fonts->TexID) continue;
        const ImVec4 clip = cmd.ClipRect;
        // Every shape is made of triangles; a glyph is a quad of two.
        for (unsigned k = 0; k + 5 < cmd.ElemCount; k += 3) {
            auto at = [&](unsigned j) { return int(idx[int(cmd.IdxOffset + k + j)] + cmd.VtxOffset); };
            const int base = at(0);
            if (base + 3 >= v.Size || at(1) != base + 1 || at(2) != base + 2 || at(3) != base || at(4) != base + 2 ||
                at(5) != base + 3)
                continue;
            k += 3;
            const ImVec2 a = v[base].uv, c = v[base + 2].uv;
            if (a.x == c.x || a.y == c.y || v[base + 1].uv.y != a.y || v[base + 3].uv.x != a.x) continue;
            GlyphQuad q{v[base].pos, v[base + 2].pos, '?'};
            const auto hit = by_corner.find({a.x, a.y});
            if (hit != by_corner.end() && hit->second->U1 == c.x && hit->second->V1 == c.y) {
                if (hit->second->Codepoint < 0x80) q.c = char(hit->second->Codepoint);
                out.whole.push_back(q);
                // Clipped by the command's rectangle at a side, on a line
                // that lies within it.
                const bool in_rows = q.max.y > clip.y + 1.0f && q.min.y < clip.w - 1.0f;
                if (in_rows && q.min.x < clip.x - 1.0f && q.max.x > clip.x) out.crossings.push_back({q, clip.x});
                else if (in_rows && q.max.x > clip.z + 1.0f && q.min.x < clip.z) out.crossings.push_back({q, clip.z});
                continue;
            }
            for (const ImFontGlyph *g : all) {
                if (a.x < g->U0 || c.x > g->U1 || a.y < g->V0 || c.y > g->V1) continue;
                // A glyph cut at the top or bottom is a line scrolled half
                // out of view.
                if (a.x == g->U0 && c.x == g->U1) break;
                if (g->Codepoint < 0x80) q.c = char(g->Codepoint);
                out.parts.push_back({q, a.x != g->U0 ? q.min.x : q.max.x});
                break;
            }
        }
    }
    return out;
}

// The characters the list drew on the line through y, left to right.
std::string line_text(const ListGlyphs &glyphs, float y) {
    std::vector<std::pair<float, char>> line;
    auto add = [&](const GlyphQuad &q) {
        if (y >= q.min.y && y <= q.max.y) line.push_back({q.min.x, q.c});
    };
    for (const GlyphQuad &q : glyphs.whole) add(q);
    for (const auto &p : glyphs.parts) add(p.quad);
    std::sort(line.begin(), line.end());
    std::string text;
    for (const auto &g : line) text += g.second;
    return text;
}

}  // namespace

std::string control_text(const AddedItem &item) {
    static int s_read_frame = -1;
    static std::map<const ImGuiWindow *, std::vector<GlyphQuad>> s_glyphs;
    static std::vector<DrawnGlyph> s_all;
    static bool s_all_read = false;
    if (ImGui::GetFrameCount() != s_read_frame) {
        s_read_frame = ImGui::GetFrameCount();
        s_glyphs.clear();
        s_all_read = false;
    }
    auto known = s_glyphs.find(item.window);
    if (known == s_glyphs.end()) {
        std::vector<GlyphQuad> quads;
        const ImDrawData *data = ImGui::GetDrawData();
        for (int l = 0; data && l < data->CmdListsCount; ++l) {
            if (data->CmdLists[l] != item.window->DrawList) continue;
            const ListGlyphs glyphs = list_glyphs(data->CmdLists[l]);
            quads = glyphs.whole;
            for (const auto &p : glyphs.parts) quads.push_back(p.quad);
        }
        known = s_glyphs.emplace(item.window, std::move(quads)).first;
    }
    std::string text;
    for (const GlyphQuad &q : known->second) {
        const ImVec2 centre((q.min.x + q.max.x) * 0.5f, (q.min.y + q.max.y) * 0.5f);
        if (item.rect.Contains(centre) && item.clip.Contains(centre)) text += q.c;
    }
    if (!text.empty()) return text;
    // A label drawn over the control from another draw list (the footer's
    // PLAY).
    if (!s_all_read) s_all = drawn_glyphs(), s_all_read = true;
    for (const DrawnGlyph &g : s_all)
        if (item.rect.Contains(g.centre) && item.clip.Contains(g.centre)) text += g.c;
    return text;
}

std::vector<CutText> cut_texts(const char *root) {
    std::vector<CutText> cut;
    const ImDrawData *data = ImGui::GetDrawData();
    if (!data || !root) return cut;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        const ImGuiWindow *w = list->_OwnerName ? ImGui::FindWindowByName(list->_OwnerName) : nullptr;
        if (!w || !w->Active || !under_root(w, root) || scrolls_sideways(w)) continue;
        const ListGlyphs glyphs = list_glyphs(list);
        auto add = [&](const GlyphQuad &q, float edge) {
            if (!on_window_edge(w, edge)) return;
            const float y = (q.min.y + q.max.y) * 0.5f;
            cut.push_back({w->Name, ImVec2(edge, y), line_text(glyphs, y)});
        };
        for (const auto &p : glyphs.parts) add(p.quad, p.cut_x);
        for (const auto &c : glyphs.crossings) add(c.quad, c.edge_x);
    }
    // Texts laid out past the edge, whose glyphs there were not drawn.
    std::vector<DrawnGlyph> drawn;
    bool read = false;
    for (const AddedItem &item : s_plain) {
        const ImGuiWindow *w = item.window;
        if (!w->Active || w->Hidden || !under_root(w, root) || scrolls_sideways(w)) continue;
        const ImRect sight = sight_of(w);
        const bool left = item.rect.Min.x < sight.Min.x - 1.0f, right = item.rect.Max.x > sight.Max.x + 1.0f;
        if (!left && !right) continue;
        // Only rows in sight count, and only texts: a region's spacing or
        // separator may run past its edge.
        if (item.rect.Max.y <= sight.Min.y || item.rect.Min.y >= sight.Max.y) continue;
        if (!read) drawn = drawn_glyphs(), read = true;
        std::string text;
        for (const DrawnGlyph &g : drawn)
            if (item.rect.Contains(g.centre)) text += g.c;
        if (text.empty()) continue;
        cut.push_back({w->Name, ImVec2(right ? sight.Max.x : sight.Min.x, item.rect.Min.y), text});
    }
    return cut;
}
