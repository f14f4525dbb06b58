// The text a frame drew, read back from its draw lists: every glyph quad of
// the current font becomes its character again, in drawing order. Spaces
// draw nothing and so do not appear.
#ifndef PALVO_TEST_DRAWN_TEXT_H
#define PALVO_TEST_DRAWN_TEXT_H

#include <imgui.h>

#include <map>
#include <string>
#include <utility>

inline std::string drawn_text() {
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return "";
    std::map<std::pair<float, float>, const ImFontGlyph *> by_corner;
    for (const ImFontGlyph &g : font->Glyphs)
        if (g.Visible) by_corner[{g.U0, g.V0}] = &g;
    std::string text;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImVector<ImDrawVert> &v = data->CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            const auto hit = by_corner.find({v[i].uv.x, v[i].uv.y});
            if (hit == by_corner.end()) continue;
            const ImFontGlyph &g = *hit->second;
            if (v[i + 1].uv.x != g.U1 || v[i + 1].uv.y != g.V0 || v[i + 2].uv.x != g.U1 || v[i + 2].uv.y != g.V1 ||
                v[i + 3].uv.x != g.U0 || v[i + 3].uv.y != g.V1)
                continue;
            if (g.Codepoint < 0x80) text += char(g.Codepoint);
            i += 3;
        }
    }
    return text;
}

// The text without spaces, to look for in drawn_text().
inline std::string unspaced(std::string text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

#endif
