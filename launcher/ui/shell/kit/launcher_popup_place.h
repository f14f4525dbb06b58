// A menu opened on a row stays by that row while it is open, as a combo's
// list stays under its box: a resize or a scroll that moves the row takes
// the menu with it, at the place against the row it had as it opened.
#ifndef LAUNCHER_POPUP_PLACE_H
#define LAUNCHER_POPUP_PLACE_H

#include <imgui.h>

// Just before BeginPopup(str_id) or BeginPopupContextItem(str_id), in the
// same ID scope, with the screen position of the top left corner of the row
// it was opened on, as laid out in this frame.
void popup_keep_by(const char *str_id, ImVec2 row);

#endif
