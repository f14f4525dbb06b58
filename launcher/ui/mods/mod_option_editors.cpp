// The editor of a feature's option, the label and width of every editor,
// and the on/off and choice editors.
#include "ui/mods/mod_option_editors.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"

namespace {

// All three names must match; draw_mod_integer_option still checks the bounds and step before it
// uses the audio slider.
bool is_audio_buffer(const PalvoLauncherCModFeature &f, const PalvoLauncherCModOption &o) {
    return std::strcmp(f.package_id, "psx.audio.low-latency") == 0 && std::strcmp(f.id, "low-latency-audio") == 0 &&
           std::strcmp(o.key, "target_ms") == 0;
}

}  // namespace

// The width set here applies to the next item only, so the control has to be drawn directly after
// this call.
void mod_option_control(const char *label) {
    const LauncherTheme &th = widget_theme();
    const char *text = label ? label : "";
    if (g_psx_compact_settings) {
        const float width = settings_fit_w(text, &th, 0.0f, false);
        row_label_right(text, &th, width);
        ImGui::SetNextItemWidth(width);
        return;
    }
    const float available = ImGui::GetContentRegionAvail().x;
    const float start_x = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    // Side by side needs 490 pixels: the control starts at 260 and is at most 230 wide. A label of
    // up to 240 fits the 250 before it; a longer label, or a narrower area, puts the control on
    // the line below.
    if (available >= 490.0f && ImGui::CalcTextSize(text).x <= 240.0f) {
        ImGui::PushTextWrapPos(start_x + 250.0f);
        ImGui::TextUnformatted(text);
        ImGui::PopTextWrapPos();
        ImGui::SameLine(0.0f, 0.0f);
        ImGui::SetCursorPosX(start_x + 260.0f);
    } else {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(text);
        ImGui::PopTextWrapPos();
    }
    // ImGui reads a width of 0 as the default and a negative one as a distance from the right
    // edge, so the width is kept at 1 or more.
    ImGui::SetNextItemWidth(std::max(1.0f, std::min(ImGui::GetContentRegionAvail().x, 230.0f)));
}

bool mod_bool_editor(const PalvoLauncherCModOption *o, char *out) {
    // Any text other than exactly "true" shows as off; out is written only when the box is
    // toggled.
    bool on = std::strcmp(o->value, "true") == 0;
    bool changed;
    if (g_psx_compact_settings) {
        row_label_right(o->label, &widget_theme(), ImGui::GetFrameHeight());
        changed = ImGui::Checkbox("##boolean", &on);
    } else {
        changed = mod_checkbox("##boolean", o->label, &on);
    }
    if (changed) utf8_copy(out, 128, on ? "true" : "false");
    return changed;
}

// The choices are collected before the combo is opened, because the closed combo already needs the
// label of the current one. An index that get refuses is skipped.
bool mod_choice_editor(const PalvoLauncherCModOption *o, const ModChoiceGet &get, char *out) {
    mod_option_control(o->label);
    std::vector<PalvoLauncherCModChoice> choices;
    for (int i = 0; i < o->choice_count; ++i) {
        PalvoLauncherCModChoice c;
        if (get(i, &c)) choices.push_back(c);
    }
    // A stored value that matches no choice is shown as its raw text, and so is a matching choice
    // with an empty label.
    const char *preview = o->value;
    for (const PalvoLauncherCModChoice &c : choices) {
        if (std::strcmp(c.value, o->value) == 0) {
            preview = c.label[0] ? c.label : c.value;
            break;
        }
    }
    bool changed = false;
    if (mod_begin_combo("##choice", preview)) {
        for (size_t i = 0; i < choices.size(); ++i) {
            const PalvoLauncherCModChoice &c = choices[i];
            const bool selected = std::strcmp(c.value, o->value) == 0;
            // Every entry has the same "##item" label, so the value pushed here is what tells
            // their IDs apart, even when two choices read alike.
            mod_push_id(c.value);
            if (mod_selectable("##item", c.label, selected)) {
                utf8_copy(out, 128, c.value);
                changed = true;
            }
            // Opening the list puts the keyboard or gamepad focus on the current choice.
            if (selected) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    return changed;
}

void mod_option_tooltip(const PalvoLauncherCModOption *o) {
    if (o->description[0] && ImGui::IsItemHovered()) tooltip_for_item(o->description);
}

void draw_mod_feature_option(LauncherModel *m, const PalvoLauncherCModFeature *f, const PalvoLauncherCModOption *o) {
    if (!m || !f || !o) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    const bool read_only = o->read_only != 0;
    char edit[128];
    // The buffer starts as the current value, and an editor overwrites it when it reports a
    // change.
    utf8_copy(edit, sizeof edit, o->value);
    // The editors use fixed IDs such as "##integer"; the option's key keeps those of different
    // options apart.
    mod_push_id(o->key);
    ImGui::BeginDisabled(read_only);
    // The group makes label and control one item, so the tooltip after EndGroup answers to
    // hovering over either.
    ImGui::BeginGroup();
    bool changed = false;
    switch (o->kind) {
    case 0: changed = mod_bool_editor(o, edit); break;
    case 1:
        changed = mod_choice_editor(
            o, [&](int i, PalvoLauncherCModChoice *c) { return mod_get_feature_choice(p, f->package_id, f->id, o->key, i, c); },
            edit);
        break;
    case 4: changed = draw_mod_binding_option(m, o, edit); break;
    case 3: changed = draw_mod_text_option(m, f->package_id, f->id, o, edit); break;
    // Every kind without a case of its own is edited as a number.
    default: changed = draw_mod_integer_option(o, edit, is_audio_buffer(*f, *o)); break;
    }
    ImGui::EndGroup();
    mod_option_tooltip(o);
    ImGui::EndDisabled();
    ImGui::PopID();
    // Returning is possible only from here on, once the group, disabled state and ID are closed;
    // an earlier return would leave ImGui's stacks unbalanced.
    if (read_only || !changed) return;
    // A missing provider or callback is reported in the same way as a refusal, and the refresh
    // below runs in each of these cases.
    if (!p || !p->feature_set_option || !p->feature_set_option(p->user_data, f->package_id, f->id, o->key, edit))
        mod_note_error(m);
    mod_refresh_bios(m);
}
