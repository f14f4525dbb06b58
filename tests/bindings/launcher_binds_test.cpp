/*
 * Checks the glue that carries the zapper switches between a NES binding file and the launcher
 * model, through a load, a store and a second load. The store call takes no path and writes to the
 * file the last load named, so a load has to come first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bindings/launcher_binds.h"
#include "model/launcher_model.h"
#include "test_files.h"

namespace {

TEST(LauncherBinds, ZapperSwitchesRoundTripThroughTheNesBindingFile) {
    testfs::TempDir dir;
    const std::string binds = dir.file("keybinds.ini");
    testfs::write_file(binds, "[player1]\nA = X\n");
    auto m = std::make_unique<LauncherModel>();
    m->profile = &kSystemProfileNes;

    launcher_binds_load(m.get(), nullptr, binds.c_str());
    EXPECT_EQ(m->zapper_mouse_on, 1);
    EXPECT_EQ(m->zapper_crosshair_on, 1);
    EXPECT_STREQ(launcher_binds_binds_path(), binds.c_str());
    EXPECT_EQ(launcher_binds_settings_path(), nullptr);

    // Any non-zero switch is stored as true: the 5 comes back as 1.
    launcher_binds_set_zapper(0, 5);
    EXPECT_EQ(testfs::read_file(binds), "[player1]\nA = X\n\n[zapper]\nmouse = false\ncrosshair = true\n");
    launcher_binds_load(m.get(), nullptr, binds.c_str());
    EXPECT_EQ(m->zapper_mouse_on, 0);
    EXPECT_EQ(m->zapper_crosshair_on, 1);

    // Other consoles leave the model's switches alone.
    m->profile = &kSystemProfileNds;
    // The file holds false, so a 7 that survives shows the load never touched it.
    m->zapper_mouse_on = 7;
    launcher_binds_load(m.get(), nullptr, binds.c_str());
    EXPECT_EQ(m->zapper_mouse_on, 7);
}

} // namespace
