// The frame loop: one pass per frame over events, metrics, gamepads, the
// GUI frame, rendering, the UI script and presenting, until the model asks
// for an action or the window closes.
#include "ui/shell/root/launcher_backend.h"

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bindings/input_code_names.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_boot_timing.h"
#include "core/launcher_settings_watch.h"
#include "desktop/launcher_cover.h"
#include "desktop/launcher_debug.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"
#include "netplay/emoji_display.h"
#include "netplay/palvo_moderation.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_file_dialog.h"
#include "platform/launcher_input.h"
#include "platform/launcher_platform.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/mods/mod_preparation.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/setup_wizard.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/kit/launcher_background_layer.h"
#include "ui/shell/kit/launcher_focus_hold.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/root/launcher_backend_internal.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/root/launcher_root_window.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

bool s_pad_nav_armed = false;
// Passes of one frame while its layout settles; regions nest three deep on
// the dashboard.
const int kMostLayoutPasses = 5;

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

// A model job holds the window, the setup progress in place of the pages,
// unless it is the routine check of the chosen image: that one shows in the
// game panel and leaves the pages usable.
bool job_holds_window(const LauncherModel *m) { return m->job_busy && !launcher_model_rom_checking(m); }

bool is_close_request(const SDL_Event &e) {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

void handle_event(SDL_Event &e, LauncherPlatform *platform, LauncherModel *model, LauncherModPreparation *prep) {
    launcher_input_translate_event(&e);
    const float s = platform->coord_scale;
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
    if (prep->job.running) {
        if (is_close_request(e)) prep->closing = true;
        launcher_imgui_sdl_process_event(&e);
        return;
    }
    if (is_close_request(e)) platform->quit_requested = 1;
    if (try_capture(model, &e)) return;
    if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONDOWN) s_pad_nav_armed = true;
    launcher_imgui_sdl_process_event(&e);
}

void psx_dpad_capture(LauncherModel *m) {
    if (!m->capture_armed || !m->capture_pad) return;
    if (m->map_all_release_wait) {
        const int v = selected_capture_pad_instance(m);
        if (v != 0 && launcher_input_gamepad_at_rest(uint32_t(v - 1))) m->map_all_release_wait = 0;
        return;
    }
    if (m->capture_index < 0 || m->capture_index > 3 || !m->profile || !m->profile->id ||
        std::strcmp(m->profile->id, "psx") != 0) {
        return;
    }
    const int seat = m->config_player < 0 ? 0 : (m->config_player > 7 ? 7 : m->config_player);
    const int instance = m->pad_instance[seat];
    if (instance == 0) return;
    const int button = kExpect[m->capture_index];
    if (!(launcher_input_gamepad_button_mask(uint32_t(instance)) & (1u << button))) return;
    launcher_binds_set_pad_button(m, seat + 1, m->capture_index, INPUT_PAD_BUTTON, button, 0);
    if (m->map_all_active) {
        launcher_model_map_all_advance(m);
    } else {
        launcher_model_cancel_capture(m);
    }
}

void close_guard(LauncherPlatform *platform) {
    if (platform->quit_requested && card_manager_ui::hold_close()) platform->quit_requested = 0;
}

