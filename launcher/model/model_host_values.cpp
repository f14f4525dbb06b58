// Copying the game descriptor into the model.
#include <string.h>

#include "model/model_internal.h"
#include "platform/platform_process.h"

namespace {

// A list is taken with its count only when both make a usable list.
template <typename P> void take_list(P &dst, int32_t &dst_count, P src, int64_t count) {
    // The count arrives as int64_t so that hosts' count fields of different widths fit one
    // template. Clearing both on failure lets readers test either the pointer or the count.
    if (src && count >= 1) {
        dst = src;
        dst_count = static_cast<int32_t>(count);
    } else {
        dst = nullptr;
        dst_count = 0;
    }
}

// Counts rows up to the first one without a path, so the set has no gaps: paths "a", "", "c" give
// 1. The result is also capped at kLauncherMaxDiscs.
int usable_disc_count(const PalvoLauncherCGameDescriptor *d) {
    if (!d->disc_set || d->disc_set_count <= 0) return 0;
    int limit = d->disc_set_count < kLauncherMaxDiscs ? d->disc_set_count : kLauncherMaxDiscs;
    int n = 0;
    while (n < limit && d->disc_set[n].path && d->disc_set[n].path[0]) ++n;
    return n;
}

// Gives the settings file's directory with a trailing separator, so a file name can be appended
// directly. A path without a separator uses the current directory. When nothing fits the buffer,
// user_dir stays empty instead of being cut short, which would name a different directory.
void compute_user_dir(LauncherModel *m, const char *settings_path) {
    m->user_dir[0] = '\0';
    if (!settings_path || !settings_path[0]) return;
    const char *slash = strrchr(settings_path, '/');
    const char *backslash = strrchr(settings_path, '\\');
    const char *sep = slash > backslash ? slash : backslash;
    if (sep) {
        // The extra 1 keeps the separator: in "cfg/s.ini" it sits at offset 3, so 4 bytes, "cfg/",
        // are copied.
        size_t len = static_cast<size_t>(sep - settings_path) + 1;
        if (len <= sizeof m->user_dir - 1) {
            memcpy(m->user_dir, settings_path, len);
            m->user_dir[len] = '\0';
        }
        // A directory that is too long also ends here; the current directory is no substitute for
        // it.
        return;
    }
    char cwd[1024];
    if (!launcher_platform_current_dir(cwd, sizeof cwd)) return;
    size_t len = strlen(cwd);
    bool has_sep = len > 0 && (cwd[len - 1] == '/' || cwd[len - 1] == '\\');
    // Room for the separator is counted just when one must be added; a root such as "/" already
    // ends in one.
    size_t need = len + (has_sep ? 0 : 1);
    if (need > sizeof m->user_dir - 1) return;
    memcpy(m->user_dir, cwd, len);
    // The increment moves len past the new separator, so the terminator on the next line lands
    // after it.
    if (!has_sep) m->user_dir[len++] = '/';
    m->user_dir[len] = '\0';
}

// Plain assignment by field name, for use where m and d are in scope. A pointer field therefore
// shares the host's storage, which must stay valid as long as the model uses it.
#define COPY(f) m->f = d->f
// Turns any nonzero host value into exactly 1.
#define FLAG(f) m->f = d->f ? 1 : 0

// Setup callbacks and texts count only when the host offers the setup wizard.
void copy_setup_values(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    COPY(bios_prepare);
    COPY(bios_prepare_title);
    COPY(bios_prepare_note);
    COPY(bios_prepare_button);
    COPY(bios_prepare_status);
    COPY(bios_ready_text);
    COPY(prepare_disc);
    COPY(prepare_disc_progress);
    COPY(rebuild);
    COPY(prepare_button_label);
    COPY(prepare_step_note);
    COPY(prepare_step_title);
    COPY(prepare_status_text);
    COPY(disc_ready_text);
    COPY(build_status_text);
    COPY(build_done_text);
    FLAG(toolchain_required);
    COPY(toolchain_probe);
    COPY(toolchain_ensure);
    COPY(toolchain_versions);
    COPY(toolchain_missing_text);
    FLAG(prepare_uses_selected_media);
    FLAG(rebuild_after_prepare);
    FLAG(relaunch_after_build);
    FLAG(needs_generation);
}

// Order matters in a few places: host_shortcut_count is clamped before the assist button is
// checked against it, and netplay_on is set before the view count that depends on it. Most fields
// are independent of each other.
void copy_descriptor(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    m->title = d->title ? d->title : "Unknown Game";
    m->region = d->region ? d->region : "";
    m->media_noun = d->media_noun ? d->media_noun : "ROM";
    // 0 means the host gave no number and becomes 2; otherwise 12 becomes 8 and a negative value
    // becomes 1.
    m->max_players = d->max_players == 0 ? 2 : lm_clamp(d->max_players, 1, 8);

    COPY(rom_crc32);
    FLAG(rom_crc32_pinned);
    COPY(rom_sha256);
    // The count drops to 0 when the list is null, so a loop bounded by it does not touch a null
    // pointer.
    m->rom_sha256_count = d->rom_sha256 && d->rom_sha256_count > 0 ? d->rom_sha256_count : 0;
    COPY(rom_sha1);
    m->rom_sha1_count = d->rom_sha1 && d->rom_sha1_count > 0 ? d->rom_sha1_count : 0;
    FLAG(offers_widescreen);
    FLAG(offers_msu1);
    COPY(msu1_offer_text);
    COPY(msu1_patch_path);
    COPY(native_save_path);
    COPY(console_name);
    COPY(console_key);
    COPY(settings_path);
    COPY(binds_path);
    FLAG(offers_input_sources);
    FLAG(offers_pad_modes);
    m->fixed_pad_mode = lm_clamp(d->fixed_pad_mode, 0, 2);
    FLAG(hide_player_tabs);
    COPY(aspect_mask);
    FLAG(offers_window_size);
    FLAG(offers_renderer);
    FLAG(offers_supersampling);
    FLAG(offers_antialiasing);
    FLAG(offers_texture_filter);
    FLAG(offers_screen_kind);
    FLAG(offers_frame_interp);
    FLAG(offers_spu_hq);
    FLAG(offers_skip_fmv);
    FLAG(offers_turbo_loads);
    FLAG(bios_required);
    FLAG(coarse_deadzone);
    take_list(m->languages, m->language_count, d->languages, d->language_count);
    COPY(verify_disc);
    COPY(inspect_memcard);
    COPY(boxart_path);
    take_list(m->aspect_labels, m->aspect_count, d->aspect_labels, d->aspect_count);
    FLAG(aspect_experimental);
    take_list(m->audio_devices, m->audio_device_count, d->audio_devices, d->audio_device_count);
    COPY(renderer_labels);
    COPY(renderer_count);
    COPY(renderer_ids);
    COPY(renderer_notes);
    m->pak_port_count = lm_clamp(d->pak_port_count, 0, 4);
    COPY(inspect_tpak);
    FLAG(extra_player_binds);
    FLAG(offers_mouse_seat);
    FLAG(offers_integer_scale);
    FLAG(offers_hd_pack);
    COPY(password_text_path);
    COPY(password_record_path);
    COPY(password_file_size);
    COPY(password_record_offset);
    FLAG(offers_zapper);
    FLAG(offers_solar_sensor);
    FLAG(offers_adaptive_view);
    FLAG(netplay_enabled);
    COPY(netplay);
    FLAG(netplay_open_at_start);
    COPY(netplay_start_target);
    FLAG(setup_required);
    COPY(bios_inspect);
    COPY(rom_cache_name);
    COPY(persist_media);
    COPY(persist_user);
    COPY(mod_provider);
    FLAG(offers_gyro);
    FLAG(offers_sharp_scaling);
    FLAG(offers_affine_filter);
    take_list(m->display_layouts, m->display_layout_count, d->display_layouts, d->display_layout_count);
    COPY(pgo_optimize);
    COPY(pgo_status_text);
    COPY(pgo_done_text);
    COPY(fmv_timing_optimize);
    COPY(fmv_timing_status_text);
    COPY(fmv_timing_done_text);
    FLAG(offers_rewind);
    FLAG(offers_vsync);
    FLAG(setup_enabled);
    COPY(aspect_row_label);
    COPY(aspect_default_label);
    FLAG(offers_assist_tools);
    COPY(assist_tools_note);
    COPY(credits_text);
    FLAG(host_input);
    COPY(host_shortcut_labels);
    // The cast gives the three arguments one type, which lm_clamp needs to deduce its template
    // parameter.
    m->host_shortcut_count = lm_clamp(d->host_shortcut_count, 0, static_cast<int32_t>(kLauncherMaxHostShortcuts));
    FLAG(offers_player_name);
    COPY(default_player_name);
    FLAG(offers_shaders);
    FLAG(offers_fmv_filter);
    FLAG(offers_rom_patch);
    COPY(rom_patch_label);
    COPY(rom_patch_cache_dir);
    COPY(rom_patch_sha1);
    COPY(icon_path);
    COPY(persist_disc_set);
    FLAG(offers_virtual_stylus);
    COPY(pair_sbi);
    FLAG(offers_frame_blend);
    FLAG(offers_run_ahead);
    FLAG(offers_display_aspect);
    FLAG(game_running);
    FLAG(offers_open_launcher_hotkey);
    FLAG(offers_scanlines);
    take_list(m->rom_patterns, m->rom_pattern_count, d->rom_patterns, d->rom_pattern_count);
    COPY(rom_pattern_label);
    COPY(system_file_name);
    take_list(m->bios_patterns, m->bios_pattern_count, d->bios_patterns, d->bios_pattern_count);
    COPY(bios_pattern_label);
    COPY(bios_inspect_ex);
    COPY(bios_inspect_user);
    FLAG(no_sidecar_files);
    COPY(internal_resolution_labels);
    COPY(internal_resolution_values);
    COPY(internal_resolution_count);
    COPY(internal_resolution_note);
    FLAG(offers_render_pipeline);
    // Labels, values and count are taken together or not at all. Without them the model's fields
    // stay as they were, and with no values there normalize_picture treats the filter as a plain 0
    // or 1.
    if (d->texture_filter_labels && d->texture_filter_values && d->texture_filter_count >= 1) {
        COPY(texture_filter_labels);
        COPY(texture_filter_values);
        COPY(texture_filter_count);
    }
    take_list(m->known_dumps, m->known_dump_count, d->known_dumps, d->known_dump_count);
    COPY(rom_note);
    COPY(describe_unknown_rom);
    COPY(describe_unknown_rom_user);
    FLAG(offers_hd_texture_pack);
    COPY(card_service);
    FLAG(offers_vsync_modes);
    FLAG(offers_smooth_motion);
    COPY(card_slot_count);
    COPY(native_save_path_for_rom);
    COPY(native_save_user);
    // Reading is accepted just when the matching release function is there too, so an image
    // obtained through the host can be handed back to it.
    if (d->read_rom && d->free_rom) {
        COPY(read_rom);
        COPY(free_rom);
        COPY(read_rom_user);
    }
    FLAG(offers_mouse_source);
    FLAG(offers_guncon);
    FLAG(offers_negcon);
    FLAG(offers_automatic_quality);
    FLAG(offers_record_replay);
    COPY(record_replay_tooltip);
    COPY(cover_url_template);
    FLAG(host_shortcut_keys_fixed);
    FLAG(offers_screenshot_hotkey);
    COPY(rom_accepted);
    FLAG(capture_mouse_buttons);
    // With the wizard off, these fields keep the values they had before the copy.
    if (d->setup_enabled) copy_setup_values(m, d);

    // Both the flag and the netplay table are required, so code that sees netplay_on set can count
    // on a non-null table.
    m->netplay_on = d->netplay_enabled && d->netplay ? 1 : 0;
    m->lobby_hook = d->lobby_hook;
    m->netplay_views = d->netplay_views;
    // Zero without netplay or without a list, so the stored view pointer alone does not mean there
    // are views; at most 16 are used.
    m->netplay_view_count = m->netplay_on && d->netplay_views ? lm_clamp(d->netplay_view_count, 0, 16) : 0;

    m->disc_set = d->disc_set;
    // disc_set may be non-null while this is 0, for example when the first row has no path, so
    // readers must go by the count.
    m->disc_count = usable_disc_count(d);
    compute_user_dir(m, d->settings_path);

    int count = m->host_shortcut_count;
    // The host counts shortcuts from 1, with 0 for none; the model counts from 0, with -1 for
    // none. With 5 shortcuts, 5 becomes 4, while 0 and 6 both become -1.
    m->assist_pad_button_action =
        d->assist_pad_button_action >= 1 && d->assist_pad_button_action <= count ? d->assist_pad_button_action - 1 : -1;
    m->fast_forward_min = d->fast_forward_min > 0 ? d->fast_forward_min : 2;
    // The maximum is never below the minimum: with a minimum of 4 and a maximum of 3, both end up
    // as 4. An unset minimum has already become 2 here.
    m->fast_forward_max = d->fast_forward_max > m->fast_forward_min ? d->fast_forward_max : m->fast_forward_min;
    // Checked against 1 to 1000 and not against the minimum and maximum above, so it may lie
    // outside them; 0 or 1001 becomes 1.
    m->fast_forward_default =
        d->fast_forward_default >= 1 && d->fast_forward_default <= 1000 ? d->fast_forward_default : 1;
}

#undef COPY
#undef FLAG

} // namespace

void lm_copy_host_values(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    // Without a descriptor just these fields are written and the others keep what the model
    // already held.
    if (!d) {
        m->title = "Unknown Game";
        m->region = "";
        m->media_noun = "ROM";
        m->max_players = 2;
        // Has to be set explicitly, since 0 would select the first shortcut.
        m->assist_pad_button_action = -1;
        return;
    }
    copy_descriptor(m, d);
}
