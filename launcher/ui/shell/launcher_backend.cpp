// The frame loop: one pass per frame over events, metrics, gamepads, the
// GUI frame, rendering, the UI script and presenting, until the model asks
// for an action or the window closes.
#include "ui/shell/launcher_backend.h"

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bindings/launcher_binds.h"
#include "core/launcher_boot_timing.h"
#include "desktop/launcher_debug.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "netplay/emoji_display.h"
#include "netplay/palvo_moderation.h"
#include "platform/launcher_input.h"
#include "platform/launcher_platform.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/mods/mod_preparation.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/setup_wizard.h"
#include "ui/shell/launcher_backend_internal.h"
#include "ui/shell/launcher_fonts.h"
#include "ui/shell/launcher_imgui_sdl.h"
#include "ui/shell/launcher_root_window.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/launcher_theme.h"
#include "platform/launcher_files.h"

const LauncherTheme *g_th = nullptr;
ModBindingCapture s_mod_binding_capture;
// Refilled by launcher_input_poll on passes without a running preparation job. The last poll's
// values outlive the loop, and loop_result() still uses them to prepare a launch.
LauncherGamepadInfo g_pads[8];
int g_pad_count = 0;

namespace {

// Set by the first joystick or controller button press that no capture takes. Until then the loop
// keeps gamepad navigation off; each run starts unarmed.
bool s_pad_nav_armed = false;

// SDL gamepad buttons the PlayStation capture steps 0..3 expect: the D-pad.
const int kExpect[4] = {11, 12, 13, 14};

// Video drivers whose global mouse position can be trusted.
const char *const kWhitelist[] = {"windows", "cocoa", "x11", "DIVE", "VMAN"};

bool sdl_has_global_mouse() {
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char *prefix : kWhitelist) {
        if (std::strncmp(driver, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

// Presence is tested by opening the file for reading. The fallback is returned without a test, so
// the caller may still get a path that does not open.
std::string first_present(const std::string &preferred, const std::string &fallback) {
    if (FILE *f = launcher_file_open_read(preferred.c_str())) {
        std::fclose(f);
        return preferred;
    }
    return fallback;
}

bool is_close_request(const SDL_Event &e) {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

// Returns true when the event is used up and must go no further. An owner_id of 0 means nobody
// waits for a binding. A captured input only fills capture_text and leaves the owner set, so a
// later press replaces the earlier one; Escape clears the whole request.
bool shell_mod_binding_capture(const SDL_Event &e) {
    ModBindingCapture &c = s_mod_binding_capture;
    if (c.owner_id == 0) return false;
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_ESCAPE) {
            c.owner_id = 0;
            c.binding_slot = 0;
            c.wheel_ok = false;
            c.capture_text.clear();
        } else if (e.key.keysym.scancode >= 1 && e.key.keysym.scancode <= 511) {
            // The physical scancode is stored, not the key symbol, so the binding does not depend
            // on the keyboard layout. The A key of a US layout, scancode 4, gives "key:4".
            c.capture_text = "key:" + std::to_string(int(e.key.keysym.scancode));
        }
        return true;
    // Releases are swallowed too, so the GUI never sees the release of a press it was not shown.
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONUP: return true;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button >= 1 && e.button.button <= 5) c.capture_text = "mouse:" + std::to_string(e.button.button);
        return true;
    case SDL_MOUSEWHEEL: {
        int amount = e.wheel.y;
        // SDL reports opposite signs for a flipped wheel. A y of -1 with the flipped flag becomes
        // 1 and is stored as "wheel:up".
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
        if (c.wheel_ok && amount != 0) c.capture_text = amount > 0 ? "wheel:up" : "wheel:down";
        return true;
    }
    default: return false;
    }
}

namespace {

// Offers one event to its takers in a fixed order: input translation, scaling, the mod binding
// capture, the model's capture, then the GUI. The captures come before the GUI so that a key being
// bound does not also move the focus or press a widget.
void handle_event(SDL_Event &e, LauncherPlatform *platform, LauncherModel *model, LauncherModPreparation *prep) {
    launcher_input_translate_event(&e);
    const float s = platform->coord_scale;
    // Turns window coordinates into the GUI's logical ones: at a scale of 1.5, x = 300 becomes
    // 200. A scale of zero or less is skipped, which also rules out a division by zero.
    if (s != 1.0f && s > 0.0f) {
        if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = int(e.motion.x / s);
            e.motion.y = int(e.motion.y / s);
            e.motion.xrel = int(e.motion.xrel / s);
            e.motion.yrel = int(e.motion.yrel / s);
        } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            e.button.x = int(e.button.x / s);
            e.button.y = int(e.button.y / s);
        } else if (e.type == SDL_MOUSEWHEEL) {
            e.wheel.mouseX = int(e.wheel.mouseX / s);
            e.wheel.mouseY = int(e.wheel.mouseY / s);
        }
    }
    // During mod preparation a close is only noted in prep, and the loop decides when the job lets
    // it end. Both captures are bypassed, while the GUI still gets its events for the progress
    // window.
    if (prep->job.running) {
        if (is_close_request(e)) prep->closing = true;
        launcher_imgui_sdl_process_event(&e);
        return;
    }
    if (is_close_request(e)) platform->quit_requested = 1;
    if (!is_close_request(e) && shell_mod_binding_capture(e)) return;
    if (try_capture(model, &e)) return;
    if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) s_pad_nav_armed = true;
    launcher_imgui_sdl_process_event(&e);
}

