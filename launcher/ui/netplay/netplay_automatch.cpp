// Automatch: the queue list and the "Match found" offer.
#include <imgui.h>

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/netplay_chat.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Shows the queues the service offers and enters the one pressed. The model's np_automatch_modal
// flag holds the dialog open, so each way out clears it as well as closing the popup.
void queue_list(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    if (!dialog_begin("Automatch", m->np_automatch_modal != 0, 520.0f)) return;
    np_text_wrapped(th.text,
                    launcher_i18n_text("Pick a queue. The server owns these settings for the whole match -- both "
                                       "players agreed to them by queueing here, so neither side can change them once "
                                       "a pair is found."),
                    480.0f);
    ImGui::Spacing();
    // Without a service the count is 0, which also keeps the loop below from touching a null np.
    const int count = np && np->automatch_queue_count ? np->automatch_queue_count(np->user_data) : 0;
    if (count <= 0) np_text(th.warn, launcher_i18n_text("This server has no automatch queues."));
    for (int i = 0; i < count && np->automatch_queue_get; ++i) {
        PalvoLauncherCNetplayQueue q;
        std::memset(&q, 0, sizeof q);
        // A queue that cannot be read is left out of the list.
        if (!np->automatch_queue_get(np->user_data, i, &q)) continue;
        np_seal(&q);
        // Every button has the same "##queue" id, so the queue's own id is what tells them apart.
        push_id_of_bytes(q.id);
        if (np_text_button("##queue", q.label[0] ? q.label : q.id, 280, 34)) {
            np_automatch_queue(m, q.id);
            m->np_automatch_modal = 0;
            // The loop goes on after a press: the remaining rows, PopID and EndPopup still run
            // this frame, which keeps ImGui's stacks balanced.
            ImGui::CloseCurrentPopup();
        }
        if (q.description[0]) np_peer_text_wrapped(th.text_muted, q.description, 480.0f);
        if (q.release[0]) {
            char release[80];
            np_text_printf(release, sizeof release, launcher_i18n_text("Release %s"), q.release);
            np_peer_text(th.text_muted, release);
        }
        ImGui::PopID();
    }
    ImGui::Spacing();
    // The dialog's cancel key works as the button does and leaves the queue state alone.
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        m->np_automatch_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Follows the service's automatch state from frame to frame. In state 2 the player can answer the
// offer, in state 3 they wait for the other side, and in other states the dialog closes.
// np_match_offer_shown remembers that the current offer has already opened it.
void match_found(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    const char *title = "Match found";
    const int state = np && np->automatch_state ? np->automatch_state(np->user_data) : 0;
    const bool offered = state == 2 || state == 3;
    // Rearmed once the offer is gone, so the next one opens the dialog again. States 0, 2, 2, 3,
    // 0, 2 over six frames ask for it to open on the second and the sixth only.
    if (!offered) m->np_match_offer_shown = 0;
    const bool open_now = offered && !m->np_match_offer_shown;
    if (open_now) m->np_match_offer_shown = 1;
    if (!dialog_begin(title, open_now)) return;
    // The offer ended while the dialog was up. Returning here also means np is not null below,
    // since a missing service reads as state 0.
    if (!offered) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    void *u = np->user_data;
    PalvoLauncherCNetplayMatchOffer offer;
    // Cleared so that the fields read as empty when the service has no offer to give.
    std::memset(&offer, 0, sizeof offer);
    const bool has_offer = np->automatch_match_get && np->automatch_match_get(u, &offer);
    np_seal(&offer);
    char who[96] = "";
    // Falls back to a general word, so who has something to show for a nameless opponent.
    emoji_display(offer.name[0] ? offer.name : launcher_i18n_text("Opponent"), who, sizeof who);
    if (has_offer) {
        np_draw_country_flag(&th, offer.country);
        np_text(th.text, who);
        char line[128];
        if (offer.handle[0]) {
            np_text_printf(line, sizeof line, "@%s", offer.handle);
            np_peer_text(th.text_muted, line);
        }
        if (offer.queue[0]) {
            np_text_printf(line, sizeof line, launcher_i18n_text("Queue: %s"), offer.queue);
            np_peer_text(th.text, line);
        }
        // A negative latency means it is not known; 0 is shown as a real estimate.
        if (offer.latency_ms < 0) {
            np_text_copy(line, sizeof line, launcher_i18n_text("Estimated latency: unknown"));
        } else {
            np_text_printf(line, sizeof line, launcher_i18n_text("Estimated latency: ~%d ms"), offer.latency_ms);
        }
        np_text(th.text_muted, line);
    } else {
        np_text(th.text, launcher_i18n_text("An opponent is ready."));
    }
    ImGui::Spacing();
    if (state == 3) {
        char waiting[160];
        // Tests the offer's name rather than who, which already holds the fallback word and would
        // read badly in this sentence.
        np_text_printf(waiting, sizeof waiting, launcher_i18n_text("Waiting for %s to accept..."),
                       offer.name[0] ? who : launcher_i18n_text("the other player"));
        np_text(th.accent2, waiting);
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("If they decline you go back to the front of the queue, not the back."),
                        420.0f);
    } else {
        char left[64];
        np_text_printf(left, sizeof left, launcher_i18n_text("Auto-declines in %ds"), offer.seconds_left);
        // The countdown turns to the warning colour from 5 seconds down.
        np_text(offer.seconds_left > 5 ? th.text : th.warn, left);
        // The button comes first in the test, so it is drawn even when the service takes no
        // answer.
        if (ImGui::Button(launcher_i18n_text("Accept"), ImVec2(140, 34)) && np->automatch_answer) {
            // The answer only goes to the service. The dialog changes or closes when a later frame
            // reads a new automatch_state.
            np->automatch_answer(u, 1);
        }
        ImGui::SameLine();
        if (ImGui::Button(launcher_i18n_text("Decline"), ImVec2(140, 34)) && np->automatch_answer) {
            np->automatch_answer(u, 0);
        }
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("Declining or letting this lapse puts you on a short queue cooldown."),
                        420.0f);
    }
    ImGui::EndPopup();
}

}  // namespace

// Runs both dialogs on each call, whether or not one is open: match_found has to see the state
// change to open on a new offer and to rearm after it. Both accept a null service.
void draw_netplay_automatch_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    queue_list(m, th, np);
    match_found(m, th, np);
}
