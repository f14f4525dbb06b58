// The Steam shortcut: one non-Steam game appended to the newest Steam
// account's shortcuts.vdf.
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "desktop/launcher_shortcuts.h"
#include "desktop/launcher_steam_vdf.h"
#include "desktop/shortcut_common.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_user_folders.h"

namespace {

// An upper bound passed to the read of shortcuts.vdf, since the whole file is held in memory while
// it is edited.
const size_t kVdfReadLimit = 64u * 1024u * 1024u;

// A tab passes: the shell keeps it inside quotes and Steam shows it as a blank.
bool has_control(const std::string &s) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and be refused as a control character.
    for (char c : s) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return true;
    }
    return false;
}

// Steam puts the quoted program in front of the options and hands the line
// to a shell, so a program path must not hold what a shell reads inside
// double quotes.
bool program_path_ok(const std::string &s) {
    // launcher_steam_vdf_append puts plain double quotes around the path and escapes nothing, so
    // these four characters have to be refused here.
    return !s.empty() && !has_control(s) && s.find_first_of("\"$`\\") == std::string::npos;
}

}  // namespace

// Wraps each argument in single quotes, where a shell reads everything literally, and joins them
// with blanks. The arguments a and it's become 'a' 'it'\''s'. On false, out may hold the arguments
// already done and must not be used.
bool launcher_steam_launch_options(const std::vector<std::string> &args, std::string *out) {
    out->clear();
    for (const std::string &arg : args) {
        // Steam replaces %command% in launch options with the game's own command, even inside
        // quotes, so an argument holding that text could not arrive unchanged.
        if (has_control(arg) || strcasestr(arg.c_str(), "%command%")) return false;
        if (!out->empty()) *out += ' ';
        *out += '\'';
        for (char c : arg) {
            // A single quote cannot be escaped inside single quotes: the text is closed, an
            // escaped quote added and the quotes opened again.
            if (c == '\'') {
                *out += "'\\''";
            } else {
                *out += c;
            }
        }
        *out += '\'';
    }
    return true;
}

// Returns 1 when the shortcut was added or was already there, and 0 with the reason in msg. All
// checks come before the first write, so a refusal leaves the files as they were.
int launcher_steam_shortcut(const char *exe, const char *args, const char *name, const char *icon, char *msg,
                            size_t msg_size) {
    // Clears the message first, so a newly added shortcut returns 1 with an empty text.
    shortcut_message(msg, msg_size, "");
    std::string program;
    if (!shortcut_program(exe, &program, msg, msg_size)) return 0;
    if (launcher_process_running("steam")) {
        shortcut_message(msg, msg_size, "Close Steam first: it rewrites its shortcut list when it exits.");
        return 0;
    }
    char steam[4096], account[4096];
    if (!launcher_steam_folder(steam, sizeof steam)) {
        shortcut_message(msg, msg_size, "Steam is not installed for this user.");
        return 0;
    }
    if (!launcher_steam_account_folder(steam, account, sizeof account)) {
        shortcut_message(msg, msg_size, "No Steam account folder found; start Steam once, then retry.");
        return 0;
    }

    SteamShortcutFields fields;
    fields.exe = program;
    const size_t slash = fields.exe.rfind('/');
    // The part before the last slash: /opt/game/run gives /opt/game.
    fields.start_dir = slash == std::string::npos ? "" : fields.exe.substr(0, slash);
    fields.app_name = name && *name ? name : kShortcutDefaultName;
    fields.icon = icon && *icon ? icon : program;
    if (!program_path_ok(fields.exe)) {
        shortcut_message(msg, msg_size, "Steam cannot run a program from a path with \", $, ` or \\.");
        return 0;
    }
    if (!launcher_steam_launch_options(launcher_shortcut_split_args(args), &fields.launch_options)) {
        shortcut_message(msg, msg_size, "Steam cannot pass a game path with a line break or %command%.");
        return 0;
    }
    if (has_control(fields.app_name)) {
        shortcut_message(msg, msg_size, "Steam cannot show a name with a line break.");
        return 0;
    }

    const std::string config = std::string(account) + "/config";
    const std::string file = config + "/shortcuts.vdf";
    std::string old;
    const LauncherReadResult read = launcher_file_read_all(file.c_str(), &old, kVdfReadLimit);
    // A missing file is no error, as a new one is then built. Other failures stop here, because
    // going on with an empty list would replace the user's existing shortcuts.
    if (read != LAUNCHER_READ_OK && read != LAUNCHER_READ_MISSING) {
        shortcut_message(msg, msg_size, "Cannot read the Steam shortcut file; nothing was changed.");
        return 0;
    }
    // An empty file is treated like a missing one: it is not parsed, gets no backup, and shortcuts
    // keeps its defaults of no entries and next index 0.
    const bool edit = !old.empty();
    const uint8_t *old_bytes = reinterpret_cast<const uint8_t *>(old.data());
    SteamShortcuts shortcuts;
    // The append relies on this check, since it cuts the last two bytes off the old file without
    // looking at them.
    if (edit && !launcher_steam_vdf_read(old_bytes, old.size(), &shortcuts)) {
        shortcut_message(msg, msg_size, "The Steam shortcut file has an unexpected layout; nothing was changed.");
        return 0;
    }
    if (launcher_steam_vdf_matches(shortcuts, fields) > 0) {
        shortcut_message(msg, msg_size, "This game is already in Steam.");
        return 1;
    }

    ShortcutBuf buf;
    if (!launcher_steam_vdf_append(edit ? old_bytes : nullptr, old.size(), shortcuts.next_index, fields, &buf)) {
        buf_free(&buf);
        shortcut_message(msg, msg_size, "Out of memory.");
        return 0;
    }
    // The old file is kept as a backup before it is replaced; a new file
    // may need Steam's config folder first.
    const std::string backup = file + ".bak";
    bool ok = edit ? launcher_file_replace(backup.c_str(), old.data(), old.size()) != 0
                   : launcher_make_dirs(config.c_str()) != 0;
    // Runs only if the backup or the folder succeeded, so the old list is never replaced without a
    // copy beside it.
    ok = ok && launcher_file_replace(file.c_str(), buf.data, buf.len) != 0;
    buf_free(&buf);
    if (!ok) {
        shortcut_message(msg, msg_size, "Cannot write the Steam shortcut file.");
        return 0;
    }
    return 1;
}
