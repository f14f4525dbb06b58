// The netplay dialogs the root window draws inline: the lobby server
// address, joining a listed or a direct lobby, and the ignore and block
// list. Every service call is made only when the host gave it.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "netplay/palvo_moderation.h"
#include "netplay/udp_ports.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Draws the netplay dialogs and carries out what their buttons ask for. The join dialogs edit text
// buffers in the model; their button calls root_join_selected or root_join_direct, which attempts
// the join and turns the result code into a status text. On success close_join clears the flag and
// the message and closes the popup, and on failure the dialog stays open for another try. Both
// share one password buffer. The server dialog works on an edit copy of the URL until it is saved,
// and the moderation list is read afresh each frame and changed by account id.
void set_message(LauncherModel *m, const char *text) { np_set_status(m, text); }

void show_message(const LauncherModel *m, const LauncherTheme &th) {
    // The status line may hold a text of the service's.
    if (m->np_lobby_message[0]) np_peer_text_wrapped(th.warn, m->np_lobby_message, 0.0f);
}

// A password never outlives its dialog: it is wiped when the dialog opens
// and after every attempt.
void forget_password_on_open(LauncherModel *m) {
    // IsWindowAppearing is true just on the frame the window appears, so text typed later is kept.
    // It asks about the current window, so call this between dialog_begin and EndPopup.
    if (ImGui::IsWindowAppearing()) std::memset(m->np_join_password, 0, sizeof m->np_join_password);
}

// The flag argument picks which join dialog to end. The message is cleared with it, so a text from
// an earlier failed attempt does not linger after a successful join.
void close_join(LauncherModel *m, uint8_t LauncherModel::*flag) {
    m->*flag = 0;
    m->np_lobby_message[0] = '\0';
    ImGui::CloseCurrentPopup();
}

// A field with its label on its right, as far from it as a row's label
// stands from its control: the library's inner spacing would put the label
// against the field's focus ring.
void labelled_field(const LauncherTheme &th, const char *label, float width, char *text, size_t size,
                    ImGuiInputTextFlags flags = 0) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing, ImVec2(th.space_md, ImGui::GetStyle().ItemInnerSpacing.y));
    ImGui::SetNextItemWidth(width);
    ImGui::InputText(launcher_i18n_text(label), text, size, flags);
    ImGui::PopStyleVar();
}

}  // namespace

bool root_direct_join_ready(const LauncherModel *m) {
    // The host is merely checked for not being empty, so a wrong address shows up later as a
    // failed join.
    return m->np_direct_host[0] && launcher_port_text_valid(m->np_direct_port);
}

bool root_join_selected(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    PalvoLauncherCNetplayLobby entry;
    // The lobby the dialog was opened for, wherever the list now holds it:
    // a password is never sent to the row that took its place.
    const bool listed = np && np_find_lobby(np, m->np_join_lobby_id, m->np_selected_lobby, nullptr, &entry);
    // listed is true only with a service present, so np->join_lobby is not read through a null
    // pointer, and entry is not used below unless the lobby was found.
    if (!listed || !np->join_lobby) {
        // This path does not reach np_join_with_guest_bind, so the password has to be wiped here.
        std::memset(m->np_join_password, 0, sizeof m->np_join_password);
        if (np && !listed) set_message(m, "Selected lobby is no longer available.");
        return false;
    }
    const int rc = np_join_with_guest_bind(m, entry.id, m->np_join_password, sizeof m->np_join_password);
    // Leaves without a message of its own, so nothing set during the bind step is overwritten.
    if (rc == kNpJoinNoPort) return false;
    // Besides 0 for success, two codes get their own text: -2 for a wrong password and -3 for no
    // lobby at that address. Any other value gets the general one.
    if (rc == -2) {
        set_message(m, "Incorrect password.");
    } else if (rc == -3) {
        set_message(m, "No LAN/Direct IP lobby at that address.");
    } else if (rc != 0) {
        set_message(m, "Could not join lobby.");
    } else {
        // Uses the id and player limit of the entry just found, not the row selected in the list,
        // which may have moved since the dialog opened.
        np_enter_joined_room(m, entry.id, entry.max_players);
        return true;
    }
    return false;
}

