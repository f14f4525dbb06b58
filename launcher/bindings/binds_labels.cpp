/*
 * Produces the key texts for the binding display and the settings file, and looks names up again.
 * Stored binding codes and SDL key codes take separate paths: the first are mouse codes or
 * scancodes, while the second may carry an SDL2 scancode, belong to a few specially named keys, or
 * be a character that is encoded as UTF-8. Both paths share binds_scancode_name and end in
 * utf8_copy, which fits the text to the caller's buffer.
 */
#include "bindings/binds_labels.h"

#include <stdio.h>
#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/input_code_names.h"
#include "core/utf8_cut.h"
#include "platform/launcher_input.h"

const char *binds_scancode_name(int scancode) {
    const char *name = scancode > 0 ? input_scancode_name(scancode) : nullptr;
    return name ? name : "";
}

int binds_scancode_from_name(const char *name) { return input_scancode_from_name(name); }

void binds_key_label(int code, char *out, size_t size) {
    if (code >= 513 && code <= 517) {
        char mouse[8];
        snprintf(mouse, sizeof mouse, "Mouse%d", code - 512);
        utf8_copy(out, size, mouse);
        return;
    }
    const char *name = code == 0 ? "" : binds_scancode_name(code);
    utf8_copy(out, size, *name ? name : "(unbound)");
}

namespace {

// SDL2 sets this bit in the key code of a key that has no character, with the scancode in the bits
// below.
constexpr int kScancodeMask = 1 << 30;

// The UTF-8 form of a code point; false for control characters, surrogates
// and values beyond Unicode.
bool encode_utf8(unsigned cp, char *out) {
    if (cp < 0x20 || cp == 0x7F || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        out[1] = '\0';
    } else if (cp < 0x800) {
        // The code point's high bits go into the lead byte and six bits into each following byte:
        // 0xE9 becomes C3 A9. The longest form takes four bytes and a NUL, so out must hold five.
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        out[2] = '\0';
    } else if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        out[3] = '\0';
    } else {
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
        out[4] = '\0';
    }
    return true;
}

} // namespace

void binds_keycode_name(int keycode, char *out, size_t size) {
    if (!out || size == 0) return;
    // Set first, so every path that finds no name leaves an empty string, which callers test for.
    out[0] = '\0';
    if (keycode <= 0) return;
    if (keycode & kScancodeMask) {
        // Such key codes carry SDL2's scancode, numbered apart from the files'.
        utf8_copy(out, size, binds_scancode_name(launcher_input_scancode_from_sdl2(keycode & ~kScancodeMask)));
        return;
    }
    // Keys that type a character go by that character; these few by the
    // name of their key.
    static const struct {
        int keycode;
        int scancode;
    } kNamedByKey[] = {{'\r', 40}, {27, 41}, {'\b', 42}, {'\t', 43}, {' ', 44}, {127, 76}};
    for (const auto &k : kNamedByKey) {
        if (k.keycode == keycode) {
            utf8_copy(out, size, binds_scancode_name(k.scancode));
            return;
        }
    }
    unsigned cp = static_cast<unsigned>(keycode);
    // Only ASCII letters are raised: "s" (115) becomes "S" (83). Other characters keep the case
    // they arrive in.
    if (cp >= 'a' && cp <= 'z') cp -= 'a' - 'A';
    char utf8[5];
    if (encode_utf8(cp, utf8)) utf8_copy(out, size, utf8);
}
