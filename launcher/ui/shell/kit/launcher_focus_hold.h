// The pages held for a while by something drawn in their place (a job's
// progress, started from a dialog's button): once they show again, the
// focus goes back to the control that had it in the window under the
// dialogs open as the hold began (the button that opened the dialog), not
// to the view's first control.
#ifndef LAUNCHER_FOCUS_HOLD_H
#define LAUNCHER_FOCUS_HOLD_H

// Each frame the pages are not drawn.
void focus_hold_pages(void);
// Each frame the pages are drawn: in their root window, before them.
void focus_pages_shown(void);

#endif
