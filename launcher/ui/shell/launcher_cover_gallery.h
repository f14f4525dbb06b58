// The cover gallery of disc consoles: the pictures of an artwork folder named
// after the disc's serial, front cover, back cover and disc label first.
#ifndef LAUNCHER_COVER_GALLERY_H
#define LAUNCHER_COVER_GALLERY_H

#include <stddef.h>

#include <string>
#include <vector>

#include "platform/launcher_platform.h"

struct LauncherModel;

namespace launcher_artwork {

// At most this many pictures of a folder are listed, and at most
// kGalleryResident of them are held as textures at a time.
const size_t kGalleryMax = 64;
const size_t kGalleryResident = 6;
// Files above this are not opened.
const long long kPictureFileMax = 32ll << 20;

// 1 to 64 letters, digits, '.', '_' or '-', not starting with '.' and never
// holding "..": a folder name that stays inside the artwork folder.
bool key_valid(const std::string &key);
// The picture files (.png, .jpg, .jpeg, .tga; regular files, no links, at
// most kPictureFileMax bytes) of base/key in gallery order, at most
// kGalleryMax; empty when the key is not valid or the folder unreadable.
std::vector<std::string> scan(const std::string &base, const std::string &key);
// 0 front cover, 1 back cover, 2 disc, 3 anything else, by the file name.
int rank(const std::string &path);

}  // namespace launcher_artwork

// The gallery's state. A picture is decoded when it is first shown; one
// that does not decode leaves the list then.
struct ArtworkGallery {
    std::string key;
    std::vector<std::string> files;
    std::vector<LauncherTexture> textures;  // parallel to files; id 0 not decoded yet
    size_t index = 0;
    bool open = false;
};
extern ArtworkGallery g_artwork;

// Rebuilds the gallery when the disc's serial differs from its key.
void cover_gallery_refresh(LauncherModel *model);
// The gallery in a w x h area: the current picture with arrows, the counter
// and the enlarged view; the box art or a placeholder without pictures.
void draw_cover_gallery(LauncherModel *model, float w, float h);
void cover_gallery_free(void);

#endif
