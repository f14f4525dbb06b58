/*
 * Wraps SDL's scancode names and the launcher's file layer in the narrower answers the binding
 * stores work with.
 */
#include "bindings/store_support.h"

#include <SDL.h>

#include "platform/launcher_files.h"

namespace store_support {

const char *key_name(int code) {
    if (code <= 0 || code >= kScancodeCount) return nullptr;
    // SDL answers an empty string for a scancode without a name; callers get null instead.
    const char *name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    return name && *name ? name : nullptr;
}

int key_from_name(const std::string &name) {
    // A zero byte inside the name would end the C string early, so "A", a zero byte and "B" would
    // pass as "A".
    if (name.empty() || name.find('\0') != std::string::npos) return 0;
    int code = SDL_GetScancodeFromName(name.c_str());
    return key_named(code) ? code : 0;
}

bool key_named(int code) { return key_name(code) != nullptr; }

bool key_code(int code) { return code > 0 && code < kScancodeCount; }

// Code 512 lies between the two ranges and is refused.
bool key_or_mouse(int code) { return key_code(code) || (code >= kMouseFirst && code <= kMouseLast); }

int pad_button_count() { return 26; }
int pad_axis_count() { return 6; }

Read read_file(const char *path, std::string *out) {
    switch (launcher_file_read_all(path, out, kFileLimit)) {
    case LAUNCHER_READ_OK:
        return Read::Ok;
    case LAUNCHER_READ_MISSING:
        return Read::Missing;
    default:
        // Drops whatever was read, so a failed read cannot be taken for a short file.
        out->clear();
        return Read::Failed;
    }
}

int write_file(const char *path, const std::string &bytes) {
    return launcher_file_replace(path, bytes.data(), bytes.size());
}

} // namespace store_support
