#include "ui/shell/kit/launcher_tables.h"

#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_internal_186.h"

void table_headers_row_without_focus(void) {
    // Out of the moves, and no default focus either: the library's search for
    // a window's first control passes over items kept out of moves alone.
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav | ImGuiItemFlags_NoNavDefaultFocus, true);
    ImGui::TableHeadersRow();
    ImGui::PopItemFlag();
}

void table_item_clear_of_headers(void) {
    ImGuiContext &g = *GImGui;
    ImGuiTable *table = g.CurrentTable;
    // FreezeRowsCount is 0 while the table is at its top: nothing is under
    // the headers then.
    if (!table || table->FreezeRowsCount == 0 || g.NavJustMovedToId == 0 || g.NavJustMovedToId != g.LastItemData.ID)
        return;
    // The ring is drawn a few pixels outside a control's box.
    const float ring = 4.0f;
    const float covered = table->BgClipRect.Min.y - (g.LastItemData.Rect.Min.y - ring);
    if (covered <= 0.0f) return;
    ImGuiWindow *w = table->InnerWindow;
    ImGui::SetScrollY(w, w->Scroll.y - covered);
    layout_mark(kLayoutNew);
}
