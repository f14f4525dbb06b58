/*
 * Cuts file text into lines and puts it back together, and takes apart lines of the "name = value"
 * kind. split drops line endings and join puts one line feed after each line, so "a\r\n\nb"
 * becomes "a", "" and "b" and comes back as "a\n\nb\n". The other helpers share skip_blanks, which
 * moves a position forward and stops at the end of the string at the latest.
 */
#include "bindings/bind_lines.h"

namespace bind_lines {

std::vector<std::string> split(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string::npos ? text.size() : lf;
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (lf != std::string::npos || !line.empty()) lines.push_back(line);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

std::string join(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

size_t skip_blanks(const std::string &s, size_t pos) {
    while (pos < s.size() && blank(s[pos])) ++pos;
    return pos;
}

std::string trim_blanks(const std::string &s) {
    size_t b = skip_blanks(s, 0);
    size_t e = s.size();
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool is_blank(const std::string &s) { return skip_blanks(s, 0) == s.size(); }

bool names_key(const std::string &line, const std::string &name) {
    size_t p = skip_blanks(line, 0);
    // A line shorter than name compares unequal here, so the position below cannot pass the end.
    if (line.compare(p, name.size(), name) != 0) return false;
    p = skip_blanks(line, p + name.size());
    // Asking for "=" keeps a longer key from matching: "keyboard = 1" does not name "key".
    return p < line.size() && line[p] == '=';
}

long leading_int(const std::string &s) {
    // Once v reaches 2^40 further digits are skipped, so the result stays below 10 * 2^40, which
    // fits a 64-bit long.
    const long kMax = 1L << 40;
    size_t p = skip_blanks(s, 0);
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
    long v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p)
        if (v < kMax) v = v * 10 + (s[p] - '0');
    return negative ? -v : v;
}

bool whole_int(const std::string &s, long *out) {
    size_t p = 0;
    if (p < s.size() && s[p] == '-') ++p;
    // At most nine digits pass, so 999999999 is the largest value; an empty string and a lone "-"
    // are refused.
    if (p == s.size() || s.size() - p > 9) return false;
    for (size_t i = p; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    *out = leading_int(s);
    return true;
}

} // namespace bind_lines
