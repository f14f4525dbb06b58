// The artwork folder of a disc: which folder names are looked in, which
// files count as pictures and in what order the gallery shows them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_files.h"
#include "ui/shell/launcher_cover_gallery.h"

namespace {

// Builds small folders on disk and checks what launcher_artwork makes of them: which keys it
// accepts, which entries it returns and in what order. Each test fills a temporary folder of its
// own, then calls scan with the parent folder and a key. The results are paths, so names cuts each
// one after its last slash and the expected lists hold bare file names.
std::vector<std::string> names(const std::vector<std::string> &paths) {
    std::vector<std::string> out;
    for (const std::string &p : paths) out.push_back(p.substr(p.rfind('/') + 1));
    return out;
}

TEST(ArtworkFolder, OnlyAPlainFolderNameIsLookedIn) {
    testfs::TempDir dir;
    const std::string key65(65, 'K');
    // Pictures that a key naming another folder would reach from base/sub.
    for (const char *folder : {"sub", "sub/.hidden", "x", "sub/a", "sub/a/b", "sub/A..B", "sub/ABC_123-4.5"}) {
        // Parents stand before their children in the list, since mkdir makes one level at a time
        // and its result is not checked.
        mkdir(dir.file(folder).c_str(), 0755);
        testfs::write_file(dir.file(std::string(folder) + "/front.png"), "x");
    }
    for (const std::string key : {"", ".hidden", "../x", "a/b", "a\\b", "A..B", key65.c_str()}) {
        EXPECT_FALSE(launcher_artwork::key_valid(key)) << key;
        // From sub, the key ../x leads to x/front.png, which exists, so an empty result shows the
        // key was refused rather than the folder missing.
        EXPECT_TRUE(launcher_artwork::scan(dir.file("sub"), key).empty()) << key;
    }
    EXPECT_TRUE(launcher_artwork::key_valid("ABC_123-4.5"));
    EXPECT_EQ(names(launcher_artwork::scan(dir.file("sub"), "ABC_123-4.5")), std::vector<std::string>{"front.png"});
}

TEST(ArtworkFolder, PicturesComeFrontBackDiscThenTheRest) {
    testfs::TempDir dir;
    const std::string folder = dir.file("SLUS-00001");
    mkdir(folder.c_str(), 0755);
    for (const char *name : {"zz.tga", "Disc.PNG", "Back.jpg", "front_cover.png", "notes.txt", "B.png", "a.png",
                             ".png", "frontback.jpeg", "backdisc.png"}) {
        testfs::write_file(folder + "/" + name, "x");
    }
    // Too large to open, a link and a folder are not pictures of the gallery.
    testfs::write_file(folder + "/big.jpg", "");
    // truncate grows the empty file to one byte over the limit without writing that much data.
    ASSERT_EQ(truncate((folder + "/big.jpg").c_str(), launcher_artwork::kPictureFileMax + 1), 0);
    symlink((folder + "/a.png").c_str(), (folder + "/link.png").c_str());
    mkdir((folder + "/front.png").c_str(), 0755);

    // Rank comes first, then byte order: B.png precedes a.png because capitals sort lower, and
    // backdisc.png goes with the back pictures, not the disc ones.
    const std::vector<std::string> want = {"front_cover.png", "frontback.jpeg", "Back.jpg", "backdisc.png",
                                           "Disc.PNG",        "B.png",          "a.png",    "zz.tga"};
    EXPECT_EQ(names(launcher_artwork::scan(dir.path(), "SLUS-00001")), want);
    EXPECT_EQ(launcher_artwork::rank("/x/frontback.jpg"), 0);
    EXPECT_EQ(launcher_artwork::rank("/front/cover.png"), 3) << "the file name counts, not the folder";
}

TEST(ArtworkFolder, AFolderOfThousandsKeepsTheFirstPicturesInGalleryOrder) {
    testfs::TempDir dir;
    const std::string folder = dir.file("SLPS-99999");
    mkdir(folder.c_str(), 0755);
    for (int i = 0; i < 3000; ++i) testfs::write_file(folder + "/shot" + std::to_string(10000 + i) + ".png", "x");
    testfs::write_file(folder + "/zz_front.jpg", "x");
    const std::vector<std::string> kept = names(launcher_artwork::scan(dir.path(), "SLPS-99999"));
    ASSERT_EQ(kept.size(), launcher_artwork::kGalleryMax);
    EXPECT_EQ(kept[0], "zz_front.jpg");
    EXPECT_EQ(kept[1], "shot10000.png");
    // Index 0 is the front picture and index n holds shot 10000 + n - 1, so the last index,
    // kGalleryMax - 1, holds 10000 + kGalleryMax - 2.
    EXPECT_EQ(kept.back(), "shot" + std::to_string(10000 + launcher_artwork::kGalleryMax - 2) + ".png");
}

}  // namespace
