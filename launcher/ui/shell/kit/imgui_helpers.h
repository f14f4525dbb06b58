// Small helpers for GUI features that Dear ImGui 1.86 lacks: child regions
// whose height follows their content, size limits for the next child,
// moving keyboard focus onto an item, and hover delays for tooltips.
#ifndef LAUNCHER_IMGUI_HELPERS_H
#define LAUNCHER_IMGUI_HELPERS_H

#include <imgui.h>

// Child region flags, as the later library's child flags.
enum LauncherChildFlags {
    kChildNone = 0,
    kChildBorder = 1 << 0,       // draw the child's border (and give it window padding)
    kChildAutoResizeY = 1 << 1,  // the height follows the content of the previous frame
    // The region only lays out what the region around it holds (a column of
    // a layout): its controls have the ids they would have there.
    kChildLayoutOnly = 1 << 2,
};

// Limits for the size of the next child begun with begin_child_region; a
// negative limit leaves that side free.
void set_next_child_size_limits(ImVec2 min_size, ImVec2 max_size);

// Begins a child region. A size of 0 on an axis fills the remaining space,
// unless kChildAutoResizeY is set, which makes the height that of the
// content drawn in the previous frame (the region grows or shrinks one frame
// late, as the library's own auto-fitting windows do), with room for what
// its controls reach past it (the highlight of a row at its foot). The
// caller always ends it with ImGui::EndChild(), whatever this returns.
bool begin_child_region(const char *id, ImVec2 size, int child_flags, ImGuiWindowFlags window_flags);

// A page drawn in a frame may not have its layout yet: a region whose height
// follows its content has none before it was first drawn, and regions inside
// it follow one pass later. A frame that shows such a region is drawn again
// before it is shown (the frame loop asks), until its layout stops changing,
// so no frame shows a region empty. Pages mark what they could not lay out;
// the loop takes the mark once per pass.
enum LayoutState { kLayoutSettled = 0, kLayoutChanged = 1, kLayoutNew = 2 };
void layout_mark(LayoutState state);
LayoutState layout_take_state(void);

// The outer height a child region needs for the content it drew in the
// previous frame; negative before it was first drawn.
float child_region_fit_height(const char *id);

// Moves keyboard (and gamepad) focus onto the item just submitted and shows
// the focus ring on it.
void focus_last_item(void);
// Makes the item just submitted the one keyboard and gamepad navigation
// moves on from, without showing the focus ring: a page that replaces
// another keeps navigation working.
void nav_target_last_item(void);
// Moves keyboard and gamepad focus onto the item just submitted, with the
// focus ring only while it was showing: what the player pressed is gone
// (a list refilled) and the focus goes on from here, by keys or by mouse.
void move_focus_to_last_item(void);

// True once the item just submitted has been hovered for at least the delay
// in seconds, disabled items included.
bool item_hovered_for(float seconds);

// The tooltip shown over the item just submitted once it has been hovered
// briefly, also while it is disabled.
void set_item_tooltip(const char *text);

// Continues the line after the last item, spacing apart (the style's item
// spacing when negative), when an item width wide fits there before the
// content edge, and says so; else leaves the cursor where the last item
// left it, at the start of the next line. The library's own way, a
// SameLine taken back with a NewLine, counts the region's content out to
// where the line would have gone on, past its edge: the region then
// scrolls sideways though nothing in it is wider.
bool same_line_if_fits(float width, float spacing = -1.0f);

// A progress bar without overlay text. A fraction in 0..1 fills that share;
// any other value (negative, NaN) draws an indeterminate bar, a segment that
// sweeps across with the clock.
void progress_bar(float fraction, ImVec2 size);

#endif
