// The serials covers and save icons are looked up under, and where the
// downloaded cover lives.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>

#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "test_files.h"
#include "ui/shell/launcher_artwork.h"

namespace {

// Checks which serials a disc's cover is looked up under and how a cover path is formed. The test
// builds a model over a set of two discs, which verify_stub tells apart by d1 in the path. It then
// selects each disc, sets the checked serial by hand and reads the list back from cover_serials.
int32_t verify_stub(const char *path, LauncherDiscVerifyResult *out) {
    const std::string p = path;
    snprintf(out->serial, sizeof out->serial, "%s", p.find("d1") != std::string::npos ? "SLUS-00001" : "SLUS-00002");
    out->verdict = 1;
    return 1;
}

TEST(Artwork, ALaterDiscAlsoLooksUnderTheFirstDiscsSerial) {
    testfs::TempDir dir;
    testfs::write_file(dir.file("d1.bin"), "disc one");
    testfs::write_file(dir.file("d2.bin"), "disc two");
    const std::string d1 = dir.file("d1.bin"), d2 = dir.file("d2.bin");
    // The rows hold bare pointers into d1 and d2, so both strings must stay alive and unchanged
    // while the rows are used.
    const LauncherDiscRow rows[] = {{1, "Disc 1", d1.c_str()}, {2, "Disc 2", d2.c_str()}};
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    memset(&d, 0, sizeof d);
    memset(&s, 0, sizeof s);
    d.console_name = "PLAYSTATION";
    d.disc_set = rows;
    d.disc_set_count = 2;
    d.verify_disc = verify_stub;
    auto m = std::make_unique<LauncherModel>();
    launcher_model_init(m.get(), &s, &d, "");
    char serials[2][16];

    launcher_model_select_disc(m.get(), 1);
    // Set after the selection, so that it replaces whatever selecting the disc left there.
    snprintf(m->disc_check.serial, sizeof m->disc_check.serial, "SLUS-00002");
    ASSERT_EQ(cover_serials(m.get(), serials), 2);
    EXPECT_STREQ(serials[0], "SLUS-00002");
    EXPECT_STREQ(serials[1], "SLUS-00001");

    launcher_model_select_disc(m.get(), 0);
    snprintf(m->disc_check.serial, sizeof m->disc_check.serial, "SLUS-00001");
    // The first disc's own serial is also the set's first serial, so it is listed once.
    ASSERT_EQ(cover_serials(m.get(), serials), 1);
    EXPECT_STREQ(serials[0], "SLUS-00001");

    m->disc_check.serial[0] = '\0';
    EXPECT_EQ(cover_serials(m.get(), serials), 0);
    EXPECT_EQ(cover_serials(nullptr, serials), 0);

    // Without a game folder there is no cover to show.
    m->user_dir[0] = '\0';
    // A leftover value shows that cover_show clears the path when there is nothing to show.
    g_cover_path = "stale";
    EXPECT_FALSE(cover_show(m.get()));
    EXPECT_EQ(g_cover_path, "");
    snprintf(m->user_dir, sizeof m->user_dir, "/games/quorvel/");
    EXPECT_EQ(user_file(m.get(), "launcher-cover.jpg"), "/games/quorvel/launcher-cover.jpg");
}

}  // namespace
