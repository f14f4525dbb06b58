// Game Boy runtime_prefs.ini: reading never fails, and the written lines
// read back as the same bindings.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/tox_gb_binds_file.h"

namespace {

GbBinds load(const std::string &text) {
    GbBinds b;
    gb_binds_defaults(&b);
    gb_load_prefs(text, &b);
    gb_resolve_duplicates(&b);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    GbBinds first = load(text);
    GbBinds again = load(gb_write_prefs(text, first));
    if (memcmp(&first, &again, sizeof first) != 0) abort();
    return 0;
}
