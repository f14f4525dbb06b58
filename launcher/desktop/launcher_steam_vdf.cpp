/*
 * Reads Steam's binary shortcut list into entries and builds a new file image with one more entry.
 * The reader walks the bytes with a bounds-checked cursor, recursing into nested maps, and accepts
 * the data only if it ends exactly at the two closing bytes. That result gives the matcher its
 * entries and the append its index, so a read has to succeed before an existing file is extended.
 * The append copies the old bytes without their closings, writes the entry and closes everything
 * again, through a buffer that grows by doubling.
 */
#include "desktop/launcher_steam_vdf.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>

namespace {

// Deeper nesting than any shortcuts file has is refused, which also bounds
// the reader's recursion.
const int kMaxDepth = 16;

// A cursor over bytes it does not own. pos never passes size, which keeps the subtractions size -
// pos below from wrapping around.
struct Reader {
    const uint8_t *data;
    size_t size;
    size_t pos;
};

// Takes the text up to the next zero and steps past that zero; false when no zero is left before
// the end of the data. With "shortcuts" starting at pos 1, the zero is at 10 and pos becomes 11.
bool read_text(Reader *r, std::string *out) {
    const void *zero = memchr(r->data + r->pos, 0, r->size - r->pos);
    if (!zero) return false;
    const size_t end = size_t(static_cast<const uint8_t *>(zero) - r->data);
    if (out) out->assign(reinterpret_cast<const char *>(r->data + r->pos), end - r->pos);
    r->pos = end + 1;
    return true;
}

bool skip(Reader *r, size_t n) {
    // Compares with what is left instead of adding n to pos, so the sum cannot overflow.
    if (r->size - r->pos < n) return false;
    r->pos += n;
    return true;
}

// The nodes of a map up to and including its closing 08. When entry is
// given, the texts a match looks at are taken from this map's own nodes.
bool read_map(Reader *r, int depth, SteamShortcut *entry) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        if (r->pos >= r->size) return false;
        const uint8_t type = r->data[r->pos++];
        if (type == 0x08) return true;
        std::string key;
        if (!read_text(r, &key)) return false;
        switch (type) {
        case 0x00:
            // A nested map gets no entry, so a text called "Exe" inside it cannot overwrite the
            // shortcut's own.
            if (!read_map(r, depth + 1, nullptr)) return false;
            break;
        case 0x01: {
            std::string value;
            if (!read_text(r, &value)) return false;
            if (!entry) break;
            if (strcasecmp(key.c_str(), "AppName") == 0) entry->app_name = value;
            else if (strcasecmp(key.c_str(), "Exe") == 0) entry->exe = value;
            else if (strcasecmp(key.c_str(), "LaunchOptions") == 0) entry->launch_options = value;
            break;
        }
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x06:
            if (!skip(r, 4)) return false;
            break;
        case 0x07:
        case 0x0A:
            if (!skip(r, 8)) return false;
            break;
        // The length of an unknown type is not known, so nothing after it could be found; the
        // whole file is refused.
        default: return false;
        }
    }
}

bool all_digits(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The value goes through c_str, so it ends at its first zero byte, as the format requires of a
// text.
int text_node(ShortcutBuf *b, const char *key, const std::string &value) {
    const uint8_t type = 0x01;
    return buf_bytes(b, &type, 1) && buf_str(b, key) && buf_str(b, value.c_str());
}

}  // namespace

int buf_bytes(ShortcutBuf *b, const void *bytes, size_t count) {
    if (!b) return 0;
    if (count == 0) return 1;
    // len never exceeds cap, so this difference is the free room and cannot wrap.
    if (b->cap - b->len < count) {
        size_t cap = b->cap;
        // The first block is 4096 or 8192 bytes, and the loop doubles it as needed: a first write
        // of 10,000 bytes gets 16,384.
        if (cap == 0) cap = count > 4096 ? 8192 : 4096;
        while (cap - b->len < count) {
            if (cap > SIZE_MAX / 2) return 0;
            cap *= 2;
        }
        // The result is kept apart until it is known to be good, as a failed realloc leaves the
        // old block valid and still owned by the buffer.
        uint8_t *grown = static_cast<uint8_t *>(realloc(b->data, cap));
        if (!grown) return 0;
        b->data = grown;
        b->cap = cap;
    }
    memcpy(b->data + b->len, bytes, count);
    b->len += count;
    return 1;
}

int buf_str(ShortcutBuf *b, const char *text) { return text && buf_bytes(b, text, strlen(text) + 1); }

void buf_free(ShortcutBuf *b) {
    if (!b) return;
    // The reset that follows makes a second call harmless and lets the buffer be used again.
    free(b->data);
    *b = ShortcutBuf{};
}

