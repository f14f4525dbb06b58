// What part of a scrolling page is in sight, and the least scroll that
// brings a span of it into sight: for pages that must keep several things
// seen together (a control and the line that says what it waits for).
#ifndef LAUNCHER_PAGE_SIGHT_H
#define LAUNCHER_PAGE_SIGHT_H

#include <imgui.h>

// The part in sight of the page around the current window: the inner
// rectangle, in screen coordinates, of the nearest window (the current one
// or one it lies in) that scrolls up and down. False, leaving the corners
// alone, when none does: the whole page is in sight.
bool page_sight_rect(ImVec2 *min, ImVec2 *max);

// Scrolls that window the least that brings top..bottom (screen y) into its
// part in sight, margin clear of either edge; the frame is laid out again
// with it before it is shown. False, scrolling nothing, when the span is
// taller than that part; true when it is in sight or will be.
bool page_scroll_to_show(float top, float bottom, float margin);

#endif
