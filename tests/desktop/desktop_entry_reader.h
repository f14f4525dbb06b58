// Reading a desktop entry back by the desktop-entry rules, written apart
// from the launcher's writer: a value's escape sequences, then the Exec
// line's quoting, then "%%".
#ifndef PALVO_DESKTOP_ENTRY_READER_H
#define PALVO_DESKTOP_ENTRY_READER_H

#include <string>
#include <vector>

// Undoes the escapes in one pass from the left, so a doubled backslash is used up as a pair: \\s
// gives \s, not a backslash and a space. A backslash before a character with no meaning of its own
// here gives that character, and one at the very end is kept.
inline std::string unescape_value(const std::string &v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const char c = v[++i];
        out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Takes a value already put through unescape_value and splits it at spaces outside quotes. On
// false, argv holds the arguments read before the bad one; an empty line gives true and no
// arguments.
inline bool parse_exec(const std::string &line, std::vector<std::string> *argv) {
    argv->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        if (line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) return false;
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || std::string("\"`$\\").find(line[i + 1]) == std::string::npos) {
                        return false;
                    }
                    ++i;
                }
                arg += line[i];
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ') {
                if (std::string("\"'\\><~|&;$*?#()`\t\n").find(line[i]) != std::string::npos) return false;
                arg += line[i++];
            }
        }
        std::string expanded;
        // Done after the quoting is removed, so 100%% becomes 100% with or without quotes, while
        // %f or a lone % fails the whole line.
        for (size_t k = 0; k < arg.size(); ++k) {
            if (arg[k] != '%') {
                expanded += arg[k];
            } else if (k + 1 < arg.size() && arg[k + 1] == '%') {
                expanded += '%';
                ++k;
            } else {
                return false;  // a field code
            }
        }
        argv->push_back(expanded);
    }
    return true;
}

// The value of key in the file's text, as written.
inline std::string entry_value(const std::string &text, const std::string &key) {
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "<missing>";
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

#endif
