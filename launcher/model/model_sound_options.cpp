// VSync, the sound options and the language.
#include "core/utf8_cut.h"
#include "model/mod_records.h"
#include "model/model_internal.h"
#include "model/model_options.h"

namespace {

// The last mode the player can choose: VRR only where the host offers it.
int top_vsync(const LauncherModel *m) {
    // The callers use this as the top of a range that begins at PALVO_LAUNCHER_VSYNC_ON, so the
    // mode numbers must run without gaps.
    return m->offers_vsync_modes ? PALVO_LAUNCHER_VSYNC_VRR : PALVO_LAUNCHER_VSYNC_ADAPTIVE;
}

} // namespace

void launcher_model_set_vsync(LauncherModel *m, unsigned mode) {
    if (!m || !m->offers_vsync) return;
    // A mode outside the offered range is dropped and the setting stays.
    if (mode >= PALVO_LAUNCHER_VSYNC_ON && int(mode) <= top_vsync(m)) m->settings.vsync = int(mode);
}

// On, Off, Adaptive (, VRR) and round again; a value outside them becomes Off.
void launcher_model_cycle_vsync(LauncherModel *m) {
    if (!m || !m->offers_vsync) return;
    const int n = top_vsync(m);
    int &vsync = m->settings.vsync;
    // The remainder turns the top mode n into 1 and moves a lower one up by one.
    vsync = vsync >= PALVO_LAUNCHER_VSYNC_ON && vsync <= n ? vsync % n + 1 : PALVO_LAUNCHER_VSYNC_OFF;
}

// Any mode but Off, Adaptive included, becomes Off; the next toggle gives On, not the mode from
// before.
void launcher_model_toggle_vsync(LauncherModel *m) {
    if (!m || !m->offers_vsync) return;
    const bool off = m->settings.vsync == PALVO_LAUNCHER_VSYNC_OFF;
    m->settings.vsync = off ? PALVO_LAUNCHER_VSYNC_ON : PALVO_LAUNCHER_VSYNC_OFF;
}

const char *launcher_model_vsync_label(const LauncherModel *m) {
    switch (m ? m->settings.vsync : PALVO_LAUNCHER_VSYNC_ON) {
    case PALVO_LAUNCHER_VSYNC_OFF: return "Off";
    case PALVO_LAUNCHER_VSYNC_ADAPTIVE: return "Adaptive";
    case PALVO_LAUNCHER_VSYNC_VRR: return "VRR";
    default: return "On";
    }
}

// The first enabled feature that forces VSync off decides, shown by its title or, without one, its
// id. The text is in a static buffer that the next call may overwrite.
const char *launcher_model_vsync_forced_off_by(const LauncherModel *m) {
    static char title[128];
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get) return nullptr;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature;
        if (!mod_get_feature(p, i, &feature) || !feature.enabled || !feature.forces_vsync_off) continue;
        utf8_copy(title, sizeof title, feature.title[0] ? feature.title : feature.id);
        return title;
    }
    return nullptr;
}

int launcher_model_cycle_freq(LauncherModel *m) {
    if (!m) return 0;
    int &freq = m->settings.audio_freq;
    switch (freq) {
    case 32000: freq = 44100; break;
    case 44100: freq = 48000; break;
    case 48000: freq = 32040; break;
    // 32040 ends the round here and goes back to 32000, as does a rate outside the list.
    default: freq = 32000; break;
    }
    return freq;
}

void launcher_model_volume_delta(LauncherModel *m, int delta) {
    if (!m) return;
    const long volume = long(m->settings.volume) + delta;
    // A volume of 95 with a delta of 10 comes to 105 and is stored as 100.
    m->settings.volume = int(lm_clamp(volume, 0L, 100L));
}

void launcher_model_toggle_spu_hq(LauncherModel *m) {
    if (m) m->settings.spu_hq = m->settings.spu_hq ? 0 : 1;
}

void launcher_model_set_audio_device(LauncherModel *m, const char *name) {
    // An empty name stands for the system default.
    if (m) utf8_copy(m->settings.audio_device, sizeof m->settings.audio_device, name ? name : "");
}

const char *launcher_model_audio_device_label(const LauncherModel *m) {
    return m && m->settings.audio_device[0] ? m->settings.audio_device : "(system default)";
}

void launcher_model_cycle_language(LauncherModel *m) {
    if (!m || m->language_count <= 0) return;
    // Fitting the stored index first keeps the step predictable: with three languages a stored 7
    // counts as 2 and moves to 0.
    const int current = lm_clamp(m->settings.language, 0, m->language_count - 1);
    m->settings.language = (current + 1) % m->language_count;
}

const char *launcher_model_language_label(const LauncherModel *m) {
    if (!m || !m->languages || m->language_count <= 0) return "";
    const char *label = m->languages[lm_clamp(m->settings.language, 0, m->language_count - 1)];
    return label ? label : "";
}
