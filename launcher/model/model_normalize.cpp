// Replacing out-of-range working settings at start.
#include <string.h>

#include "model/model_internal.h"

namespace {

bool one_of(int v, const int *values, int count) {
    for (int i = 0; i < count; ++i) {
        if (values[i] == v) return true;
    }
    return false;
}

// The host fills the record's texts; one it left without a terminator must
// not be read past its field.
template <size_t N> void terminate(char (&text)[N]) { text[N - 1] = '\0'; }
// Taken for tables of texts such as memcard_path, where each row needs its own terminator.
template <size_t R, size_t N> void terminate(char (&texts)[R][N]) {
    for (size_t i = 0; i < R; ++i) texts[i][N - 1] = '\0';
}

// Runs first in lm_normalize_settings, before any of these texts is read.
void terminate_texts(PalvoLauncherCSettings &s) {
    terminate(s.msu1_dir);
    terminate(s.bios_path);
    terminate(s.memcard_path);
    terminate(s.audio_device);
    terminate(s.tpak_rom);
    terminate(s.tpak_save);
    terminate(s.hdpack_dir);
    terminate(s.player_name);
    terminate(s.gamepad_guid);
    terminate(s.solar_zip);
    terminate(s.solar_country);
    terminate(s.identity_name);
    terminate(s.shader);
    terminate(s.rom_patch_path);
    terminate(s.rom_patch_source);
    terminate(s.rom_patch_output_sha1);
    terminate(s.rom_patch_output_crc32);
    terminate(s.renderer_id);
}

void take_host_shortcut_defaults(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    PalvoLauncherCSettings &s = m->settings;
    // Both tables are needed; with only one, the current bindings are used as the defaults
    // instead.
    if (d && d->host_shortcut_key_defaults && d->host_shortcut_pad_defaults) {
        for (int i = 0; i < m->host_shortcut_count; ++i) {
            m->assist_key_defaults[i] = d->host_shortcut_key_defaults[i];
            m->assist_pad_defaults[i] = d->host_shortcut_pad_defaults[i];
            // Zero counts as unset and takes the default; any other binding is kept.
            if (s.assist_keys[i] == 0) s.assist_keys[i] = m->assist_key_defaults[i];
            if (s.assist_pads[i] == 0) s.assist_pads[i] = m->assist_pad_defaults[i];
        }
        return;
    }
    // Without host tables, the bindings in force at this moment become the defaults.
    memcpy(m->assist_key_defaults, s.assist_keys, sizeof m->assist_key_defaults);
    memcpy(m->assist_pad_defaults, s.assist_pads, sizeof m->assist_pad_defaults);
}

void normalize_rom_patch(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    if (!m->offers_rom_patch) {
        s.rom_patch_enabled = 0;
        s.rom_patch_path[0] = '\0';
        s.rom_patch_source[0] = '\0';
        s.rom_patch_output_sha1[0] = '\0';
        s.rom_patch_output_crc32[0] = '\0';
    } else if (!s.rom_patch_path[0]) {
        // A patch cannot stay enabled without a path to it.
        s.rom_patch_enabled = 0;
    }
}

} // namespace

// A value outside its list is replaced by a fixed fallback, not rounded to the nearest: depth 120
// becomes 50, interval 10 becomes 15. The counts passed below must match the list lengths.
void lm_normalize_rewind(PalvoLauncherCSettings *s) {
    static const int kDepths[] = {50, 100, 150, 200};
    static const int kIntervals[] = {1, 4, 8, 12, 15, 30};
    if (!one_of(s->rewind_depth, kDepths, 4)) s->rewind_depth = 50;
    if (!one_of(s->rewind_interval, kIntervals, 6)) s->rewind_interval = 15;
}

// Reads the model's offers, counts and limits, so those must be set before this call.
void lm_normalize_settings(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    PalvoLauncherCSettings &s = m->settings;
    terminate_texts(s);
    if (s.netplay_view < 0 || s.netplay_view >= m->netplay_view_count) s.netplay_view = 0;
    // The setting counts discs from 1 and the selection from 0: with three discs, number 2 selects
    // index 1 and number 9 selects index 2. Without discs it is -1.
    m->disc_selected = m->disc_count <= 0 ? -1 : lm_clamp(s.disc_number - 1, 0, m->disc_count - 1);
    lm_normalize_rewind(&s);
    normalize_rom_patch(m);
    s.shortcut_mode = s.shortcut_mode ? 1 : 0;
    if (s.fast_forward_speed <= 0) {
        s.fast_forward_speed = m->fast_forward_min;
    } else {
        s.fast_forward_speed = lm_clamp(s.fast_forward_speed, m->fast_forward_min, m->fast_forward_max);
    }
    take_host_shortcut_defaults(m, d);
    if (m->offers_sharp_scaling) {
        s.linear_filtering = s.linear_filtering ? 1 : 0;
        // Linear filtering wins over sharp scaling, so the two are never both on after this step.
        s.sharp_scaling = s.linear_filtering ? 0 : (s.sharp_scaling ? 1 : 0);
    }
    if (m->offers_frame_blend) s.frame_blend = s.frame_blend ? 1 : 0;
    if (m->offers_run_ahead) s.run_ahead = lm_clamp(s.run_ahead, 0, 4);
    // Stays on only when recording is offered, no game is running and the value is positive; -1
    // becomes 0.
    s.record_replay = m->offers_record_replay && !m->game_running && s.record_replay > 0 ? 1 : 0;
    memset(&s.netplay_session, 0, sizeof s.netplay_session);
}

void lm_take_defaults(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    PalvoLauncherCSettings &s = m->settings;
    if (d && d->defaults) {
        // Copied before any normalizing; launcher_model_restore_defaults corrects the ranges when
        // it uses them.
        memcpy(&m->host_defaults, d->defaults, sizeof m->host_defaults);
        m->has_host_defaults = 1;
    }
    // Only a negative value means off here: 0 and 1 become 1, -1 becomes 0. Since off is then
    // stored as 0, a second call would switch such a card back on.
    for (int slot = 0; slot < 2; ++slot) s.memcard_enabled[slot] = s.memcard_enabled[slot] >= 0 ? 1 : 0;
    s.adaptive_view = m->offers_adaptive_view && s.adaptive_view ? 1 : 0;
}
