/*
 * Fills the global textures the pages draw with and releases them again. Loading takes file names
 * from the model's profile where it gives them, else a fixed default or nothing, and skips
 * pictures that only pak ports or netplay need. Pad art alone goes through a check of its header
 * that chooses between two loaders. The thumbnails are only held here: the START FROM list adds
 * them as it draws, and the release clears them with the rest.
 */
#include "ui/shell/launcher_shell_textures.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/launcher_model.h"
#include "netplay/palvo_emoji.h"
#include "platform/files/launcher_files.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/launcher_artwork.h"
#include "ui/shell/launcher_cover_gallery.h"

LauncherTexture g_boxart, g_pad, g_pad_analog, g_pad_digital, g_brand, g_wordmark;
LauncherTexture g_verdict_ok, g_verdict_warn, g_verdict_bad, g_verdict_none, g_memcard;
LauncherTexture g_cart[5];
LauncherTexture g_tpak;
std::vector<StartThumb> g_start_thumbs;

namespace {

// The position is the index in g_cart, and the load loop counts to the same five.
const char *const kCartFiles[5] = {"cart_empty.tga", "cart_red.tga", "cart_blue.tga", "cart_yellow.tga",
                                   "cart_green.tga"};

LauncherTexture load_img(const std::string &name) {
    return launcher_texture_load(asset(("assets/img/" + name).c_str()).c_str());
}

// A file that cannot be opened leaves got at 0, which counts as no alpha, so the colour-key loader
// is the one that meets the missing file.
LauncherTexture load_pad_art(const std::string &name) {
    const std::string path = asset(("assets/img/" + name).c_str());
    unsigned char header[18] = {};
    int got = 0;
    if (FILE *f = launcher_file_open_read(path.c_str())) {
        got = int(std::fread(header, 1, sizeof header, f));
        std::fclose(f);
    }
    // Pictures without an alpha channel have their background colour keyed
    // out.
    if (shell_pad_art_has_alpha(header, got)) return launcher_texture_load(path.c_str());
    return launcher_texture_load_colorkey(path.c_str(), 24);
}

bool non_empty(const char *s) { return s && *s; }

}  // namespace

bool shell_pad_art_has_alpha(const unsigned char *h, int length) {
    // Short input is refused before h[16], the pixel depth in a TGA header, is read; 24 there
    // gives false, 32 true.
    if (!h || length < 18) return false;
    static const unsigned char kPng[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return std::memcmp(h, kPng, 8) == 0 || h[16] == 32;
}

// Overwrites the handles without freeing the old ones, so shell_textures_free has to run before a
// second load.
void shell_textures_load(LauncherModel *m) {
    const LauncherSystemProfile *profile = m ? m->profile : nullptr;
    const char *boxart = m && non_empty(m->boxart_path) ? m->boxart_path : "assets/img/boxart.tga";
    g_boxart = launcher_texture_load(asset(boxart).c_str());
    if (profile && non_empty(profile->id) && std::strcmp(profile->id, "psx") == 0) cover_show(m);

    g_pad = load_pad_art(profile && non_empty(profile->pad_art) ? profile->pad_art : "pad.tga");
    if (profile && non_empty(profile->pad_art_analog)) g_pad_analog = load_img(profile->pad_art_analog);
    if (profile && non_empty(profile->pad_art_digital)) g_pad_digital = load_img(profile->pad_art_digital);

    g_brand = load_img("brand_game.tga");
    // brand_game.tga wins when it loads, then the profile's brand_art. The default mark is for a
    // null brand_art only; an empty one leaves the brand without a picture.
    if (!g_brand.id) {
        if (profile && non_empty(profile->brand_art)) {
            g_brand = load_img(profile->brand_art);
        } else if (!profile || !profile->brand_art) {
            g_brand = load_img("brand_mark.tga");
        }
    }
    if (profile && non_empty(profile->wordmark_art)) g_wordmark = load_img(profile->wordmark_art);

    if (launcher_model_pak_ports(m) > 0) {
        for (int i = 0; i < 5; ++i) g_cart[i] = load_img(kCartFiles[i]);
        g_tpak = load_img("tpak_empty.tga");
    }
    g_verdict_ok = load_img("verdict_ok.tga");
    g_verdict_warn = load_img("verdict_warn.tga");
    g_verdict_bad = load_img("verdict_bad.tga");
    g_verdict_none = load_img("verdict_none.tga");
    g_memcard = load_img("memcard.tga");

    // Only netplay shows flags; decoding the sheet costs a game without it
    // a good part of its first frame.
    if (m && m->netplay_on && !palvo_emoji_flags_load(asset("assets/img/flags.png").c_str())) {
        std::fputs("[tox] no flag sheet at assets/img/flags.png; flags fall back to the emoji provider\n", stderr);
    }
}

void shell_textures_free(void) {
    cover_gallery_free();
    launcher_texture_free(&g_boxart);
    // Freed while the handles are still known; the clear that follows forgets them.
    for (StartThumb &t : g_start_thumbs) launcher_texture_free(&t.texture);
    g_start_thumbs.clear();
    // A texture global added above has to be listed here too.
    LauncherTexture *rest[] = {&g_pad,        &g_pad_analog,  &g_pad_digital, &g_brand,      &g_verdict_ok,
                               &g_verdict_warn, &g_verdict_bad, &g_verdict_none, &g_memcard, &g_wordmark,
                               &g_cart[0],    &g_cart[1],     &g_cart[2],     &g_cart[3],    &g_cart[4],
                               &g_tpak};
    for (LauncherTexture *t : rest) launcher_texture_free(t);
}
