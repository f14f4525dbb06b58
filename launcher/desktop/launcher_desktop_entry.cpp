// The desktop shortcut as a freedesktop desktop entry.
#include <stdio.h>
#include <stdlib.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "desktop/launcher_shortcuts.h"
#include "desktop/shortcut_common.h"
#include "platform/launcher_files.h"
#include "platform/launcher_user_folders.h"

namespace {

// Reads from each lead byte how many bytes follow and gathers the code point six bits at a time.
// C0, C1 and F5 upward are refused as lead bytes, since no valid sequence starts with them; an
// empty text passes.
bool valid_utf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = c;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // As i is below the size, the subtraction cannot wrap; a sequence cut off by the end of
        // the text fails here, before its missing bytes are read.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // The byte pattern alone does not rule out overlong forms and surrogates: E0 80 80 decodes
        // to 0 and ED A0 80 to 0xD800, and both fail here.
        if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        if (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A value of the file as the desktop-entry rules escape it: backslash, line
// feed, carriage return and tab as escape sequences, a leading blank as \s.
// False for other control characters, which no value may hold.
bool escape_value(const std::string &text, std::string *out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') *out += "\\\\";
        else if (c == '\n') *out += "\\n";
        else if (c == '\r') *out += "\\r";
        else if (c == '\t') *out += "\\t";
        else if (c == ' ' && i == 0) *out += "\\s";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        else *out += c;
    }
    return true;
}

}  // namespace

// Quotes each argument first and then escapes the finished line as a file value, so a $ becomes \$
// in the loop and \\$ in the file. A percent sign is doubled because a single one starts a field
// code in Exec. An argument that fails the UTF-8 test ends the call with out untouched.
bool launcher_desktop_exec_line(const std::vector<std::string> &argv, std::string *out) {
    std::string line;
    for (const std::string &arg : argv) {
        if (!valid_utf8(arg)) return false;
        if (!line.empty()) line += ' ';
        line += '"';
        for (char c : arg) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
            if (c == '%') line += '%';
            line += c;
        }
        line += '"';
    }
    return escape_value(line, out);
}

int launcher_desktop_shortcut(const char *exe, const char *args, const char *name, char *msg, size_t msg_size) {
    shortcut_message(msg, msg_size, "");
    std::string program;
    if (!shortcut_program(exe, &program, msg, msg_size)) return 0;
    char folder[4096];
    const char *given = getenv("PALVO_DESKTOP_DIR");
    if (given && *given) {
        // A path too long for the buffer is refused, since snprintf would cut it to the name of
        // some other folder.
        if (strlen(given) >= sizeof folder) {
            shortcut_message(msg, msg_size, "Invalid desktop folder path.");
            return 0;
        }
        snprintf(folder, sizeof folder, "%s", given);
    } else if (!launcher_desktop_folder(folder, sizeof folder)) {
        shortcut_message(msg, msg_size, "Cannot find the Desktop folder.");
        return 0;
    }

    const size_t slash = program.rfind('/');
    // "/opt/p/run" gives "/opt/p" and "/run" gives "/"; a program without a slash gives an empty
    // text, and the Path line is then left out.
    const std::string work_dir = slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
    std::vector<std::string> argv = {program};
    std::string exec, path_value;
    // The program alone is tried first so that a bad path gets its own message; the later call
    // clears exec and builds the full line.
    if (!launcher_desktop_exec_line(argv, &exec) || !escape_value(work_dir, &path_value)) {
        shortcut_message(msg, msg_size, "Invalid program path.");
        return 0;
    }
    for (const std::string &arg : launcher_shortcut_split_args(args)) argv.push_back(arg);
    if (!launcher_desktop_exec_line(argv, &exec)) {
        shortcut_message(msg, msg_size, "Invalid arguments.");
        return 0;
    }
    const std::string title = name && *name ? name : kShortcutDefaultName;
    std::string name_value;
    // escape_value lets malformed bytes through, so the title needs its own UTF-8 check.
    if (!valid_utf8(title) || !escape_value(title, &name_value)) {
        shortcut_message(msg, msg_size, "Invalid shortcut name.");
        return 0;
    }

    // The file name comes from the raw title, since the escapes in name_value belong to the
    // entry's text only.
    const std::string file = std::string(folder) + "/" + launcher_shortcut_file_name(title.c_str()) + ".desktop";
    std::string entry = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + name_value +
                        "\nComment=" + name_value + "\nExec=" + exec + "\n";
    if (!work_dir.empty()) entry += "Path=" + path_value + "\n";
    entry += "Terminal=false\nCategories=Game;\n";
    if (!launcher_file_replace(file.c_str(), entry.data(), entry.size())) {
        shortcut_message(msg, msg_size, "The system refused to create the shortcut file.");
        return 0;
    }
    launcher_file_allow_run(file.c_str());
    return 1;
}
