// Tables of the launcher's pages.
#ifndef LAUNCHER_TABLES_H
#define LAUNCHER_TABLES_H

#include <imgui.h>

// ImGui::BeginTable for every table of the pages. The library clips a
// table's first and last columns at the table's own sides, and a table
// without padding there starts its first column's text right on that edge:
// a glyph whose ink begins a fraction of a pixel before its pen ("V", "S")
// would lose that ink wherever the column is drawn within its own clip
// rectangle (whenever a focus ring in it has a clip of its own). Here those
// sides leave the room the columns leave each other, within what the
// window around the table shows; a table that scrolls sideways keeps its
// edges.
bool table_begin(const char *id, int columns, ImGuiTableFlags flags = 0, const ImVec2 &outer_size = ImVec2(0, 0),
                 float inner_width = 0.0f);

// ImGui::TableHeadersRow for a table whose headers only name their columns
// (they neither sort nor reorder): the cells draw and take the mouse as
// usual, but keyboard and gamepad moves pass over them, and a view that
// opens on the table puts its focus on the first row or control below.
void table_headers_row_without_focus(void);

#endif
