// The built-in browser's state and operations; builtin_picker_draw.cpp draws
// it. Paths are UTF-8 byte strings; a path that does not fit its field is
// refused with a message rather than cut.
#include "ui/settings/builtin_picker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/utf8_cut.h"
#include "model/model_rom.h"
#include "ui/settings/pick_folders.h"

namespace fs = std::filesystem;

BuiltinPicker g_picker;

namespace {

const char kTooLong[] = "That path is too long.";

template <size_t N>
bool set_text(char (&field)[N], const std::string &text) {
    if (text.size() >= N) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

void set_message(const char *text, int about = PICKER_ABOUT_OTHER) {
    utf8_copy(g_picker.message, sizeof g_picker.message, text);
    g_picker.message_about = about;
}

void clear_message() {
    g_picker.message[0] = '\0';
    g_picker.message_about = PICKER_ABOUT_OTHER;
}

bool is_dir(const std::string &path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool is_file(const std::string &path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string current_dir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : cwd.string();
}

std::string lower(std::string s) {
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

// A folder path without trailing separators, so that its parent is the
// folder above it; the root stays as it is.
fs::path folder_path(const char *dir) {
    std::string s(dir);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return fs::path(s);
}

// A typed name as a path: relative names are taken inside the folder shown.
fs::path resolve_in_dir(const char *name) {
    const fs::path typed(name);
    return typed.is_absolute() ? typed : folder_path(g_picker.dir) / typed;
}

// Another folder shown: the name of a file to save goes along, a whole path
// as its file name alone, so that the folder shown now takes it (a name
// typed with a folder of its own stays as typed); Overwrite no longer
// stands. The name of a file to open was one of the folder left, and goes.
void name_follows_folder() {
    g_picker.confirm_overwrite = false;
    const fs::path named(g_picker.name);
    if (g_picker.kind != PICK_SAVE_FILE) {
        g_picker.name[0] = '\0';
    } else if (named.is_absolute()) {
        set_text(g_picker.name, named.filename().string());
    }
}

void go_to(const std::string &dir) {
    const bool moves = dir != g_picker.dir;
    if (!set_text(g_picker.dir, dir)) {
        set_message(kTooLong);
        return;
    }
    if (moves) g_picker.focus_list = true;
    name_follows_folder();
    clear_message();
}

// The game image names itself only in its own requests (fill_name); to any
// other it gives its folder.
std::string start_point(LauncherModel *model, const std::string &start_dir, const std::string &key) {
    if (!start_dir.empty() && (is_file(start_dir) || is_dir(start_dir))) return start_dir;
    const std::string last = pick_last_folder(key);
    if (is_dir(last)) return last;
    if (model) {
        const std::string rom = launcher_model_rom_path(model);
        if (is_file(rom)) return fs::path(rom).parent_path().string();
    }
    if (const char *image = std::getenv("PALVO_APPIMAGE_PATH")) {
        if (*image) {
            const std::string folder = fs::path(image).parent_path().string();
            if (is_dir(folder)) return folder;
        }
    }
    if (const char *home = std::getenv("HOME")) return home;
    return current_dir();
}

// Folders first, then by lower-cased name compared as unsigned bytes.
struct SortKey {
    bool is_dir;
    std::string name;
    size_t index;
};

// Names beginning with "." are left out, as desktop file choosers do, unless
// the player names them: a folder field that goes through a hidden folder
// lists all it holds, and the entry the name field holds (or a path inside
// it) is listed.
bool is_hidden_name(const std::string &name) { return !name.empty() && name[0] == '.'; }

bool goes_through_hidden(const fs::path &dir) {
    for (const fs::path &part : dir) {
        const std::string name = part.string();
        if (is_hidden_name(name) && name != "." && name != "..") return true;
    }
    return false;
}

// Whether named is the entry or lies inside it (both lexically normal).
bool names_entry(const fs::path &named, const fs::path &entry) {
    auto n = named.begin();
    for (auto e = entry.begin(); e != entry.end(); ++e, ++n) {
        if (n == named.end() || *n != *e) return false;
    }
    return true;
}

bool key_less(const SortKey &a, const SortKey &b) {
    if (a.is_dir != b.is_dir) return a.is_dir;
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
}

bool act_folder() {
    if (is_dir(g_picker.dir)) {
        const std::string dir = g_picker.dir;
        builtin_picker_finish(dir.c_str());
        return true;
    }
    set_message("Open an existing folder first.", PICKER_ABOUT_FOLDER);
    return false;
}

bool act_open() {
    const std::string target = g_picker.name[0] ? resolve_in_dir(g_picker.name).string() : std::string();
    if (is_file(target) && builtin_picker_matches(target.c_str())) {
        builtin_picker_finish(target.c_str());
        return true;
    }
    if (!g_picker.filter.empty()) {
        std::snprintf(g_picker.message, sizeof g_picker.message, "Select an existing file matching: %s",
                      g_picker.filter.c_str());
        g_picker.message_about = PICKER_ABOUT_NAME;
    } else {
        set_message("Select an existing file of the right type.", PICKER_ABOUT_NAME);
    }
    return false;
}

bool act_save() {
    const fs::path typed(g_picker.name);
    if (!g_picker.name[0] || typed.filename().empty()) {
        set_message("Type a file name to save as.", PICKER_ABOUT_NAME);
        return false;
    }
    const fs::path target = resolve_in_dir(g_picker.name);
    const std::string parent = target.has_parent_path() ? target.parent_path().string() : std::string(g_picker.dir);
    if (!is_dir(parent)) {
        set_message("That folder does not exist.", PICKER_ABOUT_NAME);
        return false;
    }
    std::error_code ec;
    const bool exists = fs::exists(target, ec);
    if (ec || !exists || g_picker.confirm_overwrite) {
        const std::string path = target.string();
        builtin_picker_finish(path.c_str());
        return true;
    }
    g_picker.confirm_overwrite = true;
    set_message("That file already exists. Press Overwrite to replace it.", PICKER_ABOUT_NAME);
    return false;
}

}  // namespace

void open_builtin_picker(LauncherModel *model, PickRequest request) {
    g_picker = BuiltinPicker{};
    g_picker.folder_key = pick_request_key(request);
    g_picker.kind = request.kind;
    g_picker.embedded = request.embedded;
    g_picker.patterns = std::move(request.patterns);
    g_picker.filter = std::move(request.filter);
    g_picker.on_done = std::move(request.on_done);
    g_picker.open = true;
    utf8_copy(g_picker.title, sizeof g_picker.title, request.title.c_str());

    std::string start = start_point(model, request.start_dir, g_picker.folder_key);
    if (!start.empty() && fs::path(start).is_relative()) {
        // A stored path taken in the working folder is shown as the folder it is.
        std::error_code ec;
        const fs::path whole = fs::absolute(start, ec);
        if (!ec) start = whole.string();
    }
    const bool names = g_picker.kind == PICK_OPEN_FILE || g_picker.kind == PICK_SAVE_FILE;
    if (is_file(start)) {
        if (names && request.fill_name) set_text(g_picker.name, start);
        start = fs::path(start).parent_path().string();
    }
    if (!is_dir(start)) start = current_dir();
    if (!set_text(g_picker.dir, start)) set_text(g_picker.dir, current_dir());
    if (names && request.fill_name) {
        g_picker.focus_name = true;
    } else {
        g_picker.focus_list = true;
    }
}

void builtin_picker_finish(const char *path) {
    const bool chosen = path != nullptr;
    const std::string kept = chosen ? path : "";
    if (chosen) pick_remember_answer(g_picker.folder_key, g_picker.kind, path);
    PickDone done = std::move(g_picker.on_done);
    g_picker = BuiltinPicker{};
    if (done) done(chosen ? kept.c_str() : nullptr);
}

bool builtin_picker_matches(const char *path) {
    if (g_picker.patterns.empty()) return true;
    if (!path) return false;
    const std::string name = lower(fs::path(path).filename().string());
    for (const std::string &raw : g_picker.patterns) {
        const std::string p = lower(raw);
        if (p.empty() || p == "*" || p == "*.*") return true;
        if (p[0] == '*') {
            const std::string tail = p.substr(1);
            if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
                return true;
            }
        } else if (name == p) {
            return true;
        }
    }
    return false;
}

bool builtin_picker_list(std::vector<PickerEntry> *entries) {
    entries->clear();
    std::error_code ec;
    fs::directory_iterator it(fs::path(g_picker.dir), fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    const bool show_hidden = goes_through_hidden(folder_path(g_picker.dir).lexically_normal());
    const fs::path named = g_picker.name[0] ? resolve_in_dir(g_picker.name).lexically_normal() : fs::path();
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry &entry = *it;
        if (!show_hidden && is_hidden_name(entry.path().filename().string()) &&
            (named.empty() || !names_entry(named, entry.path().lexically_normal()))) {
            continue;
        }
        std::error_code type_ec;
        const bool folder = entry.is_directory(type_ec);
        if (type_ec) continue;
        if (!folder && (g_picker.kind == PICK_FOLDER || !builtin_picker_matches(entry.path().c_str()))) continue;
        entries->push_back(PickerEntry{entry.path().string(), folder});
    }
    // The keys are made once per listing: the folder is read every frame.
    std::vector<SortKey> keys;
    keys.reserve(entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
        const PickerEntry &e = (*entries)[i];
        keys.push_back(SortKey{e.is_dir, lower(fs::path(e.path).filename().string()), i});
    }
    std::sort(keys.begin(), keys.end(), key_less);
    std::vector<PickerEntry> sorted;
    sorted.reserve(keys.size());
    for (const SortKey &k : keys) sorted.push_back(std::move((*entries)[k.index]));
    *entries = std::move(sorted);
    return true;
}

void builtin_picker_up(void) {
    const fs::path dir = folder_path(g_picker.dir);
    const std::string parent = dir.parent_path().string();
    if (!parent.empty()) go_to(parent);
}

void builtin_picker_home(void) {
    if (const char *home = std::getenv("HOME")) go_to(home);
}

bool builtin_picker_refresh(std::vector<PickerEntry> *entries, bool typing) {
    const bool listed = builtin_picker_list(entries);
    if (listed && g_picker.message_about == PICKER_ABOUT_FOLDER) {
        clear_message();
    } else if (!listed && !typing && !g_picker.message[0]) {
        set_message("Unable to open this folder.", PICKER_ABOUT_FOLDER);
    }
    return listed;
}

void builtin_picker_enter_dir(void) {
    if (is_dir(g_picker.dir)) {
        clear_message();
        g_picker.focus_list = true;
    } else {
        set_message("That folder does not exist or cannot be opened.", PICKER_ABOUT_FOLDER);
    }
}

void builtin_picker_choose(const PickerEntry &entry) {
    if (entry.is_dir) {
        go_to(entry.path);
    } else if (set_text(g_picker.name, entry.path)) {
        clear_message();
    } else {
        set_message(kTooLong);
    }
}

void builtin_picker_dir_edited(void) {
    // As leaving the folder by the list does.
    name_follows_folder();
    if (g_picker.message_about == PICKER_ABOUT_NAME) clear_message();
}

void builtin_picker_name_edited(void) {
    g_picker.confirm_overwrite = false;
    if (g_picker.message_about == PICKER_ABOUT_NAME) clear_message();
}

bool builtin_picker_act(void) {
    switch (g_picker.kind) {
    case PICK_FOLDER: return act_folder();
    case PICK_SAVE_FILE: return act_save();
    default: return act_open();
    }
}

const char *builtin_picker_action_label(void) {
    if (g_picker.kind == PICK_FOLDER) return "Use this folder";
    if (g_picker.kind == PICK_SAVE_FILE) return g_picker.confirm_overwrite ? "Overwrite" : "Save here";
    return "Use selected file";
}
