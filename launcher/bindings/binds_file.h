// Reading and writing the runtime binding files, and the text rules they share.
// Usage: binds_file_read(path, &text) then binds_file_lines(text); write with binds_file_write(path, bytes).
#ifndef PALVO_BINDS_FILE_H
#define PALVO_BINDS_FILE_H

#include <stddef.h>

#include <string>
#include <vector>

enum BindsReadResult { BINDS_READ_OK = 1, BINDS_READ_MISSING = 0, BINDS_READ_FAILED = -1 };

// The whole file. FAILED covers a file that exists but cannot be read, is no
// regular file or is implausibly large: such a file must not be overwritten
// as if it were missing.
BindsReadResult binds_file_read(const char *path, std::string *text);

// Replaces the file with bytes through a temporary sibling and a rename, so a
// crash or a full disk never leaves it cut short. Only when the folder cannot
// take a new file is the file rewritten in place. A file that exists but may
// not be read or written is left alone. 1 when written.
int binds_file_write(const char *path, const std::string &bytes);

// Keeps the bytes of a file about to be converted from another format in
// path + ".bak". 1 when kept.
int binds_file_backup(const char *path, const std::string &bytes);

// Longest line a reader takes; the rest of a longer line is ignored.
constexpr size_t kBindsLineMax = 255;

// The lines of a file as the readers see them: split at line feeds, each cut
// at a NUL byte and at kBindsLineMax bytes. Line ends are not included.
std::vector<std::string> binds_file_lines(const std::string &text);
// The lines that can carry a setting: those lines trimmed, without empty
// lines and comments (a first "#" or ";").
std::vector<std::string> binds_file_entries(const std::string &text);
// The same view of one line of the file.
std::string binds_line_view(const std::string &line);

// Whitespace as the C library's isspace sees it in the "C" locale.
bool binds_is_space(char c);
std::string binds_trim(const std::string &s);
std::string binds_lower(std::string s);

// The text without control characters (below 0x20, and 0x7F), so that a
// device name written into a file stays on its line.
std::string binds_clean_text(const char *text);

#endif
