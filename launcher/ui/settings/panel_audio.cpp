// The AUDIO panel with its LOCALIZATION block and the audio buffer row that
// the host's low-latency audio feature offers.
#include <cstdlib>
#include <cstring>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_content_options.h"
#include "model/model_gates.h"
#include "model/model_options.h"
#include "model/model_seats.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_widgets.h"

namespace {

// Checks the pointer as well as the count, because device_row indexes the array without a test of
// its own.
bool has_devices(const LauncherModel *m) { return m->audio_devices && m->audio_device_count > 0; }

void volume_row(LauncherModel *m, const LauncherTheme &th) {
    row_label_right("Volume", &th, 150.0f);
    ImGui::PushID("vol");
    // Keys and pads focus "-", which left and right step both ways; "+" is
    // the pointer's.
    if (ImGui::Button("-", ImVec2(32.0f, 30.0f))) launcher_model_volume_delta(m, -5);
    // Reads the step of the item just drawn, so it must stay right after the "-" button. The
    // result is kept and applied once the row is finished.
    const int step = nav_step_last_item();
    ImGui::SameLine(0.0f, 6.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%d%s", m->settings.volume, "%");
    const float slot_x = ImGui::GetCursorPosX();
    const float text_w = ImGui::CalcTextSize(text).x;
    // Centres the number in a slot 74 wide: a text 30 wide starts 22 in. The "+" is placed from
    // slot_x, so it stays put when the number gains or loses a digit.
    ImGui::SetCursorPosX(slot_x + (74.0f - text_w) * 0.5f);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine(slot_x + 74.0f + 6.0f);
    nav_skip_begin();
    if (ImGui::Button("+", ImVec2(32.0f, 30.0f))) launcher_model_volume_delta(m, 5);
    nav_skip_end();
    // One navigation step is worth as much as one click: a step of -1 changes the volume by -5.
    if (step != 0) launcher_model_volume_delta(m, 5 * step);
    settings_tooltip_now("Adjust the game's output volume.");
    ImGui::PopID();
}

void device_row(LauncherModel *m, const LauncherTheme &th) {
    row_label("Output device", &th);
    ImGui::SetNextItemWidth(-1.0f);
    // ImGui wants EndCombo only after a BeginCombo that returned true, so a closed combo leaves
    // here.
    if (!ImGui::BeginCombo("##audiodev", launcher_i18n_text(launcher_model_audio_device_label(m)))) return;
    // An empty stored name stands for the system default, which is chosen below by passing a null
    // name.
    const bool system_default = !m->settings.audio_device[0];
    if (ImGui::Selectable(launcher_i18n_text("(system default)"), system_default)) {
        launcher_model_set_audio_device(m, nullptr);
    }
    if (system_default) ImGui::SetItemDefaultFocus();
    for (int i = 0; i < m->audio_device_count; ++i) {
        const char *name = m->audio_devices[i];
        // An empty name could not be told from the system default once stored, so such entries get
        // no row.
        if (!name || !name[0]) continue;
        // Devices are matched by name, not by index, so the choice does not depend on the order of
        // the list. Two devices of the same name would both be marked.
        const bool selected = std::strcmp(name, m->settings.audio_device) == 0;
        ImGui::PushID(i);
        // The row's label is hidden and the device name is drawn over it as plain text. A "##"
        // inside a device name would otherwise cut the label, and the pushed index keeps rows that
        // share this label apart.
        if (ImGui::Selectable("##device", selected)) launcher_model_set_audio_device(m, name);
        if (selected) ImGui::SetItemDefaultFocus();
        // Moves back to the start of the same line, so the name lies on top of the selectable.
        ImGui::SameLine(ImGui::GetStyle().WindowPadding.x);
        ImGui::TextUnformatted(name);
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// The MSU-1 switch, its help mark, the folder cut from the left and Browse.
void msu1_row(LauncherModel *m, const LauncherTheme &th) {
    bool on = m->settings.msu1_enabled != 0;
    // The checkbox flips only the local copy. The model's toggle changes the setting, and the next
    // frame reads it again.
    if (ImGui::Checkbox(launcher_i18n_text("Enable MSU-1 music"), &on)) launcher_model_toggle_msu1(m);
    if (m->msu1_offer_text && m->msu1_offer_text[0]) {
        ImGui::SameLine(0.0f, 6.0f);
        ImGui::TextColored(settings_color(th.accent), "(?)");
        settings_tooltip_wrapped(m->msu1_offer_text, 360.0f, true);
    }
    settings_folder_browse(m, &th, "msu1", m->settings.msu1_dir, "(not set)", "Select MSU-1 music folder",
                           launcher_model_set_msu1_dir);
}

// Overwrites *out with each feature it looks at, so the record is the wanted one only when this
// returns true. It calls feature_count unchecked; draw_audio_buffer_setting tests the callbacks
// first.
bool low_latency_feature(const PalvoLauncherCModProvider *p, PalvoLauncherCModFeature *out) {
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        if (!mod_get_feature(p, i, out)) continue;
        if (std::strcmp(out->package_id, "psx.audio.low-latency") == 0 && std::strcmp(out->id, "low-latency-audio") == 0 &&
            launcher_mod_feature_listed(p, out)) {
            return true;
        }
    }
    return false;
}

void audio_buffer_option(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCModFeature &f,
                         const PalvoLauncherCModOption &o) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    ImGui::BeginDisabled(o.read_only != 0);
    row_label_right("Audio Buffer", &th, 150.0f);
    ImGui::SetNextItemWidth(150.0f);
    // Option values travel as text: "60" becomes 60 for the slider and goes back as "60". Text
    // that is no number starts the slider from 0.
    int ms = std::atoi(o.value);
    if (draw_audio_buffer_slider("##buffer", &ms) && !o.read_only) {
        char value[24];
        std::snprintf(value, sizeof value, "%d", ms);
        // The host may refuse the value, and the refusal is passed to mod_note_error. The slider
        // reads the option's value afresh in the next frame.
        if (!p->feature_set_option(p->user_data, f.package_id, f.id, o.key, value)) mod_note_error(m);
    }
    ImGui::EndDisabled();
}

}  // namespace

// Tells panel_audio_draw whether the panel may outgrow a fixed cell of the two-column layout.
bool settings_audio_tall(const LauncherModel *m) {
    return has_devices(m) || m->offers_spu_hq || m->language_count > 0;
}

void draw_audio_buffer_setting(LauncherModel *m, const LauncherTheme *theme) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    // The search, the option loop and the slider's write use these four callbacks between them, so
    // a provider that lacks one gets no audio buffer rows.
    if (!p || !p->feature_count || !p->feature_get || !p->feature_option_get || !p->feature_set_option) return;
    PalvoLauncherCModFeature f;
    if (!low_latency_feature(p, &f)) return;
    ImGui::PushID("audio_buffer_settings");
    // With the mods page unavailable or the feature switched off, the rows stay visible but cannot
    // be changed.
    ImGui::BeginDisabled(!launcher_model_can_open_mods(m) || !f.enabled);
    for (int i = 0; i < f.option_count; ++i) {
        PalvoLauncherCModOption o;
        if (!mod_get_feature_option(p, f.package_id, f.id, i, &o)) continue;
        // The slider is drawn for exactly this range and step. A "target_ms" option with other
        // limits, say a maximum of 200, gets no row here.
        if (std::strcmp(o.key, "target_ms") == 0 && o.min == 20 && o.max == 180 && o.step == 5) {
            audio_buffer_option(m, *theme, f, o);
        } else if (std::strcmp(o.key, "diagnostics") == 0) {
            draw_mod_feature_option(m, &f, &o);
        }
    }
    ImGui::TextDisabled("%s", launcher_i18n_text("Applies at next game start."));
    ImGui::EndDisabled();
    ImGui::PopID();
}

