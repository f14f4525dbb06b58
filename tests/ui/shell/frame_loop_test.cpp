// Pieces of the frame loop that run without a window: the SDL glue into
// ImGui, the mod binding capture, asset paths, pad art and the launch step.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_preparation.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/root/launcher_backend_internal.h"

namespace {

// Runs the SDL glue against a bare ImGui context, with a null window and no renderer. A test hands
// events to the glue while one frame is open and sees their effect after the next frame().
class ImGuiGlue : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        // NewFrame needs a built font atlas, and no renderer backend is here to build it.
        ImGui::GetIO().Fonts->Build();
        // With no ini name ImGui neither reads nor writes a settings file, so one run leaves no
        // window state for the next.
        ImGui::GetIO().IniFilename = nullptr;
        launcher_imgui_sdl_init(nullptr);
    }
    void TearDown() override {
        launcher_imgui_sdl_shutdown();
        ImGui::DestroyContext();
    }
    // Leaves the new frame open on return, so that a test can ask ImGui about it; the next call
    // closes it first. The frame count is 0 only before the first NewFrame, when there is no frame
    // to end.
    void frame() {
        if (ImGui::GetFrameCount() > 0) ImGui::EndFrame();
        launcher_imgui_sdl_new_frame();
        // Set after the glue's step, so NewFrame gets this size whatever the glue makes of the
        // null window.
        ImGui::GetIO().DisplaySize = ImVec2(640, 480);
        ImGui::NewFrame();
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
};

// Both events arrive before the same frame, so reading only the button's latest state would lose
// the click. The press must last for one frame and the release come in the one after it, though no
// further event arrives.
TEST_F(ImGuiGlue, PressAndReleaseInsideOneFrameStillClick) {
    frame();
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 30, 40), up = mouse(SDL_MOUSEBUTTONUP, 30, 40);
    launcher_imgui_sdl_process_event(&down);
    launcher_imgui_sdl_process_event(&up);
    frame();
    EXPECT_TRUE(ImGui::IsMouseClicked(0));
    EXPECT_FLOAT_EQ(ImGui::GetIO().MouseClickedPos[0].x, 30);
    EXPECT_FLOAT_EQ(ImGui::GetIO().MouseClickedPos[0].y, 40);
    frame();
    EXPECT_FALSE(ImGui::IsMouseDown(0));
    EXPECT_TRUE(ImGui::IsMouseReleased(0));

    SDL_Event kd = key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), ku = key(SDL_KEYUP, SDL_SCANCODE_RETURN);
    launcher_imgui_sdl_process_event(&kd);
    launcher_imgui_sdl_process_event(&ku);
    frame();
    // Repeat is off, so only the press itself counts, not a key held on.
    EXPECT_TRUE(ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false));
    frame();
    EXPECT_FALSE(ImGui::IsKeyDown(ImGui::GetKeyIndex(ImGuiKey_Enter)));
}

TEST_F(ImGuiGlue, TypedSpriteCodePointsArriveAsReplacementCharacters) {
    frame();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "a\xEE\x80\x81\xC3\xA9");  // a, U+E001, e-acute
    launcher_imgui_sdl_process_event(&e);
    // Read before another frame(), which would clear the queue. The six bytes sent make three
    // characters, of one, three and two bytes.
    const ImVector<ImWchar> &queue = ImGui::GetIO().InputQueueCharacters;
    ASSERT_EQ(queue.Size, 3);
    EXPECT_EQ(queue[0], 'a');
    EXPECT_EQ(queue[1], 0xFFFD);
    EXPECT_EQ(queue[2], 0xE9);
}

