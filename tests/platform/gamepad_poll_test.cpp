// Gamepad polling against SDL's virtual gamepads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/launcher_input.h"

namespace {

// Each test gets a fresh SDL controller subsystem and its own set of virtual pads, so device
// indexes start at 0 and no state carries over between tests.
class VirtualPads : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override {
        // This must come before SDL_Quit, because the launcher's input works with controllers that
        // SDL owns.
        launcher_input_shutdown();
        for (int index : attached_) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    // Attaches a pad; returns its joystick handle for setting its inputs.
    SDL_Joystick *attach() {
        // The pad has every axis and button a controller can have and no hats, so the D-pad is
        // driven through its buttons.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached_.push_back(index);
        // SDL sets virtual inputs through an open joystick handle. Opening the joystick does not
        // open it as a game controller, so the tests can still tell what the launcher opened.
        SDL_Joystick *js = SDL_JoystickOpen(index);
        handles_.push_back(js);
        return js;
    }
    // Values set on a virtual pad take effect at the next update, so a check made before this call
    // would see the old state.
    void update() { SDL_GameControllerUpdate(); }
    std::vector<int> attached_;
    std::vector<SDL_Joystick *> handles_;
};

TEST_F(VirtualPads, EightRowsListedAndOpenedTheNinthStaysClosed) {
    // One pad more than the eight rows.
    for (int i = 0; i < 9; ++i) attach();
    LauncherGamepadInfo rows[8];
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 8);
    for (const LauncherGamepadInfo &row : rows) {
        EXPECT_NE(row.instance_id, 0u);  // SDL's id + 1
        EXPECT_STRNE(row.name, "");
        EXPECT_EQ(std::string(row.guid).size(), 32u);
        EXPECT_EQ(row.gyro_valid, 0);
    }
    // Device indexes count from 0, so 8 is the ninth pad. The lookup below finds only controllers
    // that are open, so a null result means the poll left it alone.
    const SDL_JoystickID ninth = SDL_JoystickGetDeviceInstanceID(8);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(ninth), nullptr);
    EXPECT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickID(rows[0].instance_id - 1)), nullptr);

    // A capacity of 2 closes the pads beyond it.
    ASSERT_EQ(launcher_input_poll(rows, 2, 0), 2);
    // Index 5 was among the eight rows of the first poll, so the smaller second poll must have
    // closed it.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(5)), nullptr);
}

TEST_F(VirtualPads, AtRestUpTo7999AndButtonMasks) {
    SDL_Joystick *js = attach();
    LauncherGamepadInfo rows[8];
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 1);
    const uint32_t id = rows[0].instance_id;
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 1);

    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 7999);
    update();
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 1);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, -7999);
    update();
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 1);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 8000);
    update();
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 0);
    // The stick is centred again without an update of its own. The update after the buttons
    // applies it too, so only the buttons can end the rest state.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 0);

    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    update();
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 0);
    // The mask has one bit per SDL button number: DPAD_UP is 11 and A is 0, which gives 2048 + 1.
    EXPECT_EQ(launcher_input_gamepad_button_mask(id), (1u << 11) | 1u);
    EXPECT_EQ(launcher_input_gamepad_button_mask(id + 1), 0u);  // not a pad of ours

    // Both buttons are still held down. After the shutdown the id belongs to no pad, and an
    // unknown pad counts as resting with no buttons.
    launcher_input_shutdown();
    EXPECT_EQ(launcher_input_gamepad_button_mask(id), 0u);
    EXPECT_EQ(launcher_input_gamepad_at_rest(id), 1);
}

// The pads are looked up once each is plugged in: one unplugged goes from
// the list and closes, one plugged in later is listed and opened.
TEST_F(VirtualPads, APadUnpluggedGoesAndOnePluggedInLaterIsListed) {
    attach();
    attach();
    LauncherGamepadInfo rows[8];
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 2);
    const uint32_t second = rows[1].instance_id;
    // A poll with no change in between must give the same order and ids, and still fill in the
    // name.
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 2);
    EXPECT_EQ(rows[1].instance_id, second);
    EXPECT_STRNE(rows[1].name, "");

    // Saved now because the next poll overwrites the rows.
    const uint32_t first = rows[0].instance_id;
    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
    attached_.erase(attached_.begin());
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 1);
    EXPECT_EQ(rows[0].instance_id, second);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(SDL_JoystickID(first - 1)), nullptr);

    attach();
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 2);
    // The remaining pad moves up to row 0 but keeps its id, so callers must track pads by id and
    // not by row.
    EXPECT_EQ(rows[0].instance_id, second);
    // SDL gives each newly attached device a new instance id, so the late pad matches neither of
    // the earlier two.
    EXPECT_NE(rows[1].instance_id, first);
    EXPECT_NE(rows[1].instance_id, second);
    EXPECT_EQ(std::string(rows[1].guid).size(), 32u);
    EXPECT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickID(rows[1].instance_id - 1)), nullptr);
}

}  // namespace
