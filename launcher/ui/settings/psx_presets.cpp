/*
 * Switches a group of PSX video settings between two fixed configurations, "Faithful" and "Best",
 * and reports which one is in force. Tables name the mod options and their two values;
 * psx_preset_entry looks each row up in the mod provider, and rows the provider cannot serve are
 * left out of both reading and writing. psx_current_preset compares the live values and
 * psx_apply_preset writes them, after which the renderer and display settings in the model follow.
 * No result is cached, so the two functions must go through the same rows and conditions for an
 * applied preset to be recognised.
 */
#include "ui/settings/psx_presets.h"

#include <cstring>

#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_gates.h"
#include "model/model_options.h"
#include "ui/mods/mod_status.h"

namespace {

// Each row holds package, feature, option key, faithful value and best value. A null feature
// stands for the package's first feature that has options. Rows with equal values, such as
// video.bloom with "0" twice, don't tell the presets apart but still turn the result to "Custom"
// when the player changes them.
const PsxPresetValue kPsxPreset[] = {
    {"psx.enhancement.image-filtering", "image-filtering", "smoothing", "sharp", "smooth"},
    {"psx.enhancement.image-filtering", "image-filtering", "texture_filtering", "nearest", "bilinear"},
    {"psx.enhancement.image-filtering", "image-filtering", "fmv_filtering", "nearest", "bicubic"},
    {"psx.runtime.settings", nullptr, "video.geometry_correction", "false", "true"},
    {"psx.runtime.settings", nullptr, "video.perspective_texturing", "false", "true"},
    {"psx.runtime.settings", nullptr, "video.antialiasing_mode", "off", "fxaa_hq"},
    {"psx.runtime.settings", nullptr, "video.dithering", "on", "fine"},
    {"psx.runtime.settings", nullptr, "video.texture_lod", "off", "mipmap"},
    {"psx.runtime.settings", nullptr, "video.anisotropic_filtering", "1", "16"},
    {"psx.runtime.settings", nullptr, "video.fmv_chroma_smoothing", "false", "true"},
    {"psx.runtime.settings", nullptr, "video.accurate_blending", "true", "true"},
    {"psx.runtime.settings", nullptr, "video.bloom", "0", "0"},
    {"psx.runtime.settings", nullptr, "video.post_shader", "", ""},
    {"psx.runtime.settings", nullptr, "video.supersample", "1", "1"},
};

// A feature's required on or off state, which is the same for both presets.
struct PsxPresetSwitch {
    const char *package_id;
    const char *feature_id;
    int enabled;
};

const PsxPresetSwitch kPsxPresetSwitches[] = {
    {"psx.enhancement.image-filtering", "image-filtering", 1},
    {"psx.enhancement.pgxp", "pgxp", 0},
    {"psx.enhancement.crt-filter", "crt-filter", 0},
};

// Used only while the model offers no internal resolution of its own, so that resolution is not
// driven from two places.
const PsxPresetValue kPsxPresetModResolution = {"psx.enhancement.internal-resolution", "internal-resolution",
                                                "resolution", "1x", "4x"};
const PsxPresetSwitch kPsxPresetModResolutionSwitch = {"psx.enhancement.internal-resolution", "internal-resolution",
                                                       1};

bool reads_features(const PalvoLauncherCModProvider *p) {
    return p && p->feature_count && p->feature_get && p->feature_option_get;
}

// Finds the first matching feature. out doubles as the scan buffer and is overwritten by
// candidates that don't match, so its contents count only when the result is true.
bool find_feature(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id, bool with_options,
                  PalvoLauncherCModFeature *out) {
    if (!p || !p->feature_count || !p->feature_get) return false;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        if (!mod_get_feature(p, i, out)) continue;
        if (std::strcmp(out->package_id, package_id) != 0) continue;
        if (feature_id && std::strcmp(out->id, feature_id) != 0) continue;
        if (with_options && out->option_count <= 0) continue;
        return true;
    }
    return false;
}

bool choice_listed(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature &f,
                   const PalvoLauncherCModOption &o, const char *value) {
    for (int i = 0; i < o.choice_count; ++i) {
        PalvoLauncherCModChoice c;
        if (mod_get_feature_choice(p, f.package_id, f.id, o.key, i, &c) && std::strcmp(c.value, value) == 0) return true;
    }
    return false;
}

