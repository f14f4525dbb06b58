// The SOLAR SENSOR panel: where the Game Boy Advance light sensor takes its
// light from, live sunlight at a place or a fixed level.
#include <imgui.h>

#include <cstdio>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_content_options.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

// These live outside the draw functions because ImGui redraws the panel from nothing on each
// frame; a half-typed text and the open editor have to survive in between. The buffers hold 15 and
// 7 characters plus the terminator.
char s_zip_buf[16];
bool s_zip_editing = false;
char s_cc_buf[8];
bool s_cc_editing = false;

// Places the next item so that it ends at the right edge. With the cursor at 120, 300 of room left
// and a width of 78, it starts at 120 + 300 - 78 = 342. If the item is wider than the room, the
// cursor stays put, so the item cannot slide back over the label.
void right_aligned(float width) {
    ImGui::SameLine();
    const float x = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - width;
    if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
}

void source_buttons(LauncherModel *m, const LauncherTheme &th) {
    row_label("Light source", &th);
    // The two buttons and their gap are placed as one block, so this sum must follow the button
    // widths used below.
    right_aligned(96.0f * 2.0f + th.space_sm);
    const bool live = m->settings.solar_source == 0;
    // Each button keeps its id when its tick moves, so the focus stays on it.
    char label[64];
    std::snprintf(label, sizeof label, "%s###live", launcher_i18n_text(live ? "Live \xE2\x9C\x93" : "Live"));
    if (ImGui::Button(label, ImVec2(96.0f, 28.0f))) {
        launcher_model_set_solar_source(m, 0);
    }
    settings_tooltip("Read the current sunlight where you are.");
    ImGui::SameLine(0.0f, th.space_sm);
    std::snprintf(label, sizeof label, "%s###fixed", launcher_i18n_text(live ? "Fixed" : "Fixed \xE2\x9C\x93"));
    if (ImGui::Button(label, ImVec2(96.0f, 28.0f))) {
        launcher_model_set_solar_source(m, 1);
    }
    settings_tooltip("Hold a chosen level. Makes no network request.");
}

// One text setting edited behind Edit, committed by Enter or Save.
struct TextEdit {
    const char *label;
    // Starts with ## so that ImGui hashes it as an id but draws no label beside the field.
    const char *field_id;
    // These serve as both caption and ImGui id. The Country row adds ##cc, which is not displayed,
    // because both rows can be in edit mode at once and equal ids would clash.
    const char *save_id, *cancel_id, *edit_id;
    char *buffer;
    size_t size;
    // Points at a flag outside this struct, since the struct itself is built anew for each frame
    // and could not remember the mode.
    bool *editing;
    float min_width;
    // Must not be null: its first character is read to choose between the value and the muted
    // fallback.
    const char *stored;
    const char *fallback;
    void (*commit)(LauncherModel *, const char *);
};

// Draws the row in one of two modes picked by *e.editing: field, Save and Cancel, or the stored
// value with Edit. A mode change made by a button shows on the next frame.
void text_edit_row(LauncherModel *m, const LauncherTheme &th, const TextEdit &e) {
    row_label(e.label, &th);
    if (*e.editing) {
        // The 156 is the two 78-wide buttons, and the two gaps go as well: 300 of room with a gap
        // of 8 leaves 300 - 156 - 16 = 128 for the field. Below min_width the field keeps
        // min_width instead.
        float w = ImGui::GetContentRegionAvail().x - 156.0f - 2.0f * th.space_sm;
        ImGui::SetNextItemWidth(w < e.min_width ? e.min_width : w);
        // With this flag InputText returns true on Enter and not on each keystroke, so an
        // unfinished text is not committed.
        const bool enter = ImGui::InputText(e.field_id, e.buffer, e.size, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine(0.0f, th.space_sm);
        const bool save = ImGui::Button(launcher_i18n_text(e.save_id), ImVec2(78.0f, 28.0f));
        ImGui::SameLine(0.0f, th.space_sm);
        // The typed text may stay in the buffer, as the next press of Edit overwrites it with the
        // stored value.
        if (ImGui::Button(launcher_i18n_text(e.cancel_id), ImVec2(78.0f, 28.0f))) *e.editing = false;
        // Enter and Save are gathered first and share one commit, after the whole row has been
        // drawn.
        if (enter || save) {
            e.commit(m, e.buffer);
            *e.editing = false;
        }
        return;
    }
    ImGui::AlignTextToFramePadding();
    if (e.stored[0]) {
        ImGui::TextUnformatted(e.stored);
    } else {
        ImGui::TextColored(settings_color(th.text_muted), "%s", launcher_i18n_text(e.fallback));
    }
    right_aligned(78.0f);
    // Opening the editor copies the stored value into the buffer, cut to the buffer's size, so
    // editing starts from the current setting and not from an earlier abandoned text.
    if (ImGui::Button(launcher_i18n_text(e.edit_id), ImVec2(78.0f, 28.0f))) {
        std::snprintf(e.buffer, e.size, "%s", e.stored);
        *e.editing = true;
    }
}

// Changes *value in place and reports nothing; callers compare it with the old value to decide
// whether to call the model. AlwaysClamp also holds numbers typed by keyboard within lo..hi.
void slider_row(const LauncherTheme &th, const char *label, const char *id, int *value, int lo, int hi,
                const char *format) {
    row_label(label, &th);
    right_aligned(200.0f);
    ImGui::SetNextItemWidth(200.0f);
    nav_slider_int(id, value, lo, hi, format, ImGuiSliderFlags_AlwaysClamp);
}

}  // namespace

void panel_solar_draw(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = *theme;
    begin_child_region("solar", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    eyebrow_tracked(launcher_i18n_text("SOLAR SENSOR"));
    source_buttons(m, th);
    ImGui::Dummy(ImVec2(0.0f, 4.0f));
    PalvoLauncherCSettings &s = m->settings;
    // The rows below follow the source as it stands after the buttons ran, so a click on a source
    // swaps them within the same frame.
    if (s.solar_source == 1) {
        // The slider works on a copy, which keeps the setter as the one path by which a new level
        // reaches the model.
        int level = s.solar_manual_step;
        slider_row(th, "Level", "##solarlevel", &level, 0, 8, "%d / 8");
        if (level != s.solar_manual_step) launcher_model_set_solar_manual_step(m, level);
    } else {
        text_edit_row(m, th,
                      {"Postal code", "##solarzip", "Save", "Cancel", "Edit", s_zip_buf, sizeof s_zip_buf,
                       &s_zip_editing, 80.0f, s.solar_zip, "(not set \xE2\x80\x94 sensor stays dark)",
                       launcher_model_set_solar_zip});
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        text_edit_row(m, th,
                      {"Country", "##solarcc", "Save##cc", "Cancel##cc", "Edit##cc", s_cc_buf, sizeof s_cc_buf,
                       &s_cc_editing, 60.0f, s.solar_country, "us", launcher_model_set_solar_country});
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        // A stored value of zero or less is displayed as 900. The comparison value is taken after
        // this substitution, so showing the default does not write it to the settings; that takes
        // a move of the slider.
        int full_sun = s.solar_full_sun > 0 ? s.solar_full_sun : 900;
        const int before = full_sun;
        slider_row(th, "Full sun", "##solarfullsun", &full_sun, 300, 1200, "%d W/m\xC2\xB2");
        settings_tooltip("Irradiance that reads as a full gauge. Lower it in winter or at high latitude.");
        if (full_sun != before) launcher_model_set_solar_full_sun(m, full_sun);
    }
    ImGui::EndChild();
}
