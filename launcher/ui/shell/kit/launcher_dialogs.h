// Pieces every modal dialog is drawn with.
#ifndef LAUNCHER_DIALOGS_H
#define LAUNCHER_DIALOGS_H

#include <imgui.h>

struct JnxColor;

// Where a modal dialog sits: called right before it begins, every frame,
// so it follows the window when the window is resized while it is open.
// Centred on the main viewport and never larger than the viewport less
// margin on each side (the library's safe-area padding when margin < 0).
// A side of size above 0 fixes that side (within the room); 0 leaves it to
// the dialog's content or its own size.
void dialog_place(ImVec2 size = ImVec2(0.0f, 0.0f), float margin = -1.0f);
// The room dialog_place keeps a dialog within.
ImVec2 dialog_room(float margin = -1.0f);
// A dialog placed and sized every frame is neither dragged nor resized, and
// nothing of it is remembered.
const ImGuiWindowFlags kPlacedDialogFlags =
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;

// Opens the popup while the flag is set, places it with dialog_place and
// begins it (true when it is shown). width > 0 fixes its width; else it fits
// its content.
bool dialog_begin(const char *name, bool open, float width = 0.0f);
// Text in a theme colour.
void text_colored(const JnxColor &color, const char *text);
void text_wrapped_colored(const JnxColor &color, const char *text);

#endif
