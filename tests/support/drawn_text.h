// The text a frame drew, read back from its draw lists: every glyph quad of
// the current font becomes its character again, in drawing order, with the
// centre of its quad, so a test can look for a text and click where it is,
// and whether it was cut by its clip rectangle.
// Spaces draw nothing and so do not appear.
#ifndef PALVO_TEST_DRAWN_TEXT_H
#define PALVO_TEST_DRAWN_TEXT_H

#include <imgui.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct DrawnGlyph {
    char c;
    ImVec2 centre;
    ImU32 color;
    bool clipped;  // some of its quad lies outside the clip rectangle it was drawn with
};

// The clip rectangle each vertex of the list was drawn with.
inline std::vector<ImVec4> vertex_clips(const ImDrawList *list) {
    std::vector<ImVec4> clip(size_t(list->VtxBuffer.Size), ImVec4(0, 0, 0, 0));
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
        for (unsigned k = cmd.IdxOffset; k < cmd.IdxOffset + cmd.ElemCount; ++k) {
            const size_t at = size_t(list->IdxBuffer[int(k)]) + cmd.VtxOffset;
            if (at < clip.size()) clip[at] = cmd.ClipRect;
        }
    }
    return clip;
}

// Only the draw lists of windows whose name holds `window_part` when it is
// given (a window's children have its name as the start of theirs).
inline std::vector<DrawnGlyph> drawn_glyphs(const char *window_part = nullptr) {
    std::vector<DrawnGlyph> glyphs;
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return glyphs;
    std::map<std::pair<float, float>, const ImFontGlyph *> by_corner;
    for (const ImFontGlyph &g : font->Glyphs)
        if (g.Visible) by_corner[{g.U0, g.V0}] = &g;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        if (window_part && (!list->_OwnerName || !std::strstr(list->_OwnerName, window_part))) continue;
        const ImVector<ImDrawVert> &v = list->VtxBuffer;
        const std::vector<ImVec4> clip = vertex_clips(list);
        for (int i = 0; i + 3 < v.Size; ++i) {
            const auto hit = by_corner.find({v[i].uv.x, v[i].uv.y});
            if (hit == by_corner.end()) continue;
            const ImFontGlyph &g = *hit->second;
            if (v[i + 1].uv.x != g.U1 || v[i + 1].uv.y != g.V0 || v[i + 2].uv.x != g.U1 || v[i + 2].uv.y != g.V1 ||
                v[i + 3].uv.x != g.U0 || v[i + 3].uv.y != g.V1)
                continue;
            if (g.Codepoint < 0x80) {
                const ImVec2 a = v[i].pos, b = v[i + 2].pos;
                const ImVec4 &c = clip[size_t(i)];
                const bool clipped = a.x < c.x || a.y < c.y || b.x > c.z || b.y > c.w;
                glyphs.push_back({char(g.Codepoint), ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f), v[i].col, clipped});
            }
            i += 3;
        }
    }
    return glyphs;
}

// The centres of the glyphs of a code point of the current font drawn in
// the last frame, in drawing order; only in the draw lists of windows whose
// name holds `window_part` when it is given. None when the font has no
// glyph of its own for the code point.
inline std::vector<ImVec2> drawn_codepoint(ImWchar codepoint, const char *window_part = nullptr) {
    std::vector<ImVec2> found;
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return found;
    const ImFontGlyph *g = font->FindGlyphNoFallback(codepoint);
    if (!g || !g->Visible) return found;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        if (window_part && (!list->_OwnerName || !std::strstr(list->_OwnerName, window_part))) continue;
        const ImVector<ImDrawVert> &v = list->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            if (v[i].uv.x == g->U0 && v[i].uv.y == g->V0 && v[i + 2].uv.x == g->U1 && v[i + 2].uv.y == g->V1) {
                found.push_back(ImVec2((v[i].pos.x + v[i + 2].pos.x) * 0.5f, (v[i].pos.y + v[i + 2].pos.y) * 0.5f));
            }
        }
    }
    return found;
}

// The text without spaces, as drawn_text() holds it.
inline std::string unspaced(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

inline std::string drawn_text() {
    std::string text;
    for (const DrawnGlyph &g : drawn_glyphs()) text += g.c;
    return text;
}

inline bool drew(const std::string &text) { return drawn_text().find(unspaced(text)) != std::string::npos; }

// Where the first drawing of text begins (the centre of its first glyph);
// (-1, -1) when it was not drawn.
inline ImVec2 drawn_at(const std::string &text, int occurrence = 0, const char *window_part = nullptr) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs(window_part);
    std::string all;
    for (const DrawnGlyph &g : glyphs) all += g.c;
    size_t at = all.find(unspaced(text));
    while (at != std::string::npos && occurrence-- > 0) at = all.find(unspaced(text), at + 1);
    return at == std::string::npos ? ImVec2(-1, -1) : glyphs[at].centre;
}

// The colour of the first glyph of the first drawing of text; 0 when it was
// not drawn.
inline ImU32 drawn_color(const std::string &text) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    std::string all;
    for (const DrawnGlyph &g : glyphs) all += g.c;
    const size_t at = all.find(unspaced(text));
    return at == std::string::npos ? 0 : glyphs[at].color;
}

#endif
