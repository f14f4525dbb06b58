// The small parsers of environment values. Input: a selector byte, then the
// value (a second value after a NUL byte where two are read).
// - JNX_FORCE_USABLE_BOUNDS: taken exactly when it starts with two decimal
//   numbers around an "x" (white space and a sign allowed before each) that
//   are both positive and fit an int, and then gives those numbers.
// - JNX_FORCE_SCALE: the scale is the display's, or a value in (1, 4].
// - PSX_LAUNCHER_BOOT_TIMING / JNX_BOOT_TIMING: timing is on exactly when the
//   first of the two that is set and not empty does not start with "0".
#include <math.h>
#include <string.h>

#include <string>

#include "core/launcher_boot_timing.h"
#include "fuzz_files.h"
#include "platform/launcher_window_fit.h"

using fuzz_files::check;

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A number as %d reads it, kept as text: false without digits. Its value
// fits when it has at most ten digits and is within INT_MIN..INT_MAX.
bool number(const std::string &s, size_t *at, bool *negative, std::string *digits) {
    size_t p = *at;
    while (p < s.size() && space(s[p])) ++p;
    *negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) *negative = s[p++] == '-';
    digits->clear();
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') *digits += s[p++];
    *at = p;
    return !digits->empty();
}

// The value of a positive number that fits an int, else 0.
long positive(bool negative, std::string digits) {
    digits.erase(0, digits.find_first_not_of('0'));
    if (negative || digits.empty() || digits.size() > 10) return 0;
    const long v = std::stol(digits);
    return v <= 2147483647L ? v : 0;
}

void bounds(const std::string &text) {
    int w = -1, h = -1;
    const bool taken = launcher_parse_usable_bounds(text.c_str(), &w, &h);
    size_t at = 0;
    bool neg_w = false, neg_h = false;
    std::string dw, dh;
    long want_w = 0, want_h = 0;
    if (number(text, &at, &neg_w, &dw) && at < text.size() && text[at] == 'x' && (++at, number(text, &at, &neg_h, &dh))) {
        want_w = positive(neg_w, dw);
        want_h = positive(neg_h, dh);
    }
    const bool want = want_w > 0 && want_h > 0;
    check(taken == want, "the bounds are taken exactly when both numbers are positive ints");
    if (taken) check(w == want_w && h == want_h, "the bounds are the numbers written");
    else check(w == -1 && h == -1, "refused bounds leave the outputs alone");
}

void scale(const std::string &text, float display) {
    const float s = launcher_scale_candidate(display, text.c_str());
    const float fallback = display > 0.0f ? display : 1.0f;
    check(s == fallback || (s > 1.0f && s <= 4.0f), "the scale is the display's or in (1, 4]");
    check(isfinite(s), "the scale is a number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string first = rest.substr(0, rest.find('\0'));
    switch (data[0] % 3) {
    case 0:
        bounds(first);
        break;
    case 1:
        scale(first, float(data[0] / 3) / 16.0f);
        break;
    default: {
        const size_t nul = rest.find('\0');
        const std::string second = nul == std::string::npos ? "" : rest.substr(nul + 1, rest.find('\0', nul + 1) - nul - 1);
        const char *psx = (data[0] & 8) ? nullptr : first.c_str();
        const char *jnx = (data[0] & 16) ? nullptr : second.c_str();
        const char *chosen = psx && *psx ? psx : jnx;
        const int want = chosen && *chosen && chosen[0] != '0';
        check(launcher_boot_timing_wanted(psx, jnx) == want, "timing follows the first value set");
        break;
    }
    }
    return 0;
}