// U+1F600 needs more than 16 bits, so it must reach the field by way of the held text. The
// sprite's code point is still replaced on that way: EE 80 81 goes in and EF BF BD, U+FFFD, comes
// out. Text from several events is joined in order, and taking it empties the store.
TEST_F(ImGuiGlue, AFieldThatHoldsTextGetsWhatTheLibraryCouldNotTake) {
    auto type = [](const char *text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        launcher_imgui_sdl_process_event(&e);
    };
    frame();
    launcher_imgui_sdl_hold_text();
    type("gg \xF0\x9F\x98\x80");  // U+1F600
    type("\xEE\x80\x81!");         // a sprite's code point from outside
    EXPECT_EQ(ImGui::GetIO().InputQueueCharacters.Size, 0) << "nothing reaches the library";
    frame();  // the field takes the text in the frame after it held it
    EXPECT_EQ(launcher_imgui_sdl_take_held_text(), "gg \xF0\x9F\x98\x80\xEF\xBF\xBD!");
    EXPECT_EQ(launcher_imgui_sdl_take_held_text(), "");

    // Held text the field does not come back for is dropped; without a hold
    // typing goes to the library again.
    launcher_imgui_sdl_hold_text();
    type("late");
    // The field could still take the text after the first of these frames, as above. By the end of
    // the second, with no take and no new hold, both the text and the hold are gone, so the "x"
    // below goes to the library.
    frame();
    frame();
    EXPECT_EQ(launcher_imgui_sdl_take_held_text(), "");
    type("x");
    EXPECT_EQ(ImGui::GetIO().InputQueueCharacters.Size, 1);
}

// The second frame() after the press gets no event, so the button's state has to be carried over
// until the release arrives.
TEST_F(ImGuiGlue, HeldButtonsStayDownAcrossFrames) {
    frame();
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    launcher_imgui_sdl_process_event(&down);
    frame();
    frame();
    EXPECT_TRUE(ImGui::IsMouseDown(0));
    SDL_Event up = mouse(SDL_MOUSEBUTTONUP, 5, 5);
    launcher_imgui_sdl_process_event(&up);
    frame();
    EXPECT_FALSE(ImGui::IsMouseDown(0));
}

TEST(AssetPaths, ResolveAgainstTheAssetsFolderOrItsParent) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/palvo-assets-XXXXXX";
    const std::string base = mkdtemp(tmpl);
    mkdir((base + "/assets").c_str(), 0755);
    launcher_backend_set_assets_directory(base.c_str());
    EXPECT_EQ(asset("assets/img/x.tga"), base + "/assets/img/x.tga");
    EXPECT_EQ(asset("assets\\img\\x.tga"), base + "/assets/img/x.tga");
    EXPECT_EQ(asset("config.ini"), base + "/config.ini");
    // An empty name gives the folder itself, with no slash added.
    EXPECT_EQ(asset(""), base);
    EXPECT_EQ(asset("/abs/y.png"), "/abs/y.png");
    // A drive letter makes a path absolute: no folder goes before it, but its backslashes are
    // still turned.
    EXPECT_EQ(asset("D:\\x.png"), "D:/x.png");
    // The folder is a setting of the whole process; it is cleared so that later tests do not
    // resolve paths against a removed directory.
    launcher_backend_set_assets_directory(nullptr);
    rmdir((base + "/assets").c_str());
    rmdir(base.c_str());
}

// 18 bytes is the length of a TGA header, and a PNG signature in fewer is refused too. In a TGA,
// byte 16 holds the bits per pixel: 32 leaves room for alpha, 24 does not.
TEST(PadArt, AlphaFromPngSignatureOrTgaDepth) {
    unsigned char png[18] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(shell_pad_art_has_alpha(png, 18));
    EXPECT_FALSE(shell_pad_art_has_alpha(png, 17));
    unsigned char tga[18] = {};
    tga[16] = 32;
    EXPECT_TRUE(shell_pad_art_has_alpha(tga, 18));
    tga[16] = 24;
    EXPECT_FALSE(shell_pad_art_has_alpha(tga, 18));
}

