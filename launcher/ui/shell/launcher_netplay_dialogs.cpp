// The netplay dialogs the root window draws inline: the lobby server
// address, joining a listed or a direct lobby, and the ignore and block
// list. Every service call is made only when the host gave it.
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/emoji_display.h"
#include "netplay/palvo_moderation.h"
#include "netplay/udp_ports.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/launcher_root_parts.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/utf8_cut.h"

namespace {

// Draws the netplay dialogs and carries out what their buttons ask, through the host's callback
// table, which counts as absent while netplay is off. Each dialog is open while its flag in the
// model is set, and its buttons clear the flag and close the popup together. Both joins go through
// join_with_guest_bind and, on success, store the room's LAN flag, host and size in the model; on
// failure they leave a text in np_lobby_message, which the join dialogs show. The two join dialogs
// also share one password field.
const PalvoLauncherCNetplayCallbacks *service(const LauncherModel *m) { return m->netplay_on ? m->netplay : nullptr; }

void set_message(LauncherModel *m, const char *text) {
    utf8_copy(m->np_lobby_message, sizeof m->np_lobby_message, text);
}

void show_message(const LauncherModel *m, const LauncherTheme &th) {
    if (m->np_lobby_message[0]) root_text_wrapped_colored(th.warn, m->np_lobby_message);
}

// Joins through the service with a fresh local UDP endpoint, the join's
// result in rc; false when no local port is free (the message says so).
bool join_with_guest_bind(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np, const char *lobby_id, int *rc) {
    // This receives the local endpoint that is handed to join_lobby along with the password.
    char bind[64];
    // Nonzero is failure; the service is then not called and rc keeps the caller's value.
    if (launcher_udp_prepare_guest_bind(bind, sizeof bind) != 0) {
        set_message(m, "No free UDP port near 7778. Try again.");
        return false;
    }
    *rc = np->join_lobby(np->user_data, lobby_id, m->np_join_password, bind);
    return true;
}

// Accepts digits only, with a value from 1 to 65535. "7778" passes; "0" fails the last test, and
// "65536" fails in the loop when its final digit takes 6553 to 65536.
bool valid_port(const char *text) {
    if (!text[0]) return false;
    long value = 0;
    for (const char *c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + (*c - '0');
        // Leaving as soon as the limit is passed also keeps a long run of digits from overflowing
        // value.
        if (value > 65535) return false;
    }
    return value >= 1;
}

// The member pointer says which dialog's flag to clear, so both joins can share this. Call it
// between the dialog's begin and EndPopup, since ImGui closes the popup being drawn. Clearing the
// message keeps an old error out of the next dialog.
void close_join(LauncherModel *m, uint8_t LauncherModel::*flag) {
    m->*flag = 0;
    m->np_lobby_message[0] = '\0';
    ImGui::CloseCurrentPopup();
}

}  // namespace

// The host is tested only for being non-empty; whether it can be reached shows when the join is
// tried.
bool root_direct_join_ready(const LauncherModel *m) { return m->np_direct_host[0] && valid_port(m->np_direct_port); }

// Joins the lobby at np_selected_lobby. True only when the service accepted the join; the caller
// closes the dialog on that, and on false keeps it open. A missing callback or a failed lookup
// returns false with no message.
bool root_join_selected(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = service(m);
    if (!np || !np->lobby_get || !np->join_lobby) return false;
    PalvoLauncherCNetplayLobby entry;
    // Zeroed first, so fields the service leaves alone read as empty or 0.
    std::memset(&entry, 0, sizeof entry);
    if (!np->lobby_get(np->user_data, m->np_selected_lobby, &entry)) return false;
    // Ends the id within its array before it is used as a string below.
    entry.id[sizeof entry.id - 1] = '\0';
    int rc = 0;
    if (!join_with_guest_bind(m, np, entry.id, &rc)) return false;
    if (rc == -2) {
        set_message(m, "Incorrect password.");
    } else if (rc == -3) {
        set_message(m, "No LAN/Direct IP lobby at that address.");
    } else if (rc != 0) {
        set_message(m, "Could not join lobby.");
    } else {
        // The "lan:" prefix marks a LAN or direct lobby, and skipping its 4 characters leaves host
        // and port: "lan:myhost:7778" is stored as "myhost:7778". Other lobbies store an empty
        // host.
        const bool lan = std::strncmp(entry.id, "lan:", 4) == 0;
        m->np_lan_lobby = lan;
        utf8_copy(m->np_lan_host, sizeof m->np_lan_host, lan ? entry.id + 4 : "");
        // A listed size of 2 or more is used as it is, so 4 stays 4; 0 or 1 gives no usable size
        // and the model's limit for that kind of lobby is taken.
        m->np_room_size = entry.max_players > 1 ? entry.max_players : launcher_model_netplay_room_max_players(m, lan);
        return true;
    }
    return false;
}

