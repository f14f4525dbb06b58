// The number editor of mod options and the audio buffer slider.
#include <imgui.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/launcher_i18n.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace {

// Left and right on a focused slider: one step of the option's own.
bool step_by_keys(int64_t *value, int64_t step, int64_t min, int64_t max) {
    // The step belongs to the item drawn last, so this has to run straight after the slider,
    // before anything else is drawn.
    const int dir = nav_step_last_item();
    if (dir == 0) return false;
    // The bound is compared before the step is added, so a step that would pass the end lands on
    // it: in 0..10 with a step of 5, 8 goes to 10.
    const int64_t next = dir > 0 ? (*value > max - step ? max : *value + step) : (*value < min + step ? min : *value - step);
    const bool moved = next != *value;
    *value = next;
    return moved;
}

// An edit in progress, kept until the control is left; it starts over from
// the option's value whenever the provider's value text changes.
struct IntegerEdit {
    int64_t value = 0;
    std::string text;
};

// Edits have to outlive the frame, since a drag or typed number spans many of them. An entry is
// made on first use and is never erased.
std::unordered_map<ImGuiID, IntegerEdit> &integer_edits() {
    static std::unordered_map<ImGuiID, IntegerEdit> edits;
    return edits;
}

constexpr int64_t kSliderLimit = int64_t(1) << 62;      // the int64 slider's own arithmetic stays inside
constexpr int64_t kExactDouble = (int64_t(1) << 53) - 1;  // whole numbers a double holds exactly

const char kAudioBufferHelp[] =
    "20-180 ms target in 5 ms steps. Next game start only. 70 ms: Recommended/default. Below 70 ms: "
    "Experimental; 20 ms: unstable. Above 70 ms: more buffer reserve. This is not measured speaker latency.";
const char kAudioResetHelp[] = "Reset Audio Buffer to 70 ms. Applies at the next game start; other settings are unchanged.";

void tooltip_even_disabled(const char *text) {
    if (tooltip_item_hovered()) tooltip_for_item(launcher_i18n_text(text));
}

}  // namespace

bool draw_audio_buffer_slider(const char *id, int *value_ms) {
    if (!value_ms) return false;
    // Slider and label both show the value the frame began with; a change is seen in the label
    // once the caller passes the new number in.
    const int stored = *value_ms;
    char label[96];
    std::snprintf(label, sizeof label, "%d ms - %s", stored, launcher_i18n_text(mod_audio_buffer_word(stored)));
    bool changed = false;
    ImGui::PushID(id);
    // The slider moves over 33 positions rather than milliseconds, so a drag can only give
    // multiples of 5: 70 ms is position 10. A stored 72 also shows at position 10, but is
    // rewritten only when the slider reports a change.
    int position = mod_audio_buffer_position(stored);
    // The label holds no conversion: the slider shows it as it stands.
    if (nav_slider_int(id, &position, 0, 32, label, ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput)) {
        *value_ms = mod_audio_buffer_ms(position);
        changed = true;
    }
    tooltip_even_disabled(kAudioBufferHelp);
    // A press counts as a change even when the value is already 70.
    if (ImGui::SmallButton(launcher_i18n_text("Reset to Defaults"))) {
        *value_ms = 70;
        changed = true;
    }
    tooltip_even_disabled(kAudioResetHelp);
    ImGui::PopID();
    return changed;
}

bool draw_mod_integer_option(const PalvoLauncherCModOption *o, char *out, bool audio_buffer) {
    if (!o || !out) return false;
    mod_option_control(o->label);
    const int64_t min = o->min, max = o->max;
    const int64_t current = mod_int_parse(o->value, min, max);
    // The caller's flag is not enough: the audio slider's positions are fixed to 20..180 by 5, so
    // an option with other bounds gets the ordinary editor. This branch hands out each change at
    // once, without waiting for the edit to end.
    if (audio_buffer && max == 180 && min == 20 && o->step == 5) {
        int ms = int(current);
        if (!draw_audio_buffer_slider("##audio_buffer", &ms)) return false;
        std::snprintf(out, 128, "%d", ms);
        return true;
    }
    IntegerEdit &edit = integer_edits()[mod_widget_id("##integer")];
    // After a commit edit.text holds the text handed out. If the provider then reports anything
    // else, because it refused or altered the value, the texts differ on the next frame and the
    // edit restarts from the provider's number.
    if (edit.text != o->value) {
        edit.value = current;
        edit.text = o->value;
    }
    int64_t step = o->step > 0 ? o->step : 1;
    bool changed;
    // ImGui takes 64-bit slider bounds only within half the type's range, -2^62 to 2^62 - 1, hence
    // the uneven test. Wider options fall through to the input field.
    if (o->slider && o->scale < 2 && min >= -kSliderLimit && max <= kSliderLimit - 1) {
        changed = ImGui::SliderScalar("##integer", ImGuiDataType_S64, &edit.value, &min, &max, "%lld");
        // The key step stands left of the || so that it runs even when the slider has already
        // changed.
        changed = step_by_keys(&edit.value, step, min, max) || changed;
    } else if (o->slider && o->scale >= 2 && max <= kExactDouble && min >= -kExactDouble) {
        // The option stores whole numbers and shows them divided by scale: 150 with a scale of 100
        // appears as 1.50, with the format "%.2f".
        const double scale = double(o->scale);
        double shown = double(edit.value) / scale;
        const double low = double(min) / scale, high = double(max) / scale;
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", mod_scale_digits(o->scale));
        changed = ImGui::SliderScalar("##integer", ImGuiDataType_Double, &shown, &low, &high, format,
                                      ImGuiSliderFlags_AlwaysClamp);
        // Converted back only on a change, so an untouched value never goes through rounding.
        if (changed) edit.value = mod_int_from_scaled(shown, o->scale, min, max);
        changed = step_by_keys(&edit.value, step, min, max) || changed;
    } else {
        // The +/- buttons saturate at the ends of int64 instead of wrapping.
        changed = ImGui::InputScalar("##integer", ImGuiDataType_S64, &edit.value, &step, &step, "%lld");
    }
    // A drag or typing ends when the item is deactivated. A key step changes the value without
    // making the item active, so it is committed at once.
    const bool ended = ImGui::IsItemDeactivatedAfterEdit() || (changed && !ImGui::IsItemActive());
    if (!ended) return false;
    edit.value = mod_int_commit(edit.value, min, max, o->step);
    std::snprintf(out, 128, "%" PRId64, edit.value);
    edit.text = out;
    return true;
}
