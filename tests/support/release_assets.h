// The build's assets in a scratch launcher folder, as links: the launcher
// reads its fonts (and, where a test needs them, its images) from the
// assets folder beside it. PALVO_RELEASE_DIR is the build's release folder,
// a compile definition of each test that includes this.
#ifndef PALVO_TEST_RELEASE_ASSETS_H
#define PALVO_TEST_RELEASE_ASSETS_H

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testfs {

// dir/assets, with assets/fonts linked to the build's fonts.
inline void link_release_fonts(const std::string &dir) {
    mkdir((dir + "/assets").c_str(), 0755);
    symlink(PALVO_RELEASE_DIR "/assets/fonts", (dir + "/assets/fonts").c_str());
}

// The fonts, and assets/img linked to the build's images.
inline void link_release_assets(const std::string &dir) {
    link_release_fonts(dir);
    symlink(PALVO_RELEASE_DIR "/assets/img", (dir + "/assets/img").c_str());
}

}  // namespace testfs

#endif
