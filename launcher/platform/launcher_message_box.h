// Error message for the player. The text always goes to standard error; a
// window is shown only where a display exists and PALVO_MESSAGEBOX_STDERR_ONLY
// is unset or empty (tests set it: a modal box under Xvfb waits for ever).
#ifndef PALVO_LAUNCHER_MESSAGE_BOX_H
#define PALVO_LAUNCHER_MESSAGE_BOX_H

#ifdef __cplusplus
extern "C" {
#endif

void launcher_message_box_error(const char *title, const char *text);
void launcher_message_box_warning(const char *title, const char *text);

#ifdef __cplusplus
}
#endif

#endif
