/*
 * Turns a numeric pad binding code into the text a binding table shows. The code's range picks its
 * meaning: 1 to 99 is one button, 100 to 999 an axis direction, 1000 and up a chord held as a bit
 * mask, and the rest reads "(unbound)". Chords take their parts from the single-button labels, so
 * renamed buttons read alike in both.
 */
#include "ui/settings/pad_code_labels.h"

#include <stdio.h>
#include <string.h>

#include "bindings/input_code_names.h"

namespace {

// Shown under the PlayStation's names rather than SDL's.
const struct {
    const char *sdl, *shown;
} kRenamed[] = {{"back", "select"},       {"leftstick", "l3"},     {"rightstick", "r3"},
                {"leftshoulder", "l1"}, {"rightshoulder", "r1"}};

void append(char *out, size_t size, const char *text) {
    const size_t used = strlen(out);
    if (used + 1 < size) snprintf(out + used, size - used, "%s", text);
}

} // namespace

const char *settings_pad_button_label(int button) {
    const char *name = input_pad_button_name(button);
    if (!name) return "button";
    for (const auto &r : kRenamed)
        if (strcmp(name, r.sdl) == 0) return r.shown;
    return name;
}

void settings_pad_label(int code, char *out, size_t size) {
    if (!out || size == 0) return;
    char scratch[96] = "";
    if (code >= 1 && code <= 99) {
        snprintf(scratch, sizeof scratch, "%s", settings_pad_button_label(code - 1));
    } else if (code >= 100 && code <= 999) {
        // Two codes share an axis, and the odd one is "+": 100 and 101 are axis 0 minus and plus,
        // 103 is axis 1 plus.
        const char *axis = input_pad_axis_name(code / 2 - 50);
        snprintf(scratch, sizeof scratch, "%s%c", axis ? axis : "axis", code % 2 ? '+' : '-');
    } else if (code >= 1000) {
        // Code 1005 leaves mask 5, bits 0 and 2, so buttons 0 and 2 are joined. Code 1000 leaves
        // no bits and ends as "(unbound)".
        const unsigned mask = unsigned(code - 1000);
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mask >> bit & 1u)) continue;
            if (scratch[0]) append(scratch, sizeof scratch, " + ");
            append(scratch, sizeof scratch, settings_pad_button_label(bit));
        }
    }
    snprintf(out, size, "%s", scratch[0] ? scratch : "(unbound)");
}
