// "Player Name": the name other players see, and the account sign-in when
// the service offers one.
#include <imgui.h>

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// One text serves both checks in save(), so the player is not told which of them refused the name.
const char kNameRejected[] = "That name can't be used. Please pick another one.";

// The sign-in block; returns the service's sign-in state, or -1 when the
// block is not shown.
int signin_block(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    if (!np || !np->signin_state || !np->signin_available || !np->signin_available(np->user_data)) return -1;
    void *u = np->user_data;
    // Read once per frame: after a click on Sign out or Sign in, the rest of this frame, including
    // save(), still works with the old state.
    const int state = np->signin_state(u);
    // State 2 is signed in and 1 is waiting for the browser. Every other value offers the sign-in
    // button, and 3 also shows the service's error.
    if (state == 2) {
        char account[128], name[128] = "", handle[128] = "";
        np_text_copy(account, sizeof account, np->signin_name ? np->signin_name(u) : "");
        emoji_display(account[0] ? account : launcher_i18n_text("Signed in"), name, sizeof name);
        np_text(th.text_muted, launcher_i18n_text("Signed in as"));
        ImGui::SameLine(0, 6);
        np_text(th.good, name);
        if (np->signin_handle) np_text_copy(handle, sizeof handle, np->signin_handle(u));
        if (handle[0]) {
            // A handle holds at most 127 characters, so with the '@' and the terminator it needs
            // 129 bytes and fits uncut.
            char at[130];
            np_text_printf(at, sizeof at, "@%s", handle);
            np_peer_text(th.text_muted, at);
        }
        if (ImGui::Button(launcher_i18n_text("Sign out"), ImVec2(120, 0))) {
            if (np->sign_out) np->sign_out(u);
            m->np_name_error[0] = '\0';
        }
        ImGui::Separator();
        np_text(th.text, launcher_i18n_text("Display name (other players see this)"));
    } else if (state == 1) {
        np_text(th.accent2, launcher_i18n_text("Waiting for Discord\xE2\x80\xA6"));
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("Finish signing in on the page that opened in your browser, then come back "
                                           "here."),
                        360.0f);
    } else {
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("Sign in with Discord so your name is yours across sessions. Online play "
                                           "requires sign-in; LAN does not."),
                        360.0f);
        if (ImGui::Button(launcher_i18n_text("Sign in with Discord"), ImVec2(200, 0)) && np->signin_start) {
            // Non-zero means the sign-in did not start. The service's own reason is preferred, and
            // the general text stands in when it is missing or empty. It goes into np_name_error,
            // which is drawn below the name field.
            if (np->signin_start(u) != 0) {
                char why[128] = "";
                if (np->signin_error) np_text_copy(why, sizeof why, np->signin_error(u));
                np_text_copy(m->np_name_error, sizeof m->np_name_error,
                             why[0] ? why : launcher_i18n_text("Could not start the sign-in."));
            } else {
                m->np_name_error[0] = '\0';
            }
        }
        if (state == 3 && np->signin_error) {
            char why[256];
            np_text_copy(why, sizeof why, np->signin_error(u));
            if (why[0]) np_peer_text_wrapped(th.warn, why, 360.0f);
        }
        ImGui::Separator();
        np_text(th.text, launcher_i18n_text("Player name"));
    }
    return state;
}

// Shared by Cancel and a successful save. It must run between dialog_begin and EndPopup, because
// CloseCurrentPopup acts on the popup being drawn.
void close(LauncherModel *m) {
    m->np_name_modal = 0;
    m->np_name_error[0] = '\0';
    ImGui::CloseCurrentPopup();
}

// A missing service or a missing check accepts the name.
bool rejected(const PalvoLauncherCNetplayCallbacks *np, int32_t (*check)(void *, const char *), const char *name) {
    return np && check && check(np->user_data, name);
}

// Saves the edit; false when the service refuses the name.
bool save(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np, int state) {
    if (rejected(np, np ? np->name_rejected : nullptr, m->np_name_edit)) {
        np_text_copy(m->np_name_error, sizeof m->np_name_error, launcher_i18n_text(kNameRejected));
        return false;
    }
    // A signed-in player's name must pass a second check and goes to the service alone; the local
    // player_name and the proposed lobby name stay as they are. np is not null here, since
    // signin_block returns 2 only with a service.
    if (state == 2) {
        if (rejected(np, np->display_name_rejected, m->np_name_edit)) {
            np_text_copy(m->np_name_error, sizeof m->np_name_error, launcher_i18n_text(kNameRejected));
            return false;
        }
        if (np->set_player_name) np->set_player_name(np->user_data, m->np_name_edit);
        return true;
    }
    // Built from the old name, so it must come before player_name is overwritten. If the name was
    // Fox and the lobby is still "Fox's Lobby", a change to Owl makes it "Owl's Lobby", while a
    // lobby called "Friday Games" is kept. The buffer has the size of the real field, so a long
    // name is cut at the same place in both and still compares equal.
    char old_lobby[sizeof m->np_host_lobby_name];
    np_text_printf(old_lobby, sizeof old_lobby, "%s's Lobby", m->settings.player_name);
    const bool lobby_follows = !m->np_host_lobby_name[0] || std::strcmp(m->np_host_lobby_name, old_lobby) == 0;
    np_text_copy(m->settings.player_name, sizeof m->settings.player_name, m->np_name_edit);
    if (lobby_follows) {
        np_text_printf(m->np_host_lobby_name, sizeof m->np_host_lobby_name, "%s's Lobby", np_effective_name(m));
    }
    if (np && np->set_player_name) np->set_player_name(np->user_data, m->settings.player_name);
    return true;
}

}  // namespace

void draw_netplay_player_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !dialog_begin("Player Name", m->np_name_modal != 0)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    const int state = signin_block(m, th, np);
    // signin_block draws its own heading for the field, so one is needed here only when the block
    // is not shown.
    if (state < 0) np_text(th.text, launcher_i18n_text("Player name"));
    ImGui::SetNextItemWidth(320);
    // With this flag the return value reports Enter and not a change, so edits are detected
    // separately with IsItemEdited.
    const bool enter = ImGui::InputText("##player_name", m->np_name_edit, sizeof m->np_name_edit,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::IsItemEdited()) {
        m->np_name_error[0] = '\0';
    } else if (m->np_name_error[0]) {
        np_peer_text_wrapped(th.warn, m->np_name_error, 320.0f);
    }
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        const char *name = np_effective_name(m);
        // With a usable name, Cancel just drops the edit. Without one, it leaves netplay for the
        // dashboard and clears np_name_prompted.
        if (name[0]) {
            np_text_copy(m->np_name_edit, sizeof m->np_name_edit, name);
        } else {
            m->np_name_edit[0] = '\0';
            m->np_name_prompted = 0;
            page_region_going_back();
            launcher_model_set_view(m, LAUNCHER_VIEW_DASHBOARD);
        }
        close(m);
    }
    ImGui::SameLine();
    // Worked out after Cancel, which may have replaced the text.
    const bool empty = !m->np_name_edit[0];
    ImGui::BeginDisabled(empty);
    const bool pressed = ImGui::Button(launcher_i18n_text("Save"), ImVec2(120, 0));
    ImGui::EndDisabled();
    if (empty) np_disabled_reason(th, launcher_i18n_text("Enter a name first."), 320.0f);
    // Enter in the field bypasses the disabled button, so emptiness is tested again here. If
    // save() refuses the name, the dialog stays open and shows the error on the next frame.
    if ((pressed || enter) && !empty && save(m, np, state)) close(m);
    ImGui::EndPopup();
}
