#include "ui/shell/kit/launcher_tables.h"

#include "ui/shell/kit/imgui_internal_186.h"

bool table_begin(const char *id, int columns, ImGuiTableFlags flags, const ImVec2 &outer_size, float inner_width) {
    if (!ImGui::BeginTable(id, columns, flags, outer_size, inner_width)) return false;
    if (flags & ImGuiTableFlags_ScrollX) return true;
    // The columns take their clip rectangles from this one once the first
    // row lays them out.
    ImGuiTable *table = GImGui->CurrentTable;
    const float room = GImGui->Style.CellPadding.x;
    const ImRect &shown = table->OuterWindow->ClipRect;
    ImRect &clip = table->InnerClipRect;
    clip.Min.x = ImMax(clip.Min.x - room, ImMin(clip.Min.x, shown.Min.x));
    clip.Max.x = ImMin(clip.Max.x + room, ImMax(clip.Max.x, shown.Max.x));
    return true;
}

void table_headers_row_without_focus(void) {
    // Out of the moves, and no default focus either: the library's search for
    // a window's first control passes over items kept out of moves alone.
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav | ImGuiItemFlags_NoNavDefaultFocus, true);
    ImGui::TableHeadersRow();
    ImGui::PopItemFlag();
}
