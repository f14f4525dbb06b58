/*
 * Holds the text rules that shortcut writers share: quoting and splitting argument text, making a
 * file name from a title, filling a message buffer and settling which program to start. Quoting
 * and splitting mirror each other, so a change to the backslash rules in one needs the same change
 * in the other. No function here keeps state between calls.
 */
#include <stdio.h>
#include <string.h>

#include "desktop/launcher_shortcuts.h"
#include "desktop/shortcut_common.h"
#include "platform/launcher_files.h"
#include "ui/shell/utf8_cut.h"

const char kShortcutDefaultName[] = "Tale Of Brindle NES";

// Backslashes are held back until the next character shows whether they need doubling: one
// backslash before a quote becomes three and the quote. A null or empty arg gives a pair of
// quotes, which splits back into one empty argument.
std::string launcher_shortcut_quote_arg(const char *arg) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (const char *p = arg ? arg : ""; *p; ++p) {
        if (*p == '\\') {
            ++backslashes;
            continue;
        }
        out.append(*p == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        out += *p;
        backslashes = 0;
    }
    // Doubling the final run keeps the closing quote from being read as escaped.
    out.append(2 * backslashes, '\\');
    out += '"';
    return out;
}

std::vector<std::string> launcher_shortcut_split_args(const char *text) {
    std::vector<std::string> args;
    std::string current;
    bool in_arg = false, quoted = false;
    for (const char *p = text ? text : ""; *p;) {
        if ((*p == ' ' || *p == '\t') && !quoted) {
            // in_arg rather than the text decides, so "" yields an empty argument while a run of
            // blanks yields none.
            if (in_arg) args.push_back(current);
            current.clear();
            in_arg = false;
            ++p;
            continue;
        }
        in_arg = true;
        if (*p == '\\') {
            size_t n = 0;
            while (p[n] == '\\') ++n;
            // Three backslashes and a quote give one backslash and a literal quote; two give one
            // backslash, and the quote then opens or closes quoting.
            if (p[n] == '"') {
                current.append(n / 2, '\\');
                if (n % 2) current += '"';
                p += n + (n % 2);  // an even run leaves the quote to toggle
            } else {
                current.append(n, '\\');
                p += n;
            }
        } else if (*p == '"') {
            quoted = !quoted;
            ++p;
        } else {
            current += *p++;
        }
    }
    // A quote left open still yields its argument, blanks included.
    if (in_arg) args.push_back(current);
    return args;
}

std::string launcher_shortcut_file_name(const char *name) {
    std::string out;
    for (const char *p = name ? name : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        char keep = (c == '/' || c < 0x20 || c == 0x7F) ? '-' : char(c);
        if (keep == '.' && !out.empty() && out.back() == '.') continue;
        out += keep;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    size_t start = 0;
    while (start < out.size() && out[start] == ' ') ++start;
    out.erase(0, start);
    // Long titles are cut at a whole character, well within a file name's
    // 255 bytes once ".desktop" is added.
    out.resize(utf8_fit(out.data(), out.size(), 200));
    // This follows the trimming, so a dot that came after blanks is caught too; a name of dots
    // alone ends as "_" and gets the default.
    if (!out.empty() && out[0] == '.') out[0] = '_';
    if (out.empty() || out == "_") return kShortcutDefaultName;
    return out;
}

void shortcut_message(char *msg, size_t size, const char *text) {
    if (msg && size) snprintf(msg, size, "%s", text);
}

bool shortcut_program(const char *exe, std::string *out, char *msg, size_t size) {
    if (exe && *exe) {
        *out = exe;
        return true;
    }
    char self[1024];
    if (!launcher_self_exe_path(self, sizeof self)) {
        shortcut_message(msg, size, "Cannot read the program path.");
        return false;
    }
    *out = self;
    return true;
}
