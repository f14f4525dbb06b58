/*
 * Turns keyboard binding codes into the names used in binding files and back. Writing takes mouse
 * codes from a small table and other positive codes from the shared scancode names; reading asks
 * those scancode names first and the caller's aliases second. Either way an unknown input has a
 * fixed answer, "None" or 0.
 */
#include "bindings/binds_key_names.h"

#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/input_code_names.h"

namespace {
const char *const kMouseNames[] = {"Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5"};
// Counted in bytes. An alias longer than this could not match, since the name is cut before the
// comparison.
const size_t kAliasCompareMax = 31;
} // namespace

const char *binds_key_name(int code) {
    // 513 picks entry 0 and 517 entry 4, so the table needs one entry per code in the range.
    if (code >= BINDS_MOUSE_FIRST && code <= BINDS_MOUSE_LAST) return kMouseNames[code - BINDS_MOUSE_FIRST];
    const char *name = code > 0 ? input_scancode_name(code) : nullptr;
    return name ? name : "None";
}

int binds_key_from_name(const char *name, const BindsKeyAlias *aliases, size_t alias_count) {
    if (!name || !*name) return 0;
    // A real key name is tried before the aliases, so an alias spelled like one has no effect.
    if (int code = input_scancode_from_name(name)) return code;
    std::string lowered = binds_lower(std::string(name).substr(0, kAliasCompareMax));
    for (size_t i = 0; i < alias_count; ++i)
        if (lowered == aliases[i].name) return aliases[i].code;
    return 0;
}