bool root_join_direct(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np || !np->join_lobby) {
        std::memset(m->np_join_password, 0, sizeof m->np_join_password);
        return false;
    }
    char id[96];
    // Builds the lobby id from the typed host and port. The prefix tells a direct address from a
    // listed id, and its length matters again after a successful join.
    np_text_printf(id, sizeof id, "lan:%s:%s", m->np_direct_host, m->np_direct_port);
    const int rc = np_join_with_guest_bind(m, id, m->np_join_password, sizeof m->np_join_password);
    if (rc == kNpJoinNoPort) return false;
    if (rc == -2) {
        set_message(m, "Incorrect password.");
    } else if (rc == -3) {
        set_message(m, "No response from that IP:port. Check the host is in the LAN waiting room, UDP is forwarded, "
                       "and the firewall allows the game port.");
    } else if (rc != 0) {
        set_message(m, "Could not join (lobby full, already started, or game/version mismatch).");
    } else {
        m->np_lan_lobby = 1;
        // Skips the four characters of "lan:". With host "myhost" and port "5000" the id is
        // "lan:myhost:5000", and "myhost:5000" is kept.
        np_text_copy(m->np_lan_host, sizeof m->np_lan_host, id + 4);
        // A direct join has no list entry to take a player limit from, so the size comes from the
        // model.
        m->np_room_size = launcher_model_netplay_room_max_players(m, 1);
        return true;
    }
    return false;
}