// The picture the NINTENDO DS panel shows loads with its own transparency
// (no colour key), at the panel's 120 x 78 proportions.
TEST(PadArt, TheShippedNintendoDsPictureHasItsAlpha) {
    const std::string path = PALVO_SOURCE_ASSETS "/img/pad_nds.tga";
    unsigned char header[18] = {};
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    const int got = int(std::fread(header, 1, sizeof header, f));
    std::fclose(f);
    // Passes the count really read, so a file cut short fails here instead of being judged by the
    // zeros left in the header.
    EXPECT_TRUE(shell_pad_art_has_alpha(header, got));
    int w = 0, h = 0;
    uint8_t *rgba = launcher_image_file_decode_rgba(path.c_str(), 4096, &w, &h);
    ASSERT_NE(rgba, nullptr);
    // Compares the proportions without a division that would round: 240 x 156 would pass, as both
    // products are 18720.
    EXPECT_EQ(w * 78, h * 120);
    EXPECT_EQ(rgba[3], 0) << "the corner is transparent";
    // Four bytes a pixel, alpha last: at 240 x 156 the middle is row 78, column 120, so its alpha
    // is at (78 * 240 + 120) * 4 + 3 = 75363.
    EXPECT_EQ(rgba[(size_t(h / 2) * w + w / 2) * 4 + 3], 255) << "the middle is opaque";
    launcher_image_free(rgba);
}

