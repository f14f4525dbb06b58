// What each item of some windows drew, as a player reads it: the items the
// frame laid out (item_report.h) that lie wholly in sight from top to
// bottom, each with the glyphs of its window drawn inside it. A glyph that
// a clip rectangle cuts at a side, or hides, reads "~", an ellipsis "…";
// an item that reaches past a side of its clip rectangle (a neighbour's
// column covers it) starts with "~". Spaces draw nothing and do not appear.
#ifndef PALVO_TEST_CELL_TEXTS_H
#define PALVO_TEST_CELL_TEXTS_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "item_report.h"

struct CellText {
    ImGuiID id;  // 0 for a text, an image or a gap
    std::string text;
};

namespace cell_texts_detail {

struct Glyph {
    ImVec2 centre;
    std::string text;
};

// The font glyphs a draw list drew that lie within the rows of their clip
// rectangle; a glyph cut at the top or bottom is a line scrolled half away,
// left out as out of sight.
inline std::vector<Glyph> list_glyphs(const ImDrawList *list) {
    std::vector<Glyph> out;
    const ImGuiIO &io = ImGui::GetIO();
    std::map<std::pair<float, float>, const ImFontGlyph *> by_corner;
    std::vector<const ImFontGlyph *> all;
    for (const ImFont *font : io.Fonts->Fonts) {
        for (const ImFontGlyph &g : font->Glyphs) {
            if (!g.Visible) continue;
            by_corner[{g.U0, g.V0}] = &g;
            all.push_back(&g);
        }
    }
    const ImVector<ImDrawVert> &v = list->VtxBuffer;
    const ImVector<ImDrawIdx> &idx = list->IdxBuffer;
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
        if (cmd.UserCallback || cmd.TextureId != io.Fonts->TexID) continue;
        const ImVec4 clip = cmd.ClipRect;
        for (unsigned k = 0; k + 5 < cmd.ElemCount; k += 3) {
            auto at = [&](unsigned j) { return int(idx[int(cmd.IdxOffset + k + j)] + cmd.VtxOffset); };
            const int base = at(0);
            if (base + 3 >= v.Size || at(1) != base + 1 || at(2) != base + 2 || at(3) != base || at(4) != base + 2 ||
                at(5) != base + 3)
                continue;
            k += 3;
            const ImVec2 a = v[base].uv, c = v[base + 2].uv, p0 = v[base].pos, p2 = v[base + 2].pos;
            if (a.x >= c.x || a.y >= c.y || v[base + 1].uv.y != a.y || v[base + 3].uv.x != a.x) continue;
            if (p0.y < clip.y - 0.5f || p2.y > clip.w + 0.5f) continue;
            const ImFontGlyph *glyph = nullptr;
            bool whole = false;
            const auto hit = by_corner.find({a.x, a.y});
            if (hit != by_corner.end() && hit->second->U1 == c.x && hit->second->V1 == c.y) {
                glyph = hit->second;
                whole = true;
            } else {
                for (const ImFontGlyph *g : all) {
                    if (a.x < g->U0 || c.x > g->U1 || a.y < g->V0 || c.y > g->V1) continue;
                    // Cut at the top or bottom only: scrolled half away.
                    if (a.x == g->U0 && c.x == g->U1) break;
                    glyph = g;
                    break;
                }
            }
            if (!glyph) continue;
            const bool cut = !whole || p0.x < clip.x - 0.5f || p2.x > clip.z + 0.5f;
            std::string text = glyph->Codepoint < 0x80 ? std::string(1, char(glyph->Codepoint))
                               : glyph->Codepoint == 0x2026 ? std::string("\xE2\x80\xA6")
                                                            : std::string("?");
            out.push_back({ImVec2((p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f), cut ? "~" : text});
        }
    }
    return out;
}

}  // namespace cell_texts_detail

// Every item, control or not, of the windows whose name holds window_part,
// that drew a glyph or reaches past a side of its clip, in the order laid
// out.
inline std::vector<CellText> cell_texts(const char *window_part) {
    std::map<std::string, std::vector<cell_texts_detail::Glyph>> by_window;
    const ImDrawData *data = ImGui::GetDrawData();
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        if (!list->_OwnerName || !std::strstr(list->_OwnerName, window_part)) continue;
        std::vector<cell_texts_detail::Glyph> glyphs = cell_texts_detail::list_glyphs(list);
        std::vector<cell_texts_detail::Glyph> &into = by_window[list->_OwnerName];
        into.insert(into.end(), glyphs.begin(), glyphs.end());
    }
    std::vector<CellText> cells;
    for (const std::vector<AddedItem> *items : {&frame_items(), &frame_plain_items()}) {
        for (const AddedItem &item : *items) {
            const ImGuiWindow *w = item.window;
            if (!w->Active || w->Hidden || !std::strstr(w->Name, window_part)) continue;
            if (item.rect.GetWidth() <= 0.0f || item.rect.GetHeight() <= 0.0f) continue;
            if (item.rect.Min.y < item.clip.Min.y - 0.5f || item.rect.Max.y > item.clip.Max.y + 0.5f) continue;
            const bool covered = item.rect.Min.x < item.clip.Min.x - 0.5f || item.rect.Max.x > item.clip.Max.x + 0.5f;
            std::string text = covered ? "~" : "";
            for (const cell_texts_detail::Glyph &g : by_window[w->Name])
                if (item.rect.Contains(g.centre)) text += g.text;
            if (text.empty()) continue;
            cells.push_back({item.id, text});
        }
    }
    return cells;
}

#endif