void root_draw_network_settings(LauncherModel *m, const LauncherTheme &th) {
    if (!dialog_begin("Network Settings", m->np_network_modal != 0, 520.0f)) return;
    text_colored(th.text_muted, launcher_i18n_text("Lobby server URL"));
    ImGui::SetNextItemWidth(440);
    // With this flag InputText returns true when Enter is pressed and not on each edit, so the
    // result can stand for a press of Save.
    const bool enter = ImGui::InputText("##lobby_server_url", m->np_lobby_url_edit, sizeof m->np_lobby_url_edit,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        const PalvoLauncherCNetplayCallbacks *np = np_service(m);
        // Cancel drops what was typed by loading the service's current URL back into the edit
        // buffer, so the next opening does not start from abandoned text.
        const char *url = np && np->get_lobby_url ? np->get_lobby_url(np->user_data) : nullptr;
        np_text_copy(m->np_lobby_url_edit, sizeof m->np_lobby_url_edit, url);
        m->np_network_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // Read after the Cancel branch, which may just have replaced the text. The button, the reason
    // and the save test below all use this one result.
    const bool empty = m->np_lobby_url_edit[0] == '\0';
    ImGui::BeginDisabled(empty);
    const bool save = ImGui::Button(launcher_i18n_text("Save"), ImVec2(120, 0));
    ImGui::EndDisabled();
    if (empty) np_disabled_reason(th, launcher_i18n_text("Enter the lobby server's URL first."), 440.0f);
    // Enter in the field is not stopped by the disabled button, so the empty check is needed here
    // as well.
    if ((save || enter) && !empty) {
        const PalvoLauncherCNetplayCallbacks *np = np_service(m);
        // The service gets the new URL before np_connect_and_list runs, so the connection is not
        // started with the old one.
        if (np && np->set_lobby_url) np->set_lobby_url(np->user_data, m->np_lobby_url_edit);
        np_text_copy(m->np_lobby_url, sizeof m->np_lobby_url, m->np_lobby_url_edit);
        np_save_network_settings(m);
        np_connect_and_list(m);
        m->np_network_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void root_draw_join_lobby(LauncherModel *m, const LauncherTheme &th) {
    if (!dialog_begin("Join Lobby", m->np_join_modal != 0)) return;
    forget_password_on_open(m);
    // Taken before "Joining" moves the cursor, so the name can end level with the field below.
    // With left at 8 and the cursor at 68 after the label, the name gets 260 and wraps at 328,
    // which is 8 plus the field's 320.
    const float left = ImGui::GetCursorPosX();
    text_colored(th.text_muted, launcher_i18n_text("Joining"));
    ImGui::SameLine();
    // The lobby's name wraps within the field's width under it.
    np_peer_text_wrapped(th.text, m->np_join_lobby_name, left + 320.0f - ImGui::GetCursorPosX());
    labelled_field(th, "Password", 320, m->np_join_password, sizeof m->np_join_password, ImGuiInputTextFlags_Password);
    nav_purpose_field_last_item();
    show_message(m, th);
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        m->np_join_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // The join is tried only on a press, and the dialog closes only if it succeeds. The message is
    // drawn above the buttons, so a failure's text shows from the next frame.
    if (ImGui::Button(launcher_i18n_text("Join"), ImVec2(120, 0)) && root_join_selected(m)) {
        close_join(m, &LauncherModel::np_join_modal);
    }
    ImGui::EndPopup();
}

void root_draw_join_direct(LauncherModel *m, const LauncherTheme &th) {
    if (!dialog_begin("Join Direct", m->np_join_direct_modal != 0)) return;
    forget_password_on_open(m);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 460.0f);
    ImGui::TextUnformatted(launcher_i18n_text(
        "Join a LAN/Direct IP lobby by IP (or pick a LAN row from the lobby list after Refresh \xE2\x80\x94 hosts "
        "announce via UDP broadcast). The host must create with LAN/Direct IP Only checked and keep the waiting room "
        "open. Use their LAN IP on the same network, or their Public IP with UDP port-forwarded to the host PC. "
        "Online (Qesh) lobbies: join from the server list instead."));
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    labelled_field(th, "Host IP", 280, m->np_direct_host, sizeof m->np_direct_host);
    // CharsDecimal filters the characters typed but lets signs and points through and checks no
    // range; launcher_port_text_valid decides whether the port can be used.
    labelled_field(th, "Port", 160, m->np_direct_port, sizeof m->np_direct_port, ImGuiInputTextFlags_CharsDecimal);
    labelled_field(th, "Password (optional)", 280, m->np_join_password, sizeof m->np_join_password,
                   ImGuiInputTextFlags_Password);
    ImGui::Spacing();
    show_message(m, th);
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        m->np_join_direct_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    ImGui::BeginDisabled(!root_direct_join_ready(m));
    if (ImGui::Button(launcher_i18n_text("Join Direct"), ImVec2(140, 0)) && root_join_direct(m)) {
        close_join(m, &LauncherModel::np_join_direct_modal);
    }
    ImGui::EndDisabled();
    // Gives one reason at a time, the host first. The two tests mirror root_direct_join_ready, so
    // a new condition there needs its reason here too.
    if (!m->np_direct_host[0]) {
        np_disabled_reason(th, launcher_i18n_text("Enter the host's IP address."), 460.0f);
    } else if (!launcher_port_text_valid(m->np_direct_port)) {
        np_disabled_reason(th, launcher_i18n_text("Enter a port from 1 to 65535."), 460.0f);
    }
    ImGui::EndPopup();
}

void root_draw_moderation(LauncherModel *m, const LauncherTheme &th) {
    if (!dialog_begin("Ignored & Blocked", m->np_moderation_modal != 0, 520.0f)) return;
    const int n = palvo_moderation_count();
    if (n < 1) {
        text_colored(th.text_muted, launcher_i18n_text("Nobody is ignored or blocked."));
        text_colored(th.text_muted, launcher_i18n_text("Right-click a player's name to add one."));
    } else {
        text_wrapped_colored(
            th.text_muted,
            launcher_i18n_text("Names are only labels -- the list follows the account, so renaming does not escape it."));
        ImGui::Spacing();
        if (table_begin("##mod_list", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
            ImGui::TableSetupColumn(launcher_i18n_text("Player"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
            ImGui::TableSetupColumn(launcher_i18n_text("State"), ImGuiTableColumnFlags_WidthFixed, 90.0f);
            ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 90.0f);
            table_headers_row_without_focus();
            // Each row is as tall as its Remove with the focus ring around
            // it (the ring reaches 4 pixels past its control); the texts
            // stand on the line of the button's label.
            const float ring = 4.0f;
            // Adds what the cell padding lacks to hold the ring: padding 2 gives a lift of 2, and
            // padding of 4 or more gives 0.
            const float lift = std::max(0.0f, ring - ImGui::GetStyle().CellPadding.y);
            // Steps to the next column, moves down by the lift and sets plain text on the height
            // of a framed button's label. Each of the three cells of a row must start with it to
            // line up.
            const auto cell = [lift] {
                ImGui::TableNextColumn();
                ImGui::SetCursorPosY(ImGui::GetCursorPosY() + lift);
                ImGui::AlignTextToFramePadding();
            };
            for (int i = 0; i < n; ++i) {
                char id[40] = "", label[64] = "";
                int state = 0;
                // An entry that cannot be read is skipped before TableNextRow, so it leaves no
                // blank row.
                if (!palvo_moderation_get(i, id, sizeof id, label, sizeof label, &state)) continue;
                // The row holds the button's frame plus the ring above and below it: a frame
                // height of 20 gives 28.
                ImGui::TableNextRow(0, ImGui::GetFrameHeight() + 2.0f * ring);
                cell();
                char shown[96] = "";
                // The display form goes into its own buffer, because the unchanged label is handed
                // back to the moderation list on Remove.
                emoji_display(label[0] ? label : "(unknown)", shown, sizeof shown);
                ImGui::TextUnformatted(shown);
                cell();
                // State 2 is shown as blocked and any other value as ignored.
                if (state == 2) {
                    text_colored(th.warn, launcher_i18n_text("Blocked"));
                } else {
                    text_colored(th.text_muted, launcher_i18n_text("Ignored"));
                }
                cell();
                // Known by the account: an entry the list moves keeps its Remove's id.
                push_id_of_bytes(id);
                // The press is kept in a variable so that PopID runs before the loop can be left.
                const bool remove = ImGui::Button(launcher_i18n_text("Remove"), ImVec2(84, 0));
                ImGui::PopID();
                if (remove) {
                    // The list changed under the loop; the rest shows next frame.
                    palvo_moderation_set(id, label, 0);
                    // Leaves just the row loop, so EndTable and EndPopup still run in this frame.
                    break;
                }
            }
            ImGui::EndTable();
        }
    }
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Close"), ImVec2(120, 0)) || nav_cancel_popup()) {
        m->np_moderation_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
