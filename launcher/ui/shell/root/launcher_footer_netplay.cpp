/*
 * Draws the footer row of the lobby browser and carries out its presses. Each frame the service's
 * automatch callbacks are read once into an Automatch value, and that one value gives the label,
 * the tooltip and what a press does, so the three agree within the frame. The width then picks
 * between a row of buttons and a popup menu, which share the same action functions. Those actions
 * either call the service directly or set a modal flag in the model, and callbacks that may be
 * absent are tested before use.
 */
#include "ui/shell/root/launcher_footer_netplay.h"

#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// One frame's reading of the automatch service. In state 1 the player is queued; in states 2 and 3
// a match offer waits for an answer. The defaults stand for a launcher without a service, and
// available is true only when supported is.
struct Automatch {
    bool supported = false;
    bool available = false;
    int state = 0;
    int waiting = 0;
    int seconds = 0;
    char label[80] = "";
    // While queued (state 1) the control stays enabled, since a press then leaves the queue; an
    // open offer blocks it.
    bool enabled() const { return available && state != 2 && state != 3; }
    // The first reason that applies wins, from missing support down to the queue itself. The text
    // returned is the untranslated key, so callers pass it through launcher_i18n_text.
    const char *tooltip() const {
        if (!supported) return "This build has no automatch support yet";
        if (!available) return "This lobby server does not offer automatch";
        if (state == 2 || state == 3) return "Answer the match offer to continue";
        if (state != 1) return "Queue for a match against anyone else waiting";
        return waiting < 1 ? "Nobody else is waiting yet - click to leave"
                           : "Others are waiting in this queue - click to leave";
    }
};

// With a null np the defaults remain, which gives the plain "Automatch" label, a disabled control
// and the "no automatch support" tooltip. A missing callback counts as 0 in the same way.
Automatch automatch_status(const PalvoLauncherCNetplayCallbacks *np) {
    Automatch a;
    if (np) {
        void *u = np->user_data;
        a.supported = np->automatch_available != nullptr;
        a.available = a.supported && np->automatch_available(u) != 0;
        a.state = np->automatch_state ? np->automatch_state(u) : 0;
        a.waiting = np->automatch_waiting_count ? np->automatch_waiting_count(u) : 0;
        a.seconds = np->automatch_wait_seconds ? np->automatch_wait_seconds(u) : 0;
    }
    char text[64];
    if (a.state == 1) {
        // A negative wait is shown as 0:00. Minutes are not folded into hours: 125 seconds read
        // 2:05 and 3700 read 61:40.
        const int s = a.seconds > 0 ? a.seconds : 0;
        np_text_printf(text, sizeof text, "\xE2\x9A\xA1 %s %d:%02d", launcher_i18n_text("Queued"), s / 60, s % 60);
    } else {
        np_text_printf(text, sizeof text, "\xE2\x9A\xA1 %s", launcher_i18n_text("Automatch"));
    }
    emoji_display(text, a.label, sizeof a.label);
    return a;
}

// A press means leave when queued and join otherwise. The modal comes up only when the service
// reports two or more queues; with fewer there is nothing to choose, and the player queues at once
// under an empty queue name.
void automatch_action(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np, const Automatch &a) {
    if (!np || !a.enabled()) return;
    if (a.state == 1) {
        if (np->automatch_leave) np->automatch_leave(np->user_data);
    } else if (np->automatch_queue_count && np->automatch_queue_count(np->user_data) >= 2) {
        m->np_automatch_modal = 1;
    } else {
        np_automatch_queue(m, "");
    }
}

// The edit field is filled from the service at each opening, so text typed earlier and not applied
// does not come back.
void network_settings(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    const char *url = np && np->get_lobby_url ? np->get_lobby_url(np->user_data) : nullptr;
    np_text_copy(m->np_lobby_url_edit, sizeof m->np_lobby_url_edit, url);
    m->np_network_modal = 1;
}

// On LAN it rescans, asks for the lobbies again, marks the browser active and clears the status
// line; online, np_connect_and_list does the work. Either way the selection is dropped, because
// the reloaded list need not hold the chosen lobby at the same index.
void refresh(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    if (m->np_mode == LAUNCHER_NETPLAY_LAN) {
        if (np && np->lan_rescan) np->lan_rescan(np->user_data, 1);
        if (np && np->refresh_lobbies) np->refresh_lobbies(np->user_data);
        m->np_browser_active = 1;
        np_set_status(m, nullptr);
    } else {
        np_connect_and_list(m);
    }
    np_select_lobby(m, -1, nullptr);
}

// The password field is zeroed first, so one typed for an earlier join is not offered again.
void join_direct(LauncherModel *m) {
    std::memset(m->np_join_password, 0, sizeof m->np_join_password);
    m->np_join_direct_modal = 1;
}

const char kRefreshTip[] = "Reload server lobbies and rescan LAN/Direct IP";

// Refers to the item drawn last, so it has to follow its control directly. Disabled items count as
// hovered too, since their tooltip tells why they are disabled.
void tooltip_at_once(const char *text) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) tooltip_for_item(text);
}

