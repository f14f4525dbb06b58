// PlayStation gamepad players: pads followed every frame, named, remembered
// in the pad file, and written for the runtime before a launch.
#include <gtest/gtest.h>

#include <string>

#include "binds_fixture.h"
#include "bindings/tox_pad_wrappers.h"
#include "platform/launcher_input.h"

namespace {

const char kGuidA[] = "030000005e0400008e02000010010000";
const char kGuidB[] = "03000000de280000ff11000001000000";

class PsxPads : public BindsTest {
  protected:
    LauncherModel *psx(const LauncherSystemProfile *profile = &kSystemProfilePsx, int players = 4) {
        LauncherModel *m = start(profile);
        m->max_players = players;
        m->settings.multitap = 1;
        return m;
    }
    // Players count from 1 and the arrays from 0. An empty GUID means a gamepad player with no pad
    // yet, which is what makes sync look for one. pad_instance is not touched, so a value from an
    // earlier sync stays until the next one.
    void gamepad(LauncherModel *m, int player, const char *guid = "", const char *name = "") {
        m->settings.source[player - 1] = LAUNCHER_SRC_GAMEPAD;
        snprintf(m->settings.gamepad_guid[player - 1], 40, "%s", guid);
        snprintf(m->pad_name[player - 1], 64, "%s", name);
    }
    std::string pads_file() const { return file("input.ini"); }
};

TEST_F(PsxPads, EveryPlayerFindsAPadAndOnePadServesTwoWhenThereIsNoOther) {
    LauncherModel *m = psx();
    gamepad(m, 1);
    gamepad(m, 2);
    m->settings.source[2] = LAUNCHER_SRC_KEYBOARD;
    const LauncherGamepadInfo pads[] = {test_pad(3, "DualShock", kGuidA)};
    launcher_binds_sync_psx_pad_sources(m, pads, 1);
    for (int i : {0, 1}) {
        EXPECT_STREQ(m->settings.gamepad_guid[i], kGuidA) << i;
        EXPECT_EQ(m->pad_instance[i], 3) << i;
        EXPECT_STREQ(m->pad_name[i], "DualShock") << i;
    }
    EXPECT_STREQ(m->settings.gamepad_guid[2], "") << "a keyboard player";
    // Tied players keep their pad; a new gamepad player takes the free one.
    gamepad(m, 4);
    const LauncherGamepadInfo two[] = {test_pad(3, "DualShock", kGuidA), test_pad(4, "Other", kGuidB)};
    // Players 1 and 2 both stay on the first pad although a second is now free: a tie is not
    // broken up to spread the pads. Only player 4, whose GUID is empty, is given one.
    launcher_binds_sync_psx_pad_sources(m, two, 2);
    EXPECT_STREQ(m->settings.gamepad_guid[1], kGuidA);
    EXPECT_STREQ(m->settings.gamepad_guid[3], kGuidB);
}

TEST_F(PsxPads, AnUnpluggedPadStaysTiedAndIsNamed) {
    LauncherModel *m = psx();
    gamepad(m, 1, kGuidA, "Gamepad");
    m->pad_instance[0] = 3;
    launcher_binds_sync_psx_pad_sources(m, nullptr, 0);
    // Instance 0 stands for "not connected"; the GUID alone carries the tie while the pad is away.
    EXPECT_EQ(m->pad_instance[0], 0);
    EXPECT_STREQ(m->settings.gamepad_guid[0], kGuidA);
    // The fallback name is an ellipsis and the last eight characters of the GUID. The literal is
    // split because a hex escape takes every hex digit that follows, so the digits of 10010000
    // would otherwise join \xa6.
    EXPECT_STREQ(m->pad_name[0], "Controller \xe2\x80\xa6" "10010000");
    // Plugged in again: the pad's own name, remembered in the pad file.
    const LauncherGamepadInfo pads[] = {test_pad(7, "DualShock", kGuidA)};
    launcher_binds_sync_psx_pad_sources(m, pads, 1);
    // The instance went from 3 to 7 when the pad came back, so a player is matched by GUID and the
    // instance is refreshed from the list.
    EXPECT_EQ(m->pad_instance[0], 7);
    EXPECT_STREQ(m->pad_name[0], "DualShock");
    EXPECT_NE(pads_file().find(std::string(kGuidA) + " = DualShock"), std::string::npos) << pads_file();
    // Unplugged once more: the stored name.
    launcher_binds_sync_psx_pad_sources(m, nullptr, 0);
    EXPECT_STREQ(m->pad_name[0], "DualShock");
}

TEST_F(PsxPads, ChosenNamesStayAndPadsNamedGamepadAreNotRemembered) {
    LauncherModel *m = psx();
    gamepad(m, 1, kGuidA, "Mine");
    // Renaming sets the custom mark in the pad file. Without it the next sync would put the pad's
    // own name, DualShock, in place of the player's.
    launcher_binds_rename_psx_gamepad(m, 1, "Mine");
    const LauncherGamepadInfo pads[] = {test_pad(3, "DualShock", kGuidA), test_pad(4, "Gamepad", kGuidB)};
    launcher_binds_sync_psx_pad_sources(m, pads, 2);
    EXPECT_STREQ(m->pad_name[0], "Mine");
    EXPECT_EQ(launcher_binds_psx_name_is_custom(kGuidA), 1);

    gamepad(m, 2, kGuidB, "Kept");
    const std::string before = pads_file();
    // The second pad reports itself as "Gamepad", which tells it apart from nothing. Sync
    // therefore neither replaces "Kept" nor stores the name, and the pad file stays the same.
    launcher_binds_sync_psx_pad_sources(m, pads, 2);
    EXPECT_STREQ(m->pad_name[1], "Kept");
    EXPECT_EQ(pads_file(), before);
}

TEST_F(PsxPads, WithoutConnectedPadsARememberedFreePadIsGiven) {
    LauncherModel *m = psx();
    const LauncherGamepadInfo pads[] = {test_pad(3, "First", kGuidA), test_pad(4, "Second", kGuidB)};
    gamepad(m, 1);
    gamepad(m, 2);
    launcher_binds_sync_psx_pad_sources(m, pads, 2); // both pads remembered
    gamepad(m, 3);
    gamepad(m, 2);
    // With no pad connected, players are served in order from the remembered ones. The first pad
    // is held by player 1, so player 2 gets the second and player 3 nothing: unlike a connected
    // pad, a remembered one is not shared.
    launcher_binds_sync_psx_pad_sources(m, nullptr, 0);
    EXPECT_STREQ(m->settings.gamepad_guid[1], kGuidB) << "player 1 holds the first";
    EXPECT_STREQ(m->pad_name[1], "Second");
    EXPECT_EQ(m->pad_instance[1], 0);
    EXPECT_STREQ(m->settings.gamepad_guid[2], "") << "none left";
    EXPECT_EQ(launcher_binds_psx_known_count(), 2);
}

TEST_F(PsxPads, DeletingAPadSendsEveryPlayerOnItToTheKeyboard) {
    LauncherModel *m = psx();
    gamepad(m, 2, kGuidA, "Pad");
    gamepad(m, 4, kGuidA, "Pad");
    gamepad(m, 3, kGuidB, "Other");
    launcher_binds_save_psx_gamepad(m, 2);
    launcher_binds_save_psx_gamepad(m, 3);
    // Deleting goes by the GUID of the player named, here player 2, so player 4 on the same pad is
    // released too and no player keeps a GUID whose entry is gone. Indexes 1 and 3 below are these
    // two players.
    launcher_binds_delete_psx_gamepad(m, 2);
    for (int i : {1, 3}) {
        EXPECT_EQ(m->settings.source[i], LAUNCHER_SRC_KEYBOARD) << i;
        EXPECT_STREQ(m->settings.gamepad_guid[i], "") << i;
    }
    EXPECT_EQ(m->settings.source[2], LAUNCHER_SRC_GAMEPAD);
    EXPECT_EQ(pads_file().find(kGuidA), std::string::npos);
    EXPECT_NE(pads_file().find(kGuidB), std::string::npos);
}

TEST_F(PsxPads, LaunchWritesEveryGamepadPlayersProfile) {
    LauncherModel *m = psx(&kSystemProfilePsx, 2); // two players shown, all eight prepared
    gamepad(m, 1, kGuidA, "Gamepad");
    // Above the range on purpose: 130 is stored as 100, in the profile of the first pad.
    m->settings.deadzone[0] = 130;
    // Player 6 is beyond the two shown and has no pad. Launch preparation first gives it the free
    // second pad, then writes its deadzone of 25 under that pad's GUID.
    gamepad(m, 6);
    m->settings.deadzone[5] = 25;
    const LauncherGamepadInfo pads[] = {test_pad(3, "DualShock", kGuidA), test_pad(4, "Second", kGuidB)};
    launcher_binds_prepare_psx_launch(m, pads, 2);
    EXPECT_STREQ(m->settings.gamepad_guid[5], kGuidB);
    EXPECT_EQ(tox_psx_pad_binds_deadzone("input.ini", kGuidA), 100);
    EXPECT_EQ(tox_psx_pad_binds_deadzone("input.ini", kGuidB), 25);
    char name[64];
    tox_psx_pad_binds_name("input.ini", kGuidA, name, sizeof name);
    EXPECT_STREQ(name, "DualShock");
    EXPECT_EQ(m->pad_instance[0], 3);
    const std::string text = pads_file();
    EXPECT_NE(text.find(std::string("[mapping.") + kGuidA + "]\ndeadzone  = 100\nname_custom = 0\n"), std::string::npos)
        << text;

    // A stored name the player chose wins over the pad's.
    launcher_binds_rename_psx_gamepad(m, 1, "Mine");
    launcher_binds_prepare_psx_launch(m, pads, 2);
    tox_psx_pad_binds_name("input.ini", kGuidA, name, sizeof name);
    EXPECT_STREQ(name, "Mine");
    EXPECT_EQ(tox_psx_pad_binds_name_is_custom("input.ini", kGuidA), 1);
}

TEST_F(PsxPads, ThePlayStation2FollowsNoPadsButNamesThem) {
    LauncherModel *m = psx(&kSystemProfilePs2, 2);
    gamepad(m, 1);
    gamepad(m, 2, kGuidA, "");
    const LauncherGamepadInfo pads[] = {test_pad(3, "DualShock", kGuidA)};
    launcher_binds_sync_psx_pad_sources(m, pads, 1);
    launcher_binds_prepare_psx_launch(m, pads, 1);
    EXPECT_STREQ(m->settings.gamepad_guid[0], "");
    // The file may be absent, and then the && stops before it is read. Both GUIDs begin with 0, so
    // "[mapping.0" would match a section for either pad.
    EXPECT_FALSE(testfs::exists(dir_.file("input.ini")) && pads_file().find("[mapping.0") != std::string::npos);
    launcher_binds_hydrate_psx_pad_names(m);
    EXPECT_STREQ(m->pad_name[1], "Controller \xe2\x80\xa6" "10010000");
    m->settings.deadzone[1] = 40;
    launcher_binds_save_psx_gamepad(m, 2);
    m->settings.deadzone[1] = 0;
    // This call takes an index from 0, while save above takes a player number from 1: save(m, 2)
    // and apply(m, 1) both mean the second player. The deadzone is zeroed in between so that 40
    // can only come from the file.
    launcher_binds_apply_psx_pad_profile(m, 1);
    EXPECT_EQ(m->settings.deadzone[1], 40);
}

TEST_F(PsxPads, StartUpNamesPadsFromThePadFile) {
    write("input.ini", std::string("[gamepads]\n") + kGuidA + " = Stored Pad\n[mapping]\nup = dpup\n");
    auto settings_pad = [](LauncherModel *m) {
        m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
        snprintf(m->settings.gamepad_guid[0], 40, "%s", kGuidA);
    };
    // The model is built by hand because the GUID has to be in the settings before
    // launcher_binds_load runs, which looks up the stored name for it.
    model_ = std::make_unique<LauncherModel>();
    model_->profile = &kSystemProfilePsx;
    settings_pad(model_.get());
    launcher_binds_load(model_.get(), nullptr, nullptr);
    EXPECT_STREQ(model_->pad_name[0], "Stored Pad");
}

} // namespace
