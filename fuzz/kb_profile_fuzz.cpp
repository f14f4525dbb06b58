// The keyboard profile reader: any file reads without harm, and the profile
// written from what it read reads back as the same keys.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/kb_profiles_file.h"

namespace {

const char *const kIds[] = {"up", "down", "left", "right", "a", "b", "x", "y", "l", "r", "start", "select"};

int no_key(const ToxKbpAdapter *, const char *, int, int, int) { return 0; }
// Letter keys that differ by player, button and slot.
int letter(const ToxKbpAdapter *, int player, int button, int slot) { return 4 + (player * 7 + button * 3 + slot) % 26; }
void no_apply(const ToxKbpAdapter *, const char *, int, const int *) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the adapter (mouse names or not, one or two
    // slots, how many players) and the player asked for.
    const uint8_t pick = data[0];
    const ToxKbpAdapter adapter = {pick & 1 ? "snes" : "gb", nullptr, nullptr, nullptr, 1 + (pick >> 5) % 8, 12,
                                   pick & 2 ? 2 : 1, kIds, no_key, letter, no_apply,
                                   nullptr, nullptr, nullptr, nullptr, nullptr};
    const int player = (pick >> 2) % 9;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    int keys[TOX_KBP_MAX_BUTTONS * TOX_KBP_MAX_SLOTS], again[TOX_KBP_MAX_BUTTONS * TOX_KBP_MAX_SLOTS];
    if (!kbp_generic_parse(&adapter, player, text, keys)) return 0;
    const std::string written = kbp_generic_format(&adapter, keys);
    if (!kbp_generic_parse(&adapter, 0, written, again)) abort();
    if (memcmp(keys, again, sizeof(int) * 12 * size_t(adapter.slots)) != 0) abort();
    if (kbp_generic_format(&adapter, again) != written) abort();
    return 0;
}