void narrow_row(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np, const Automatch &a, ImVec2 p0,
                float y) {
    ImGui::SetCursorScreenPos(ImVec2(p0.x, y));
    if (ImGui::Button(launcher_i18n_text("Actions##np_footer"), ImVec2(160, 46))) {
        ImGui::OpenPopup("##netplay_footer_menu");
    }
    // Nothing has been begun when this returns, so no EndPopup is owed. Past this point both
    // EndChild and EndPopup must run.
    if (!ImGui::BeginPopup("##netplay_footer_menu")) return;
    nav_begin_joined_child("##np_footer_scroll", ImVec2(220, 168), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    if (ImGui::Selectable(launcher_i18n_text("Host Lobby"))) footer_host_lobby(m);
    if (ImGui::Selectable(launcher_i18n_text("Network Settings"))) network_settings(m, np);
    if (ImGui::Selectable(launcher_i18n_text("Refresh"))) refresh(m, np);
    tooltip_at_once(launcher_i18n_text(kRefreshTip));
    // Automatch and Queued are one control.
    const std::string row = std::string(a.label) + "###automatch";
    if (m->np_mode == LAUNCHER_NETPLAY_LAN) {
        if (ImGui::Selectable(launcher_i18n_text("Join Direct"))) join_direct(m);
    } else if (a.enabled()) {
        // The text after ### alone makes the id, so the focus stays on this entry while the queued
        // time in its label changes every second.
        if (ImGui::Selectable(row.c_str())) automatch_action(m, np, a);
        tooltip_at_once(launcher_i18n_text(a.tooltip()));
    } else {
        // Drawn disabled, yet the keys and the pad reach it; a press does
        // nothing. The menu leaves a tooltip no clear place, so the line
        // under it says why.
        const ImVec4 none(0, 0, 0, 0);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, none);
        ImGui::PushStyleColor(ImGuiCol_HeaderActive, none);
        // The result is ignored, and the flag keeps the menu open on a press so that the reason
        // below can still be read.
        ImGui::Selectable(row.c_str(), false, ImGuiSelectableFlags_DontClosePopups);
        tooltip_at_once(launcher_i18n_text(a.tooltip()));
        // In a step from the region's edge, where a glyph that leans left
        // ("T") would be clipped.
        ImGui::Indent(2.0f);
        ImGui::TextWrapped("%s", launcher_i18n_text(a.tooltip()));
        ImGui::Unindent(2.0f);
        // Popped only after the wrapped reason, which is thus drawn in the disabled text colour
        // too. The count must match the three pushes above.
        ImGui::PopStyleColor(3);
    }
    ImGui::EndChild();
    ImGui::EndPopup();
}

void wide_row(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np,
              const Automatch &a, ImVec2 p0, float w, float y) {
    ImGui::SetCursorScreenPos(ImVec2(p0.x, y));
    if (neon_cta("##np_host", launcher_i18n_text("Host Lobby"), ImVec2(190, 46), true, false)) footer_host_lobby(m);
    ImGui::SetCursorScreenPos(ImVec2(p0.x + 200.0f, y));
    if (ImGui::Button(launcher_i18n_text("Network Settings"), ImVec2(170, 46))) network_settings(m, np);
    ImGui::SetCursorScreenPos(ImVec2(p0.x + 380.0f, y));
    if (ImGui::Button(launcher_i18n_text("Refresh"), ImVec2(120, 46))) refresh(m, np);
    tooltip_at_once(launcher_i18n_text(kRefreshTip));
    // The last button hangs from the right edge while the others have fixed offsets, Refresh
    // ending at 500.
    const float right = p0.x + w - 190.0f;
    ImGui::SetCursorScreenPos(ImVec2(right, y));
    if (m->np_mode == LAUNCHER_NETPLAY_LAN) {
        if (ImGui::Button(launcher_i18n_text("Join Direct"), ImVec2(190, 46))) join_direct(m);
        return;
    }
    // Where it cannot queue, its tooltip alone says why: keys and a pad reach it.
    if (neon_cta_focusable("##np_automatch", a.label, ImVec2(190, 46), a.enabled(), false)) automatch_action(m, np, a);
    tooltip_at_once(launcher_i18n_text(a.tooltip()));
    if (a.state != 1) return;
    char waiting[32];
    np_text_printf(waiting, sizeof waiting, launcher_i18n_text("%d waiting"), a.waiting);
    const float text_w = ImGui::CalcTextSize(waiting).x;
    // Drawn without an item, in the room the footer keeps under its row:
    // the line comes and goes with the queue and the page never scrolls
    // for it.
    ImGui::GetWindowDrawList()->AddText(ImVec2(right + (190.0f - text_w) * 0.5f, y + 46.0f + 2.0f),
                                        theme_u32(th.text_muted), waiting);
}

}  // namespace

void footer_browser_row(LauncherModel *m, const LauncherTheme &th, ImVec2 p0, float w, float y) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    const Automatch a = automatch_status(np);
    // Start and Backspace (pad B too, where nothing takes it as "back")
    // bring the focus to the row's first button, past any number of lobbies.
    if (nav_focus_shortcut_pressed()) ImGui::SetKeyboardFocusHere();
    // At 708 the right-hand button starts at 708 - 190 = 518, which leaves 18 pixels after
    // Refresh; much narrower and the two would overlap.
    if (w < 708.0f) {
        narrow_row(m, np, a, p0, y);
    } else {
        wide_row(m, th, np, a, p0, w, y);
    }
}
