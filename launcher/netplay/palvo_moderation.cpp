/*
 * Keeps account ids with a level and a label in a fixed array, backed by moderation.ini. Loading
 * fills the array and decides whether the file may be replaced; each change then rewrites the
 * whole file from memory. Lookups and changes share one linear search. The state is global and has
 * no lock, so calls must stay on one thread. Loading has to come first, since until then changes
 * live only in memory.
 */
#include "netplay/palvo_moderation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_save_notice.h"
#include "netplay/moderation_file.h"
#include "platform/launcher_files.h"

namespace {

bool g_loaded = false;
bool g_writable = false;  // the file is missing or was read: replacing it loses nothing
// Empty when no usable path is known, which also blocks saving.
char g_path[1024];
// Only the first g_count entries are valid; later slots may hold old data.
int g_count = 0;
ModerationEntry g_entries[kModerationMaxEntries];

// A hand-edited file this large is not ours to rewrite.
const size_t kMaxFileSize = 16u << 20;

int find(const char *id) {
    if (!id || !id[0]) return -1;
    for (int i = 0; i < g_count; ++i) {
        if (std::strcmp(g_entries[i].id, id) == 0) return i;
    }
    return -1;
}

void copy_out(char *out, size_t capacity, const char *text) {
    if (!out || capacity == 0) return;
    // Leaves room for the terminator: capacity 4 turns "abcdef" into "abc". The cut is by bytes,
    // so it can split a UTF-8 character.
    const size_t n = strnlen(text, capacity - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

}  // namespace

void palvo_moderation_load(const char *folder) {
    // Reset before anything can fail, so an early return leaves an empty list that cannot be saved
    // over the file.
    g_count = 0;
    g_loaded = true;
    g_writable = false;
    const char *dir = folder && folder[0] ? folder : ".";
    const int n = std::snprintf(g_path, sizeof g_path, "%s/moderation.ini", dir);
    // snprintf returns the length it wanted to write, so a value of at least the buffer size means
    // the path was cut.
    if (n < 0 || static_cast<size_t>(n) >= sizeof g_path) {
        g_path[0] = '\0';
        std::fprintf(stderr, "[launcher] moderation list: the folder path is too long: %s\n", dir);
        return;
    }
    std::string text;
    const LauncherReadResult r = launcher_file_read_all(g_path, &text, kMaxFileSize);
    if (r == LAUNCHER_READ_MISSING) {
        g_writable = true;
    } else if (r == LAUNCHER_READ_OK) {
        g_writable = true;
        g_count = moderation_parse(text.data(), text.size(), g_entries, kModerationMaxEntries);
    } else {
        std::fprintf(stderr, "[launcher] moderation list: cannot read %s; it is left as it is\n", g_path);
    }
}

int palvo_moderation_save(void) {
    if (!g_loaded || !g_writable || !g_path[0]) return -1;
    const std::string text = moderation_format(g_entries, g_count);
    if (launcher_file_replace(g_path, text.data(), text.size())) return 0;
    // The callers go on with the list in memory; the player's change is lost
    // at the next start, so say why it could not be kept.
    const int why = errno;
    std::fprintf(stderr, "[launcher] moderation list: cannot write \"%s\": %s\n", g_path,
                 launcher_file_error_text(why));
    launcher_save_failed(g_path, why);
    return -1;
}

int palvo_moderation_level(const char *id) {
    const int i = find(id);
    return i < 0 ? 0 : g_entries[i].level;
}

int palvo_moderation_is_ignored(const char *id) { return palvo_moderation_level(id) != 0; }

int palvo_moderation_is_blocked(const char *id) { return palvo_moderation_level(id) == 2; }

const char *palvo_moderation_refusal(const char *id, int level) {
    char key[kModerationIdSize] = "";
    // Cut the same way as in palvo_moderation_set, so the answer is about the id that would be
    // stored.
    if (id) copy_out(key, sizeof key, id);
    if (const char *why = moderation_id_refusal(key)) return why;
    if (level == 2 && std::strchr(key, ';'))
        return "The account id holds \";\", which the blocked list sent to the server uses between ids; ignoring "
               "the player still works.";
    return nullptr;
}

void palvo_moderation_set(const char *id, const char *label, int level) {
    if (!id || !id[0] || level < 0 || level > 2) return;
    char key[kModerationIdSize];
    copy_out(key, sizeof key, id);
    if (!moderation_id_ok(key)) return;
    // Not asked for level 0, so a blocked id containing ";" from a hand-edited file can still be
    // removed.
    if (level != 0 && palvo_moderation_refusal(key, level)) return;
    const int i = find(key);
    if (i >= 0) {
        if (level == 0) {
            // The last entry fills the gap, so removal changes the list order and an index
            // obtained earlier may name another entry.
            g_entries[i] = g_entries[g_count - 1];
            --g_count;
        } else {
            g_entries[i].level = level;
            // A null or empty label keeps the stored one.
            if (label && label[0]) moderation_label_copy(g_entries[i].label, sizeof g_entries[i].label, label);
        }
        palvo_moderation_save();
        return;
    }
    // Removing an unknown id or adding to a full list changes nothing and writes nothing.
    if (level == 0 || g_count >= kModerationMaxEntries) return;
    ModerationEntry &e = g_entries[g_count++];
    std::memcpy(e.id, key, sizeof key);
    moderation_label_copy(e.label, sizeof e.label, label);
    e.level = level;
    palvo_moderation_save();
}

int palvo_moderation_count(void) { return g_count; }

int palvo_moderation_get(int index, char *id, size_t id_capacity, char *label, size_t label_capacity, int *level) {
    if (index < 0 || index >= g_count) return 0;
    const ModerationEntry &e = g_entries[index];
    copy_out(id, id_capacity, e.id);
    copy_out(label, label_capacity, e.label);
    if (level) *level = e.level;
    return 1;
}

int palvo_moderation_blocked_list(char *out, size_t capacity) {
    size_t total = 0;
    size_t written = 0;
    bool fits = out && capacity > 0;
    if (fits) out[0] = '\0';
    for (int i = 0; i < g_count; ++i) {
        // An id with the separator in it (from a hand-edited file) would be
        // read by the service as two other ids.
        if (g_entries[i].level != 2 || std::strchr(g_entries[i].id, ';')) continue;
        const size_t len = std::strlen(g_entries[i].id);
        const size_t sep = total > 0 ? 1 : 0;
        // Counted even when the id is not written, so a result of at least capacity tells the
        // caller that the list was cut. With capacity 8, "abc" and "defg" give "abc" and return 8.
        total += sep + len;
        if (!fits) continue;
        // The extra 1 is for the terminator, which is rewritten after each id.
        if (written + sep + len + 1 > capacity) {
            fits = false;  // later ids are left out, even ones that would fit
            continue;
        }
        if (sep) out[written++] = ';';
        std::memcpy(out + written, g_entries[i].id, len);
        written += len;
        out[written] = '\0';
    }
    return static_cast<int>(total);
}
