// Line handling shared by the binding stores that rewrite a runtime's file
// line by line: the same split for reading and writing, so a line the reader
// takes is the line the writer replaces.
#ifndef PALVO_BIND_LINES_H
#define PALVO_BIND_LINES_H

#include <string>
#include <vector>

namespace bind_lines {

// Lines split at line feeds, the carriage returns before each removed (so
// a rewrite settles at once); a last piece without a line feed counts only
// when it is not empty.
std::vector<std::string> split(const std::string &text);
// Every line followed by a line feed.
std::string join(const std::vector<std::string> &lines);

inline bool blank(char c) { return c == ' ' || c == '\t'; }
size_t skip_blanks(const std::string &s, size_t pos);
// s without spaces and tabs at either end.
std::string trim_blanks(const std::string &s);
// The line holds nothing but spaces and tabs.
bool is_blank(const std::string &s);
// After leading blanks the line starts with name, then optional blanks and "=".
bool names_key(const std::string &line, const std::string &name);
// A decimal integer at the start of s (after blanks, optional sign), as atoi
// reads it but clamped instead of overflowing; 0 when there are no digits.
long leading_int(const std::string &s);
// s is exactly a decimal integer (optional "-") that fits; its value in out.
bool whole_int(const std::string &s, long *out);

} // namespace bind_lines

#endif