// Polls button state once per frame instead of waiting for events, and only for the "psx"
// profile's steps 0 to 3. Each step accepts just its own button from kExpect; other buttons change
// nothing.
void psx_dpad_capture(LauncherModel *m) {
    if (!m->capture_armed || !m->capture_pad) return;
    // Between steps of a map-all run, nothing is read until the selected pad is at rest. Otherwise
    // a button still held from one step could count for a later one.
    if (m->map_all_release_wait) {
        const int v = selected_capture_pad_instance(m);
        if (v != 0 && launcher_input_gamepad_at_rest(uint32_t(v - 1))) m->map_all_release_wait = 0;
        return;
    }
    if (m->capture_index < 0 || m->capture_index > 3 || !m->profile || !m->profile->id ||
        std::strcmp(m->profile->id, "psx") != 0) {
        return;
    }
    // Seats run from 0 to 7 and a negative player falls back to seat 0, but the binding call below
    // counts players from 1: config_player 2 is stored for player 3.
    const int seat = m->config_player < 0 ? 0 : (m->config_player > 7 ? 7 : m->config_player);
    const int instance = m->pad_instance[seat];
    if (instance == 0) return;
    const int button = kExpect[m->capture_index];
    // Each button is one bit of the mask. Step 0 expects button 11, so it tests 1 << 11, which is
    // 2048.
    if (!(launcher_input_gamepad_button_mask(uint32_t(instance)) & (1u << button))) return;
    launcher_binds_set_pad_button(m, seat + 1, m->capture_index, 1, button, 0);
    if (m->map_all_active) {
        launcher_model_map_all_advance(m);
    } else {
        launcher_model_cancel_capture(m);
    }
}

// Runs after the events and before the next pass's exit check, so a close the card manager holds
// back is cleared before that check can end the loop.
void close_guard(LauncherPlatform *platform) {
    if (platform->quit_requested && card_manager_ui::hold_close()) platform->quit_requested = 0;
}

// Overrides the display values of the SDL backend when window and logical coordinates differ. It
// must run after launcher_imgui_sdl_new_frame() and before ImGui::NewFrame(), which reads them. A
// minimized window gets a size of zero.
void platform_display(LauncherPlatform *platform) {
    if (!platform->window || platform->coord_scale == 1.0f || platform->width <= 0 || platform->height <= 0) return;
    ImGuiIO &io = ImGui::GetIO();
    if (SDL_GetWindowFlags(platform->window) & SDL_WINDOW_MINIMIZED) {
        io.DisplaySize = ImVec2(0, 0);
        return;
    }
    io.DisplaySize = ImVec2(float(platform->width), float(platform->height));
    io.DisplayFramebufferScale = ImVec2(platform->ui_scale, platform->ui_scale);
    // The desktop position minus the window's origin, then scaled: a pointer at 500 with the
    // window at 200 and a scale of 1.5 gives 200. Without keyboard focus the position from the
    // events stays.
    if (sdl_has_global_mouse() && SDL_GetKeyboardFocus() == platform->window) {
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(platform->window, &wx, &wy);
        io.MousePos = ImVec2(float(gx - wx) / platform->coord_scale, float(gy - wy) / platform->coord_scale);
    }
}

void run_card_picker(LauncherPlatform *platform) {
    if (card_manager_ui::serve_picker()) platform->quit_requested = 1;
}

