// Every view, page and dialog opens at its top, wherever the one before it
// was scrolled to; a focus that the new page keeps or takes is then brought
// into sight with the least scroll. A region that reads from its end (a
// chat's log) opens at its end instead.
#ifndef LAUNCHER_PAGE_TOP_H
#define LAUNCHER_PAGE_TOP_H

#include <imgui.h>

// Once in each pass of a frame, before its windows begin: a window (a
// dialog) or a region (a pane) that was not shown in the pass before
// starts at its top, but for a region that opens at its end.
void regions_open_at_top(void);

// Inside a region, after its content, in every pass it is drawn: the
// region opens at its end. Where it comes into sight (its content was not
// laid out in the pass before: not drawn, or wholly out of sight) it shows
// its end; while it shows its end and is not scrolled away, it keeps
// showing it as its content or height change; with `to_end` it goes to its
// end now (a line was added). The frame is laid out again with the new
// scroll before it is shown. The regions around it keep their scroll.
void region_opens_at_end(bool to_end);

// A region that shows one page at a time (the views' body): begun as a
// transparent container showing the page named by key (the view), whose
// controls have ids of the page's own. When the page is another than in
// the pass before, the region and every region inside it start this pass
// at their tops. Ended with page_region_end.
void page_region_begin(const char *id, ImVec2 size, int key);
// Before the page region next changes its page: the change is the way back
// (B, Escape, "< Back"), and the page it comes back to gives the focus to
// the control that left it, where it is still there and enabled.
void page_region_going_back(void);
// Inside the innermost page region, while it is drawn: the page within its
// page that it shows (a tab's). When that is another than in the pass
// before, the region and its regions go back to their tops at its end, and
// the frame is laid out again before it is shown.
void page_part(int part);
void page_region_end(void);

#endif
