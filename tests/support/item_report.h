// Every item the last frame laid out, as the library added them: the test
// host is linked so that its calls to ImGui::ItemAdd pass through here. A
// window test reads the report to see the controls of a frame (window_rects.h).
//
// The link (palvo_report_items in tests/CMakeLists.txt) also sends the
// launcher's calls of ImGui::Selectable, InvisibleButton, RadioButton,
// BeginCombo and Combo, InputText, InputTextWithHint, InputScalar, InputInt
// and InputFloat, of the kit's elide_left, elide_middle and
// elide_right and the library's RenderTextEllipsis through here, so that a
// report knows the rows of lists, the tabs, the choice boxes, the fields and
// the texts a frame shortened to fit.
#ifndef PALVO_TEST_ITEM_REPORT_H
#define PALVO_TEST_ITEM_REPORT_H

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

// A control of the frame: its id, rectangle, its window's clip rectangle
// then, its window, and whether keys and pads can take it (not disabled,
// not kept out of navigation, on the window's main layer). A tab is one of
// a tab bar, of the kit's tab rows or a radio button (a switch between
// pages); a row is a row of a list (the library's selectable, or a row of
// the START FROM list, which the kit draws over an invisible button), with
// the list it belongs to (its window and table). A choice box is a combo's
// closed box; a field the box of a text field, which takes typed text (not
// a read-only one, nor a number field, which keeps a value of its range);
// in_table: laid out in a table's cell.
struct AddedItem {
    ImGuiID id;
    ImRect rect, clip;
    const ImGuiWindow *window;
    bool navigable;
    bool tab = false;
    bool row = false;
    ImGuiID list = 0;
    bool choice_box = false;
    bool field = false;
    bool in_table = false;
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

// A text drawn cut where the player cannot read the rest: the window that
// drew it, where, and the characters of its line (without spaces). A label
// shortened with an ellipsis also names its control, the whole text (as
// drawn_text.h holds it) and whether the control lies in a table's cell.
struct CutText {
    std::string window;
    ImVec2 at;
    std::string text;
    ImGuiID control = 0;
    std::string whole = "";
    bool in_cell = false;
};

// The cut texts of the last rendered frame in the windows whose root window
// is named root: glyphs the library clipped to an edge of such a window or
// of a region around it or of a table's column, whole glyphs that cross it,
// and texts laid out past it. A text cut at a left or right edge is cut
// unless a region there scrolls sideways (or it is in a field, whose edges
// are no window's); at a column's edge it is cut all the same, as no scroll
// shows the rest of a cell. One cut at a top or bottom edge is cut unless a
// region with that edge scrolls up and down (a line scrolled half out of
// view).
std::vector<CutText> cut_texts(const char *root);

// The labels of controls of those windows that the last frame drew
// shortened to fit, with an ellipsis (the kit's elide_* and the library's
// ellipsis, as a tab's label), and the texts it drew shortened at their end
// (the kit's elide_right): the window, where, and the control's text then.
// A path or file name that the kit cut at its start or middle (elide_left,
// elide_middle) is shortened by design unless it is a control's label.
std::vector<CutText> shortened_labels(const char *root);

// The texts of those windows that a window of another root drawn after them
// (a tooltip, a popup, a dialog) covers: each line once, with the glyph
// covered first, the text of its line and, in `window`, "WINDOW under
// COVER". The focus tooltip of a row's own name (a tooltip that draws the
// whole of a text the focused row, or the control of it that has the focus,
// shows shortened) may cover the other rows of its list: what it covers
// inside those rows, as the frame laid them out, does not count; the row
// itself, a header, a line of the list that is no row and anything outside
// it do.
std::vector<CutText> covered_texts(const char *root);

// The root window drawn after the windows of root that covers part of the
// rectangle (the screen's), or "" when none does; except: a root window
// that does not count (the submenu the rectangle lies in).
std::string covering_window(const char *root, const ImRect &rect, const char *except = nullptr);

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
