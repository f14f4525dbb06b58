/*
 * Shows the model's running job in a modal, reading its fields without changing them. The modal
 * opens its popup and draws the body, which puts title, status, bar and error in a column. The
 * status goes through a search for the longest text that fits; that search knows nothing of ImGui
 * and measures through the callback it is given.
 */
#include "ui/settings/setup_progress.h"

#include <imgui.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "ui/settings/setup_draw.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kPopup[] = "Setup progress";
const char kEllipsis[] = "\xE2\x80\xA6";

// UTF-8 bytes after a character's first have the top bits 10: in E2 80 A6, only E2 starts a
// character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string with_ellipsis(const char *text, size_t n) { return std::string(text, n) + kEllipsis; }

const char *first_nonempty(const char *a, const char *b, const char *fallback) {
    if (a && a[0]) return a;
    if (b && b[0]) return b;
    return fallback;
}

// The status in a block two lines high at the available width; the cursor
// ends below the block whatever the text's height.
void draw_status(const LauncherModel *m, const LauncherTheme &th) {
    char status[260];
    utf8_copy(status, sizeof status, m->status_text[0] ? m->status_text : launcher_i18n_text("Working…"));
    const float width = ImGui::GetContentRegionAvail().x;
    // At a line height of 18 the limit is 37: two lines (36) pass, three (54) do not.
    const float height = 2.0f * ImGui::GetTextLineHeight() + 1.0f;
    char shown[260 + sizeof kEllipsis];
    setup_status_fit(
        status, [&](const char *text) { return ImGui::CalcTextSize(text, nullptr, false, width).y <= height; },
        shown, sizeof shown);
    const float top = ImGui::GetCursorPosY();
    // The colour is decided on the status before shortening, so a warning phrase lost in the cut
    // still counts.
    setup_text_wrapped(setup_status_is_warning(status) ? th.warn : th.accent, shown);
    ImGui::SetCursorPosY(top + height);
}

}  // namespace

bool setup_status_is_warning(const char *s) {
    if (!s) return false;
    // Upper and lower case matter: "Warning: ..." does not match.
    return std::strncmp(s, "WARNING", 7) == 0 || std::strstr(s, "Do not close") || std::strstr(s, "DO NOT");
}

void setup_status_fit(const char *status, const std::function<bool(const char *)> &fits, char *out, size_t size) {
    if (!out || size == 0) return;
    if (!status) status = "";
    if (fits(status)) {
        utf8_copy(out, size, status);
        return;
    }
    // Byte lengths that end between two characters, in increasing order.
    const size_t length = std::strlen(status);
    // For "aéb" the cuts are 0, 1 and 3. The full length is left out, as the whole text has
    // already failed.
    std::vector<size_t> cuts;
    for (size_t i = 0; i < length; ++i) {
        if (!continuation(status[i])) cuts.push_back(i);
    }
    // The halving relies on fits() accepting each shorter start once it accepts a longer one. With
    // cuts 0, 1, 3 and only "a…" fitting, lo ends at 2 and the result is "a…".
    size_t lo = 0, hi = cuts.size();  // cuts[lo - 1] fits; cuts[hi] and beyond do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(with_ellipsis(status, cuts[mid]).c_str())) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // If not even the bare ellipsis fits, it is written all the same.
    const size_t n = lo > 0 ? cuts[lo - 1] : 0;
    utf8_copy(out, size, with_ellipsis(status, n).c_str());
}

float setup_progress_fill(float fraction, float phase) { return fraction >= 0.0f ? fraction : phase; }

void draw_setup_progress_body(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    setup_text(th.accent, first_nonempty(m->job_title, m->prepare_button_label, launcher_i18n_text("Setup")));
    const char *game = m->title && m->title[0] ? m->title : launcher_i18n_text("this game");
    char line[320];
    snprintf(line, sizeof line, launcher_i18n_text("Please wait — %s is working. Do not close this window."), game);
    setup_text_wrapped(th.text_muted, line);
    ImGui::Dummy(ImVec2(0, 14));
    draw_status(m, th);
    ImGui::Dummy(ImVec2(0, 8));
    ImGui::ProgressBar(setup_progress_fill(m->job_progress, m->job_spinner), ImVec2(-1.0f, 14.0f), "");
    if (m->error_text[0]) {
        ImGui::Dummy(ImVec2(0, 8));
        setup_text_wrapped(th.warn, m->error_text);
    }
}

void draw_setup_progress_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    // Repeated in each frame, so a popup that got closed comes back while the caller still draws
    // the modal.
    ImGui::OpenPopup(kPopup);
    dialog_place(ImVec2(480, 0));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    // The null leaves out the close button; EndPopup belongs only to a begin that returned true.
    if (ImGui::BeginPopupModal(kPopup, nullptr, flags)) {
        draw_setup_progress_body(m, theme);
        ImGui::EndPopup();
    }
}
