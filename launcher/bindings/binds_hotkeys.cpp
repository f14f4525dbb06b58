// Hotkeys and the PlayStation assist keys, kept in the [KeyMap] section of
// the settings file that the runtimes read.
#include <SDL.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_ini.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"

namespace {

// The [KeyMap] names in hotkey index order. The index ties each name to the same place in
// kHotkeyDef and in the model's hotkey_text, so a reordered or inserted entry has to move in both
// tables together.
const char *const kHotkeyKey[kBindsHotkeyCount] = {
    "Fullscreen",   "Reset",          "Pause",         "PauseDimmed",   "Turbo",         "WindowBigger",
    "WindowSmaller", "VolumeUp",      "VolumeDown",    "DisplayPerf",   "ToggleRenderer", "SolarBrighter",
    "SolarDimmer",  "SolarLive",      "Rewind",        "SaveStateMenu", "OpenLauncher",  "TurboToggle",
    "QuickSave",    "QuickLoad",      "Screenshot",
};
// Default texts by the same index: entry 7, "VolumeUp", starts as "Keypad +". An empty default is
// shown as empty text until a line in the settings file sets it.
const char *const kHotkeyDef[kBindsHotkeyCount] = {
    "Alt+Return", "Ctrl+R", "Shift+P", "P",  "Tab", "",       "",   "Keypad +", "Keypad -", "F",         "R",
    "",           "",       "",        "F8", "F7",  "Ctrl+L", "F9", "F5",       "Shift+F5", "PrintScreen",
};

struct AssistKey {
    const char *key;
    int32_t scancode;
};
// These four names also appear in kHotkeyKey, so on a PlayStation model one settings line fills
// both the hotkey's text and the assist key's scancode. The row index is the one used for
// settings.assist_keys.
const AssistKey kAssistKeys[4] = {{"Rewind", 65}, {"SaveStateMenu", 64}, {"Turbo", 43}, {"TurboToggle", 66}};

const char *const kModifierPrefixes[3] = {"Ctrl+", "Alt+", "Shift+"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ci(const std::string &a, const char *b) {
    // Equal lengths are settled first, which keeps b[i] in range in the loop. Case folding covers
    // ASCII letters only; other bytes must match exactly.
    if (a.size() != strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool starts_with_ci(const std::string &s, size_t at, const char *prefix) {
    const size_t n = strlen(prefix);
    // The subtraction is unsigned, so at must not exceed s.size(); names_a_key keeps to that by
    // stepping over prefixes it has already matched.
    if (s.size() - at < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (lower(s[at + i]) != lower(prefix[i])) return false;
    return true;
}

bool one_utf8_character(const std::string &s) {
    if (s.empty()) return false;
    const unsigned char lead = static_cast<unsigned char>(s[0]);
    // The lead byte gives the expected length, which must be the whole string. A stray
    // continuation byte (0x80 to 0xBF) gives 0 and so fails, and the last test refuses a space or
    // a control character below it. The bytes after the lead are not examined.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return n == s.size() && lead > ' ';
}

// A key name behind optional modifier prefixes, such as "Keypad +", "Ctrl+#"
// or "Shift+F5".
bool names_a_key(const std::string &text) {
    size_t at = 0;
    // Passes repeat until one finds no prefix, so the modifiers may come in any order.
    // "Shift+Ctrl+F5" loses "Shift+" in the first pass and "Ctrl+" in the second, leaving "F5".
    for (bool more = true; more;) {
        more = false;
        for (const char *prefix : kModifierPrefixes) {
            // A prefix is taken only when text remains after it. "Ctrl++" therefore leaves "+" as
            // the key, while a bare "Ctrl+" is kept whole and looked up as it stands.
            if (text.size() > at + strlen(prefix) && starts_with_ci(text, at, prefix)) {
                at += strlen(prefix);
                more = true;
            }
        }
    }
    const std::string key = text.substr(at);
    return one_utf8_character(key) || binds_scancode_from_name(key.c_str()) != 0;
}

std::string trim_right(std::string s, const char *blanks) {
    const size_t end = s.find_last_not_of(blanks);
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// The value of a key-map line. A "#" starts a comment, unless the whole
// value names a key: "#", "Keypad #" and "Ctrl+#" are keys the runtime reads.
std::string keymap_value(const std::string &after_equals) {
    const size_t start = after_equals.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    const std::string whole = trim_right(after_equals.substr(start), " \t");
    // The whole value has to be tried before the cut, or "Ctrl+#" would shrink to "Ctrl+". A value
    // such as "F5 # save" names no key as a whole, so it is cut at the "#" and trimmed to "F5".
    if (names_a_key(whole)) return whole;
    return trim_right(whole.substr(0, whole.find('#')), " \t");
}

bool is_psx(const LauncherModel *m) {
    const char *key = binds_console_key(m);
    return key && (strcmp(key, "psx") == 0 || strcmp(key, "ps2") == 0);
}

int assist_rows(const LauncherModel *m) { return m->host_shortcut_count < 4 ? m->host_shortcut_count : 4; }

void apply_binding(LauncherModel *m, const std::string &key, const std::string &value) {
    for (int i = 0; i < kBindsHotkeyCount; ++i) {
        if (!equal_ci(key, kHotkeyKey[i])) continue;
        // All three spellings end as the one text "(unbound)". A key that appears twice in the
        // section is applied twice, so its last line wins.
        const bool unbound = value.empty() || equal_ci(value, "None") || equal_ci(value, "(unbound)");
        utf8_copy(m->hotkey_text[i], sizeof m->hotkey_text[i], unbound ? "(unbound)" : value.c_str());
    }
    if (!is_psx(m)) return;
    for (int row = 0; row < assist_rows(m); ++row) {
        // The value is looked up as a plain key name, without taking off modifier prefixes. One
        // that names no key stores 0 instead of keeping the default.
        if (equal_ci(key, kAssistKeys[row].key)) m->settings.assist_keys[row] = binds_scancode_from_name(value.c_str());
    }
}

void read_keymap(LauncherModel *m, const char *path) {
    std::string text;
    // A file that is missing or cannot be read leaves the defaults set by the caller in place.
    if (binds_file_read(path, &text) != BINDS_READ_OK) return;
    bool in_keymap = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Moved on before the tests below, so each "continue" still reaches the next line. On a
        // last line without a line feed this passes the end of the text and stops the loop.
        at = end + 1;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        // Dropping "\r" lets files with CRLF line ends match the same names.
        line = trim_right(line.substr(start), " \t\r");
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // For "[KeyMap]" the bracket is at 7, so 6 characters are compared. Without a closing
            // bracket the rest of the line is taken. Any other section header switches reading off
            // until the next [KeyMap].
            in_keymap = equal_ci(line.substr(1, line.find(']') - 1), "KeyMap");
            continue;
        }
        const size_t eq = line.find('=');
        if (!in_keymap || eq == std::string::npos) continue;
        // The split is at the first "=", so the value may itself be that key: "Turbo = =" gives
        // "Turbo" and "=".
        apply_binding(m, trim_right(line.substr(0, eq), " \t"), keymap_value(line.substr(eq + 1)));
    }
}

} // namespace

// Defaults go in first and the file is laid over them, so a hotkey or assist key without a line
// keeps its default. assist_key_defaults is not touched by the file.
void binds_hotkeys_load(LauncherModel *m) {
    for (int i = 0; i < kBindsHotkeyCount; ++i) utf8_copy(m->hotkey_text[i], sizeof m->hotkey_text[i], kHotkeyDef[i]);
    if (is_psx(m)) {
        for (int row = 0; row < assist_rows(m); ++row) {
            m->assist_key_defaults[row] = kAssistKeys[row].scancode;
            m->settings.assist_keys[row] = kAssistKeys[row].scancode;
        }
    }
    read_keymap(m, binds_config_file());
}

void launcher_binds_set_hotkey(LauncherModel *m, int index, int keycode, int modifiers) {
    if (!m || index < 0 || index >= kBindsHotkeyCount) return;
    // "None" stands unless a named key replaces it: key code 0 or a key without a name unbinds the
    // hotkey, and the modifiers are then dropped.
    char text[64] = "None";
    char name[64];
    binds_keycode_name(keycode, name, sizeof name);
    if (keycode != 0 && name[0]) {
        char full[96];
        // Prefixes are written in the fixed order Ctrl, Alt, Shift. Each KMOD mask covers the left
        // and the right key, so either Ctrl key with R gives "Ctrl+R".
        snprintf(full, sizeof full, "%s%s%s%s", (modifiers & KMOD_CTRL) ? "Ctrl+" : "",
                 (modifiers & KMOD_ALT) ? "Alt+" : "", (modifiers & KMOD_SHIFT) ? "Shift+" : "", name);
        utf8_copy(text, sizeof text, full);
    }
    launcher_ini_kv_write(binds_config_file(), "KeyMap", kHotkeyKey[index], text);
    // The file says "None" where the display says "(unbound)"; apply_binding makes the same
    // translation when the file is read back.
    utf8_copy(m->hotkey_text[index], sizeof m->hotkey_text[index], strcmp(text, "None") == 0 ? "(unbound)" : text);
}

void launcher_binds_set_assist_key(LauncherModel *m, int row, int scancode) {
    if (!m || !is_psx(m) || row < 0 || row >= assist_rows(m)) return;
    const char *name = scancode > 0 ? binds_scancode_name(scancode) : "";
    launcher_ini_kv_write(binds_config_file(), "KeyMap", kAssistKeys[row].key, *name ? name : "None");
    m->settings.assist_keys[row] = scancode;
}
