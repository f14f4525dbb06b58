// Asset paths and the few settings of the backend that outlive a loop.
#include <SDL.h>

#include <string>

#include "core/launcher_assets_dir.h"
#include "ui/shell/launcher_backend.h"
#include "ui/shell/launcher_backend_internal.h"

namespace {

std::string s_assets_directory;
PalvoLauncherHostFrameFn s_host_frame = nullptr;
void *s_host_frame_context = nullptr;

// Expects forward slashes, which asset() puts in first. "C:/x" counts as absolute; "C:x" and a
// bare "C:" do not.
bool is_absolute(const std::string &p) {
    if (!p.empty() && p[0] == '/') return true;
    return p.size() > 2 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' &&
           p[2] == '/';
}

// An empty side returns the other unchanged, so join("", "a") gives "a" and not the absolute "/a".
std::string join(const std::string &dir, const std::string &rest) {
    if (dir.empty()) return rest;
    if (rest.empty()) return dir;
    return dir.back() == '/' ? dir + rest : dir + "/" + rest;
}

// "/opt/assets" gives "/opt", "/assets" gives "/", and a name without a slash gives an empty
// string, which join() then leaves out.
std::string parent_of(const std::string &dir) {
    const size_t slash = dir.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : dir.substr(0, slash);
}

}  // namespace

const char *launcher_backend_name(void) { return "Dear ImGui"; }

void launcher_backend_set_assets_directory(const char *dir) { s_assets_directory = dir ? dir : ""; }

void palvo_launcher_set_host_frame_hook(PalvoLauncherHostFrameFn fn, void *context) {
    s_host_frame = fn;
    s_host_frame_context = context;
}

void shell_call_host_frame(LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    if (s_host_frame) s_host_frame(s_host_frame_context, model, platform, phase);
}

bool shell_has_host_frame(void) { return s_host_frame != nullptr; }

std::string asset(const char *path) {
    std::string p = path ? path : "";
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    if (is_absolute(p)) return p;
    if (!s_assets_directory.empty()) {
        char resolved[4096];
        if (launcher_assets_dir_resolve(s_assets_directory.c_str(), resolved, sizeof resolved) == 0) return p;
        const std::string dir(resolved);
        // The set directory stands for the assets folder itself, so the prefix is dropped. With
        // "/opt/app/assets", "assets/a.ttf" becomes "/opt/app/assets/a.ttf", while "b.txt" lands
        // beside the folder as "/opt/app/b.txt".
        if (p.compare(0, 7, "assets/") == 0) return join(dir, p.substr(7));
        return join(parent_of(dir), p);
    }
    // SDL hands over a string the caller must free. When it returns null the base stays empty and
    // the path is left relative.
    char *base = SDL_GetBasePath();
    std::string b = base ? base : "";
    if (base) SDL_free(base);
    for (char &c : b) {
        if (c == '\\') c = '/';
    }
    if (!b.empty() && !p.empty() && b.back() != '/') b += '/';
    return b + p;
}
