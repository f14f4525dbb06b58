// Whether a byte string is well-formed UTF-8 (lead and continuation bytes
// only; no check of overlong forms): a text cut at whole characters is.
#ifndef PALVO_TEST_UTF8_CHECK_H
#define PALVO_TEST_UTF8_CHECK_H

#include <string>

inline bool valid_utf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

#endif
