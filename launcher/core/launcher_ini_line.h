// How one line of an INI file reads. The settings loader, the key reader and
// the key writer all go through this, so the line the writer changes is the
// line a reader takes.
#ifndef PALVO_LAUNCHER_INI_LINE_H
#define PALVO_LAUNCHER_INI_LINE_H

#include <stddef.h>

#include <string>

// Lines longer than this (before the line feed; a carriage return counts) are
// not read, and section names are cut to kIniSectionMax bytes.
const size_t kIniLineMax = 2046;
const size_t kIniSectionMax = 63;

enum IniLineKind { INI_LINE_NONE, INI_LINE_SECTION, INI_LINE_KEY };

struct IniLine {
    IniLineKind kind = INI_LINE_NONE;
    // A section line with its "]": only then does its name count. Without
    // it the keys that follow belong to no section.
    bool named = false;
    std::string name;  // section name (inside the brackets) or key, trimmed
    std::string value; // a key's value, trimmed
};

// Reads a line given without its line feed. cut: the line goes on beyond len
// bytes. A line that cannot be read (cut, longer than kIniLineMax or holding a
// NUL byte) is skipped whole, whatever it starts with: it sets no key and
// ends no section.
IniLine ini_line_parse(const char *line, size_t len, bool cut);

// Same length and the same bytes once ASCII letters are lower-cased.
bool ini_equal_ci(const std::string &a, const char *b);

#endif
