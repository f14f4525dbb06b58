#include "ui/shell/kit/launcher_tables.h"

#include "ui/shell/kit/imgui_internal_186.h"

void table_headers_row_without_focus(void) {
    // Out of the moves, and no default focus either: the library's search for
    // a window's first control passes over items kept out of moves alone.
    ImGui::PushItemFlag(ImGuiItemFlags_NoNav | ImGuiItemFlags_NoNavDefaultFocus, true);
    ImGui::TableHeadersRow();
    ImGui::PopItemFlag();
}
