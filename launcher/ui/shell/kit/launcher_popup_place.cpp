#include "ui/shell/kit/launcher_popup_place.h"

#include <vector>

#include "ui/shell/kit/imgui_internal_186.h"

namespace {

struct Kept {
    const ImGuiContext *context = nullptr;
    ImGuiID popup = 0;
    int opened = 0;  // the popup's OpenFrameCount: a menu opened anew is placed anew
    ImVec2 row;      // the row's corner in the frame before
    ImVec2 offset;   // the menu's corner from the row's
    bool placed = false;
};

std::vector<Kept> s_kept;

Kept &kept_for(ImGuiID popup) {
    for (Kept &k : s_kept)
        if (k.context == GImGui && k.popup == popup) return k;
    s_kept.push_back(Kept{});
    s_kept.back().context = GImGui;
    s_kept.back().popup = popup;
    return s_kept.back();
}

void forget(ImGuiID popup) {
    for (size_t i = 0; i < s_kept.size(); ++i) {
        if (s_kept[i].context != GImGui || s_kept[i].popup != popup) continue;
        s_kept.erase(s_kept.begin() + long(i));
        return;
    }
}

// Inside the viewport's work area; a menu the row pushes past the bottom
// goes above the row instead, as the library places one opened there.
ImVec2 inside_viewport(ImVec2 at, ImVec2 size, ImVec2 row_min) {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    const ImVec2 lo = vp->WorkPos, hi(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y);
    if (at.y + size.y > hi.y) at.y = row_min.y - size.y;
    at.x = ImMax(lo.x, ImMin(at.x, hi.x - size.x));
    at.y = ImMax(lo.y, ImMin(at.y, hi.y - size.y));
    return at;
}

}  // namespace

void popup_keep_by(const char *str_id, ImVec2 row) {
    ImGuiContext &g = *GImGui;
    const ImGuiID id = ImGui::GetID(str_id);
    if (!ImGui::IsPopupOpen(id, 0)) {
        forget(id);
        return;
    }
    const ImGuiPopupData &popup = g.OpenPopupStack[g.BeginPopupStack.Size];
    Kept &k = kept_for(id);
    if (k.opened != popup.OpenFrameCount) k = Kept{GImGui, id, popup.OpenFrameCount, row, ImVec2(), false};
    const ImGuiWindow *menu = popup.Window;
    // The library places the menu over its first frames as it appears; the
    // place it came to against the row, as laid out in the same frame, is
    // kept from then on.
    if (!k.placed && menu && menu->WasActive && menu->HiddenFramesCannotSkipItems == 0 &&
        g.FrameCount >= popup.OpenFrameCount + 2) {
        k.offset = ImVec2(menu->Pos.x - k.row.x, menu->Pos.y - k.row.y);
        k.placed = true;
    }
    k.row = row;
    if (!k.placed) return;
    const ImVec2 at(row.x + k.offset.x, row.y + k.offset.y);
    ImGui::SetNextWindowPos(inside_viewport(at, menu->Size, row), ImGuiCond_Always);
}
