// Tables of the launcher's pages.
#ifndef LAUNCHER_TABLES_H
#define LAUNCHER_TABLES_H

// ImGui::TableHeadersRow for a table whose headers only name their columns
// (they neither sort nor reorder): the cells draw and take the mouse as
// usual, but keyboard and gamepad moves pass over them, and a view that
// opens on the table puts its focus on the first row or control below.
void table_headers_row_without_focus(void);

#endif
