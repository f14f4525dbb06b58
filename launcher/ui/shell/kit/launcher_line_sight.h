// A line that a press brings up on a scrolling page, where the player may
// be looking elsewhere (a status line: "Report sent to the moderation
// queue." while the focus is down in a chat): it is brought into sight
// whole, and the focus stays where it is, in sight too. The page scrolls
// the least that shows both. Where the page's part in sight is too short for
// both, it shows the focus with room beside it, and the line is pinned
// across the page at that edge of the part in sight that lies toward the
// line's own place, over what lies there, until the focus goes to another
// control, the line is brought up anew or its own place comes into sight.
// The page scrolls for it until something else scrolls the page (the
// wheel, a move of the focus).
#ifndef LAUNCHER_LINE_SIGHT_H
#define LAUNCHER_LINE_SIGHT_H

struct JnxColor;

// Right after the line was drawn (the item just drawn), in each pass that
// draws it, with the text it shows and its colour. `raised` counts the
// times it was brought up: a count other than the one the pass before saw
// brings it up anew, and so does the line's first pass.
void line_sight_note(const char *text, const JnxColor &color, unsigned raised);

// At the end of the page, in its window (the one that scrolls, around the
// regions of the line and of the focus), in each pass: scrolls for what the
// pass drew, and pins the line where it must be.
void line_sight_end(void);

#endif