// A mod provider whose answers the tests set.
struct FakeMods {
    // Atomic because a background commit counts on the worker's thread while the test reads it on
    // its own.
    static std::atomic<int> commits;
    static int commit_result;
    static int32_t commit(void *, const char *) {
        ++commits;
        return commit_result;
    }
    static const char *last_error(void *) { return "disk full"; }
    // Goes on for about a second (200 waits of 5 ms) unless a report returns 0, the sign to stop,
    // on which it returns 0 as a failed commit does.
    static int32_t slow_commit(void *, const char *, PalvoLauncherCModReportFn report, void *ctx) {
        report(ctx, 0.5f, "halfway");
        for (int i = 0; i < 200; ++i) {
            if (!report(ctx, 0.5f, "halfway")) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 1;
    }
};
std::atomic<int> FakeMods::commits{0};
int FakeMods::commit_result = 1;

// Stands in for the running loop: s_launch_commit points at the fixture's own preparation, and the
// tests call the start and completion steps by hand. The fake's static counters are shared by the
// process, so each test sets them anew.
class LaunchStep : public ::testing::Test {
protected:
    void SetUp() override {
        model_ = std::make_unique<LauncherModel>();
        // Zeroed, so a test starts with no background preparation and no progress callback, and
        // adds what it needs.
        provider_ = PalvoLauncherCModProvider{};
        provider_.commit = FakeMods::commit;
        provider_.last_error = FakeMods::last_error;
        model_->mod_provider = &provider_;
        FakeMods::commits = 0;
        FakeMods::commit_result = 1;
        s_launch_commit = &prep_;
        platform_ = LauncherPlatform{};
    }
    void TearDown() override {
        s_launch_commit = nullptr;
        // Also reached when an ASSERT ends a test early. Destroying a joinable std::thread ends
        // the process, and the worker may still be using the model and provider that go with the
        // fixture.
        if (prep_.job.thread.joinable()) prep_.job.thread.join();
    }
    // Waits up to 400 * 5 ms = 2 s, longer than slow_commit takes even when nobody cancels it.
    bool wait_done() {
        for (int i = 0; i < 400 && !prep_.job.done.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return prep_.job.done.load();
    }
    std::unique_ptr<LauncherModel> model_;
    PalvoLauncherCModProvider provider_;
    LauncherModPreparation prep_;
    LauncherPlatform platform_;
};

TEST_F(LaunchStep, SynchronousCommitLaunchesOrOpensTheModsView) {
    EXPECT_TRUE(launch_play_now(model_.get()));
    EXPECT_EQ(model_->action, 1);
    EXPECT_EQ(FakeMods::commits, 1);

    // The launch above left 1 here, which would hide whether the failed commit sets an action.
    model_->action = 0;
    FakeMods::commit_result = 0;
    EXPECT_FALSE(launch_play_now(model_.get()));
    EXPECT_EQ(model_->action, 0);
    EXPECT_STREQ(model_->mod_status, "disk full");
    EXPECT_EQ(model_->view, LAUNCHER_VIEW_MODS);

    // Without a running loop the launch commits on its own.
    s_launch_commit = nullptr;
    FakeMods::commit_result = 1;
    EXPECT_TRUE(launch_play_now(model_.get()));
    EXPECT_EQ(model_->action, 1);
}

// True from launch_play_now means only that the commit was accepted: action stays 0 until the job
// has been started, has finished and has been seen by the completion check.
TEST_F(LaunchStep, BackgroundCommitRunsOnTheWorkerThenLaunches) {
    provider_.background_preparation = 1;
    EXPECT_TRUE(launch_play_now(model_.get()));
    EXPECT_EQ(model_->action, 0);
    EXPECT_TRUE(prep_.job.running);
    EXPECT_TRUE(prep_.job.start_pending);
    EXPECT_FALSE(shell_commit_completion_check(&prep_, model_.get(), &platform_, false));  // not started

    shell_start_pending_commit(&prep_, &platform_);
    ASSERT_TRUE(wait_done());
    EXPECT_TRUE(shell_commit_completion_check(&prep_, model_.get(), &platform_, false));
    EXPECT_FALSE(prep_.job.running);
    EXPECT_EQ(model_->action, 1);
    EXPECT_EQ(FakeMods::commits, 1);
}

// The commit returns 0 here as a failed one does, but the status must tell of the cancel and not
// show the provider's "disk full". The check returns false, so the launcher stays open on the mods
// view.
TEST_F(LaunchStep, CancelledCommitReportsAndFallsBackToIdle) {
    provider_.background_preparation = 1;
    provider_.commit_with_progress = FakeMods::slow_commit;
    model_->launch_state = 3;
    ASSERT_TRUE(launch_play_now(model_.get()));
    shell_start_pending_commit(&prep_, &platform_);
    prep_.job.cancel.store(true);
    ASSERT_TRUE(wait_done());
    EXPECT_FALSE(shell_commit_completion_check(&prep_, model_.get(), &platform_, false));
    EXPECT_STREQ(model_->mod_status, "Preparation canceled.");
    EXPECT_EQ(model_->launch_state, 0);
    EXPECT_EQ(model_->view, LAUNCHER_VIEW_MODS);
    EXPECT_EQ(model_->action, 0);
}

// The commit is still run to its end after the quit request. The check then returns true as it
// does for a launch, and only action, left at 0, tells the two apart.
TEST_F(LaunchStep, CloseWhileCommittingEndsTheLoopWithoutLaunching) {
    provider_.background_preparation = 1;
    ASSERT_TRUE(launch_play_now(model_.get()));
    platform_.quit_requested = 1;
    shell_start_pending_commit(&prep_, &platform_);
    EXPECT_TRUE(prep_.closing);
    ASSERT_TRUE(wait_done());
    EXPECT_TRUE(shell_commit_completion_check(&prep_, model_.get(), &platform_, true));
    EXPECT_EQ(model_->action, 0);
}

// The first call only moves state 1 to 2; a later one reports the launch, once. A call while an
// action is pending returns 0 without using the launch up, so it is still due when the action
// clears.
TEST(LaunchState, DueOncePerLaunch) {
    auto m = std::make_unique<LauncherModel>();
    m->launch_state = 1;
    EXPECT_EQ(launcher_model_launch_due(m.get()), 0);
    EXPECT_EQ(m->launch_state, 2);
    m->action = 2;
    EXPECT_EQ(launcher_model_launch_due(m.get()), 0);  // an action is pending
    m->action = 0;
    EXPECT_EQ(launcher_model_launch_due(m.get()), 1);
    EXPECT_EQ(launcher_model_launch_due(m.get()), 0);
    launcher_model_launch_finish(m.get(), false);
    EXPECT_EQ(m->launch_state, 0);
}

}  // namespace