// The loop's result once it has ended.
int loop_result(LauncherPlatform *platform, LauncherModel *m) {
    // A close without a chosen action depends on the state. With a game running it becomes action
    // 1, after the mods are committed; with a model job busy the result is 0; otherwise it is
    // action 2.
    if (platform->quit_requested && m->action == 0) {
        if (m->game_running) {
            mod_commit_launch(m);
            m->action = 1;
        } else if (m->job_busy) {
            return 0;
        } else {
            m->action = 2;
            return 2;
        }
    }
    // A busy job also overrides an action that was already chosen: it is reset, so the caller does
    // not find a launch in the model beside a result of 0.
    if (m->job_busy) {
        m->action = 0;
        return 0;
    }
    if (m->action == 1 || m->action == 3) launcher_binds_prepare_psx_launch(m, g_pads, g_pad_count);
    return m->action;
}

}  // namespace

int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model, const LauncherTheme *theme) {
    if (!platform || !platform->window || !model || !theme) return 0;
    LauncherModPreparation prep;
    // Points at a local of this function. It stays set through loop_result(), which may commit a
    // launch, and must be cleared before prep goes out of scope.
    s_launch_commit = &prep;
    launcher_boot_timing_mark("tox:backend_run:begin");

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    s_mod_binding_capture = ModBindingCapture{};
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    // A null name keeps Dear ImGui from reading or writing its layout file; the next line does the
    // same for its log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    s_pad_nav_armed = false;
    const char *nav_always = std::getenv("JNX_NAV_ALWAYS");
    const bool keep_nav_cursor = nav_always && nav_always[0] == '1';
    g_th = theme;

    launcher_imgui_sdl_init(platform->window);
    ImGui_ImplOpenGL3_Init("#version 330");
    launcher_boot_timing_mark("tox:imgui_gl_ready");

    shell_textures_load(model);
    launcher_boot_timing_mark("tox:textures_loaded");

    // Lato is the text font; DejaVu Sans, copied beside the launcher at build
    // time, covers the symbol ranges where Noto's symbols are not shipped.
    ShellFontPaths fonts;
    fonts.main = asset("assets/fonts/LatoLatin-Regular.ttf");
    fonts.japanese = asset("assets/fonts/NotoSansJP-Subset.ttf");
    fonts.symbols =
        first_present(asset("assets/fonts/NotoSansSymbols2-Regular.ttf"), asset("assets/fonts/DejaVuSans.ttf"));

    launcher_debug_init();
    // With an empty path asset() yields a base folder: the parent of the assets directory when one
    // is set and resolves, otherwise SDL's base path.
    palvo_moderation_load(asset("").c_str());

    const char *smoke = std::getenv("JNX_SMOKE_FRAMES");
    const int smoke_frames = smoke ? SDL_atoi(smoke) : 0;
    int frame = 0;
    // Matches no real scale, so the first pass always builds the fonts.
    float built_scale = -1.0f;
    bool first_pass = true;
    LauncherModCommitJob &job = prep.job;

    for (;;) {
        // 1. Exit check; a running model job keeps the window up.
        if (model->action != 0 || platform->quit_requested) {
            if (job.running) {
                if (shell_commit_completion_check(&prep, model, platform, prep.closing || platform->quit_requested))
                    break;
            } else if (!model->job_busy) {
                break;
            }
        } else if (job.running) {
            if (shell_commit_completion_check(&prep, model, platform, prep.closing)) break;
        }
        // 2. Smoke run: N frames are drawn.
        if (smoke_frames > 0 && ++frame > smoke_frames) {
            if (job.running) {
                prep.closing = true;
            } else {
                platform->quit_requested = 1;
                if (!model->job_busy) break;
            }
        }
        // 3. Events.
        SDL_Event event;
        // Waits up to 16 ms for the first event, so an idle window redraws about 60 times a second
        // without spinning. The rest of the queue is then drained, so a burst of mouse motion does
        // not cost one frame per event.
        if (SDL_WaitEventTimeout(&event, 16)) {
            handle_event(event, platform, model, &prep);
            while (SDL_PollEvent(&event)) handle_event(event, platform, model, &prep);
        }
        // 4. Unsaved memory cards hold a close.
        if (!job.running) close_guard(platform);
        // 5. Metrics, fonts and style.
        launcher_platform_refresh_metrics(platform);
        // Has to happen before ImGui::NewFrame(), because the font atlas must not change inside a
        // GUI frame.
        if (platform->ui_scale != built_scale || g_emoji_atlas_dirty) {
            shell_apply_scale(theme, platform->ui_scale, fonts);
            built_scale = platform->ui_scale;
            if (first_pass) launcher_boot_timing_mark("tox:fonts_built");
        }
        // 6. Gamepads and the host's first hook.
        if (!job.running) {
            // The poll comes first because the two calls after it work from the fresh pad list.
            g_pad_count = launcher_input_poll(g_pads, 8, model->offers_gyro);
            launcher_binds_sync_psx_pad_sources(model, g_pads, g_pad_count);
            launcher_binds_hydrate_snes_pad_names(model, g_pads, g_pad_count);
            psx_dpad_capture(model);
            if (shell_has_host_frame() && !model->job_busy) shell_call_host_frame(model, platform, 0);
        }
        // 7. Renderer frame; gamepad navigation only while nothing captures.
        ImGui_ImplOpenGL3_NewFrame();
        // While any capture is armed, a pad press is meant as a binding and must not also move the
        // focus. The flag is set or cleared on each pass, so navigation returns once the capture
        // ends.
        const bool pad_nav = !job.running && !model->capture_armed && !model->camera_capture_armed &&
                             !model->hk_capture_armed && s_automap_i < 0 && s_pad_nav_armed;
        if (pad_nav) {
            io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
        } else {
            io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
        }
        // 8. A due launch.
        if (launcher_model_launch_due(model)) launcher_model_launch_finish(model, launch_play_now(model));
        // 9. Platform frame.
        launcher_imgui_sdl_new_frame();
        platform_display(platform);
        // 10.
        ImGui::NewFrame();
        // Dear ImGui hides the navigation cursor again when the mouse is used, so once at startup
        // would not be enough.
        if (keep_nav_cursor) ImGui::GetCurrentContext()->NavDisableHighlight = false;
        // 11. Body.
        if (job.running) {
            // Only a commit that runs with progress is told to cancel here. Storing the flag again
            // on later passes changes nothing.
            if ((prep.closing || platform->quit_requested) && job.commit_with_progress) job.cancel.store(true);
            shell_draw_preparation_window(&prep, platform, theme);
        } else if (model->job_busy) {
            draw_setup_wizard_modal(model, theme);
        } else {
            draw_ui(model, theme, platform->width);
        }
        if (!job.running) card_manager_ui::draw(model);
        // 12.
        ImGui::Render();
        // 13. Background mod preparation while the player is idle.
        if (!job.running && model->action == 0 && !platform->quit_requested && model->rom_set && !model->job_busy &&
            model->view != LAUNCHER_VIEW_NETPLAY && model->view != LAUNCHER_VIEW_LOBBY &&
            model->view != LAUNCHER_VIEW_NETPLAY_MODE && model->view != LAUNCHER_VIEW_SIGNIN &&
            !ImGui::IsAnyItemActive() && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
            shell_background_revision_check(&prep, model);
        }
        // 14.
        shell_start_pending_commit(&prep, platform);
        // 15. Draw.
        glViewport(0, 0, platform->pixel_width, platform->pixel_height);
        glClearColor(theme->background.r, theme->background.g, theme->background.b, theme->background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // 16.
        shell_call_host_frame(model, platform, 1);
        // 17. UI script.
        if (job.running) {
            if (launcher_debug_step_pending(platform)) prep.closing = true;
        } else if (model->job_busy) {
            if (launcher_debug_step_pending(platform)) platform->quit_requested = 1;
        } else {
            launcher_debug_step(platform, model);
        }
        // 18.
        launcher_model_start_pending_mod_import(model);
        launcher_platform_present(platform);
        // 19. A native card dialog, outside the GUI frame.
        if (!job.running) run_card_picker(platform);
        // 20.
        if (first_pass) {
            launcher_boot_timing_mark("tox:first_swap");
            first_pass = false;
        }
    }

    launcher_boot_timing_mark("tox:action_requested");
    // A browser still open belongs to this window: its callback holds the
    // model, which the caller frees before a host may show the window again.
    g_picker = BuiltinPicker{};
    card_manager_ui::shutdown();
    launcher_input_shutdown();
    launcher_boot_timing_mark("tox:input_closed");
    // Textures and the renderer go while the OpenGL context is still there, and the GUI context
    // goes last because both backends' shutdowns still use it.
    shell_textures_free();
    ImGui_ImplOpenGL3_Shutdown();
    launcher_imgui_sdl_shutdown();
    ImGui::DestroyContext();
    g_th = nullptr;
    launcher_boot_timing_mark("tox:backend_closed");

    const int result = loop_result(platform, model);
    s_launch_commit = nullptr;
    // The worker uses prep, which dies with this function, and destroying a joinable thread would
    // end the program. The cancel comes first so that the join need not wait for the full commit.
    if (job.commit_with_progress) job.cancel.store(true);
    if (job.thread.joinable()) job.thread.join();
    return result;
}
