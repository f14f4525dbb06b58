// A waiting capture kept in sight: the cell it waits on, the prompt line
// that says what it waits for, and the button the focus stays on while an
// auto map or map-all run goes on. The page scrolls the least that shows
// them together; where they do not fit in the page's part in sight, the
// cell (and the button, where there is room) is kept in sight and the
// prompt is pinned to the edge of that part, over what lies there: on the
// side away from the button, else on the side of its place. While it keeps
// them, the focus waits on its control (nav_focus_waits), out of sight where
// the cell leaves no room for it.
#ifndef PALVO_CAPTURE_SIGHT_H
#define PALVO_CAPTURE_SIGHT_H

struct JnxColor;

// Right after the cell a capture waits on was drawn.
void capture_sight_cell(void);
// Right after the button the focus stays on while a run goes on, and in
// the frame the run ends (it is brought into sight once more then).
void capture_sight_focus(void);
// Right after the prompt line was drawn (the item just drawn); text null
// while it shows nothing.
void capture_sight_prompt(const JnxColor &color, const char *text);
// At the end of the region that drew them, inside it: scrolls for what was
// drawn in it in this pass, and pins the prompt where it must be.
void capture_sight_keep(void);

#endif
