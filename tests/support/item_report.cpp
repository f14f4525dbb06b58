#include "item_report.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <vector>

#include "drawn_text.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

std::vector<AddedItem> s_items;
int s_frame = -1;

// The launcher's navigation glue hands every control the library adds to
// its watcher.
void watch(const ImRect &bb, ImGuiID id, int flags) {
    ImGuiContext *g = GImGui;
    if (g && g->FrameCount != s_frame) {
        // A frame may be laid out more than once; the last pass is shown.
        s_frame = g->FrameCount;
        s_items.clear();
    }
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
