#include "ui/mods/mod_option_editors.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "ui/mods/mod_records.h"
#include "ui/mods/mod_status.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/imgui_helpers.h"
#include "ui/shell/launcher_widgets.h"

namespace {

char s_text_edit[128];
ImGuiID s_text_owner = 0;

bool audio_buffer_option(const PalvoLauncherCModOption *o) { return o->min == 20 && o->max == 180 && o->step == 5; }

int64_t parse_int64(const char *text, int64_t fallback) {
    errno = 0;
    char *end = nullptr;
    const long long v = strtoll(text, &end, 10);
    if (errno || end == text || *end) return fallback;
    return v;
}

void refresh_bios(LauncherModel *m) {
    if (m->bios_required && (m->bios_inspect || m->bios_inspect_ex)) launcher_model_refresh_bios_status(m);
}

bool boolean_editor(const PalvoLauncherCModOption *o, char *out) {
    bool on = strcmp(o->value, "true") == 0;
    bool changed;
    if (g_psx_compact_settings) {
        row_label_right(o->label, &widget_theme(), ImGui::GetFrameHeight());
        changed = ImGui::Checkbox("##boolean", &on);
    } else {
        ImGui::PushID("boolean");
        changed = ImGui::Checkbox(o->label, &on);
        ImGui::PopID();
    }
    if (changed) snprintf(out, 128, "%s", on ? "true" : "false");
    return changed;
}

bool choice_editor(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature *f,
                   const PalvoLauncherCModOption *o, char *out) {
    mod_option_control(o->label);
    const char *preview = o->value;
    PalvoLauncherCModChoice shown;
    for (int i = 0; i < o->choice_count; ++i) {
        if (mod_get_feature_choice(p, f->package_id, f->id, o->key, i, &shown) && strcmp(shown.value, o->value) == 0) {
            preview = shown.label[0] ? shown.label : shown.value;
            break;
        }
    }
    bool changed = false;
    if (ImGui::BeginCombo("##choice", preview)) {
        for (int i = 0; i < o->choice_count; ++i) {
            PalvoLauncherCModChoice c;
            if (!mod_get_feature_choice(p, f->package_id, f->id, o->key, i, &c)) continue;
            const bool selected = strcmp(c.value, o->value) == 0;
            ImGui::PushID(i);
            if (ImGui::Selectable(c.label[0] ? c.label : c.value, selected)) {
                snprintf(out, 128, "%s", c.value);
                changed = true;
            }
            ImGui::PopID();
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    return changed;
}

// A number field that commits when editing ends.
bool number_editor(const PalvoLauncherCModOption *o, char *out, bool audio_buffer) {
    const int64_t lo = std::min(o->min, o->max), hi = std::max(o->min, o->max);
    int64_t value = std::max(std::min(parse_int64(o->value, o->min), hi), lo);
    if (audio_buffer && audio_buffer_option(o)) {
        mod_option_control(o->label);
        int ms = int(value);
        if (!draw_audio_buffer_slider("##audio_buffer", &ms)) return false;
        snprintf(out, 128, "%d", ms);
        return true;
    }
    mod_option_control(o->label);
    ImGui::InputScalar("##integer", ImGuiDataType_S64, &value);
    if (!ImGui::IsItemDeactivatedAfterEdit()) return false;
    value = std::max(std::min(value, hi), lo);
    const int64_t step = o->step > 0 ? o->step : 1;
    const uint64_t offset = uint64_t(value) - uint64_t(lo);
    value = int64_t(uint64_t(value) - offset % uint64_t(step));
    snprintf(out, 128, "%lld", static_cast<long long>(value));
    return true;
}

bool text_editor(const PalvoLauncherCModOption *o, char *out) {
    mod_option_control(o->label);
    const ImGuiID id = ImGui::GetID("##text");
    if (s_text_owner != id) snprintf(s_text_edit, sizeof s_text_edit, "%s", o->value);
    ImGui::InputText("##text", s_text_edit, sizeof s_text_edit);
    if (ImGui::IsItemActivated()) s_text_owner = id;
    bool changed = false;
    if (ImGui::IsItemDeactivatedAfterEdit()) {
        snprintf(out, 128, "%s", s_text_edit);
        changed = true;
    }
    if (ImGui::IsItemDeactivated()) s_text_owner = 0;
    return changed;
}

void binding_view(const PalvoLauncherCModOption *o) {
    mod_option_control(o->label);
    ImGui::TextUnformatted(o->value);
}

}  // namespace

void mod_option_control(const char *label) {
    const char *text = label ? label : "";
    if (g_psx_compact_settings) {
        const LauncherTheme &th = widget_theme();
        const float w = settings_fit_w(text, &th, 0.0f, false);
        row_label_right(text, &th, w);
        ImGui::SetNextItemWidth(w);
        return;
    }
    const float start = ImGui::GetCursorPosX();
    ImGui::PushTextWrapPos(start + 240.0f);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    if (ImGui::GetContentRegionAvail().x >= 490.0f && ImGui::CalcTextSize(text).x <= 240.0f) {
        ImGui::SameLine(start + 260.0f);
    }
    ImGui::SetNextItemWidth(std::max(1.0f, std::min(ImGui::GetContentRegionAvail().x, 230.0f)));
}

void draw_mod_feature_option(LauncherModel *m, const PalvoLauncherCModFeature *f, const PalvoLauncherCModOption *o) {
    if (!m || !f || !o) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    ImGui::PushID(o->key);
    ImGui::BeginDisabled(o->read_only != 0);
    char edit[128];
    snprintf(edit, sizeof edit, "%s", o->value);
    bool changed = false;
    switch (o->kind) {
    case 0: changed = boolean_editor(o, edit); break;
    case 1: changed = choice_editor(p, f, o, edit); break;
    case 3: changed = text_editor(o, edit); break;
    case 4: binding_view(o); break;
    default:
        changed = number_editor(o, edit,
                                strcmp(f->package_id, "psx.audio.low-latency") == 0 &&
                                    strcmp(f->id, "low-latency-audio") == 0 && strcmp(o->key, "target_ms") == 0);
        break;
    }
    if (o->description[0] && ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(420.0f);
        ImGui::TextUnformatted(o->description);
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
    ImGui::EndDisabled();
    ImGui::PopID();
    if (o->read_only || !changed || !p) return;
    if (!p->feature_set_option || !p->feature_set_option(p->user_data, f->package_id, f->id, o->key, edit)) {
        mod_note_error(m);
    }
    refresh_bios(m);
}

bool draw_audio_buffer_slider(const char *id, int *value) {
    const int v = *value;
    int position;
    const char *what;
    if (v < 20) {
        position = 0;
        what = "Experimental";
    } else if (v > 180) {
        position = 32;
        what = "More reserve";
    } else {
        position = v / 5 - 4;
        what = v == 20 ? "Experimental / Unstable" : v < 70 ? "Experimental" : v == 70 ? "Recommended" : "More reserve";
    }
    char format[96];
    snprintf(format, sizeof format, "%d ms - %s", v, launcher_i18n_text(what));
    // The label goes through the slider's format, so a "%" in it must not act.
    char escaped[192];
    size_t n = 0;
    for (const char *c = format; *c && n + 2 < sizeof escaped; ++c) {
        if (*c == '%') escaped[n++] = '%';
        escaped[n++] = *c;
    }
    escaped[n] = '\0';
    bool changed = false;
    ImGui::PushID(id);
    if (ImGui::SliderInt(id, &position, 0, 32, escaped, ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput)) {
        *value = 20 + 5 * position;
        changed = true;
    }
    set_item_tooltip(launcher_i18n_text(
        "20-180 ms target in 5 ms steps. Next game start only. 70 ms: Recommended/default. Below 70 ms: "
        "Experimental; 20 ms: unstable. Above 70 ms: more buffer reserve. This is not measured speaker latency."));
    if (ImGui::SmallButton(launcher_i18n_text("Reset to Defaults"))) {
        *value = 70;
        changed = true;
    }
    set_item_tooltip(launcher_i18n_text(
        "Reset Audio Buffer to 70 ms. Applies at the next game start; other settings are unchanged."));
    ImGui::PopID();
    return changed;
}