void platform_display(LauncherPlatform *platform) {
    if (!platform->window || platform->coord_scale == 1.0f || platform->width <= 0 || platform->height <= 0) return;
    ImGuiIO &io = ImGui::GetIO();
    if (SDL_GetWindowFlags(platform->window) & SDL_WINDOW_MINIMIZED) {
        io.DisplaySize = ImVec2(0, 0);
        return;
    }
    io.DisplaySize = ImVec2(float(platform->width), float(platform->height));
    io.DisplayFramebufferScale = ImVec2(platform->ui_scale, platform->ui_scale);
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

// Waits for what starts the next frame: an event, the pacing deadline while
// something moves, or a page's timer. Every event that arrives is handled at
// once; a window event means the picture must be drawn again. Frames that
// draw nothing come unpaced; while presses pause (a time of the clock, which
// no frame shortens) each of them moves the clock on by a pacing period
// instead of waiting for it.
void wait_for_frame(FramePacer *pacer, LauncherPlatform *platform, LauncherModel *model,
                    LauncherModPreparation *prep, bool *window_changed, bool unpaced) {
    SDL_Event event;
    for (;;) {
        const double deadline = frame_pacer_deadline(pacer);
        const double left = deadline < 0.0 ? -1.0 : unpaced ? 0.0 : deadline - frame_pacer_now();
        int got = 0;
        if (deadline >= 0.0 && left <= 0.0) {
            got = SDL_PollEvent(&event);
            if (!got && unpaced && launcher_imgui_sdl_presses_paused()) frame_pacer_skip_ahead(pacer->period);
        } else if (deadline < 0.0) {
            got = SDL_WaitEvent(&event);
        } else {
            got = SDL_WaitEventTimeout(&event, int(left * 1000.0) + 1);
        }
        if (!got) {
            if (deadline >= 0.0) return;
            SDL_Delay(16);  // the wait failed: try again without spinning
            continue;
        }
        do {
            if (event.type == SDL_WINDOWEVENT) *window_changed = true;
            handle_event(event, platform, model, prep);
        } while (SDL_PollEvent(&event));
        frame_pacer_note_input(pacer);
    }
}

// Input the player is holding: frames keep coming while it lasts, for key
// and button repeats, drags and the text caret.
bool input_held(const ImGuiIO &io) {
    if (io.WantTextInput) return true;
    for (bool down : io.MouseDown) {
        if (down) return true;
    }
    for (bool down : io.KeysDown) {
        if (down) return true;
    }
    for (float duration : io.NavInputsDownDuration) {
        if (duration >= 0.0f) return true;
    }
    return false;
}

// What the frame shows: the preparation window while the mod commit runs,
// the setup progress while a model job holds the window, else the pages;
// and the card manager over them.
void draw_body_pass(LauncherModel *model, const LauncherTheme *theme, LauncherPlatform *platform,
               LauncherModPreparation *prep) {
    LauncherModCommitJob &job = prep->job;
    if (job.running) {
        if ((prep->closing || platform->quit_requested) && job.commit_with_progress) job.cancel.store(true);
        shell_draw_preparation_window(prep, platform, theme);
    } else if (job_holds_window(model)) {
        focus_hold_pages();
        draw_setup_wizard_modal(model, theme);
    } else {
        draw_ui(model, theme, platform->width);
    }
    if (!job.running) card_manager_ui::draw(model);
}

// The loop's result once it has ended.
int loop_result(LauncherPlatform *platform, LauncherModel *m) {
    if (platform->quit_requested && m->action == LAUNCHER_ACTION_NONE) {
        if (m->game_running) {
            mod_commit_launch(m);
            m->action = LAUNCHER_ACTION_LAUNCH;
        } else if (m->job_busy) {
            return LAUNCHER_ACTION_NONE;
        } else {
            m->action = LAUNCHER_ACTION_QUIT;
            return LAUNCHER_ACTION_QUIT;
        }
    }
    if (m->job_busy) {
        m->action = LAUNCHER_ACTION_NONE;
        return LAUNCHER_ACTION_NONE;
    }
    if (m->action == LAUNCHER_ACTION_LAUNCH || m->action == LAUNCHER_ACTION_LAUNCH_RELAUNCH)
        launcher_binds_prepare_psx_launch(m, g_pads, g_pad_count);
    return m->action;
}

// What the loop keeps from one frame to the next.
struct FrameLoop {
    LauncherPlatform *platform;
    LauncherModel *model;
    const LauncherTheme *theme;
    LauncherModPreparation *prep;
    ShellFontPaths fonts;
    FramePacer pacer;
    int smoke_frames = 0;  // JNX_SMOKE_FRAMES: the run ends after that many
    int frame = 0;
    float built_scale = -1.0f;  // the UI scale the fonts were built for
    uint32_t built_glyphs = 0;  // the fallback glyphs the atlas was built with
    bool first_pass = true;
    bool keep_nav_cursor = false;  // JNX_NAV_ALWAYS
    // JNX_TEST_NO_DRAW, for a test that reads no pixel of a hidden window:
    // frames are laid out but not drawn (the software renderer is most of
    // such a run's time), and follow each other without the pacing a screen
    // needs.
    bool no_draw = false;
    bool window_changed = true;
    bool layer_on = false;  // the background's still part is kept off screen
    bool changed = false;  // this frame's picture differs from the one shown
    bool drawn = false;    // this frame was drawn
    uint32_t shown_hash = 0;
    uint32_t uploads_shown = 0;
};

// The model asked for an action or the window is closing; a running commit
// job finishes first, and a running model job keeps the window up.
bool loop_ends(FrameLoop &l) {
    LauncherModPreparation &prep = *l.prep;
    if (l.model->action != LAUNCHER_ACTION_NONE || l.platform->quit_requested) {
        if (prep.job.running)
            return shell_commit_completion_check(&prep, l.model, l.platform, prep.closing || l.platform->quit_requested);
        return !l.model->job_busy;
    }
    return prep.job.running && shell_commit_completion_check(&prep, l.model, l.platform, prep.closing);
}

// A smoke run ends once its frames are drawn.
bool smoke_frames_done(FrameLoop &l) {
    if (l.smoke_frames <= 0 || ++l.frame <= l.smoke_frames) return false;
    if (l.prep->job.running) {
        l.prep->closing = true;
        return false;
    }
    l.platform->quit_requested = 1;
    return !l.model->job_busy;
}

// At rest the loop sleeps here until something happens.
void wait_for_events(FrameLoop &l) {
    wait_for_frame(&l.pacer, l.platform, l.model, l.prep, &l.window_changed, l.no_draw);
    frame_pacer_begin_frame(&l.pacer, frame_pacer_now());
}

// Unsaved memory cards hold a close back.
void hold_close_for_unsaved_cards(FrameLoop &l) {
    if (!l.prep->job.running) close_guard(l.platform);
}

void rebuild_fonts(FrameLoop &l) {
    l.built_glyphs = text_glyphs_version();
    shell_apply_scale(l.theme, l.platform->ui_scale, l.fonts);
    l.window_changed = true;
}

void refresh_metrics_and_fonts(FrameLoop &l) {
    launcher_platform_refresh_metrics(l.platform);
    if (l.platform->ui_scale == l.built_scale && !g_emoji_atlas_dirty && text_glyphs_version() == l.built_glyphs)
        return;
    rebuild_fonts(l);
    l.built_scale = l.platform->ui_scale;
    if (l.first_pass) launcher_boot_timing_mark("tox:fonts_built");
}

// The pads, the bindings that follow them, and the host's first hook.
void poll_gamepads_and_host_hook(FrameLoop &l) {
    if (l.prep->job.running) return;
    LauncherModel *model = l.model;
    g_pad_count = launcher_input_poll(g_pads, 8, model->offers_gyro);
    launcher_binds_sync_psx_pad_sources(model, g_pads, g_pad_count);
    launcher_binds_hydrate_snes_pad_names(model, g_pads, g_pad_count);
    psx_dpad_capture(model);
    if (shell_has_host_frame() && !job_holds_window(model)) shell_call_host_frame(model, l.platform, 0);
}

// Gamepad navigation only while nothing captures the pad.
void begin_renderer_frame(FrameLoop &l) {
    ImGui_ImplOpenGL3_NewFrame();
    shell_fonts_drop_build_data();
    const LauncherModel *model = l.model;
    const bool pad_nav =
        !l.prep->job.running && !launcher_model_capture_waits(model) && s_automap_i < 0 && s_pad_nav_armed;
    ImGuiIO &io = ImGui::GetIO();
    if (pad_nav) {
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
    }
}

void carry_out_due_launch(FrameLoop &l) {
    if (launcher_model_launch_due(l.model)) launcher_model_launch_finish(l.model, launch_play_now(l.model));
}

void begin_gui_frame(FrameLoop &l) {
    launcher_imgui_sdl_new_frame();
    platform_display(l.platform);
    shell_background_layer_frame_begin();
    nav_new_frame();
    ImGui::NewFrame();
    nav_frame_started();
    if (l.keep_nav_cursor) nav_show_ring();
}

// The body, drawn again while its layout settles: a page that appeared in
// this frame laid out part of itself by guesswork; it is drawn again with
// what it measured (a region inside another takes a pass of its own) until a
// pass changes nothing, and only that one is shown. A text with glyphs the
// atlas lacks is drawn again with them. Input was taken by the first pass;
// the navigation glue runs in every pass. A page that only changed its
// height follows one frame late.
void draw_body(FrameLoop &l) {
    LauncherModel *model = l.model;
    if (!l.prep->job.running && model->job_busy && launcher_model_rom_checking(model)) {
        launcher_model_poll_prepare_disc(model);
    }
    layout_take_state();
    draw_body_pass(model, l.theme, l.platform, l.prep);
    for (int pass = 1; pass < kMostLayoutPasses; ++pass) {
        const bool new_glyphs = text_glyphs_version() != l.built_glyphs;
        const LayoutState layout = layout_take_state();
        const LayoutState wanted = pass == 1 ? kLayoutNew : kLayoutChanged;
        if (layout < wanted && !new_glyphs) break;
        ImGui::EndFrame();
        if (new_glyphs) rebuild_fonts(l);
        ImGui::GetIO().DeltaTime = 1e-4f;
        shell_background_layer_frame_begin();
        nav_new_pass();
        ImGui::NewFrame();
        nav_frame_started();
        if (l.keep_nav_cursor) nav_show_ring();
        draw_body_pass(model, l.theme, l.platform, l.prep);
    }
}

// Background mod preparation while the player is idle, then a commit whose
// start is pending.
void start_background_work(FrameLoop &l) {
    const LauncherModel *model = l.model;
    const bool online_view = model->view == LAUNCHER_VIEW_NETPLAY || model->view == LAUNCHER_VIEW_LOBBY ||
                             model->view == LAUNCHER_VIEW_NETPLAY_MODE || model->view == LAUNCHER_VIEW_SIGNIN;
    if (!l.prep->job.running && model->action == LAUNCHER_ACTION_NONE && !l.platform->quit_requested &&
        model->rom_set && !model->job_busy && !online_view && !ImGui::IsAnyItemActive() &&
        !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
        shell_background_revision_check(l.prep, l.model);
    }
    shell_start_pending_commit(l.prep, l.platform);
}

// Draws, unless the picture is the one on screen already (a host hook or the
// UI script may read or draw on the frame buffer: their frames are always
// drawn). The background's still part, when a page asked for it, is copied
// in place of the clear.
void draw_frame(FrameLoop &l) {
    const uint32_t hash = frame_draw_data_hash(ImGui::GetDrawData()) * 16777619u ^ shell_background_layer_key();
    l.changed = l.first_pass || hash != l.shown_hash;
    l.drawn = l.changed || l.window_changed || launcher_texture_upload_count() != l.uploads_shown ||
              shell_has_host_frame() || launcher_debug_active();
    if (l.drawn && l.no_draw) {
        l.drawn = false;
        l.shown_hash = hash;
        l.uploads_shown = launcher_texture_upload_count();
        l.window_changed = false;
    }
    if (!l.drawn) return;
    const LauncherPlatform *platform = l.platform;
    glViewport(0, 0, platform->pixel_width, platform->pixel_height);
    const JnxColor &bg = l.theme->background;
    const float clear[4] = {bg.r, bg.g, bg.b, bg.a};
    if (!shell_background_layer_draw(ImGui::GetDrawData(), clear)) {
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    l.shown_hash = hash;
    l.uploads_shown = launcher_texture_upload_count();
    l.window_changed = false;
}

void run_script_step(FrameLoop &l) {
    if (l.prep->job.running) {
        if (launcher_debug_step_pending(l.platform)) l.prep->closing = true;
    } else if (job_holds_window(l.model)) {
        if (launcher_debug_step_pending(l.platform)) l.platform->quit_requested = 1;
    } else if (!launcher_imgui_sdl_presses_pending()) {
        // The script's presses reach the page one by one, each before the
        // next command runs, and none while a page's focus settles.
        launcher_debug_step(l.platform, l.model);
    }
}

void start_import_and_present(FrameLoop &l) {
    launcher_model_start_pending_mod_import(l.model);
    if (l.drawn) launcher_platform_present(l.platform);
}

// The host hears of each change once it is complete (a slider let go).
void tell_host_of_changes(FrameLoop &l) {
    if (!ImGui::IsAnyItemActive()) launcher_settings_watch_check(&l.model->settings);
}

// A native card dialog, outside the GUI frame.
void serve_card_dialog(FrameLoop &l) {
    if (!l.prep->job.running) run_card_picker(l.platform);
}

void note_first_frame(FrameLoop &l) {
    if (!l.first_pass) return;
    launcher_boot_timing_mark("tox:first_swap");
    l.first_pass = false;
    // Hashing an image must not hold up the first frame.
    launcher_model_hold_identify(false);
}

// What brings the next frame: a running job, the smoke count, the script,
// input held down; pages asked for their own animations and timers while
// they drew.
void plan_next_frame(FrameLoop &l) {
    double rest_left = -1.0;
    const bool script_drives = launcher_debug_drives_frames(&rest_left);
    if (rest_left >= 0.0) shell_frame_wake_after(rest_left);
    const bool keep_going = l.smoke_frames > 0 || l.prep->job.running || l.model->job_busy || script_drives ||
                            input_held(ImGui::GetIO());
    frame_pacer_end_frame(&l.pacer, l.changed, keep_going);
    // The background's still part is kept off screen only while frames
    // follow each other (an animation, a job, held input, a script): a window
    // at rest does without that picture's memory. Never in the first frame,
    // nor while the image is checked: its first use costs the software
    // renderer new shaders, kept until the window closes (some 4 MiB), which
    // the short run of frames of a check does not earn back.
    const bool layer = l.pacer.animating && !launcher_model_rom_checking(l.model);
    if (layer != l.layer_on) {
        l.layer_on = layer;
        if (!l.layer_on) shell_background_layer_free();
        shell_background_layer_enable(l.layer_on);
    }
}

}  // namespace

int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model, const LauncherTheme *theme) {
    if (!platform || !platform->window || !model || !theme) return LAUNCHER_ACTION_NONE;
    LauncherModPreparation prep;
    s_launch_commit = &prep;
    launcher_boot_timing_mark("tox:backend_run:begin");

    FrameLoop loop;
    loop.platform = platform;
    loop.model = model;
    loop.theme = theme;
    loop.prep = &prep;
    IMGUI_CHECKVERSION();
    loop.fonts = shell_font_paths();
    ImGui::CreateContext(shell_fonts_take_prepared(theme, platform->ui_scale, loop.fonts));
    ImGuiIO &io = ImGui::GetIO();
    s_mod_binding_capture = ModBindingCapture{};
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    s_pad_nav_armed = false;
    const char *nav_always = std::getenv("JNX_NAV_ALWAYS");
    loop.keep_nav_cursor = nav_always && nav_always[0] == '1';
    const char *no_draw = std::getenv("JNX_TEST_NO_DRAW");
    loop.no_draw = no_draw && no_draw[0] == '1' && std::getenv("JNX_TEST_HIDDEN");
    g_th = theme;

    // The pages are laid out for windows from 640 x 480 units up.
    launcher_platform_set_minimum_size(platform, 640, 480);
    launcher_imgui_sdl_init(platform->window);
    ImGui_ImplOpenGL3_Init("#version 330");
    launcher_boot_timing_mark("tox:imgui_gl_ready");

    shell_textures_load(model);
    launcher_boot_timing_mark("tox:textures_loaded");

    launcher_debug_init();
    palvo_moderation_load(asset("").c_str());

    const char *smoke = std::getenv("JNX_SMOKE_FRAMES");
    loop.smoke_frames = smoke ? SDL_atoi(smoke) : 0;
    // Once per window; pages then ask for the answer every frame.
    launcher_native_file_picker_refresh();
    loop.uploads_shown = launcher_texture_upload_count();

    for (;;) {
        if (loop_ends(loop) || smoke_frames_done(loop)) break;
        wait_for_events(loop);
        hold_close_for_unsaved_cards(loop);
        refresh_metrics_and_fonts(loop);
        poll_gamepads_and_host_hook(loop);
        begin_renderer_frame(loop);
        carry_out_due_launch(loop);
        begin_gui_frame(loop);
        draw_body(loop);
        nav_end_frame();
        ImGui::Render();
        start_background_work(loop);
        draw_frame(loop);
        shell_call_host_frame(model, platform, 1);
        run_script_step(loop);
        start_import_and_present(loop);
        tell_host_of_changes(loop);
        serve_card_dialog(loop);
        note_first_frame(loop);
        plan_next_frame(loop);
    }

    launcher_boot_timing_mark("tox:action_requested");
    shell_background_layer_free();
    shell_background_layer_enable(false);
    // A browser still open belongs to this window: its callback holds the
    // model, which the caller frees before a host may show the window again.
    g_picker = BuiltinPicker{};
    card_manager_ui::shutdown();
    // A cover download belongs to this window: stopped, with its files.
    launcher_cover_job_shutdown();
    launcher_input_shutdown();
    launcher_boot_timing_mark("tox:input_closed");
    shell_textures_free();
    ImGui_ImplOpenGL3_Shutdown();
    launcher_imgui_sdl_shutdown();
    ImGui::DestroyContext();
    shell_fonts_release();
    g_th = nullptr;
    launcher_boot_timing_mark("tox:backend_closed");

    const int result = loop_result(platform, model);
    s_launch_commit = nullptr;
    if (prep.job.commit_with_progress) prep.job.cancel.store(true);
    if (prep.job.thread.joinable()) prep.job.thread.join();
    return result;
}
