/*
 * Converts between the value texts of options and the numbers, slots and slider positions that
 * editors work on. A number is parsed into its bounds, edited, then committed, which clamps it
 * again and snaps it to the step grid; unreadable text becomes the minimum instead of an error.
 * Bindings are split into three slots and joined again after an edit. The functions keep no state
 * between calls, so they can be used in any order.
 */
#include "ui/mods/mod_option_values.h"

#include <errno.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>

#include "bindings/input_code_names.h"

int64_t mod_int_clamp(int64_t v, int64_t min, int64_t max) {
    if (v > max) v = max;
    if (v < min) v = min;
    return v;
}

int64_t mod_int_parse(const char *text, int64_t min, int64_t max) {
    if (!text || !text[0]) return mod_int_clamp(min, min, max);
    // strtoll sets errno on failure but does not clear it on success, so an old ERANGE would make
    // a good number look out of range.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // Fails on overflow, on text without a number, and on trailing characters: for "12x" end stops
    // at the x.
    if (errno == ERANGE || end == text || *end) return mod_int_clamp(min, min, max);
    return mod_int_clamp(int64_t(v), min, max);
}

int64_t mod_int_commit(int64_t v, int64_t min, int64_t max, int64_t step) {
    v = mod_int_clamp(v, min, max);
    if (step <= 0) step = 1;
    // The distance from min can exceed int64 (min INT64_MIN, v above 0):
    // it is taken in unsigned arithmetic, where it always fits.
    const uint64_t from_min = uint64_t(v) - uint64_t(min);
    // With min 20 and step 5, 73 is 53 from min, the remainder is 3 and the result 70. The
    // remainder never exceeds the distance, so the result cannot fall below min. A max off the
    // grid is not reachable: 0..10 by 4 ends at 8.
    return int64_t(uint64_t(v) - from_min % uint64_t(step));
}

int mod_scale_digits(int64_t scale) {
    // 2..19, 20..199, 200..1999: as many digits as scale / 2 has.
    int digits = 1;
    // A scale of 100 starts at 50, which is divided once to 5, giving 2 digits.
    for (int64_t half = scale / 2; half >= 10; half /= 10) ++digits;
    return digits;
}

int64_t mod_int_from_scaled(double shown, int64_t scale, int64_t min, int64_t max) {
    // Rounding undoes the error of the division by scale: 0.29 * 100 is slightly below 29 as a
    // double, and plain truncation would give 28.
    const double v = std::round(shown * double(scale));
    // NaN fails both comparisons below and would reach the integer conversion, so it is sorted out
    // first.
    if (std::isnan(v)) return mod_int_clamp(min, min, max);
    // Compared as doubles before the conversion, which is undefined for a
    // value outside int64.
    if (v >= double(max)) return mod_int_clamp(max, min, max);
    if (v <= double(min)) return mod_int_clamp(min, min, max);
    return mod_int_clamp(int64_t(v), min, max);
}

void mod_binding_split(const char *value, std::string slots[3]) {
    // Filled first because the loop stops at the last comma: "key:4" sets slot 0 only. An empty
    // piece also becomes "none", so "key:4,,mouse:1" leaves the middle slot unbound.
    for (int i = 0; i < 3; ++i) slots[i] = "none";
    const char *p = value ? value : "";
    for (int i = 0; i < 3; ++i) {
        const char *comma = std::strchr(p, ',');
        slots[i].assign(p, comma ? size_t(comma - p) : std::strlen(p));
        if (slots[i].empty()) slots[i] = "none";
        if (!comma) break;
        p = comma + 1;
    }
}

std::string mod_binding_join(const std::string slots[3]) {
    int used = 3;
    // A "none" before a used slot is kept so that the later slot holds its place:
    // "key:4,none,mouse:1". Slot 0 is always written, so three empty slots join to "none".
    if (slots[2] == "none") {
        used = 2;
        if (slots[1] == "none") used = 1;
    }
    std::string joined = slots[0];
    for (int i = 1; i < used; ++i) joined += "," + slots[i];
    return joined;
}

namespace {

// The number after prefix when the whole rest is decimal digits, else -1.
int number_after(const std::string &text, const char *prefix) {
    const size_t n = std::strlen(prefix);
    // At most four digits are accepted, so v stays at or below 9999 and cannot overflow.
    if (text.compare(0, n, prefix) != 0 || text.size() == n || text.size() > n + 4) return -1;
    int v = 0;
    for (size_t i = n; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

std::string mod_binding_slot_text(const std::string &slot) {
    if (slot.empty() || slot == "none") return "Add...";
    if (slot == "wheel:up") return "Wheel up";
    if (slot == "wheel:down") return "Wheel down";
    static const char *const kMouse[] = {"Left mouse", "Middle mouse", "Right mouse", "Mouse X1", "Mouse X2"};
    const int button = number_after(slot, "mouse:");
    // Buttons count from 1 and the table from 0. The -1 for other text fails this range test and
    // the key test below, so an unknown slot reaches the final return unchanged.
    if (button >= 1 && button <= 5) return kMouse[button - 1];
    const int key = number_after(slot, "key:");
    if (key >= 1 && key <= 511) {
        const char *name = input_scancode_name(key);
        if (name && name[0]) return name;
    }
    return slot;
}

int mod_audio_buffer_position(int ms) {
    if (ms < 20) return 0;
    if (ms > 180) return 32;
    // Division drops what is off the grid: 70 and 74 both give 14 - 4 = 10.
    return ms / 5 - 4;
}

const char *mod_audio_buffer_word(int ms) {
    if (ms < 20) return "Experimental";
    if (ms > 180) return "More reserve";
    // Only exactly 20 is called unstable; the range tests above have already taken anything lower.
    if (ms == 20) return "Experimental / Unstable";
    if (ms < 70) return "Experimental";
    if (ms == 70) return "Recommended";
    return "More reserve";
}

// Reverses mod_audio_buffer_position for values on the grid: 0 gives 20, 10 gives 70, 32 gives
// 180. The position is not checked here; the slider clamps it to 0..32.
int mod_audio_buffer_ms(int position) { return 20 + 5 * position; }

std::vector<std::string> mod_split_patterns(const char *patterns) {
    std::vector<std::string> out;
    const char *p = patterns ? patterns : "";
    while (true) {
        const char *comma = std::strchr(p, ',');
        const size_t n = comma ? size_t(comma - p) : std::strlen(p);
        // The piece is stored before the test for a comma, so the last pattern, which has none
        // after it, is kept.
        if (n > 0) out.emplace_back(p, n);
        if (!comma) break;
        p = comma + 1;
    }
    return out;
}
