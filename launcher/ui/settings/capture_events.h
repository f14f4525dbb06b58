// The binding capture's view of input events: every event is offered here
// before the rest of the UI sees it.
#ifndef PALVO_CAPTURE_EVENTS_H
#define PALVO_CAPTURE_EVENTS_H

union SDL_Event;
struct LauncherModel;

// True when the event was consumed by an armed capture.
bool try_capture(LauncherModel *model, const SDL_Event *event);
// Unbinds the armed capture's target (a binding's, a hotkey's, a camera
// action's, a mod option's slot) as Backspace does, and ends the capture: how a cell clears its
// binding without a capture's input.
void capture_unbind(LauncherModel *model);
// The gamepad instance a binding capture listens to, plus 1; 0 means any.
int selected_capture_pad_instance(const LauncherModel *model);
// The controller view's auto map run: its next position, -1 while none
// runs. Escape ends a run here, and so does pad B on a key capture armed
// from the pad; what the run mapped stays.
extern int s_automap_i;

#endif
