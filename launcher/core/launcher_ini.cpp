#include "core/launcher_ini.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/launcher_files.h"

namespace {

const size_t kEntryMax = 767;
const size_t kSectionLineMax = 95;

bool has_line_break(const char *s) { return strpbrk(s, "\r\n") != nullptr; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool prefix_ci(const std::string &line, size_t pos, const char *word, size_t len) {
    if (line.size() - pos < len) return false;
    for (size_t i = 0; i < len; ++i)
        if (lower(line[pos + i]) != lower(word[i])) return false;
    return true;
}

size_t skip_blanks(const std::string &line, size_t pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    return pos;
}

std::vector<std::string> split_lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            std::string last = text.substr(start);
            if (!last.empty() && last.back() == '\r') last.pop_back();
            if (!last.empty()) lines.push_back(last);
            break;
        }
        std::string line = text.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

// The section name of a "[name]" line, taken as it stands; false for others.
bool section_name(const std::string &line, std::string *name) {
    size_t p = skip_blanks(line, 0);
    if (p >= line.size() || line[p] != '[') return false;
    size_t close = line.find(']', p + 1);
    *name = line.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
    return true;
}

bool equal_ci(const std::string &a, const char *b) {
    size_t len = strlen(b);
    return a.size() == len && prefix_ci(a, 0, b, len);
}

// "key =" after blanks; with allow_comment one "#" and blanks may come first.
bool key_line(const std::string &line, const char *key, bool allow_comment) {
    size_t p = skip_blanks(line, 0);
    if (p < line.size() && line[p] == '#') {
        if (!allow_comment) return false;
        p = skip_blanks(line, p + 1);
    }
    size_t len = strlen(key);
    if (!prefix_ci(line, p, key, len)) return false;
    p = skip_blanks(line, p + len);
    return p < line.size() && line[p] == '=';
}

bool blank_line(const std::string &line) { return skip_blanks(line, 0) >= line.size(); }

void set_in_lines(std::vector<std::string> &lines, const char *section, const char *key, const std::string &entry,
                  const std::string &section_line) {
    size_t begin = 0, end = 0;
    bool found = false;
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!section_name(lines[i], &name)) continue;
        if (found) {
            end = i;
            break;
        }
        if (equal_ci(name, section)) {
            found = true;
            begin = i + 1;
            end = lines.size();
        }
    }
    if (!found) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back(section_line);
        lines.push_back(entry);
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = begin; i < end; ++i) {
            if (key_line(lines[i], key, pass == 1)) {
                lines[i] = entry;
                return;
            }
        }
    }
    size_t at = begin;
    for (size_t i = begin; i < end; ++i)
        if (!blank_line(lines[i])) at = i + 1;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

} // namespace

extern "C" int launcher_ini_kv_write(const char *path, const char *section, const char *key, const char *value) {
    if (!path || !*path || !section || !key) return 0;
    if (!value) value = "";
    // A line break would let the value add lines or sections of its own.
    if (has_line_break(section) || has_line_break(key) || has_line_break(value)) return 0;
    std::string entry = std::string(key) + " = " + value;
    std::string section_line = "[" + std::string(section) + "]";
    // A cut value would be stored as a different value; refuse instead.
    if (entry.size() > kEntryMax || section_line.size() > kSectionLineMax) return 0;

    std::string text;
    LauncherReadResult read = launcher_file_read_all(path, &text, 0);
    if (read != LAUNCHER_READ_OK && read != LAUNCHER_READ_MISSING) return 0;
    std::vector<std::string> lines = split_lines(text);
    if (lines.empty()) {
        lines.push_back(section_line);
        lines.push_back(entry);
    } else {
        set_in_lines(lines, section, key, entry, section_line);
    }
    std::string out;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
    return launcher_file_replace(path, out.data(), out.size());
}

extern "C" int launcher_ini_kv_read(const char *path, const char *section, const char *key, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path || !section || !key) return 0;
    std::string text;
    if (launcher_file_read_all(path, &text, 0) != LAUNCHER_READ_OK) return 0;
    bool in_section = false;
    std::string name;
    for (const std::string &line : split_lines(text)) {
        if (section_name(line, &name)) {
            in_section = equal_ci(name, section);
            continue;
        }
        if (!in_section || !key_line(line, key, false)) continue;
        size_t b = skip_blanks(line, line.find('=') + 1);
        size_t e = line.size();
        while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t')) --e;
        if (e - b >= size) return 0;
        memcpy(out, line.data() + b, e - b);
        out[e - b] = '\0';
        return 1;
    }
    return 0;
}
