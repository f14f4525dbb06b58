#include "core/launcher_ini.h"

#include <errno.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/launcher_ini_line.h"
#include "core/launcher_save_notice.h"
#include "platform/launcher_files.h"

namespace {

const size_t kEntryMax = 767;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

size_t skip_space(const char *s, size_t pos, size_t len) {
    while (pos < len && is_space(s[pos])) ++pos;
    return pos;
}

std::string trimmed(const char *s, size_t begin, size_t end) {
    begin = skip_space(s, begin, end);
    while (end > begin && is_space(s[end - 1])) --end;
    return std::string(s + begin, end - begin);
}

bool has_line_break(const char *s) { return strpbrk(s, "\r\n") != nullptr; }

// A name the loader reads back as it was written: not empty, no white space
// at either end.
bool plain_name(const char *s) {
    size_t len = strlen(s);
    return len > 0 && !is_space(s[0]) && !is_space(s[len - 1]);
}

// The file's lines as they stand, each without its line feed; a carriage
// return before the line feed stays. A last piece without a line feed counts
// when it holds more than carriage returns.
std::vector<std::string> raw_lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string::npos ? text.size() : lf;
        lines.push_back(text.substr(start, end - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    if (!lines.empty() && text.back() != '\n' && lines.back().find_first_not_of('\r') == std::string::npos)
        lines.pop_back();
    return lines;
}

IniLine parse(const std::string &line) { return ini_line_parse(line.data(), line.size(), false); }

// Line ends become a single line feed, carriage returns before it and all, so
// a second write finds nothing more to change. A line too long to read keeps
// them: dropping them could make the line readable.
std::string written_form(const std::string &raw) {
    if (raw.size() > kIniLineMax) return raw;
    size_t end = raw.size();
    while (end > 0 && raw[end - 1] == '\r') --end;
    return raw.substr(0, end);
}

bool blank_line(const std::string &line) {
    for (char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// "[section]" after blanks and tabs only, as every reader of these files
// takes it.
bool plain_section_line(const std::string &line, const char *section) {
    if (line.size() > kIniLineMax || memchr(line.data(), '\0', line.size())) return false;
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    size_t len = strlen(section);
    if (p >= line.size() || line[p] != '[' || line.size() - p < len + 2 || line[p + 1 + len] != ']') return false;
    return ini_equal_ci(line.substr(p + 1, len), section);
}

// "# key = ...": a commented-out line of the key.
bool commented_key(const std::string &line, const char *key) {
    if (line.size() > kIniLineMax || memchr(line.data(), '\0', line.size())) return false;
    size_t p = skip_space(line.data(), 0, line.size());
    if (p >= line.size() || line[p] != '#') return false;
    IniLine rest = ini_line_parse(line.data() + p + 1, line.size() - p - 1, false);
    return rest.kind == INI_LINE_KEY && ini_equal_ci(rest.name, key);
}

enum Match { kOther, kLoose, kNamed, kPlain };

// Readers differ on which of several lines of one key they take (the first or
// the last), and some also take a section line without its "]". So every line
// of the key in a section of that name gets the entry, and one of them must
// stand in a plain "[section]" that every reader takes; failing that, the
// entry goes into the first such section or a new one at the end.
void set_in_lines(std::vector<std::string> &lines, const std::vector<IniLine> &parsed, const char *section,
                  const char *key, const std::string &entry) {
    Match match = kOther;
    bool plain_hit = false;
    size_t plain_begin = 0, plain_end = 0;
    bool have_plain = false, in_first_plain = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const IniLine &line = parsed[i];
        if (line.kind == INI_LINE_SECTION) {
            if (in_first_plain) {
                plain_end = i;
                in_first_plain = false;
            }
            if (!ini_equal_ci(line.name, section)) match = kOther;
            else if (!line.named) match = kLoose;
            else match = plain_section_line(lines[i], section) ? kPlain : kNamed;
            if (match == kPlain && !have_plain) {
                have_plain = in_first_plain = true;
                plain_begin = i + 1;
                plain_end = lines.size();
            }
            continue;
        }
        if (match != kOther && line.kind == INI_LINE_KEY && ini_equal_ci(line.name, key)) {
            lines[i] = entry;
            if (match == kPlain) plain_hit = true;
        }
    }
    if (plain_hit) return;
    if (!have_plain) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
        return;
    }
    for (size_t i = plain_begin; i < plain_end; ++i) {
        if (commented_key(lines[i], key)) {
            lines[i] = entry;
            return;
        }
    }
    size_t at = plain_begin;
    for (size_t i = plain_begin; i < plain_end; ++i)
        if (!blank_line(lines[i])) at = i + 1;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

// A file holding the player's choices that could not be written: the
// window says so. errno stays the caller's to read.
int failed(const char *path) {
    const int error = errno;
    launcher_save_failed(path, error);
    errno = error;
    return 0;
}

} // namespace

bool ini_equal_ci(const std::string &a, const char *b) {
    size_t len = strlen(b);
    if (a.size() != len) return false;
    for (size_t i = 0; i < len; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

IniLine ini_line_parse(const char *line, size_t len, bool cut) {
    IniLine out;
    if (cut || len > kIniLineMax || memchr(line, '\0', len)) return out;
    size_t b = skip_space(line, 0, len), e = len;
    while (e > b && is_space(line[e - 1])) --e;
    if (b == e || line[b] == '#' || line[b] == ';') return out;
    if (line[b] == '[') {
        out.kind = INI_LINE_SECTION;
        const char *close = static_cast<const char *>(memchr(line + b, ']', e - b));
        out.named = close != nullptr;
        out.name = trimmed(line, b + 1, close ? static_cast<size_t>(close - line) : e).substr(0, kIniSectionMax);
        return out;
    }
    const char *eq = static_cast<const char *>(memchr(line + b, '=', e - b));
    if (!eq) return out;
    out.kind = INI_LINE_KEY;
    out.name = trimmed(line, b, static_cast<size_t>(eq - line));
    out.value = trimmed(line, static_cast<size_t>(eq - line) + 1, e);
    return out;
}

extern "C" int launcher_ini_kv_write(const char *path, const char *section, const char *key, const char *value) {
    if (!path || !*path || !section || !key) return 0;
    if (!value) value = "";
    // A line break would let the value add lines or sections of its own.
    if (has_line_break(section) || has_line_break(key) || has_line_break(value)) return 0;
    // Names the readers would take for something else are refused: the
    // section and key must read back as written.
    if (!plain_name(section) || strchr(section, ']') || strlen(section) > kIniSectionMax) return 0;
    if (!plain_name(key) || strchr(key, '=') || key[0] == '#' || key[0] == ';' || key[0] == '[') return 0;
    std::string entry = std::string(key) + " = " + value;
    // A cut value would be stored as a different value; refuse instead.
    if (entry.size() > kEntryMax) return 0;

    std::string text;
    LauncherReadResult read = launcher_file_read_all(path, &text, 0);
    if (read != LAUNCHER_READ_OK && read != LAUNCHER_READ_MISSING) return failed(path);
    std::vector<std::string> raw = raw_lines(text);
    std::vector<IniLine> parsed;
    std::vector<std::string> lines;
    for (const std::string &line : raw) {
        parsed.push_back(parse(line));
        lines.push_back(written_form(line));
    }
    set_in_lines(lines, parsed, section, key, entry);
    std::string out;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
    return launcher_file_replace(path, out.data(), out.size()) ? 1 : failed(path);
}

extern "C" int launcher_ini_kv_read(const char *path, const char *section, const char *key, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path || !section || !key) return 0;
    std::string text;
    if (launcher_file_read_all(path, &text, 0) != LAUNCHER_READ_OK) return 0;
    bool in_section = false, found = false;
    std::string value;
    for (const std::string &raw : raw_lines(text)) {
        IniLine line = parse(raw);
        if (line.kind == INI_LINE_SECTION) {
            in_section = line.named && ini_equal_ci(line.name, section);
        } else if (in_section && line.kind == INI_LINE_KEY && ini_equal_ci(line.name, key)) {
            value = line.value;
            found = true;
        }
    }
    if (!found || value.size() >= size) return 0;
    memcpy(out, value.c_str(), value.size() + 1);
    return 1;
}