// The internal resolution list of the model holds both preset heights.
bool model_resolutions(const LauncherModel *m, int *faithful, int *best) {
    *faithful = *best = -1;
    // The first match wins if a value is listed twice. With the values 1, 720, 1080 the result is
    // faithful = 0 and best = 2.
    const int count = launcher_model_internal_resolution_count(m);
    for (int i = 0; i < count; ++i) {
        if (m->internal_resolution_values[i] == 1 && *faithful < 0) *faithful = i;
        if (m->internal_resolution_values[i] == 1080 && *best < 0) *best = i;
    }
    // One of the two heights is not enough. On false an index may still be -1, so callers use them
    // only after true.
    return *faithful >= 0 && *best >= 0;
}

// If this is true while model_resolutions is false, the mod row is skipped as well and resolution
// plays no part in the presets.
bool model_has_resolution(const LauncherModel *m) { return launcher_model_internal_resolution_offered(m) != 0; }

// The renderer the presets want: the one that draws through OpenGL, else the
// second choice.
int preset_renderer(const LauncherModel *m) {
    const int index = launcher_model_opengl_renderer_index(m);
    return index >= 0 ? index : 1;
}

bool writes_features(const PalvoLauncherCModProvider *p) {
    return p && p->feature_option_get && p->feature_enable && p->feature_set_option;
}

void refresh_bios(LauncherModel *m) {
    if (launcher_model_bios_applies(m) && (m->bios_inspect || m->bios_inspect_ex)) launcher_model_refresh_bios_status(m);
}

}  // namespace

// Resolves a table row to the live feature and option, filling both for the caller. Only the first
// feature found is searched for the key. False means the row takes no part, which callers do not
// treat as an error.
bool psx_preset_entry(const LauncherModel *m, const PsxPresetValue &row, PalvoLauncherCModFeature *feature,
                      PalvoLauncherCModOption *option) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!reads_features(p) || !find_feature(p, row.package_id, row.feature_id, true, feature)) return false;
    for (int i = 0; i < feature->option_count; ++i) {
        if (!mod_get_feature_option(p, feature->package_id, feature->id, i, option)) continue;
        if (std::strcmp(option->key, row.key) != 0) continue;
        if (option->read_only) return false;
        // For kind 1 both values must be among the choices, whichever preset is wanted. If
        // video.anisotropic_filtering were of that kind and lacked "16", the row would drop out of
        // Faithful too, keeping both presets on the same set of rows. Other kinds are accepted
        // without a check.
        return option->kind != 1 ||
               (choice_listed(p, *feature, *option, row.faithful) && choice_listed(p, *feature, *option, row.best));
    }
    return false;
}

bool psx_preset_available(const LauncherModel *m) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!writes_features(p) || !launcher_model_can_open_mods(m)) return false;
    if (!launcher_model_renderer_offered(m) || !m->offers_frame_interp) return false;
    int faithful, best;
    // One thing to change is enough: the model's own resolution list, any usable table row, or the
    // resolution mod.
    if (model_resolutions(m, &faithful, &best)) return true;
    PalvoLauncherCModFeature f;
    PalvoLauncherCModOption o;
    for (const PsxPresetValue &row : kPsxPreset) {
        if (psx_preset_entry(m, row, &f, &o)) return true;
    }
    return !model_has_resolution(m) && psx_preset_entry(m, kPsxPresetModResolution, &f, &o);
}

