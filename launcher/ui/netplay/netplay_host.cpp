// Hosting a room: the footer's Host action and the "Host Lobby" form with
// its lobby type, size, spectators, advertised address, port and password.
#include <imgui.h>

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/netplay_text.h"
#include "netplay/udp_ports.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Shown under the name field through np_lobby_name_error, not in s_create_status, so it vanishes
// as soon as the name is edited.
const char kLobbyNameRejected[] = "That lobby name can't be used. Please rename the lobby.";

// The form's error line; it lives while the form is open.
char s_create_status[160];

// Besides an empty string, two placeholder texts can stand where an address should be. They are
// matched exactly and in English, so a translated or reworded placeholder would pass as an
// address.
bool address_usable(const char *address) {
    return address[0] && std::strcmp(address, "Unavailable") != 0 && std::strcmp(address, "Detecting...") != 0;
}

// The lower bound is tested first and the upper bound still applies after it: clamp(2, 2, 1) gives
// 1, not 2.
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Lobby type and size; returns the type, or -1 when the row is not shown.
int lobby_type_row(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    // The -1 matters to max_players_row, which leaves the size combo usable only when no lobby
    // type is shown.
    if (!np || !np->linked_play_available || !np->linked_play_available(np->user_data)) return -1;
    static const char *const kTypes[] = {"Standard \xE2\x80\x94 1 console, 2 players",
                                         "VOV-Oded \xE2\x80\x94 2 consoles, 4 players"};
    void *u = np->user_data;
    np_text(th.text_muted, launcher_i18n_text("Lobby Type"));
    // Every answer other than 1, and a service without the getter, counts as type 0, so the value
    // is always a valid index into kTypes.
    int type = np->get_lobby_type && np->get_lobby_type(u) == 1 ? 1 : 0;
    ImGui::SetNextItemWidth(220);
    if (ImGui::BeginCombo("##host_lobby_kind", launcher_i18n_text(kTypes[type]))) {
        for (int i = 0; i < 2; ++i) {
            if (ImGui::Selectable(launcher_i18n_text(kTypes[i]), i == type) && np->set_lobby_type) {
                np->set_lobby_type(u, i);
            }
            if (i == type) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    // Asked again because a pick above may have changed it. The service holds the type and the
    // model keeps no copy, so the size set below follows what the service now reports, even if it
    // did not take the pick.
    type = np->get_lobby_type && np->get_lobby_type(u) == 1 ? 1 : 0;
    if (type == 1) {
        ImGui::SameLine();
        np_text(th.text_muted, launcher_i18n_text("P1/P2 on console A, P3/P4 on console B"));
    }
    // Written on each frame the row is shown, so the type overrides any earlier size: type 1 gives
    // 4 players, type 0 gives 2. max_players_row must run afterwards to cap the result.
    m->np_host_max_players = type == 1 ? 4 : 2;
    return type;
}

void max_players_row(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np,
                     int type) {
    const bool type_shown = type >= 0;
    // g is the limit for the kind of room being hosted, h the limit for an online room. The two
    // are compared below to tell a LAN host that an online room would seat more.
    const int g = launcher_model_netplay_room_max_players(m, m->np_host_as_lan);
    const int h = launcher_model_netplay_room_max_players(m, 0);
    const int count = g < 8 ? g : 8;
    // With fewer than 3 seats there is nothing to choose, and a shown lobby type has already fixed
    // the size.
    const bool disabled = g < 3 || type_shown;
    // Repeated each frame because the limit can be lower than the stored size: with a limit of 4,
    // a stored 6 becomes 4, while a stored 0 becomes 2.
    m->np_host_max_players = clamp(clamp(m->np_host_max_players, 2, 8), 2, g);
    np_text(th.text_muted, launcher_i18n_text("Max Players"));
    ImGui::BeginDisabled(disabled);
    ImGui::SetNextItemWidth(140);
    char shown[16];
    np_text_printf(shown, sizeof shown, "%d", m->np_host_max_players);
    // A new size also asks the service for its rollback default. A negative answer means no
    // opinion and leaves np_rollback alone. This runs on a pick only, so drawing the row does not
    // overwrite the current rollback choice.
    auto choose = [&](int n) {
        m->np_host_max_players = n;
        if (np && np->rollback_default) {
            const int answer = np->rollback_default(np->user_data, n);
            if (answer >= 0) m->np_rollback = answer ? 1 : 0;
        }
    };
    if (ImGui::BeginCombo("##host_max_players", shown)) {
        for (int n = 2; n <= count; ++n) {
            // Reusing the buffer is fine here, since BeginCombo has already drawn the preview text
            // from it.
            np_text_printf(shown, sizeof shown, "%d", n);
            if (ImGui::Selectable(shown, n == m->np_host_max_players)) choose(n);
            if (n == m->np_host_max_players) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
    char note[96];
    // With a LAN limit of 2 and an online limit of 4, the notes read "rooms are 2-player" and "up
    // to 4 players". This case comes before the disabled one, so a LAN host is not told that the
    // game itself is 2-player.
    if (m->np_host_as_lan && !type_shown && count < h) {
        ImGui::SameLine();
        np_text_printf(note, sizeof note, launcher_i18n_text("(LAN / Direct IP rooms are %d-player)"), count);
        np_text(th.text_muted, note);
        np_text_printf(note, sizeof note, launcher_i18n_text("Host online for up to %d players."), h);
        np_text(th.text_muted, note);
    } else if (disabled) {
        ImGui::SameLine();
        const char *why = !type_shown ? "(this game is 2-player)"
                          : type == 1 ? "(set by lobby type)"
                                      : "(one console seats 2)";
        np_text(th.text_muted, launcher_i18n_text(why));
    }
}

void address_cell(LauncherModel *m, const LauncherTheme &th) {
    ImGui::SetNextItemWidth(-1);
    // With no choice to offer, the address becomes a read-only field whose text can still be
    // copied.
    if (m->np_local_address_count < 2) {
        np_copyable_readonly_input("##host_ip", m->np_host_ip, sizeof m->np_host_ip, &th);
        return;
    }
    int shown = 0;
    for (int i = 0; i < m->np_local_address_count; ++i) {
        if (std::strcmp(m->np_local_addresses[i].address, m->np_host_ip) == 0) {
            shown = i;
            break;
        }
    }
    auto entry = [&](int i, char *out, size_t size) {
        const PalvoLauncherCNetplayAddress &a = m->np_local_addresses[i];
        if (a.label[0]) {
            np_text_printf(out, size, "%s (%s)", a.label, a.address);
        } else {
            np_text_copy(out, size, a.address);
        }
    };
    char text[144];
    entry(shown, text, sizeof text);
    // A closed combo must return here, because ImGui allows EndCombo only after a combo that
    // reported itself open.
    if (!np_text_combo("##host_ip", text)) return;
    for (int i = 0; i < m->np_local_address_count; ++i) {
        entry(i, text, sizeof text);
        // Every row uses the label "##address", so the address bytes are pushed to give the rows
        // separate ImGui IDs.
        push_id_of_bytes(m->np_local_addresses[i].address);
        if (np_text_selectable("##address", text, i == shown)) {
            // np_host_ip is what create() advertises. np_preferred_ip is set along with it, and
            // both are written before the settings are saved.
            np_text_copy(m->np_host_ip, sizeof m->np_host_ip, m->np_local_addresses[i].address);
            np_text_copy(m->np_preferred_ip, sizeof m->np_preferred_ip, m->np_local_addresses[i].address);
            np_save_network_settings(m);
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

void connection_table(LauncherModel *m, const LauncherTheme &th) {
    if (!table_begin("##host_lan_conn", 2, ImGuiTableFlags_SizingFixedFit)) return;
    ImGui::TableSetupColumn("ip", ImGuiTableColumnFlags_WidthFixed, 300.0f);
    ImGui::TableSetupColumn("port", ImGuiTableColumnFlags_WidthFixed, 120.0f);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    np_text(th.text_muted, launcher_i18n_text("Advertised IP Address"));
    ImGui::TableNextColumn();
    np_text(th.text_muted, launcher_i18n_text("Port"));
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    address_cell(m, th);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1);
    // CharsDecimal also lets through characters such as '.', '+' and '-', so the text may still
    // not be a port. The form checks it with launcher_port_text_valid before it enables Create
    // Lobby.
    ImGui::InputText("##host_port", m->np_host_port, sizeof m->np_host_port, ImGuiInputTextFlags_CharsDecimal);
    // Saving waits until the field is left after a change, so half-typed ports are not saved on
    // each keystroke.
    if (ImGui::IsItemDeactivatedAfterEdit()) np_save_network_settings(m);
    ImGui::EndTable();
}

// Needs a non-null np and a form that passed the checks in draw_netplay_host_modal, and must run
// inside the open popup because success closes it. Each failure returns early with an error text
// set and the form left open, so the player can correct it and try again.
void create(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    // An empty name skips the check, as the fixed default "Netplay Lobby" replaces it below.
    if (np->name_rejected && m->np_host_lobby_name[0] && np->name_rejected(u, m->np_host_lobby_name)) {
        np_text_copy(m->np_lobby_name_error, sizeof m->np_lobby_name_error, launcher_i18n_text(kLobbyNameRejected));
        return;
    }
    if (!np->create_lobby) return;
    const bool lan = m->np_host_as_lan != 0;
    if (!lan) np_connect_and_list(m);
    char endpoint[96];
    np_text_printf(endpoint, sizeof endpoint, "%s:%s", m->np_host_ip[0] ? m->np_host_ip : "127.0.0.1",
                   m->np_host_port[0] ? m->np_host_port : "7777");
    const int port = launcher_endpoint_port(endpoint);
    if (!lan) {
        // An online room may move to another port: if 7777 is taken and the search returns 7779,
        // the endpoint is rewritten to end in 7779. A negative result, or a failed rewrite, ends
        // the attempt.
        const int free_port = launcher_udp_find_free_port(port, kNetplayPortSpan);
        if (free_port < 0 || (free_port != port && launcher_endpoint_set_port(endpoint, sizeof endpoint, free_port))) {
            np_text_printf(s_create_status, sizeof s_create_status,
                           launcher_i18n_text("No free UDP port near %s. Try again."), m->np_host_port);
            return;
        }
    } else if (!launcher_udp_port_available(port)) {
        np_text_printf(s_create_status, sizeof s_create_status,
                       launcher_i18n_text("Port %s is already in use. Choose a different port for this LAN lobby."),
                       m->np_host_port);
        return;
    }
    const char *name = m->np_host_lobby_name[0] ? m->np_host_lobby_name : "Netplay Lobby";
    // The limit is looked up again for this kind of room and the smaller number wins: 6 wanted
    // with a limit of 4 creates a room for 4. The result goes back to the model so the form shows
    // the same size.
    const int limit = launcher_model_netplay_room_max_players(m, lan);
    const int wanted = clamp(m->np_host_max_players, 2, 8);
    const int max = limit < wanted ? limit : wanted;
    m->np_host_max_players = max;
    // These three are handed over before create_lobby, so the service already has them when the
    // room is made.
    if (np->set_rollback) np->set_rollback(u, m->np_rollback);
    if (np->set_prediction) np->set_prediction(u, m->np_input_prediction);
    if (np->set_input_delay) np->set_input_delay(u, m->np_input_delay);
    const int rc = np->create_lobby(u, name, endpoint, m->np_host_password, &m->settings, lan, max);
    // The port is read back from this buffer below, so it is terminated first in case the callback
    // filled it to the end.
    endpoint[sizeof endpoint - 1] = '\0';
    // -4 is reported as a port conflict with the same texts as the checks above, since a port that
    // was free a moment ago can be taken by now.
    if (rc == -4) {
        np_text_printf(s_create_status, sizeof s_create_status,
                       launcher_i18n_text(lan ? "Port %s is already in use. Choose a different port for this LAN lobby."
                                              : "No free UDP port near %s. Try again."),
                       m->np_host_port);
        return;
    }
    if (rc != 0) {
        np_text_copy(s_create_status, sizeof s_create_status, launcher_i18n_text("Could not create lobby."));
        return;
    }
    // The port really used replaces the one typed, so a room moved from 7777 to 7779 leaves 7779
    // in the field and in the saved settings. Searching for the last colon keeps any earlier ones
    // as part of the host.
    const char *colon = std::strrchr(endpoint, ':');
    if (colon) np_text_copy(m->np_host_port, sizeof m->np_host_port, colon + 1);
    np_text_copy(m->np_lan_host, sizeof m->np_lan_host, endpoint);
    np_text_copy(m->np_preferred_ip, sizeof m->np_preferred_ip, m->np_host_ip);
    np_save_network_settings(m);
    m->np_room_size = max;
    s_create_status[0] = '\0';
    // A room hosted as online still counts as a LAN lobby when the service has no server_connected
    // callback or reports no connection.
    m->np_lan_lobby = lan || !np->server_connected || !np->server_connected(u) ? 1 : 0;
    // Both steps are needed: the flag is what dialog_begin is given on every frame, and the popup
    // itself has to be closed from inside.
    m->np_host_modal = 0;
    ImGui::CloseCurrentPopup();
}

}  // namespace

// Hands out the static buffer itself, so the text behind the pointer changes with the next attempt
// or when the form closes.
const char *np_host_create_error(void) { return s_create_status; }

void footer_host_lobby(LauncherModel *m) {
    if (!np_service(m)) return;
    if (!launcher_model_netplay_disc_ok(m)) {
        char why[256];
        np_disc_reason(m, "Mount the supported .cue dump before hosting.", why, sizeof why);
        np_set_status(m, why);
        return;
    }
    const char *name = np_effective_name(m);
    // Without a name the name dialog opens instead and hosting stops. Nothing here resumes it, so
    // Host has to be pressed again after saving a name.
    if (!name[0]) {
        m->np_name_edit[0] = '\0';
        m->np_name_error[0] = '\0';
        m->np_name_modal = 1;
        return;
    }
    // Fixed when the form opens. The size limit, the port rule and the spectator option all read
    // this copy rather than np_mode.
    m->np_host_as_lan = m->np_mode == LAUNCHER_NETPLAY_LAN ? 1 : 0;
    if (!m->np_host_as_lan) np_connect_and_list(m);
    np_refresh_host_ip(m);
    // Only an empty field gets the proposal, so a name typed for an earlier room is kept.
    if (!m->np_host_lobby_name[0]) {
        np_text_printf(m->np_host_lobby_name, sizeof m->np_host_lobby_name, "%s's Lobby", np_effective_name(m));
    }
    // The whole buffer is wiped, so a password from an earlier room is not carried into the next
    // one.
    std::memset(m->np_host_password, 0, sizeof m->np_host_password);
    m->np_host_modal = 1;
}

void draw_netplay_host_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    // A closed dialog clears the error line, so a failure is not shown again at the next opening.
    // No EndPopup belongs to this path.
    if (!dialog_begin("Host Lobby", m->np_host_modal != 0, 520.0f)) {
        s_create_status[0] = '\0';
        return;
    }
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    np_text(th.text_muted, launcher_i18n_text("Lobby name"));
    ImGui::SetNextItemWidth(430);
    ImGui::InputText("##host_lobby_name", m->np_host_lobby_name, sizeof m->np_host_lobby_name);
    if (ImGui::IsItemEdited()) {
        m->np_lobby_name_error[0] = '\0';
    } else if (m->np_lobby_name_error[0]) {
        np_text_wrapped(th.warn, m->np_lobby_name_error, 430.0f);
    }
    // The inner call runs first: it draws the type row above this one and sets the size that
    // max_players_row then caps.
    max_players_row(m, th, np, lobby_type_row(m, th, np));
    // The setting lives in the service, so the box is filled from it each frame. It is left out
    // for LAN rooms.
    if (np && np->spectators_allowed && np->set_spectators_allowed && !m->np_host_as_lan) {
        bool allowed = np->spectators_allowed(np->user_data) != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Allow Spectators"), &allowed)) {
            np->set_spectators_allowed(np->user_data, allowed ? 1 : 0);
        }
        ImGui::SameLine();
        char note[64];
        np_text_printf(note, sizeof note, launcher_i18n_text("up to %d, on top of the players"), 4);
        np_text(th.text_muted, note);
    }
    connection_table(m, th);
    np_text(th.text_muted, launcher_i18n_text("Password (optional)"));
    ImGui::SetNextItemWidth(430);
    ImGui::InputText("##host_password", m->np_host_password, sizeof m->np_host_password,
                     ImGuiInputTextFlags_Password);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        m->np_host_modal = 0;
        s_create_status[0] = '\0';
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // An empty text means ready. The checks form a chain, so only the first obstacle is named:
    // game image, then address, then port.
    char why[256] = "";
    if (!launcher_model_netplay_disc_ok(m)) {
        np_disc_reason(m, "Mount the supported .cue dump for netplay.", why, sizeof why);
    } else if (!address_usable(m->np_host_ip)) {
        np_text_copy(why, sizeof why,
                     launcher_i18n_text("No network address to advertise. Connect to a network, then open Host "
                                        "Lobby again."));
    } else if (!launcher_port_text_valid(m->np_host_port)) {
        np_text_copy(why, sizeof why, launcher_i18n_text("Enter a port from 1 to 65535."));
    }
    const bool ready = !why[0];
    ImGui::BeginDisabled(!ready);
    const bool pressed = ImGui::Button(launcher_i18n_text("Create Lobby"), ImVec2(150, 0));
    ImGui::EndDisabled();
    np_disabled_reason(th, why, 430.0f);
    // Called before the error line is drawn, so a failed attempt shows its reason in the same
    // frame. A rejected lobby name appears one frame later, because its field is already drawn.
    if (pressed && ready && np) create(m, np);
    if (s_create_status[0]) np_text_wrapped(th.warn, s_create_status, 430.0f);
    ImGui::EndPopup();
}
