#include "ui/settings/pick_folders.h"

#include <filesystem>
#include <map>

namespace {

std::map<std::string, std::string> &folders() {
    static std::map<std::string, std::string> kept;
    return kept;
}

}  // namespace

std::string pick_request_key(const PickRequest &request) {
    // Parts kept apart by a line feed; requests whose parts hold one and
    // collide only share a start folder.
    std::string key = std::to_string(request.kind) + "\n" + request.title;
    for (const std::string &p : request.patterns) key += "\n" + p;
    return key;
}

void pick_remember_answer(const std::string &key, int kind, const char *path) {
    if (!path || !*path) return;
    const std::filesystem::path answer(path);
    const std::string folder = kind == PICK_FOLDER ? answer.string() : answer.parent_path().string();
    if (!folder.empty()) folders()[key] = folder;
}

std::string pick_last_folder(const std::string &key) {
    const auto found = folders().find(key);
    return found == folders().end() ? std::string() : found->second;
}

void pick_forget_folders(void) { folders().clear(); }
