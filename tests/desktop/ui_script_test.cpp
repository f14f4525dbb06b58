/*
 * Loads launcher scripts, steps them one call at a time, and checks what each step did to the
 * model, the script's index, SDL's event queue or standard error. The ScriptSteps fixture owns the
 * script, an empty platform and a model that a step can be denied, so a test can see which
 * commands run without one. A loaded script must be stepped before drain() reads back the input
 * events it pushed. One test also runs a cover download on another thread and holds it with an
 * atomic flag, to see the script wait for it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/launcher_cover.h"
#include "desktop/launcher_debug.h"
#include "model/launcher_model.h"
#include "platform/launcher_input.h"
#include "platform/launcher_platform.h"
#include "test_files.h"
#include "utf8_check.h"

namespace {

TEST(ScriptSplit, SeparatorsBlanksAndTheCommandLimit) {
    LauncherScript s;
    EXPECT_TRUE(launcher_script_load(&s, ";;  key:Return;;"));
    ASSERT_EQ(s.count, 1);
    EXPECT_STREQ(s.commands[0], "key:Return");
    EXPECT_TRUE(launcher_script_load(&s, " wait:1 ; ;quit"));
    ASSERT_EQ(s.count, 2);
    EXPECT_STREQ(s.commands[0], "wait:1 ");  // trailing blanks stay
    EXPECT_FALSE(launcher_script_load(&s, " ; ;;"));
    EXPECT_FALSE(launcher_script_load(&s, nullptr));

    // Seventy commands are six more than a script holds: the load still succeeds, and the last one
    // kept is the 64th, numbered from zero, hence "wait:63".
    std::string seventy;
    for (int i = 0; i < 70; ++i) seventy += "wait:" + std::to_string(i) + ";";
    EXPECT_TRUE(launcher_script_load(&s, seventy.c_str()));
    EXPECT_EQ(s.count, 64);
    EXPECT_STREQ(s.commands[63], "wait:63");
}

// Steps a script with SDL's video and event queue running (offscreen, no
// window), so pushed events can be read back.
class ScriptSteps : public ::testing::Test {
protected:
    // The driver name must be in the environment before SDL_Init, which reads it to choose the
    // video driver; the last argument replaces a value already set.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        model_ = std::make_unique<LauncherModel>();
    }
    // SDL_Quit closes all subsystems, also the game controller one that a test starts itself, so
    // no queued event reaches the next test.
    void TearDown() override { SDL_Quit(); }
    // Returns what the script step returns: 0 while the script goes on, 1 once it has ended.
    // Passing false hands over a null model, as if none were at hand.
    int step(bool with_model = true) {
        return launcher_script_step(&script_, &platform_, with_model ? model_.get() : nullptr);
    }
    // Empties the queue and keeps the key, text, mouse and pad events in order. SDL posts events
    // of its own, about windows or devices for example, and these are dropped so that the counts
    // in the tests hold.
    std::vector<SDL_Event> drain() {
        std::vector<SDL_Event> events;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_CONTROLLERBUTTONDOWN ||
                e.type == SDL_CONTROLLERBUTTONUP || e.type == SDL_CONTROLLERAXISMOTION || e.type == SDL_TEXTINPUT ||
                e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
                events.push_back(e);
            }
        }
        return events;
    }
    LauncherScript script_{};
    LauncherPlatform platform_{};
    std::unique_ptr<LauncherModel> model_;
};

TEST_F(ScriptSteps, WaitThenShotThenQuit) {
    launcher_script_load(&script_, "wait:3;shot:a.png");
    testing::internal::CaptureStderr();
    // "wait:3" takes four steps, one to read the command and three to let frames pass. The fifth
    // step runs the shot, and from the sixth on the ended script keeps answering 1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(step(), 0) << i;  // the wait, then three idle frames
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(step(), 0);
    // No frame buffer here: the shot is refused and says so.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dbg] shot FAILED -> a.png\n");
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(step(), 1);
}

// The key goes out without a model, but "view" stays at index 1 through two steps until a step
// brings a model; only then does the view change.
TEST_F(ScriptSteps, CommandsNeedingTheModelWaitWhileKeysRun) {
    launcher_script_load(&script_, "key:escape;view:settings");
    EXPECT_EQ(step(false), 0);
    std::vector<SDL_Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Uint32(SDL_KEYDOWN));
    EXPECT_EQ(events[0].key.keysym.sym, SDLK_ESCAPE);
    EXPECT_EQ(events[0].key.keysym.scancode, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(events[1].type, Uint32(SDL_KEYUP));
    EXPECT_EQ(events[1].key.state, SDL_RELEASED);

    EXPECT_EQ(step(false), 0);
    EXPECT_EQ(step(false), 0);
    EXPECT_EQ(script_.index, 1);  // still waiting for a model
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(model_->view, LAUNCHER_VIEW_SETTINGS);
    EXPECT_EQ(step(), 1);
}

// A rest lets the window rest: the script neither advances nor asks for
// frames until it ends (also with no model at hand), and says how long.
TEST_F(ScriptSteps, RestHoldsTheScriptWithoutDrivingFrames) {
    // Before the rest has begun the script still drives frames and the time left is negative. The
    // first step starts the rest and moves the index to 1, where it stays while later steps push
    // nothing. The argument is in milliseconds and the time left in seconds, so 10000 gives at
    // most 10.0; the lower bound of 9.0 allows for a slow machine.
    launcher_script_load(&script_, "rest:10000;key:escape");
    double left = 0.0;
    EXPECT_TRUE(launcher_script_drives_frames(&script_, &left));
    EXPECT_LT(left, 0.0);
    EXPECT_EQ(step(false), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(i % 2 == 0), 0);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(script_.index, 1);
    EXPECT_FALSE(launcher_script_drives_frames(&script_, &left));
    EXPECT_GT(left, 9.0);
    EXPECT_LE(left, 10.0);

    // A rest of zero is over at once: the script drives frames again, and the next step sends the
    // key's press and release.
    launcher_script_load(&script_, "rest:0;key:escape");
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(launcher_script_drives_frames(&script_, &left));
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(drain().size(), 2u);
}

// Modifiers go down before the key, carry the held state, and come up after
// it; a key whose own name holds "+" is not split.
TEST_F(ScriptSteps, KeyPressesWithHeldModifiers) {
    // The three commands give 6, 2 and 4 events, twelve in all. In "ctrl+Keypad +" only the first
    // plus separates; the last belongs to SDL's key name.
    launcher_script_load(&script_, "key:ctrl+Shift+Return;key:Keypad +;key:ctrl+Keypad +");
    for (int i = 0; i < 3; ++i) step(false);
    const std::vector<SDL_Event> events = drain();
    const struct {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
    } expected[] = {{SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL},
                    {SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LCTRL | KMOD_LSHIFT},
                    {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL | KMOD_LSHIFT},
                    {SDL_KEYUP, SDLK_RETURN, KMOD_LCTRL | KMOD_LSHIFT},
                    {SDL_KEYUP, SDLK_LSHIFT, 0},
                    {SDL_KEYUP, SDLK_LCTRL, 0},
                    {SDL_KEYDOWN, SDLK_KP_PLUS, 0},
                    {SDL_KEYUP, SDLK_KP_PLUS, 0},
                    {SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL},
                    {SDL_KEYDOWN, SDLK_KP_PLUS, KMOD_LCTRL},
                    {SDL_KEYUP, SDLK_KP_PLUS, KMOD_LCTRL},
                    {SDL_KEYUP, SDLK_LCTRL, 0}};
    // The size must stop the test when it differs, because the loop below indexes the table by the
    // number of events.
    ASSERT_EQ(events.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].key.keysym.sym, expected[i].key) << i;
        EXPECT_EQ(events[i].key.keysym.scancode, SDL_GetScancodeFromKey(expected[i].key)) << i;
        EXPECT_EQ(events[i].key.keysym.mod, expected[i].mod) << i;
    }
}

// Atomic because the test thread sets it while held_cover reads it on another thread.
std::atomic<bool> g_cover_released{false};

// A cover source that answers once the test lets it.
int held_cover(void *, const char *, const char *) {
    // The stop flag is a second way out, so a request to stop ends the wait even if the test never
    // releases it.
    while (!g_cover_released.load() && !launcher_cover_stop_flag()->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return LAUNCHER_FETCH_NOT_FOUND;
}

// Index 0 after a step means the command was held, not skipped. A pending action holds any command
// here, while "wait-ready" is what waits for the job and the download.
TEST_F(ScriptSteps, PendingLaunchOrQuitStopsTheScript) {
    launcher_script_load(&script_, "view:mods");
    model_->action = 1;
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(script_.index, 0);
    model_->action = 0;
    model_->job_busy = 1;
    launcher_script_load(&script_, "wait-ready;view:mods");
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(script_.index, 0);  // a job runs: tried again next frame
    model_->job_busy = 0;
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(script_.index, 1);

    // A cover download holds it in place as a job does.
    const testfs::TempDir dir;
    const char *serials[] = {"SLUS-00001"};
    // The job must have started before the script is stepped, or "wait-ready" would find nothing
    // to wait for.
    ASSERT_EQ(launcher_cover_job_start("https://covers.example/{serial}.jpg", serials, 1,
                                       dir.file("launcher-cover.jpg").c_str(), held_cover, nullptr),
              1);
    launcher_script_load(&script_, "wait-ready;view:mods");
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(script_.index, 0);
    // Release comes first, then the poll until the job has left the running state; stepping
    // earlier could still find the download busy.
    g_cover_released = true;
    while (launcher_cover_job_poll(nullptr) == LAUNCHER_COVER_RUNNING)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(script_.index, 1);
    launcher_cover_job_shutdown();
}

TEST_F(ScriptSteps, ViewNamesAndModelCommands) {
    model_->view = LAUNCHER_VIEW_NETPLAY;
    model_->np_browser_active = 1;
    // Values out of range are brought to the nearest end: player 12 becomes 7, tab -3 becomes 0
    // and card tab 5 becomes 1. The browser flag starts at 1 so that its clearing shows.
    launcher_script_load(&script_,
                         "view:signin;view:netplay;player:12;tab:-3;cardtab:5;capbtn:2;caphk:21;caphk:4;mod-select:3");
    for (int i = 0; i < 9; ++i) step();
    EXPECT_EQ(model_->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_EQ(model_->np_browser_active, 0);
    EXPECT_EQ(model_->config_player, 7);
    EXPECT_EQ(model_->player_tab, 0);
    EXPECT_EQ(model_->card_tab, 1);
    EXPECT_EQ(model_->capture_armed, 0);  // the hotkey capture disarmed it
    EXPECT_EQ(model_->capture_index, 2);
    EXPECT_EQ(model_->hk_capture_armed, 1);
    EXPECT_EQ(model_->hk_capture_index, 4);
    EXPECT_EQ(model_->selected_mod_feature, 3);
}

TEST_F(ScriptSteps, PadEventsCarryTheLaunchersPadNumber) {
    // Only the last two commands send anything, two events for the button and one for the axis.
    // Button 32 and axis 6 lie past SDL's own, 40000 does not fit a signed 16-bit value, and
    // "padaxis:0" has no value; -32768 is the lowest that fits.
    launcher_script_load(&script_, "padbutton:32;padaxis:6,100;padaxis:0,40000;padaxis:0;padbutton:3;padaxis:1,-32768");
    for (int i = 0; i < 6; ++i) step();
    std::vector<SDL_Event> events = drain();
    ASSERT_EQ(events.size(), 3u);
    // By reference, since the translation changes the event in place and the checks below read the
    // result.
    for (SDL_Event &e : events) launcher_input_translate_event(&e);
    EXPECT_EQ(events[0].type, Uint32(SDL_CONTROLLERBUTTONDOWN));
    EXPECT_EQ(events[0].cbutton.which, 42);
    EXPECT_EQ(events[0].cbutton.button, 3);
    EXPECT_EQ(events[1].type, Uint32(SDL_CONTROLLERBUTTONUP));
    EXPECT_EQ(events[2].type, Uint32(SDL_CONTROLLERAXISMOTION));
    EXPECT_EQ(events[2].caxis.which, 42);
    EXPECT_EQ(events[2].caxis.axis, 1);
    EXPECT_EQ(events[2].caxis.value, -32768);
}

// After "padattach" the pad events name a virtual pad the gamepad poll
// lists like a connected one.
TEST_F(ScriptSteps, PadEventsOfAnAttachedPad) {
    // SetUp starts video only, and a virtual pad needs the controller subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    launcher_script_load(&script_, "padattach;padbutton:0");
    step();
    step();
    LauncherGamepadInfo rows[8];
    ASSERT_EQ(launcher_input_poll(rows, 8, 0), 1);
    std::vector<SDL_Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    launcher_input_translate_event(&events[0]);
    EXPECT_EQ(uint32_t(events[0].cbutton.which), rows[0].instance_id);
    launcher_input_shutdown();
}

TEST_F(ScriptSteps, ClicksTextAndUnknowns) {
    // The click with 9 as its third number sends nothing, so the first events come from the second
    // click. The text is 43 bytes long and an SDL text event holds 31 and a terminator, so it
    // arrives in pieces that are joined below.
    launcher_script_load(&script_, "click:10,20,9;click:10,20;text:héllo wörld, a text longer than one event;"
                                   "bogus;key:NoSuchKey");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) step(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // bogus needs a model: it waits
    std::vector<SDL_Event> events = drain();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].type, Uint32(SDL_MOUSEMOTION));
    EXPECT_EQ(events[1].type, Uint32(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(events[1].button.button, 1);
    EXPECT_EQ(events[1].button.x, 10);
    EXPECT_EQ(events[1].button.y, 20);
    EXPECT_EQ(events[1].button.clicks, 1);
    EXPECT_EQ(events[2].type, Uint32(SDL_MOUSEBUTTONUP));
    std::string text;
    for (size_t i = 3; i < events.size(); ++i) {
        ASSERT_EQ(events[i].type, Uint32(SDL_TEXTINPUT));
        text += events[i].text.text;
    }
    EXPECT_EQ(text, "héllo wörld, a text longer than one event");

    // With a model each step reports one bad command and moves on, so an unknown one does not stop
    // the script.
    testing::internal::CaptureStderr();
    step();
    step();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[dbg] unknown command: bogus\n[dbg] unknown key: NoSuchKey\n");
}

// A run of continuation bytes has no character boundary to cut at; the text
// still goes out whole, in pieces of at most 31 bytes, and the step returns.
TEST_F(ScriptSteps, TextOfContinuationBytesIsSentWhole) {
    // The first text fills one event exactly. In the last, the three-byte character covers bytes
    // 29 to 31, so a cut after 31 bytes would split it and the piece has to end after 29.
    const std::string junk(31, '\x80');
    const std::string euro_at_29 = std::string(29, 'a') + "\xE2\x82\xAC tail";
    for (const std::string &text : {junk, junk + junk + "tail", euro_at_29}) {
        launcher_script_load(&script_, ("text:" + text).c_str());
        EXPECT_EQ(step(false), 0);
        std::string sent;
        for (const SDL_Event &e : drain()) {
            ASSERT_EQ(e.type, Uint32(SDL_TEXTINPUT));
            const size_t n = strlen(e.text.text);
            EXPECT_GE(n, 1u);
            EXPECT_LE(n, 31u);
            // The texts made of stray continuation bytes are not valid to begin with, so only the
            // others can be held to whole characters.
            if (valid_utf8(text)) {
                EXPECT_TRUE(valid_utf8(e.text.text)) << "cut inside a character";
            }
            sent += e.text.text;
        }
        EXPECT_EQ(sent, text);
    }
}

}  // namespace
