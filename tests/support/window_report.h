// What a window test's host prints about the frame just drawn, for the test
// to check its layout (window_rects.h reads it back): every window drawn with
// its place, size and the size of its content, then where anything was drawn
// past the clip rectangle of its draw command, which the screen cuts off.
#ifndef PALVO_TEST_WINDOW_REPORT_H
#define PALVO_TEST_WINDOW_REPORT_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <string>

// The draw lists that drew past the right edge of their clip rectangle in
// the last rendered frame, with where; empty when none did.
inline std::string drawn_past_clip(const ImDrawData *data) {
    std::string cut;
    if (!data) return cut;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const ImVec2 p = list->VtxBuffer[list->IdxBuffer[int(cmd.IdxOffset + i)] + int(cmd.VtxOffset)].pos;
                // Anti-aliased edges reach a pixel past the shapes they smooth.
                if (p.x > cmd.ClipRect.z + 1.5f) {
                    cut += std::string(list->_OwnerName ? list->_OwnerName : "?") + " at x " +
                           std::to_string(int(p.x)) + " past " + std::to_string(int(cmd.ClipRect.z)) + "; ";
                    break;
                }
            }
        }
    }
    return cut;
}

//   <tag>frame N window NAME at X,Y size W,H content W,H   (each window)
//   <tag>frame N past clip LIST                           ("none" when none)
inline void print_window_report(const char *tag, int frame) {
    for (const ImGuiWindow *w : ImGui::GetCurrentContext()->Windows) {
        if (!w->Active) continue;
        std::printf("%sframe %d window %s at %.0f,%.0f size %.0f,%.0f content %.0f,%.0f\n", tag, frame, w->Name,
                    double(w->Pos.x), double(w->Pos.y), double(w->Size.x), double(w->Size.y),
                    double(w->ContentSize.x), double(w->ContentSize.y));
    }
    const std::string cut = drawn_past_clip(ImGui::GetDrawData());
    std::printf("%sframe %d past clip %s\n", tag, frame, cut.empty() ? "none" : cut.c_str());
}

#endif
