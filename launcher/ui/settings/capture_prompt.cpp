/*
 * Words, measures and draws the prompt of a waiting capture. capture_listening gets the seconds
 * from pad_capture_seconds and lets listening_prompt choose the wording, while the width functions
 * let a caller settle, before drawing, whether capture_prompt_line goes beside its row.
 */
#include "ui/settings/capture_prompt.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

bool capture_armed_by_pad(LauncherModel *m) {
    // The capture must be armed before this call: with none waiting, a pad press marks nothing.
    if (!launcher_model_capture_waits(m) || !launcher_imgui_sdl_last_item_pad_pressed())
        return false;
    launcher_model_capture_from_pad(m);
    return true;
}

bool cell_clear_asked(void) { return nav_context_last_item(); }

int pad_capture_seconds(LauncherModel *m) {
    const double left = launcher_model_pad_capture_left(m, ImGui::GetTime());
    if (left <= 0.0) return int(left);
    // The window may rest meanwhile: a frame when the shown number drops.
    const double shown = std::ceil(left);
    // With 4.3 s left, 5 is shown and the wake comes after 0.3 s, when 4 is due; at exactly 4.0 it
    // comes after a full second.
    shell_frame_wake_after(left - (shown - 1.0));
    return int(shown);
}

void listening_prompt(int seconds, bool pad_input, char *out, size_t size) {
    if (seconds > 0 && pad_input) {
        std::snprintf(out, size, launcher_i18n_text("Listening... %d s left (X on a cell unbinds)"), seconds);
    } else if (seconds > 0) {
        std::snprintf(out, size, launcher_i18n_text("Listening... %d s left (B cancels, X unbinds)"), seconds);
    } else {
        std::snprintf(out, size, "%s", launcher_i18n_text("Listening... (Esc cancels, Backspace unbinds)"));
    }
}

void capture_listening(LauncherModel *m, char *out, size_t size) {
    const int seconds = pad_capture_seconds(m);
    listening_prompt(seconds, m && m->capture_armed && m->capture_pad, out, size);
}

float listening_prompt_widest(void) {
    float widest = 0.0f;
    for (const bool pad_input : {false, true}) {
        // Zero picks the keys' wording, a positive count the pad's; the texts are measured as
        // translated, so the width follows the language.
        for (const int seconds : {0, int(kPadCaptureQuietSeconds)}) {
            char text[128];
            listening_prompt(seconds, pad_input, text, sizeof text);
            widest = std::max(widest, prompt_text_width(text));
        }
    }
    return widest;
}

float prompt_text_width(const char *text) { return ImGui::CalcTextSize(text ? text : "").x; }

float prompt_button_width(const char *label) {
    return prompt_text_width(label) + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// The gap taken off here is the one capture_prompt_line puts before the text, so the two must
// change together. With a spacing of 8, a 600 line and a 350 row leave 234.
bool capture_prompt_fits_beside(float line_width, float row_width, float widest) {
    return line_width - row_width - 2.0f * ImGui::GetStyle().ItemSpacing.x >= widest;
}

void capture_prompt_line(const JnxColor &color, const char *text, bool beside) {
    if (beside) ImGui::SameLine(0.0f, 2.0f * ImGui::GetStyle().ItemSpacing.x);
    if (text && beside) {
        ctl_text(color, text);
    } else if (text) {
        // A long prompt in a narrow region goes on over more lines than one.
        ctl_text_wrapped(color, text);
    } else {
        ImGui::Dummy(ImVec2(0.0f, ImGui::GetTextLineHeight()));
    }
    // Notes the rectangle of the item just drawn, so it comes straight after the text; a null text
    // clears the noted place.
    capture_sight_prompt(color, text);
}
