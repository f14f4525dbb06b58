// N64 binding store: keyboard and shared-controller bindings, two slots per input, in input.cfg.
// Usage: tox_n64_binds_init(path) at start; tox_n64_binds_get/set(path, device 0..1, input 0..17, slot 0..1, ...).
#ifndef PALVO_N64_BINDS_H
#define PALVO_N64_BINDS_H

#include <stddef.h>

// Each operation works on the bindings of the file it names
// (binds_store_files.h); a null or empty path stands for "input.cfg".
// Out-of-range devices, inputs and slots do nothing. Each change rewrites the
// whole file at once; a file that exists but cannot be read is never
// overwritten.

void tox_n64_binds_init(const char *path);
// kind and value start as 0 and -1; either may be null.
void tox_n64_binds_get(const char *path, int device, int input, int slot, int *kind, int *value);
// Kinds 0 none, 1 key, 2 pad button, 3/4 pad axis +/-, 5 joystick button,
// 6/7 joystick axis +/-. A kind or value out of range is refused.
void tox_n64_binds_set(const char *path, int device, int input, int slot, int kind, int value);
void tox_n64_binds_default(int device, int input, int slot, int *kind, int *value);
void tox_n64_binds_reset_device(const char *path, int device);
// The short display text of a binding, cut to fit at a UTF-8 character
// boundary; nothing for a null out or size 0.
void tox_n64_binds_label(int kind, int value, char *out, size_t size);

#endif
