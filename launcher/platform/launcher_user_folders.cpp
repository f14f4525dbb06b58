/*
 * Finds folders through environment variables, the password database and configuration files, and
 * answers in buffers the caller supplies. The folder lookups empty the buffer first, then offer
 * candidate paths to a helper that copies one only if it is an existing directory and fits. The
 * account and process lookups scan a directory for entries named by digits. No state is kept
 * between calls, so each one reads the environment and the disk afresh.
 */
#include "platform/launcher_user_folders.h"

#include <ctype.h>
#include <dirent.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "platform/files/launcher_files.h"

namespace {

std::string home_folder() {
    const char *home = getenv("HOME");
    if (home && *home) return home;
    // Reached when HOME is unset or empty; the password entry of the real user id then decides.
    const passwd *pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

bool give(const std::string &path, char *out, size_t size) {
    // The size counts the terminator: a path of 9 characters needs a buffer of 10.
    if (path.empty() || path.size() >= size || !launcher_path_is_directory(path.c_str())) return false;
    memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

// The XDG_DESKTOP_DIR line of user-dirs.dirs: a quoted value that is either
// an absolute path or "$HOME/" followed by a relative one, as xdg-user-dirs
// writes it. Empty when the file or the line is missing or malformed.
std::string desktop_from_user_dirs(const std::string &home) {
    const char *config = getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    const std::string file = (config && *config == '/') ? std::string(config) + "/user-dirs.dirs"
                                                        : home + "/.config/user-dirs.dirs";
    std::string text;
    if (launcher_file_read_all(file.c_str(), &text, 65536) != LAUNCHER_READ_OK) return "";
    std::istringstream lines(text);
    static const char kKey[] = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(lines, line);) {
        const size_t key = line.find_first_not_of(" \t");
        // The key ends with the opening quote, so the value starts right after it. A commented
        // line fails here because its first non-blank character is the hash.
        if (key == std::string::npos || line.compare(key, sizeof kKey - 1, kKey) != 0) continue;
        const size_t start = key + sizeof kKey - 1;
        const size_t close = line.find('"', start);
        if (close == std::string::npos) return "";
        std::string path;
        for (size_t k = start; k < close; ++k) {
            // The backslash is dropped and the character after it kept, so a\$b reads as a$b.
            if (line[k] == '\\' && k + 1 < close) ++k;
            path += line[k];
        }
        // Cutting at 5 keeps the slash: $HOME/Desk with home /home/u gives /home/u/Desk.
        if (path.compare(0, 6, "$HOME/") == 0) return home + path.substr(5);
        if (path == "$HOME") return home;
        // Another relative value counts as not listed, which sends the caller to the Desktop
        // folder under home.
        return !path.empty() && path[0] == '/' ? path : "";
    }
    return "";
}

bool all_digits(const char *s) {
    if (!s || !*s) return false;
    for (; *s; ++s) {
        if (!isdigit(static_cast<unsigned char>(*s))) return false;
    }
    return true;
}

}  // namespace

int launcher_desktop_folder(char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    const std::string home = home_folder();
    if (home.empty()) return 0;
    const std::string listed = desktop_from_user_dirs(home);
    if (give(listed.empty() ? home + "/Desktop" : listed, out, size)) return 1;
    out[0] = '\0';
    return 0;
}

int launcher_steam_folder(char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    const char *root = getenv("PALVO_STEAM_ROOT");
    // A root that is set but is not a folder ends the search; the folders under home are not
    // tried.
    if (root && *root) return give(root, out, size) ? 1 : 0;
    const std::string home = home_folder();
    if (home.empty()) return 0;
    if (give(home + "/.steam/steam", out, size) || give(home + "/.local/share/Steam", out, size)) return 1;
    out[0] = '\0';
    return 0;
}

int launcher_steam_account_folder(const char *steam_folder, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!steam_folder || !*steam_folder) return 0;
    const std::string userdata = std::string(steam_folder) + "/userdata";
    DIR *dir = opendir(userdata.c_str());
    if (!dir) return 0;
    std::string best;
    struct timespec best_time {};
    while (const dirent *e = readdir(dir)) {
        if (!all_digits(e->d_name)) continue;
        const std::string path = userdata + "/" + e->d_name;
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        // Seconds decide first and nanoseconds only between equal seconds: 11 s and 100 ns is
        // later than 10 s and 900 ns.
        const bool later = st.st_mtim.tv_sec > best_time.tv_sec ||
                           (st.st_mtim.tv_sec == best_time.tv_sec && st.st_mtim.tv_nsec >= best_time.tv_nsec);
        if (best.empty() || later) {
            best = path;
            best_time = st.st_mtim;
        }
    }
    closedir(dir);
    // A folder that is found but too long also gives 0, with out still empty from the start.
    if (best.empty() || best.size() >= size) return 0;
    memcpy(out, best.c_str(), best.size() + 1);
    return 1;
}

int launcher_process_running(const char *name) {
    if (!name || !*name) return 0;
    DIR *proc = opendir("/proc");
    if (!proc) return 0;
    int found = 0;
    while (!found) {
        const dirent *e = readdir(proc);
        if (!e) break;
        if (!all_digits(e->d_name)) continue;
        std::string comm;
        const std::string path = std::string("/proc/") + e->d_name + "/comm";
        // A process may end between the listing and this read; it is then passed over. Linux keeps
        // a program's comm to 15 characters, so a longer name matches no ordinary program.
        if (launcher_file_read_all(path.c_str(), &comm, 64) != LAUNCHER_READ_OK) continue;
        while (!comm.empty() && comm.back() == '\n') comm.pop_back();
        found = comm == name;
    }
    closedir(proc);
    return found;
}

int launcher_file_allow_run(const char *path) {
    struct stat st {};
    if (!path || stat(path, &st) != 0) return 0;
    // The mask drops the file type and keeps the permission bits: a mode of 0100644 becomes 0744.
    return chmod(path, (st.st_mode & 07777) | S_IXUSR) == 0;
}
