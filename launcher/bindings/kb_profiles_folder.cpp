// Profile names, the profile folder and its listing.
#include "bindings/kb_profiles_folder.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "bindings/binds_file.h"

namespace {

// Path separators are not among these, so a name stays a single file inside the profile folder.
bool allowed_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '(' ||
           c == ')' || c == '+' || c == '-' || c == '.' || c == '_';
}

// Names a file system of the target platform keeps for devices.
bool device_name(const std::string &stem) {
    const std::string s = binds_lower(stem);
    if (s.size() == 3) return s == "con" || s == "prn" || s == "aux" || s == "nul";
    // Exactly one digit must follow: "COM1" is a device name, "com10" is not.
    return s.size() == 4 && (s.compare(0, 3, "com") == 0 || s.compare(0, 3, "lpt") == 0) && s[3] >= '0' && s[3] <= '9';
}

// A variable set to nothing counts as unset, so the next choice in line is tried.
const char *env_value(const char *name) {
    const char *v = name ? getenv(name) : nullptr;
    return v && *v ? v : nullptr;
}

// The user's configuration folder: APPDATA where a player set it, else the
// XDG configuration folder.
std::string config_home() {
    if (const char *v = env_value("APPDATA")) return v;
    if (const char *v = env_value("XDG_CONFIG_HOME")) return v;
    if (const char *v = env_value("HOME")) return std::string(v) + "/.config";
    return "";
}

bool ends_with_ini(const std::string &name) {
    // The length test drops a file named just ".ini", which has no profile name.
    return name.size() > 4 && binds_lower(name.substr(name.size() - 4)) == ".ini";
}

} // namespace

int tox_kbp_check_name(const char *name) {
    if (!name) return 1;
    const size_t n = strlen(name);
    if (n == 0 || n > TOX_KBP_NAME_MAX) return 1;
    for (size_t i = 0; i < n; ++i)
        if (!allowed_char(name[i])) return 1;
    if (name[0] == ' ' || name[0] == '.' || name[n - 1] == ' ' || name[n - 1] == '.') return 1;
    // The device test looks at the part before the first point, so "con.old" is refused like
    // "con".
    const char *point = strchr(name, '.');
    if (device_name(point ? std::string(name, size_t(point - name)) : std::string(name))) return 1;
    return binds_lower(name) == "default" ? 2 : 0;
}

// The adapter's own variable is used as the complete folder, the shared variable gets the console
// id appended, and otherwise the path is built below the configuration folder. A failure leaves
// out empty.
int tox_kbp_dir(const ToxKbpAdapter *a, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!a || !a->id || !*a->id) return 0;
    std::string folder;
    if (const char *v = env_value(a->env)) {
        folder = v;
    } else if (const char *v = env_value("PALVO_UI_KEYBOARD_PROFILES_DIR")) {
        folder = std::string(v) + "/" + a->id;
    } else {
        char sub[300];
        snprintf(sub, sizeof sub, a->subdir ? "%s" : "palvo-ui/keyboard-profiles/%s", a->subdir ? a->subdir : a->id);
        // A subfolder may be written with backslashes, which would be ordinary name characters
        // here.
        for (char *p = sub; *p; ++p)
            if (*p == '\\') *p = '/';
        const std::string base = config_home();
        if (base.empty()) return 0;
        folder = base + "/" + sub;
    }
    // An equal length is refused too, since the closing zero needs a byte.
    if (folder.size() >= size) return 0;
    memcpy(out, folder.c_str(), folder.size() + 1);
    return 1;
}

// Ignores case first, then compares the exact text, so "Keys" and "keys" have a fixed order,
// "Keys" first, instead of counting as equal.
bool kbp_order(const std::string &a, const std::string &b) {
    const std::string la = binds_lower(a), lb = binds_lower(b);
    return la != lb ? la < lb : a < b;
}

std::vector<std::string> kbp_files(const char *folder) {
    std::vector<std::string> names;
    if (!folder || !*folder || strlen(folder) + strlen("/*.ini") >= kKbpPathMax) return names;
    DIR *dir = opendir(folder);
    if (!dir) return names;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!ends_with_ini(name)) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        // The same rule as for saving, so a stray Default.ini or a file with an unsupported name
        // does not show up as a profile.
        if (stem.size() > TOX_KBP_NAME_MAX || tox_kbp_check_name(stem.c_str()) != 0) continue;
        struct stat st;
        // stat follows symbolic links, so a link to a file is listed while a folder ending in .ini
        // is not.
        if (stat((std::string(folder) + "/" + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        names.push_back(stem);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), kbp_order);
    // Cut after sorting, so the 128 names kept are the first in order and not whichever the
    // directory happened to return.
    if (names.size() > TOX_KBP_MAX_LIST) names.resize(TOX_KBP_MAX_LIST);
    return names;
}

// An exact match goes first: with both "Keys" and "keys" present, each finds itself, while "KEYS"
// takes the earlier one in the list.
int kbp_find(const std::vector<std::string> &names, const std::string &name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    const std::string lowered = binds_lower(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (binds_lower(names[i]) == lowered) return int(i);
    return -1;
}

bool kbp_path(const char *folder, const std::string &name, std::string *out) {
    *out = std::string(folder) + "/" + name + ".ini";
    // The limit counts the closing zero, so an accepted path also fits a buffer of kKbpPathMax;
    // out is filled even when the answer is false.
    return out->size() < kKbpPathMax;
}

// The built-in entry uses one place of the capacity, so a full folder of 128 profiles needs 129
// entries; names beyond the capacity are dropped silently.
int tox_kbp_list(const char *folder, ToxKbpEntry *entries, int capacity) {
    if (!entries || capacity <= 0) return 0;
    snprintf(entries[0].name, sizeof entries[0].name, "%s", "Default");
    int count = 1;
    for (const std::string &name : kbp_files(folder)) {
        if (count >= capacity) break;
        snprintf(entries[count].name, sizeof entries[count].name, "%s", name.c_str());
        ++count;
    }
    return count;
}