const char *psx_current_preset(const LauncherModel *m) {
    if (!m) return "Custom";
    // Both presets start as candidates and each usable row can only rule them out. For
    // video.dithering, "on" rules out Best, "fine" rules out Faithful and another value rules out
    // both.
    bool faithful = true, best = true;
    PalvoLauncherCModFeature f;
    PalvoLauncherCModOption o;
    for (const PsxPresetValue &row : kPsxPreset) {
        if (!psx_preset_entry(m, row, &f, &o)) continue;
        faithful = faithful && std::strcmp(o.value, row.faithful) == 0;
        best = best && std::strcmp(o.value, row.best) == 0;
    }
    if (!model_has_resolution(m) && psx_preset_entry(m, kPsxPresetModResolution, &f, &o)) {
        faithful = faithful && std::strcmp(o.value, kPsxPresetModResolution.faithful) == 0;
        best = best && std::strcmp(o.value, kPsxPresetModResolution.best) == 0;
    }
    int faithful_index, best_index;
    if (model_resolutions(m, &faithful_index, &best_index)) {
        const int current = launcher_model_internal_resolution_index(m);
        faithful = faithful && current == faithful_index;
        best = best && current == best_index;
    }
    for (const PsxPresetSwitch &row : kPsxPresetSwitches) {
        // A feature that isn't installed is no mismatch. Comparing against zero on both sides lets
        // any non-zero enabled count as on.
        if (find_feature(m->mod_provider, row.package_id, row.feature_id, false, &f) && (f.enabled != 0) != (row.enabled != 0)) {
            faithful = best = false;
        }
    }
    if (!model_has_resolution(m)) {
        const PsxPresetSwitch &row = kPsxPresetModResolutionSwitch;
        if (find_feature(m->mod_provider, row.package_id, row.feature_id, false, &f) && (f.enabled != 0) != (row.enabled != 0)) {
            faithful = best = false;
        }
    }
    const PalvoLauncherCSettings &s = m->settings;
    // Both presets need these same values, so one deviation settles the answer whatever the rows
    // said.
    if (s.renderer_index != preset_renderer(m) || s.display_aspect != 0 || s.widescreen || s.frame_interp ||
        s.frame_generation) {
        return "Custom";
    }
    // Both flags can survive when no usable row tells the presets apart; Faithful is then
    // reported.
    if (faithful) return "Faithful";
    return best ? "Best" : "Custom";
}

// Writes mod options first, then feature switches, then the model's settings. The first write the
// provider refuses is noted and ends the call: earlier writes stay, and resolution list, renderer
// and display settings are left as they were.
void psx_apply_preset(LauncherModel *m, bool best) {
    if (!psx_preset_available(m)) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    PalvoLauncherCModFeature f;
    PalvoLauncherCModOption o;
    // Relies on f having just been filled by psx_preset_entry, which is why the calls below join
    // the two with && in that order. It passes f.id because the row's feature may be null.
    auto set = [&](const PsxPresetValue &row) {
        return p->feature_set_option(p->user_data, f.package_id, f.id, row.key, best ? row.best : row.faithful) != 0;
    };
    auto enable = [&](const PsxPresetSwitch &row) {
        // An absent feature counts as success, so a missing optional mod does not stop the preset.
        if (!find_feature(p, row.package_id, row.feature_id, false, &f)) return true;
        return p->feature_enable(p->user_data, f.package_id, f.id, row.enabled) != 0;
    };
    for (const PsxPresetValue &row : kPsxPreset) {
        if (psx_preset_entry(m, row, &f, &o) && !set(row)) return mod_note_error(m);
    }
    // Read once, so the resolution option and its feature switch follow the same decision.
    const bool own_resolution = model_has_resolution(m);
    if (!own_resolution && psx_preset_entry(m, kPsxPresetModResolution, &f, &o) && !set(kPsxPresetModResolution)) {
        return mod_note_error(m);
    }
    for (const PsxPresetSwitch &row : kPsxPresetSwitches) {
        if (!enable(row)) return mod_note_error(m);
    }
    if (!own_resolution && !enable(kPsxPresetModResolutionSwitch)) return mod_note_error(m);
    int faithful_index, best_index;
    if (model_resolutions(m, &faithful_index, &best_index)) {
        launcher_model_set_internal_resolution(m, best ? best_index : faithful_index);
    }
    launcher_model_set_renderer(m, preset_renderer(m));
    PalvoLauncherCSettings &s = m->settings;
    // These are the fields psx_current_preset requires to be zero; a change to one list needs the
    // same change in the other.
    s.display_aspect = 0;
    s.widescreen = 0;
    s.frame_interp = 0;
    s.frame_generation = 0;
    refresh_bios(m);
}
