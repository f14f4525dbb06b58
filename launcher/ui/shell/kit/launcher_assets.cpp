/*
 * Turns a layout path into a file path. Slashes are unified first because the later tests look
 * only for "/"; then absolute paths return, a set folder is tried, and otherwise the executable's
 * folder goes in front.
 */
#include "ui/shell/kit/launcher_assets.h"

#include <SDL.h>

#include "core/launcher_assets_dir.h"

namespace {

std::string s_assets_directory;

bool is_absolute(const std::string &p) {
    if (!p.empty() && p[0] == '/') return true;
    // "C:/x" passes; "C:" and "C:x" do not.
    return p.size() > 2 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' &&
           p[2] == '/';
}

std::string join(const std::string &dir, const std::string &rest) {
    if (dir.empty()) return rest;
    if (rest.empty()) return dir;
    return dir.back() == '/' ? dir + rest : dir + "/" + rest;
}

std::string parent_of(const std::string &dir) {
    const size_t slash = dir.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : dir.substr(0, slash);
}

}  // namespace

void launcher_backend_set_assets_directory(const char *dir) { s_assets_directory = dir ? dir : ""; }

std::string asset(const char *path) {
    std::string p = path ? path : "";
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    if (is_absolute(p)) return p;
    if (!s_assets_directory.empty()) {
        char resolved[4096];
        // With a folder set but not resolved, the path stays relative and the executable's folder
        // is not tried.
        if (launcher_assets_dir_resolve(s_assets_directory.c_str(), resolved, sizeof resolved) == 0) return p;
        const std::string dir(resolved);
        // The resolved folder stands for "assets/" itself: with "/g/assets", "assets/img/x.tga"
        // gives "/g/assets/img/x.tga" and "cfg/x" gives "/g/cfg/x".
        if (p.compare(0, 7, "assets/") == 0) return join(dir, p.substr(7));
        return join(parent_of(dir), p);
    }
    char *base = SDL_GetBasePath();
    std::string b = base ? base : "";
    if (base) SDL_free(base);
    for (char &c : b) {
        if (c == '\\') c = '/';
    }
    if (!b.empty() && !p.empty() && b.back() != '/') b += '/';
    return b + p;
}
