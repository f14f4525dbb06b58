// The INI key writer, on any file with any section, key and value. The input
// is section, key and value separated by NUL bytes, then the file.
// - Names and values that could not be read back as given are refused and the
//   file stays as it was.
// - Otherwise the key then reads back as the value (trimmed, as the loader
//   trims it), and every other key reads as before: the writer changed only
//   lines of that key.
// - No line is injected: the new file is the old one with lines of the key
//   replaced by the entry line, or with the entry (and, for a new section, an
//   empty line and the section line) added.
// - Writing the same again changes nothing.
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "core/launcher_ini.h"
#include "core/launcher_ini_line.h"
#include "fuzz_files.h"

using fuzz_files::check;

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Lines as the loader reads them: split at line feeds, a carriage return
// kept; a last piece without a line feed counts when it is not empty.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

// Every key the loader sees, by lower-cased section and key; the last line
// of a key wins. A line too long to read or holding a NUL byte is skipped
// whole: it ends no section.
std::map<std::string, std::string> keys_of(const std::string &text) {
    std::map<std::string, std::string> keys;
    std::string section;
    bool in_section = false;
    for (const std::string &line : lines_of(text)) {
        if (line.size() > kIniLineMax || line.find('\0') != std::string::npos) continue;
        IniLine l = ini_line_parse(line.data(), line.size(), false);
        if (l.kind == INI_LINE_SECTION) {
            in_section = l.named;
            section = lower(l.name);
        } else if (l.kind == INI_LINE_KEY && in_section) {
            keys[section + '\n' + lower(l.name)] = l.value;
        }
    }
    return keys;
}

bool has(const std::string &s, const char *chars) { return s.find_first_of(chars) != std::string::npos; }

bool writable(const std::string &section, const std::string &key, const std::string &value) {
    if (has(section, "\r\n") || has(key, "\r\n") || has(value, "\r\n")) return false;
    if (section.empty() || key.empty() || trim(section) != section || trim(key) != key) return false;
    if (has(section, "]") || section.size() > kIniSectionMax) return false;
    if (has(key, "=") || key[0] == '#' || key[0] == ';' || key[0] == '[') return false;
    return key.size() + 3 + value.size() <= 767;
}

// The line as the writer writes it back: carriage returns at its end are
// dropped unless the line is too long to read.
std::string normal(const std::string &line) {
    if (line.size() > kIniLineMax) return line;
    return line.substr(0, line.find_last_not_of('\r') + 1);
}

// A line the writer may turn into the entry: a line of the key, or one
// commented out.
bool replaceable(const std::string &line, const std::string &key) {
    IniLine l = ini_line_parse(line.data(), line.size(), false);
    if (l.kind == INI_LINE_KEY) return lower(l.name) == lower(key);
    size_t p = 0;
    while (p < line.size() && space(line[p])) ++p;
    if (p == line.size() || line[p] != '#') return false;
    l = ini_line_parse(line.data() + p + 1, line.size() - p - 1, false);
    return l.kind == INI_LINE_KEY && lower(l.name) == lower(key);
}

void check_no_injection(const std::string &before, const std::string &after, const std::string &section,
                        const std::string &entry, const std::string &key) {
    std::vector<std::string> old_lines = lines_of(before), new_lines = lines_of(after);
    // A last piece of carriage returns alone is no line.
    if (!before.empty() && before.back() != '\n' && old_lines.back().find_first_not_of('\r') == std::string::npos)
        old_lines.pop_back();
    for (std::string &l : old_lines) l = normal(l);
    size_t j = 0;
    int inserted = 0, sections = 0, blanks = 0;
    for (const std::string &line : new_lines) {
        if (j < old_lines.size() && line == old_lines[j]) {
            ++j;
        } else if (line == entry && j < old_lines.size() && replaceable(old_lines[j], key)) {
            ++j;
        } else if (line == entry) {
            ++inserted;
        } else if (line == "[" + section + "]") {
            ++sections;
        } else if (line.empty()) {
            ++blanks;
        } else {
            fuzz_files::fail("a line that is neither the file's nor the entry appeared");
        }
    }
    check(j == old_lines.size(), "every line of the file is kept or replaced by the entry");
    check(inserted <= 1 && sections <= 1 && blanks <= 1, "at most the entry and its section are added");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::string parts[3] = {"Sound", "Volume", "80"};
    size_t at = 0;
    for (std::string &part : parts) {
        size_t nul = input.find('\0', at);
        if (nul == std::string::npos) break;
        part = input.substr(at, nul - at);
        at = nul + 1;
    }
    const std::string before = input.substr(at);
    const std::string &section = parts[0], &key = parts[1], &value = parts[2];

    static const std::string path = fuzz_files::path("file.ini");
    fuzz_files::write(path, before);
    const int written = launcher_ini_kv_write(path.c_str(), section.c_str(), key.c_str(), value.c_str());
    std::string after;
    check(fuzz_files::read(path, &after), "the file is still there");
    if (!writable(section, key, value)) {
        check(written == 0, "a name or value that would not read back is refused");
        check(after == before, "a refused write leaves the file as it was");
        return 0;
    }
    check(written == 1, "a plain key is written");

    char out[1024];
    check(launcher_ini_kv_read(path.c_str(), section.c_str(), key.c_str(), out, sizeof out) == 1, "the key is found");
    check(out == trim(value), "the key reads back as the value");

    std::map<std::string, std::string> old_keys = keys_of(before), new_keys = keys_of(after);
    const std::string id = lower(section) + '\n' + lower(key);
    check(new_keys[id] == trim(value), "the loader takes the value");
    old_keys.erase(id);
    new_keys.erase(id);
    check(old_keys == new_keys, "every other key reads as before");

    check_no_injection(before, after, section, key + " = " + value, key);

    check(launcher_ini_kv_write(path.c_str(), section.c_str(), key.c_str(), value.c_str()) == 1, "written again");
    std::string again;
    fuzz_files::read(path, &again);
    check(again == after, "writing the same again changes nothing");
    return 0;
}
