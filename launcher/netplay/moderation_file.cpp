/*
 * Turns the ignore and block list into entries and back, so that an entry written here reads back
 * with the same id, label and level. Reading walks the text line by line, remembers the level of
 * the last section line and hands each entry line to the splitter, which checks the id and tidies
 * the label. Writing passes over the entries once per section and puts each id and label through
 * the same two checks. The functions share no state, and the caller owns the array of entries.
 */
#include "netplay/moderation_file.h"

#include <cstring>

#include "ui/shell/utf8_cut.h"

const char kModerationHeader[] =
    "# Players you have chosen not to hear from, or not to meet.\n"
    "#\n"
    "# The key on the left is an opaque account id from the lobby server.\n"
    "# The name on the right is only a LABEL, so this file is readable --\n"
    "# it is never matched on, and it is whatever the player was last\n"
    "# called. Renaming does not escape this list, and nobody inherits an\n"
    "# entry by taking a name.\n"
    "#\n"
    "#   [ignored]  their chat is hidden\n"
    "#   [blocked]  hidden everywhere, and the matchmaker is asked not to\n"
    "#              pair you\n"
    "#\n"
    "# Written by the launcher; safe to edit by hand while it is closed.\n";

namespace {

// The longest line the writer makes is far below this: 39 bytes of id, 3 of separator, 63 of label
// and the line feed give 106.
const size_t kMaxLine = 511;  // with its line feed

// Bytes from 0x80 up do not count as control characters, so multi-byte UTF-8 text is left whole.
bool control(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool blank(char c) { return c == ' ' || c == '\t'; }

// Leading spaces and tabs, trailing spaces, tabs, CR and LF.
void trim(const char **begin, const char **end) {
    while (*begin < *end && blank(**begin)) ++*begin;
    while (*end > *begin && (blank((*end)[-1]) || (*end)[-1] == '\r' || (*end)[-1] == '\n')) --*end;
}

// Control characters become spaces; spaces at either end are dropped, so a
// label reads back the same once written.
void copy_label(char *out, size_t size, const char *text, size_t length) {
    // One byte of size is held back for the terminator, so size must be at least 1.
    const size_t n = utf8_fit(text, length, size - 1);
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = control(static_cast<unsigned char>(text[i])) ? ' ' : text[i];
        // Only spaces before the first kept character are skipped; runs inside the label stay. A
        // tab, "Bob" and a line feed come out as "Bob".
        if (c == ' ' && used == 0) continue;
        out[used++] = c;
    }
    while (used > 0 && out[used - 1] == ' ') --used;
    out[used] = '\0';
}

// One trimmed entry line of a section at `level`; false when it is skipped.
bool parse_entry(const char *begin, const char *end, int level, ModerationEntry *out) {
    // The first "=" splits the line, so a label may hold further ones: "a1 = x=y" gives the id
    // "a1" and the label "x=y". Without any "=" the whole line is the id and the label is empty.
    const char *eq = static_cast<const char *>(std::memchr(begin, '=', static_cast<size_t>(end - begin)));
    const char *id_end = eq ? eq : end;
    const char *id_begin = begin;
    trim(&id_begin, &id_end);
    const size_t id_len = static_cast<size_t>(id_end - id_begin);
    // Checked before the copy, since the id and its terminator must fit in out->id.
    if (id_len == 0 || id_len >= sizeof out->id) return false;
    std::memcpy(out->id, id_begin, id_len);
    out->id[id_len] = '\0';
    if (!moderation_id_ok(out->id)) return false;
    out->label[0] = '\0';
    if (eq) {
        const char *label_begin = eq + 1;
        const char *label_end = end;
        trim(&label_begin, &label_end);
        copy_label(out->label, sizeof out->label, label_begin, static_cast<size_t>(label_end - label_begin));
    }
    out->level = level;
    return true;
}

// Entries of other levels, or with an id that would not read back, are left out without notice.
// Entries with the same id are each written.
void append_section(std::string *out, const char *name, const ModerationEntry *entries, int count, int level) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (entries[i].level != level || !moderation_id_ok(entries[i].id)) continue;
        if (!any) {
            *out += "\n[";
            *out += name;
            *out += "]\n";
            // The section line waits for the first entry that passes, so a section with nothing to
            // hold leaves no trace.
            any = true;
        }
        char label[kModerationLabelSize];
        // Cleaning the label again turns a line feed in it into a space; otherwise the rest of the
        // label would read back as a line of its own.
        moderation_label_copy(label, sizeof label, entries[i].label);
        *out += entries[i].id;
        *out += " = ";
        *out += label;
        *out += '\n';
    }
}

}  // namespace

bool moderation_id_ok(const char *id) { return moderation_id_refusal(id) == nullptr; }

// The parser and the writer both use this test through moderation_id_ok, so a change here alters
// what is read as well as what is written.
const char *moderation_id_refusal(const char *id) {
    if (!id || !id[0]) return "There is no account id to remember.";
    // The bounded length also covers an array with no terminator: it counts 40 and is refused.
    const size_t n = strnlen(id, kModerationIdSize);
    if (n >= kModerationIdSize) return "The account id is longer than the list keeps (39 bytes).";
    if (id[0] == '#' || id[0] == ';' || id[0] == '[')
        return "The account id begins with a sign the list would read as a comment or a section.";
    if (blank(id[0]) || blank(id[n - 1])) return "The account id begins or ends with a blank the list cannot keep.";
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        if (c == '=') return "The account id holds \"=\", which the list uses between an id and its name.";
        if (control(c)) return "The account id holds a control character the list cannot keep.";
    }
    return nullptr;
}

void moderation_label_copy(char *out, size_t size, const char *label) {
    if (!out || size == 0) return;
    if (!label) label = "";
    copy_label(out, size, label, strnlen(label, size));
}

int moderation_parse(const char *text, size_t length, ModerationEntry *out, int max) {
    if (!text || !out) return 0;
    int count = 0;
    // The level carries over from line to line until the next section line. An unknown section
    // sets it back to 0, so its entries are not taken for those of the section before.
    int level = 0;  // 0: entries here are skipped
    size_t pos = 0;
    while (pos < length && count < max) {
        const char *line = text + pos;
        const char *lf = static_cast<const char *>(std::memchr(line, '\n', length - pos));
        const size_t line_len = lf ? static_cast<size_t>(lf - line) + 1 : length - pos;
        pos += line_len;
        // An overlong line is dropped whole: its tail never reads as a line.
        if (line_len > kMaxLine) continue;
        const char *begin = line;
        const char *end = line + line_len;
        trim(&begin, &end);
        if (begin == end || *begin == '#' || *begin == ';') continue;
        if (*begin == '[') {
            const size_t n = static_cast<size_t>(end - begin);
            if (n == 9 && std::memcmp(begin, "[ignored]", 9) == 0) {
                level = 1;
            } else if (n == 9 && std::memcmp(begin, "[blocked]", 9) == 0) {
                level = 2;
            } else {
                level = 0;
            }
            continue;
        }
        if (level == 0) continue;
        // A refused line leaves count alone, so the next entry overwrites whatever was put in that
        // slot.
        if (parse_entry(begin, end, level, &out[count])) ++count;
    }
    return count;
}

std::string moderation_format(const ModerationEntry *entries, int count) {
    std::string out = kModerationHeader;
    if (!entries) count = 0;
    append_section(&out, "ignored", entries, count, 1);
    append_section(&out, "blocked", entries, count, 2);
    return out;
}
