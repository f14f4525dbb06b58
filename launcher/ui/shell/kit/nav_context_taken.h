// The library's own use of the pad's X: a tap moves the focus to the
// window's menu layer as it is let go, which in these windows sends it back
// to the window's first control. A page that acted on the context key's
// press (nav_context_last_item) takes that press away from the library.
#ifndef LAUNCHER_NAV_CONTEXT_TAKEN_H
#define LAUNCHER_NAV_CONTEXT_TAKEN_H

void nav_context_press_taken(void);

#endif
