// The downloaded cover as box art, and the serials covers and save icons are
// looked up under.
#include "ui/shell/launcher_artwork.h"

#include <cstdio>
#include <cstring>

#include "desktop/launcher_cover.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "ui/shell/launcher_shell_textures.h"

std::string g_cover_path;

std::string user_file(const LauncherModel *m, const char *name) {
    return std::string(launcher_model_user_dir(m)) + (name ? name : "");
}

int cover_serials(const LauncherModel *m, char serials[2][16]) {
    serials[0][0] = serials[1][0] = '\0';
    if (!m) return 0;
    int count = 0;
    if (m->disc_check.serial[0]) std::snprintf(serials[count++], 16, "%.15s", m->disc_check.serial);
    // Covers are stored under the first disc's serial, so a later disc also
    // looks there.
    const char *first = launcher_model_disc_path(m, 0);
    if (launcher_model_disc_count(m) > 1 && launcher_model_disc_selected(m) > 0 && m->verify_disc && first &&
        first[0]) {
        LauncherDiscVerifyResult result;
        std::memset(&result, 0, sizeof result);
        int32_t verified = 0;
        try {
            verified = m->verify_disc(first, &result);
        } catch (...) {
            verified = 0;  // a host that throws gives no serial
        }
        if (verified && result.serial[0]) std::snprintf(serials[count++], 16, "%.15s", result.serial);
    }
    return count;
}

bool cover_show(LauncherModel *m) {
    const char *dir = launcher_model_user_dir(m);
    g_cover_path = dir && dir[0] ? user_file(m, "launcher-cover.jpg") : "";
    if (g_cover_path.empty() || !launcher_cover_check_file(g_cover_path.c_str(), nullptr, nullptr)) return false;
    LauncherTexture cover = launcher_texture_load(g_cover_path.c_str());
    if (!cover.id) return false;
    launcher_texture_free(&g_boxart);
    g_boxart = cover;
    return true;
}
