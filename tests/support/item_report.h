// Every item the last frame laid out, as the library added them: the test
// host is linked so that its calls to ImGui::ItemAdd pass through here. A
// window test reads the report to see the controls of a frame (window_rects.h).
#ifndef PALVO_TEST_ITEM_REPORT_H
#define PALVO_TEST_ITEM_REPORT_H

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

// A control of the frame: its id, rectangle, its window's clip rectangle
// then, its window, and whether keys and pads can take it (not disabled,
// not kept out of navigation, on the window's main layer).
struct AddedItem {
    ImGuiID id;
    ImRect rect, clip;
    const ImGuiWindow *window;
    bool navigable;
};

// The controls of the last pass laid out so far.
const std::vector<AddedItem> &frame_items();
// Its items without an id: texts, images, gaps.
const std::vector<AddedItem> &frame_plain_items();

// The characters the control's window drew inside the control's visible
// part in the last rendered frame, in drawing order, without spaces (only
// ASCII ones; others are "?"); when it drew none there, those any window
// drew there.
std::string control_text(const AddedItem &item);

// A text drawn cut at a side by the edge of its window or of a region
// around it, where the player cannot read the rest (a line scrolled half out
// at the top or bottom is not cut; nor is text in a field or a region that
// scrolls sideways): the window that drew it, where, and the characters of
// its line (without spaces).
struct CutText {
    std::string window;
    ImVec2 at;
    std::string text;
};

// The cut texts of the last rendered frame in the windows whose root window
// is named root: glyphs the library clipped at a side to such an edge, whole
// glyphs that cross it, and texts laid out past it.
std::vector<CutText> cut_texts(const char *root);

// <tag>frame N control ID at X,Y size W,H clip X0,Y0,X1,Y1 in WINDOW text TEXT
// for each control (an item with an id) of the last pass of the frame: its
// rectangle, the clip rectangle of its window then, the window and the
// characters drawn inside it (drawn_text.h, without spaces); then
// <tag>frame N cut text none|LIST at X,Y; ...
// the glyphs cut at a side by a clip rectangle, and
// <tag>frame N focus ID|none
// the control the keyboard or gamepad focus shows its ring on.
void print_control_report(const char *tag, int frame);

#endif
