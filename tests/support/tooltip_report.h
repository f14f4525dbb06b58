// What the tooltip on screen covers, read from the last rendered frame: the
// glyphs of the font that other windows drew under it (those their clip
// rectangles leave in sight) and the controls under it (item_report.h), of
// the windows in sight: while a modal dialog is open, those of the dialog
// and above it, not the page dimmed behind it. With the rectangle of the
// control the focus is on, for window tests of where a tooltip goes.
#ifndef PALVO_TEST_TOOLTIP_REPORT_H
#define PALVO_TEST_TOOLTIP_REPORT_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "item_report.h"

// The tooltip window shown in the last frame, or null.
inline const ImGuiWindow *shown_tooltip() {
    for (const ImGuiWindow *w : GImGui->Windows)
        if (w->Active && !w->Hidden && (w->Flags & ImGuiWindowFlags_Tooltip)) return w;
    return nullptr;
}

// Whether the window lies behind the topmost modal dialog, dimmed.
inline bool behind_the_dialog(const ImGuiWindow *w) {
    const ImGuiWindow *modal = ImGui::GetTopMostPopupModal();
    if (!modal || !w) return false;
    const ImGuiWindow *root = w->RootWindow;
    for (const ImGuiWindow *x : GImGui->Windows) {
        if (x == modal) return false;
        if (x == root) return true;
    }
    return false;
}

// The characters of the glyphs, whole or cut, drawn under r by windows in
// sight that are not tooltips (a glyph's texture corners lie within one of the font's
// glyphs), "?" for one outside ASCII.
inline std::string glyphs_under(const ImRect &r) {
    std::string found;
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return found;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        if (list->_OwnerName && std::strncmp(list->_OwnerName, "##Tooltip_", 10) == 0) continue;
        if (list->_OwnerName && behind_the_dialog(ImGui::FindWindowByName(list->_OwnerName))) continue;
        const ImVector<ImDrawVert> &v = list->VtxBuffer;
        const std::vector<ImVec4> clip = vertex_clips(list);
        for (int i = 0; i + 3 < v.Size; ++i) {
            const ImVec2 a = v[i].uv, c = v[i + 2].uv;
            if (c.x <= a.x || c.y <= a.y || v[i + 1].uv.y != a.y || v[i + 3].uv.x != a.x) continue;
            ImRect quad(v[i].pos, v[i + 2].pos);
            if (quad.Max.x <= quad.Min.x || quad.Max.y <= quad.Min.y) continue;
            const ImVec4 &k = clip[size_t(i)];
            quad.ClipWithFull(ImRect(k.x, k.y, k.z, k.w));
            if (quad.Max.x <= r.Min.x || r.Max.x <= quad.Min.x || quad.Max.y <= r.Min.y || r.Max.y <= quad.Min.y)
                continue;
            for (const ImFontGlyph &g : font->Glyphs) {
                if (g.Visible && a.x >= g.U0 && c.x <= g.U1 && a.y >= g.V0 && c.y <= g.V1) {
                    found += g.Codepoint < 0x80 ? char(g.Codepoint) : '?';
                    i += 3;
                    break;
                }
            }
        }
    }
    return found;
}

// "at X,Y size W,H focus at X,Y size W,H covers none" (the focused
// control's rectangle, "focus none" without one), or with what it covers:
// "covers text TEXT" and "controls ID ID"; "none" without a tooltip on
// screen.
inline std::string tooltip_cover_text() {
    const ImGuiWindow *tip = shown_tooltip();
    if (!tip) return "none";
    const ImRect r = tip->Rect();
    std::vector<ImGuiID> regions;
    for (const ImGuiWindow *w : GImGui->Windows)
        if (w->Active && (w->Flags & ImGuiWindowFlags_ChildWindow)) regions.push_back(w->ChildId);
    std::string controls;
    for (const AddedItem &item : frame_items()) {
        const bool tooltip = item.window->RootWindow->Flags & ImGuiWindowFlags_Tooltip;
        if (!item.window->Active || item.window->Hidden || tooltip || behind_the_dialog(item.window)) continue;
        bool region = false;
        for (ImGuiID id : regions) region = region || id == item.id;
        ImRect shown = item.rect;
        shown.ClipWithFull(item.clip);
        if (region || shown.Min.x >= shown.Max.x || shown.Min.y >= shown.Max.y || shown.Max.x <= r.Min.x ||
            r.Max.x <= shown.Min.x || shown.Max.y <= r.Min.y || r.Max.y <= shown.Min.y)
            continue;
        char id[16];
        std::snprintf(id, sizeof id, " %08X", item.id);
        controls += id;
    }
    const std::string text = glyphs_under(r);
    char at[96];
    std::snprintf(at, sizeof at, "at %.0f,%.0f size %.0f,%.0f", double(r.Min.x), double(r.Min.y),
                  double(r.GetWidth()), double(r.GetHeight()));
    std::string line = at;
    const ImGuiID focus = GImGui->NavId;
    const AddedItem *focused = nullptr;
    for (const AddedItem &item : frame_items())
        if (focus != 0 && item.id == focus && (!focused || item.window == GImGui->NavWindow)) focused = &item;
    char with[96] = " focus none";
    if (focused)
        std::snprintf(with, sizeof with, " focus at %.0f,%.0f size %.0f,%.0f", double(focused->rect.Min.x),
                      double(focused->rect.Min.y), double(focused->rect.GetWidth()),
                      double(focused->rect.GetHeight()));
    line += std::string(with) + " covers";
    if (!text.empty()) line += " text " + text;
    if (!controls.empty()) line += " controls" + controls;
    if (text.empty() && controls.empty()) line += " none";
    return line;
}

// <tag>frame N tooltip none|at X,Y size W,H focus ... covers ...
// for the frame just drawn, when it differs from the last frame's.
inline void print_tooltip_report_if_changed(const char *tag, int frame) {
    static std::string last;
    const std::string now = tooltip_cover_text();
    if (now == last) return;
    last = now;
    std::printf("%sframe %d tooltip %s\n", tag, frame, now.c_str());
}

#endif