void draw_audio_controls(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = *theme;
    eyebrow_tracked(launcher_i18n_text("AUDIO"));
    // The sample rate row also appears when there is no profile; a profile with volume_row set
    // drops it.
    if (!m->profile || !m->profile->volume_row) {
        settings_cycle_row(m, &th, "Sample rate", "sample_rate", cycle_fn<launcher_model_cycle_freq>,
                           launcher_model_freq_label);
        settings_tooltip_now("Choose the host audio output sample rate. Game and music speed stay unchanged.");
    }
    volume_row(m, th);
    if (has_devices(m)) device_row(m, th);
    if (m->offers_spu_hq) {
        if (settings_check_row("High-quality SPU", &th, "##spuhq", m->settings.spu_hq != 0)) {
            launcher_model_toggle_spu_hq(m);
        }
        settings_tooltip_now("Enhance supported SPU voices after verification. CD/XA movie audio immediately uses the "
                             "full original mix; other unsupported mixes fall back after verification. No extra delay "
                             "is added.");
    }
    if (m->offers_msu1) msu1_row(m, th);
    if (m->language_count > 0) {
        ImGui::Dummy(ImVec2(0.0f, 6.0f));
        eyebrow_tracked(launcher_i18n_text("LOCALIZATION"));
        settings_cycle_row(m, &th, "Language", "language", launcher_model_cycle_language, launcher_model_language_label);
    }
    draw_audio_buffer_setting(m, theme);
}

void panel_audio_draw(LauncherModel *m, const LauncherTheme *theme) {
    // A short panel in the two-column layout fills its cell and does not scroll; otherwise it
    // grows with its content. Both branches open a child region, so the single EndChild below
    // serves either, whatever the begin call returned.
    if (g_settings_two_col && !settings_audio_tall(m)) {
        begin_child_region("audio", ImVec2(0.0f, 0.0f), kChildBorder,
                           ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    } else {
        begin_child_region("audio", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    }
    draw_audio_controls(m, theme);
    ImGui::EndChild();
}