// Joins without a list entry, building the id from the typed host and port. The caller is expected
// to have checked root_direct_join_ready, as nothing is validated here.
bool root_join_direct(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = service(m);
    if (!np || !np->join_lobby) return false;
    char id[96];
    // Same form as the ids of listed LAN lobbies: host "myhost" and port "7778" give
    // "lan:myhost:7778".
    std::snprintf(id, sizeof id, "lan:%s:%s", m->np_direct_host, m->np_direct_port);
    int rc = 0;
    if (!join_with_guest_bind(m, np, id, &rc)) return false;
    if (rc == -2) {
        set_message(m, "Incorrect password.");
    } else if (rc == -3) {
        set_message(m, "No response from that IP:port. Check the host is in the LAN waiting room, UDP is forwarded, "
                       "and the firewall allows the game port.");
    } else if (rc != 0) {
        set_message(m, "Could not join (lobby full, already started, or game/version mismatch).");
    } else {
        m->np_lan_lobby = 1;
        utf8_copy(m->np_lan_host, sizeof m->np_lan_host, id + 4);
        // There is no lobby entry to read a size from, so the model's LAN limit is used.
        m->np_room_size = launcher_model_netplay_room_max_players(m, 1);
        return true;
    }
    return false;
}

void root_draw_network_settings(LauncherModel *m, const LauncherTheme &th) {
    // When the dialog is not open there is no popup to end, hence the plain return; past this
    // point EndPopup must be reached.
    if (!root_begin_dialog("Network Settings", m->np_network_modal != 0, 520.0f)) return;
    root_text_colored(th.text_muted, launcher_i18n_text("Lobby server URL"));
    ImGui::SetNextItemWidth(440);
    // With this flag InputText returns true on Enter rather than on each edit, which makes Enter a
    // second way to save.
    const bool enter = ImGui::InputText("##lobby_server_url", m->np_lobby_url_edit, sizeof m->np_lobby_url_edit,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0))) {
        const PalvoLauncherCNetplayCallbacks *np = service(m);
        // Cancel puts the service's current URL back in the edit buffer, so the abandoned text is
        // not there at the next opening.
        const char *url = np && np->get_lobby_url ? np->get_lobby_url(np->user_data) : nullptr;
        utf8_copy(m->np_lobby_url_edit, sizeof m->np_lobby_url_edit, url);
        m->np_network_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    const bool empty = m->np_lobby_url_edit[0] == '\0';
    ImGui::BeginDisabled(empty);
    const bool save = ImGui::Button(launcher_i18n_text("Save"), ImVec2(120, 0));
    ImGui::EndDisabled();
    // The disabled button cannot stop Enter in the text field, so emptiness is tested again here.
    if ((save || enter) && !empty) {
        const PalvoLauncherCNetplayCallbacks *np = service(m);
        // The service gets the new URL before the settings are saved and the lobby list is fetched
        // again; connecting first would still use the old server.
        if (np && np->set_lobby_url) np->set_lobby_url(np->user_data, m->np_lobby_url_edit);
        np_save_network_settings(m);
        np_connect_and_list(m);
        m->np_network_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void root_draw_join_lobby(LauncherModel *m, const LauncherTheme &th) {
    if (!root_begin_dialog("Join Lobby", m->np_join_modal != 0)) return;
    ImGui::SetNextItemWidth(320);
    ImGui::InputText(launcher_i18n_text("Password"), m->np_join_password, sizeof m->np_join_password,
                     ImGuiInputTextFlags_Password);
    // Drawn before the buttons, so a message from a failed join appears on the next frame.
    show_message(m, th);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0))) {
        m->np_join_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // The join is tried only on a press, and the dialog closes only if it succeeds; a wrong
    // password leaves it open for another try.
    if (ImGui::Button(launcher_i18n_text("Join"), ImVec2(120, 0)) && root_join_selected(m)) {
        close_join(m, &LauncherModel::np_join_modal);
    }
    ImGui::EndPopup();
}

