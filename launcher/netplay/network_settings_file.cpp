/*
 * Reads and writes three settings as "key=value" lines. The two directions share only the key
 * names, which must stay the same in both.
 */
#include "netplay/network_settings_file.h"

#include <cstring>

namespace {

const size_t kMaxLine = 319;  // with its line feed

// Cuts at a byte count, so 20 bytes for a 16-byte field keep the first 15. The field is always
// terminated.
void take(char *field, size_t size, const char *value, size_t length) {
    if (length > size - 1) length = size - 1;
    std::memcpy(field, value, length);
    field[length] = '\0';
}

void append_line(std::string *out, const char *key, const char *value) {
    if (!value) value = "";
    *out += key;
    *out += '=';
    // Stopping at the first line break keeps a pasted value from adding a second setting.
    out->append(value, std::strcspn(value, "\r\n"));
    *out += '\n';
}

}  // namespace

void network_settings_parse(const char *text, size_t length, NetworkSettings *out) {
    if (!out) return;
    // Cleared before the text is looked at, so null text or a missing key gives empty fields.
    std::memset(out, 0, sizeof *out);
    if (!text) return;
    size_t pos = 0;
    while (pos < length) {
        const char *line = text + pos;
        const char *lf = static_cast<const char *>(std::memchr(line, '\n', length - pos));
        const size_t line_len = lf ? static_cast<size_t>(lf - line) + 1 : length - pos;
        pos += line_len;
        if (line_len > kMaxLine) continue;
        size_t end = line_len;
        while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r')) --end;
        const char *eq = static_cast<const char *>(std::memchr(line, '=', end));
        if (!eq) continue;
        const size_t key_len = static_cast<size_t>(eq - line);
        const char *value = eq + 1;
        // For "preferred_port=7000", end is 19 and key_len 14, which leaves 4.
        const size_t value_len = end - key_len - 1;
        // An empty value does not clear an earlier one; among filled lines with the same key the
        // last wins.
        if (value_len == 0) continue;
        // The lengths are compared first, so a key that is only a prefix does not match.
        auto is = [&](const char *key) { return std::strlen(key) == key_len && std::memcmp(line, key, key_len) == 0; };
        if (is("lobby_url")) {
            take(out->lobby_url, sizeof out->lobby_url, value, value_len);
        } else if (is("preferred_ip")) {
            take(out->preferred_ip, sizeof out->preferred_ip, value, value_len);
        } else if (is("preferred_port")) {
            take(out->preferred_port, sizeof out->preferred_port, value, value_len);
        }
    }
}

std::string network_settings_format(const char *lobby_url, const char *preferred_ip, const char *preferred_port) {
    std::string out;
    append_line(&out, "lobby_url", lobby_url);
    append_line(&out, "preferred_ip", preferred_ip);
    append_line(&out, "preferred_port", preferred_port);
    return out;
}
