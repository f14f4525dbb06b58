// Texts of gamepad binding codes as the binding tables show them.
#ifndef PALVO_PAD_CODE_LABELS_H
#define PALVO_PAD_CODE_LABELS_H

#include <stddef.h>

// The button's name ("a", "select", "l1", "dpup", ...); "button" for none.
const char *settings_pad_button_label(int button);
// The text of a pad code: a button, an axis direction ("leftx+"), a chord of
// buttons joined by " + ", or "(unbound)".
void settings_pad_label(int code, char *out, size_t size);

#endif
