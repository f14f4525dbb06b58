// "Report Message": sends one chat line to the server's moderation queue
// with a reason and an optional note.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

// The first text of each entry is what the service receives, the second is shown after a lookup in
// the launcher's texts. np_report_reason holds an index into this array, so the order matters only
// while the dialog runs. The count 7 is repeated as the upper bound 6 in the range check and as
// the item count of the combo; a new reason has to change all three.
const NetplayReportReason kReasons[7] = {
    {"harassment", "Harassment"}, {"hate_speech", "Hate speech"},   {"threats", "Threats"},
    {"sexual_content", "Sexual content"}, {"spam", "Spam"}, {"cheating_claim", "Cheating claim"},
    {"other", "Something else"},
};

namespace {

// The combo asks for labels only from 0 to 6, the count it is given, so the index needs no check
// here.
bool reason_label(void *, int index, const char **out) {
    *out = launcher_i18n_text(kReasons[index].label);
    return true;
}

// Clears the flag that dialog_begin is handed on the next frame and closes the popup now. It has
// to run between dialog_begin and EndPopup, because CloseCurrentPopup acts on the popup being
// drawn.
void close(LauncherModel *m) {
    m->np_report_modal = 0;
    ImGui::CloseCurrentPopup();
}

}  // namespace

void draw_netplay_report_modal(LauncherModel *m, const LauncherTheme *theme) {
    // When dialog_begin answers false there is no popup to end, so this return skips EndPopup.
    if (!m || !dialog_begin("Report Message", m->np_report_modal != 0, 520.0f)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    np_text(th.text_muted, launcher_i18n_text("Reporting a message from"));
    char name[96] = "";
    emoji_display(m->np_report_name, name, sizeof name);
    ImGui::SameLine();
    ImGui::TextUnformatted(name);
    // The index is used on kReasons at sending, so a value outside 0 to 6 falls back to the first
    // reason before anything reads it.
    if (m->np_report_reason < 0 || m->np_report_reason > 6) m->np_report_reason = 0;
    np_text(th.text_muted, launcher_i18n_text("Reason"));
    ImGui::SetNextItemWidth(260);
    ImGui::Combo("##report_reason", &m->np_report_reason, reason_label, nullptr, 7);
    np_text(th.text_muted, launcher_i18n_text("Anything to add (optional)"));
    ImGui::SetNextItemWidth(460);
    ImGui::InputTextWithHint("##report_note", launcher_i18n_text("What happened, in a sentence"), m->np_report_note,
                             sizeof m->np_report_note);
    np_text_wrapped(th.text_muted,
                    launcher_i18n_text("The server already has the message and records its own copy, along with a "
                                       "little of the conversation around it. Nothing is sent from here except the "
                                       "reason and your note."),
                    460.0f);
    if (m->np_report_error[0]) np_text_wrapped(th.warn, m->np_report_error, 460.0f);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) close(m);
    ImGui::SameLine();
    const bool can_send = np && np->report_messages && m->np_report_message_id[0];
    ImGui::BeginDisabled(!can_send);
    const bool send = ImGui::Button(launcher_i18n_text("Send Report"), ImVec2(150, 0));
    ImGui::EndDisabled();
    if (!can_send) np_disabled_reason(th, launcher_i18n_text("This message cannot be reported from here."), 460.0f);
    if (send && can_send) {
        char id[sizeof m->np_report_message_id];
        np_text_copy(id, sizeof id, m->np_report_message_id);
        const char *ids[1] = {id};
        // The service takes an array of ids, here an array of one. With "Spam" chosen the index is
        // 4 and the reason sent is "spam". Any result but 0 counts as a failure: the dialog stays
        // open with the note kept, and the error shows from the next frame on, since its line is
        // drawn above the buttons.
        if (np->report_messages(np->user_data, ids, 1, kReasons[m->np_report_reason].id, m->np_report_note) != 0) {
            np_text_copy(m->np_report_error, sizeof m->np_report_error,
                         launcher_i18n_text("Could not send the report. Are you still connected?"));
        } else {
            close(m);
            np_set_status(m, launcher_i18n_text("Report sent to the moderation queue."));
        }
    }
    ImGui::EndPopup();
}
