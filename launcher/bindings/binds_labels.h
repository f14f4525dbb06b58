// Key and pad texts of the binding glue: the labels the binding display shows
// and the names written to and read from the settings file's key map.
#ifndef PALVO_BINDS_LABELS_H
#define PALVO_BINDS_LABELS_H

#include <stddef.h>

// The label of a keyboard binding code: "(unbound)" for 0 or a nameless code,
// "Mouse1".."Mouse5" for 513..517, else the scancode's name.
void binds_key_label(int code, char *out, size_t size);

// The scancode's name, or "" when it has none.
const char *binds_scancode_name(int scancode);
// The scancode a name stands for (letter case ignored), 0 when none.
int binds_scancode_from_name(const char *name);

// The name of a key code as the runtimes read hotkeys ("Return", "F5", "S",
// "Keypad +"); "" when it has none.
void binds_keycode_name(int keycode, char *out, size_t size);

#endif