void root_draw_join_direct(LauncherModel *m, const LauncherTheme &th) {
    if (!root_begin_dialog("Join Direct", m->np_join_direct_modal != 0)) return;
    // Wraps the help text 460 pixels from the cursor; the matching pop keeps the limit off the
    // fields below.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 460.0f);
    ImGui::TextUnformatted(launcher_i18n_text(
        "Join a LAN/Direct IP lobby by IP (or pick a LAN row from the lobby list after Refresh \xE2\x80\x94 hosts "
        "announce via UDP broadcast). The host must create with LAN/Direct IP Only checked and keep the waiting room "
        "open. Use their LAN IP on the same network, or their Public IP with UDP port-forwarded to the host PC. "
        "Online (Qesh) lobbies: join from the server list instead."));
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    ImGui::SetNextItemWidth(280);
    ImGui::InputText(launcher_i18n_text("Host IP"), m->np_direct_host, sizeof m->np_direct_host);
    ImGui::SetNextItemWidth(160);
    // The decimal filter still lets signs and a point through, so valid_port has to check the
    // digits itself.
    ImGui::InputText(launcher_i18n_text("Port"), m->np_direct_port, sizeof m->np_direct_port,
                     ImGuiInputTextFlags_CharsDecimal);
    ImGui::SetNextItemWidth(280);
    ImGui::InputText(launcher_i18n_text("Password (optional)"), m->np_join_password, sizeof m->np_join_password,
                     ImGuiInputTextFlags_Password);
    ImGui::Spacing();
    show_message(m, th);
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0))) {
        m->np_join_direct_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // Join Direct stays disabled until there is a host and a valid port, which keeps incomplete
    // ids from being built.
    ImGui::BeginDisabled(!root_direct_join_ready(m));
    if (ImGui::Button(launcher_i18n_text("Join Direct"), ImVec2(140, 0)) && root_join_direct(m)) {
        close_join(m, &LauncherModel::np_join_direct_modal);
    }
    ImGui::EndDisabled();
    ImGui::EndPopup();
}

void root_draw_moderation(LauncherModel *m, const LauncherTheme &th) {
    if (!root_begin_dialog("Ignored & Blocked", m->np_moderation_modal != 0, 520.0f)) return;
    const int n = palvo_moderation_count();
    if (n < 1) {
        root_text_colored(th.text_muted, launcher_i18n_text("Nobody is ignored or blocked."));
        root_text_colored(th.text_muted, launcher_i18n_text("Right-click a player's name to add one."));
    } else {
        root_text_wrapped_colored(
            th.text_muted,
            launcher_i18n_text("Names are only labels -- the list follows the account, so renaming does not escape it."));
        ImGui::Spacing();
        if (ImGui::BeginTable("##mod_list", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
            ImGui::TableSetupColumn(launcher_i18n_text("Player"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
            ImGui::TableSetupColumn(launcher_i18n_text("State"), ImGuiTableColumnFlags_WidthFixed, 90.0f);
            ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 90.0f);
            ImGui::TableHeadersRow();
            for (int i = 0; i < n; ++i) {
                char id[40] = "", label[64] = "";
                int state = 0;
                // An entry that cannot be read is skipped before its row begins, so it leaves no
                // blank line.
                if (!palvo_moderation_get(i, id, label, &state)) continue;
                // Both strings are ended within their arrays, whatever was written to them.
                id[sizeof id - 1] = label[sizeof label - 1] = '\0';
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                char shown[96] = "";
                // The converted text is for display only; Remove passes the stored label back, not
                // this one.
                emoji_display(label[0] ? label : "(unknown)", shown, sizeof shown);
                ImGui::TextUnformatted(shown);
                ImGui::TableNextColumn();
                // State 2 is shown as blocked, and any other listed state as ignored.
                if (state == 2) {
                    root_text_colored(th.warn, launcher_i18n_text("Blocked"));
                } else {
                    root_text_colored(th.text_muted, launcher_i18n_text("Ignored"));
                }
                ImGui::TableNextColumn();
                // The buttons all read "Remove", so the row index is what gives each its own ImGui
                // id.
                ImGui::PushID(i);
                const bool remove = ImGui::Button(launcher_i18n_text("Remove"), ImVec2(84, 0));
                ImGui::PopID();
                // Acts after PopID so that leaving the loop keeps the id stack balanced. State 0
                // takes the entry off the list, and the break still passes through EndTable.
                if (remove) {
                    // The list changed under the loop; the rest shows next frame.
                    palvo_moderation_set(id, label, 0);
                    break;
                }
            }
            ImGui::EndTable();
        }
    }
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Close"), ImVec2(120, 0))) {
        m->np_moderation_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
