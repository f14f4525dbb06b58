// The generic keybinds.ini: any input reads without harm, and what is
// written from it reads back as the same bindings.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/palvoui_keybinds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    PalvoKeybindsPlayer first[PALVOUI_KEYBINDS_PLAYERS], second[PALVOUI_KEYBINDS_PLAYERS];
    unsigned named_first = 0, named_second = 0;
    keybinds_defaults(first);
    keybinds_parse(text, first, &named_first);
    const std::string written = keybinds_format(first, named_first);
    keybinds_defaults(second);
    keybinds_parse(written, second, &named_second);
    if (memcmp(first, second, sizeof first) != 0) abort();
    if (named_first & ~named_second) abort(); // a named player keeps its section
    if (keybinds_format(second, named_second) != written) abort();
    return 0;
}