// Clears out first. After a 0, out may still hold the entries read before the fault, so only a
// result of 1 makes it usable.
int launcher_steam_vdf_read(const uint8_t *data, size_t size, SteamShortcuts *out) {
    if (!data || !out) return 0;
    *out = SteamShortcuts{};
    Reader r{data, size, 0};
    std::string root;
    if (size < 2 || data[0] != 0x00) return 0;
    r.pos = 1;
    if (!read_text(&r, &root) || strcasecmp(root.c_str(), "shortcuts") != 0) return 0;
    long largest = -1;
    for (;;) {
        if (r.pos >= r.size) return 0;
        const uint8_t type = data[r.pos++];
        if (type == 0x08) break;
        // Only shortcut maps belong at this level.
        if (type != 0x00) return 0;
        SteamShortcut entry;
        if (!read_text(&r, &entry.key) || !read_map(&r, 1, &entry)) return 0;
        // Five digits at most keep the number far within int. Gaps are not filled: keys 0, 1 and 5
        // give 6 as the next index.
        if (all_digits(entry.key) && entry.key.size() <= 5) largest = std::max(largest, atol(entry.key.c_str()));
        out->entries.push_back(std::move(entry));
    }
    // Exactly one byte, the file's own closing 08, may remain; trailing data is refused because
    // the append would cut in the wrong place.
    if (r.pos + 1 != size || data[r.pos] != 0x08) return 0;
    out->next_index = int(largest + 1);
    // Keys past 99,999 are not counted, so after an entry 99,999 the next one
    // would be written as a second "100000"; take the first free key then.
    auto taken = [&](int index) {
        const std::string key = std::to_string(index);
        for (const SteamShortcut &e : out->entries)
            if (e.key == key) return true;
        return false;
    };
    if (taken(out->next_index)) {
        out->next_index = 0;
        while (taken(out->next_index)) ++out->next_index;
    }
    return 1;
}

// Only the path's length and the index enter the id, and the top bit is always set. For paths of
// equal length, different non-negative indexes give different ids, since xor with a constant loses
// nothing.
uint32_t launcher_steam_shortcut_id(size_t exe_length, int index) {
    const uint32_t mixed = uint32_t(exe_length) * 0x9E3779B1u;
    return (mixed ^ uint32_t(index) ^ 0xA5A50000u) | 0x80000000u;
}

int launcher_steam_vdf_matches(const SteamShortcuts &s, const SteamShortcutFields &f) {
    // The file holds the program in double quotes while the fields hold it bare, so /opt/run is
    // compared as "/opt/run".
    const std::string quoted = "\"" + f.exe + "\"";
    int count = 0;
    for (const SteamShortcut &e : s.entries) {
        count += e.app_name == f.app_name && e.exe == quoted && e.launch_options == f.launch_options;
    }
    return count;
}

// Appends to whatever out already holds, so the caller passes an empty buffer. After a 0 it may
// hold part of a file; the caller frees it in both cases.
int launcher_steam_vdf_append(const uint8_t *old, size_t old_size, int index, const SteamShortcutFields &f,
                              ShortcutBuf *out) {
    static const uint8_t kOpen[] = {0x00};
    static const uint8_t kClose[] = {0x08};
    static const uint8_t kInt[] = {0x02};
    if (old) {
        // Drops the two closing bytes, of "shortcuts" and of the file, so the new map lands inside
        // "shortcuts".
        if (old_size < 2 || !buf_bytes(out, old, old_size - 2)) return 0;
    } else if (!buf_bytes(out, kOpen, 1) || !buf_str(out, "shortcuts")) {
        return 0;
    }
    const std::string key = std::to_string(index);
    const uint32_t id = launcher_steam_shortcut_id(f.exe.size(), index);
    // Low byte first whatever the machine's byte order: 0x80000001 is written as 01 00 00 80.
    const uint8_t id_bytes[4] = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
    // The chain stops at the first failed write. Its last three closings end the new entry,
    // "shortcuts" and the file, in that order.
    const bool ok = buf_bytes(out, kOpen, 1) && buf_str(out, key.c_str()) && buf_bytes(out, kInt, 1) &&
                    buf_str(out, "appid") && buf_bytes(out, id_bytes, 4) && text_node(out, "AppName", f.app_name) &&
                    text_node(out, "Exe", "\"" + f.exe + "\"") &&
                    text_node(out, "StartDir", "\"" + f.start_dir + "\"") && text_node(out, "icon", f.icon) &&
                    text_node(out, "LaunchOptions", f.launch_options) && text_node(out, "ShortcutPath", "") &&
                    buf_bytes(out, kClose, 1) && buf_bytes(out, kClose, 1) && buf_bytes(out, kClose, 1);
    return ok ? 1 : 0;
}
