// The textures the pages draw with, loaded when the frame loop starts and
// freed when it ends. A texture that could not be loaded has id 0.
#ifndef LAUNCHER_SHELL_TEXTURES_H
#define LAUNCHER_SHELL_TEXTURES_H

#include <string>
#include <vector>

#include "platform/launcher_platform.h"

struct LauncherModel;

extern LauncherTexture g_boxart;
extern LauncherTexture g_pad;
extern LauncherTexture g_pad_analog;
extern LauncherTexture g_pad_digital;
extern LauncherTexture g_brand;
extern LauncherTexture g_wordmark;
extern LauncherTexture g_verdict_ok;
extern LauncherTexture g_verdict_warn;
extern LauncherTexture g_verdict_bad;
extern LauncherTexture g_verdict_none;
extern LauncherTexture g_memcard;
extern LauncherTexture g_cart[5];
extern LauncherTexture g_tpak;

// The START FROM thumbnails, read once per key (the file and the pixels'
// offset in it); a texture with id 0 remembers a read that failed.
struct StartThumb {
    std::string key;
    LauncherTexture texture;
};
extern std::vector<StartThumb> g_start_thumbs;

void shell_textures_load(LauncherModel *model);
void shell_textures_free(void);

// True when pad art loads with its own alpha: a PNG, or a TGA of 32 bits per
// pixel, judged from the file's first 18 bytes.
bool shell_pad_art_has_alpha(const unsigned char *header, int length);

#endif
