// Keyboard binding codes as the binding files spell them.
// Usage: binds_key_name(513) is "Mouse1"; binds_key_from_name("esc", aliases, n) is 41.
#ifndef PALVO_BINDS_KEY_NAMES_H
#define PALVO_BINDS_KEY_NAMES_H

#include <stddef.h>

// Mouse buttons 1..5 are stored as these codes.
enum { BINDS_MOUSE_FIRST = 513, BINDS_MOUSE_LAST = 517 };

struct BindsKeyAlias {
    const char *name; // lower case
    int code;
};

// "None" for 0, "Mouse1".."Mouse5" for the mouse codes, else the key's name,
// or "None" when the code names no key.
const char *binds_key_name(int code);

// The code of a name read from a file: 0 for an empty name; the key whose
// name matches ignoring case; else the name lower-cased (its first 31
// characters) compared with the aliases; else 0.
int binds_key_from_name(const char *name, const BindsKeyAlias *aliases, size_t alias_count);

#endif
