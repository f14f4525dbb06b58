// The lobby browser: the lobby table, the players online on the lobby
// server and the server chat.
#include <imgui.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "netplay/network_settings_file.h"
#include "netplay/palvo_moderation.h"
#include "ui/netplay/netplay_chat.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_line_sight.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Rows of the two tables and their cells' vertical padding: a cell's
// content is the row less the padding above and below.
const float kRowH = 32.0f;
const float kOnlineRowH = 26.0f;
const float kCellPadY = 3.0f;
const float kCellH = kRowH - 2.0f * kCellPadY;
const float kOnlineCellH = kOnlineRowH - 2.0f * kCellPadY;

struct LobbyRow {
    int index;
    PalvoLauncherCNetplayLobby lobby;
    bool repeated;  // another row drawn before in this frame has the same key
};
// Rows read this frame; kept between frames only to spare allocations.
std::vector<PalvoLauncherCNetplayOnlinePlayer> s_online;
// The keys of the rows a table drew so far in this frame.
std::vector<std::string> s_lobby_keys, s_player_keys;
// The account (else the name) of the player online whose name had the
// focus as the frame before ended: its row is laid out wherever the list
// scrolls, so the focus stays on it while the list changes.
std::string s_player_focus;
const ImGuiContext *s_player_focus_context = nullptr;

// Whether the key was met before among the rows drawn in this frame (a
// service that repeats an id): such a row adds its index to its id.
bool key_repeated(std::vector<std::string> &keys, const char *key) {
    for (const std::string &k : keys)
        if (k == key) return true;
    keys.emplace_back(key);
    return false;
}

// The ID scope of a row's items inside one cell, made from what the row is
// (a lobby's id, a player's account), never from where it stands: a row
// that moves keeps its controls' ids, and the focus on them. A cell starts
// from the table's scope for its column, which the header row shares, so
// the key has a scope of its own under it.
void push_row_id(const char *key, bool repeated, int index) {
    ImGui::PushID("row");
    push_id_of_bytes(key);
    ImGui::PushID(repeated ? index : -1);
}

void pop_row_id() {
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
}

// A row of the players online is known by the player's account, else (a
// player signed out) by the name.
const char *player_key(const PalvoLauncherCNetplayOnlinePlayer &p) { return p.account_id[0] ? p.account_id : p.name; }

bool starts_with(const char *text, const char *prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Puts the cursor at the vertical middle of a cell that began at cell_y for
// a line of text. The table would lower text to the baseline of the row's
// Join button; these rows centre their texts themselves.
void centre_line(float cell_y, float cell_h) {
    ImGui::SetCursorPosY(cell_y + (cell_h - ImGui::GetTextLineHeight()) * 0.5f);
    line_text_at_cursor();
}

void centred_text(float row_y, float row_h, const JnxColor *color, const char *text) {
    centre_line(row_y, row_h);
    if (color) {
        np_text(*color, text);
    } else {
        ImGui::TextUnformatted(text);
    }
}

void first_visit(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    bool has_url = false;
    const bool read = np_load_network_settings(m, &has_url);
    void *u = np->user_data;
    if (read && has_url && np->set_lobby_url && m->np_lobby_url[0]) np->set_lobby_url(u, m->np_lobby_url);
    if (np->network_settings_applied) np->network_settings_applied(u, 1);
    if (np->browser_opened) np->browser_opened(u, 1);
    np_refresh_host_ip(m);
}

void connection_status(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    if (!starts_with(m->np_lobby_message, "Connecting")) return;
    if (np->server_connected && np->server_connected(u)) {
        np_set_status(m, nullptr);
    } else if (!(np->server_connecting && np->server_connecting(u)) && m->np_browser_active) {
        np_set_status(m, launcher_i18n_text("Could not reach lobby server."));
    }
}

void lobby_row(LauncherModel *m, const LauncherTheme &th, const LobbyRow &row) {
    const PalvoLauncherCNetplayLobby &l = row.lobby;
    const bool disc_ok = launcher_model_netplay_disc_ok(m);
    ImGui::TableNextRow(0, kRowH);
    // The name first, which the row's selectable and its Join show whole in
    // their tooltips where the column shortens it.
    ImGui::TableSetColumnIndex(0);
    const float x = ImGui::GetCursorPosX(), y = ImGui::GetCursorPosY();
    centre_line(y, kCellH);
    np_draw_country_flag(&th, l.country);
    const char *tag = l.kind == 1 ? (l.locked ? "  [VOV-Oded] [locked]" : "  [VOV-Oded]")
                                  : (l.locked ? "  [locked]" : "");
    char name[96], shown[96] = "";
    np_text_printf(name, sizeof name, "%s%s", l.name[0] ? l.name : launcher_i18n_text("Unnamed lobby"), tag);
    emoji_display(name, shown, sizeof shown);
    const bool shortened = np_cell_line(nullptr, shown, ImGui::GetContentRegionAvail().x);

    // The Join cell before the row's selectable: the selectable, submitted
    // after it, then leaves the button its clicks.
    ImGui::TableSetColumnIndex(4);
    push_row_id(l.id, row.repeated, row.index);
    const float cell_w = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosY(y + (kCellH - 24.0f) * 0.5f);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (cell_w > 64.0f ? (cell_w - 64.0f) * 0.5f : 0.0f));
    ImGui::BeginDisabled(!disc_ok);
    // The label sits in the middle of the short button.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(ImGui::GetStyle().FramePadding.x, (24.0f - ImGui::GetFontSize()) * 0.5f));
    const bool join = ImGui::Button(launcher_i18n_text("Join"), ImVec2(64, 24));
    ImGui::PopStyleVar();
    ImGui::EndDisabled();
    // The row the keys or a pad bring the focus to, its Join included, is the
    // selected one: what the player sees selected is what Join acts on.
    if (list_select_on_focus(&m->np_selected_lobby, row.index)) np_select_lobby(m, row.index, l.id);
    if (!disc_ok) {
        char why[256];
        np_disc_reason(m, "Mount the supported .cue dump for netplay.", why, sizeof why);
        np_disabled_tooltip(why);
    } else if (shortened) {
        np_whole_text_tooltip(shown);
    }
    pop_row_id();

    char text[32];
    ImGui::TableSetColumnIndex(1);
    np_text_printf(text, sizeof text, "%d/%d", l.players, l.max_players);
    centred_text(y, kCellH, nullptr, text);
    ImGui::TableSetColumnIndex(2);
    if (l.spectators_allowed && l.spectator_max > 0) {
        np_text_printf(text, sizeof text, "%d/%d", l.spectators, l.spectator_max);
        centred_text(y, kCellH, nullptr, text);
    } else {
        centred_text(y, kCellH, &th.text_muted, launcher_i18n_text("No"));
    }
    ImGui::TableSetColumnIndex(3);
    if (l.latency_ms < 0) {
        centred_text(y, kCellH, &th.text_muted, "\xE2\x80\x94");
    } else {
        np_text_printf(text, sizeof text, l.latency_estimated ? "~%d ms" : "%d ms", l.latency_ms);
        centred_text(y, kCellH, l.latency_estimated ? &th.text_muted : nullptr, text);
    }

    ImGui::TableSetColumnIndex(0);
    push_row_id(l.id, row.repeated, row.index);
    // Placed over the name, so the row keeps its height.
    ImGui::SetCursorPos(ImVec2(x, y));
    line_text_at_cursor();
    const bool pressed = ImGui::Selectable("##lobby_row", m->np_selected_lobby == row.index,
                                           ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowDoubleClick,
                                           ImVec2(0, kCellH));
    // Enter, Space or pad A on the row join it as its Join does; a click
    // selects it, a double-click joins.
    const bool by_keys = list_row_pressed_by_keys(pressed);
    if (pressed) {
        np_select_lobby(m, row.index, l.id);
        np_set_status(m, nullptr);
        if (!by_keys && ImGui::IsMouseDoubleClicked(0)) np_join_selected(m);
    }
    if (by_keys && disc_ok) np_join_selected(m);
    if (list_select_on_focus(&m->np_selected_lobby, row.index)) np_select_lobby(m, row.index, l.id);
    if (shortened) np_row_whole_text_tooltip(shown);
    pop_row_id();
    if (join) {
        np_select_lobby(m, row.index, l.id);
        np_set_status(m, nullptr);
        np_join_selected(m);
    }
}

void lobby_table(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    np_text(th.accent2, launcher_i18n_text("LOBBIES"));
    np_status_line(m, th);
    // Every row's Join waits on the disc; its tooltip is the pointer's, and
    // this line the keys' and the pad's, which never reach a disabled Join.
    if (!launcher_model_netplay_disc_ok(m)) {
        char why[256];
        np_disc_reason(m, "Mount the supported .cue dump for netplay.", why, sizeof why);
        np_text_wrapped(th.warn, launcher_i18n_text(why), np_page_wrap(ImGui::GetContentRegionAvail().x));
    }
    ImGui::Spacing();
    np_push_blocks(m);
    if (np->lan_rescan) np->lan_rescan(u, m->np_mode == LAUNCHER_NETPLAY_LAN ? 1 : 2);
    const int count = np->lobby_count ? np->lobby_count(u) : 0;
    // The selected lobby is found again where the list now holds it; gone,
    // nothing is selected.
    int selected = -1;
    if (np_find_lobby(np, m->np_selected_lobby_id, m->np_selected_lobby, &selected, nullptr)) {
        m->np_selected_lobby = selected;
    } else {
        np_select_lobby(m, -1, nullptr);
    }
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(14, kCellPadY));
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_ScrollY;
    if (table_begin("netplay_lobby_table", 5, flags)) {
        nav_flatten_current_window();
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn(launcher_i18n_text("Lobby"), ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn(launcher_i18n_text("Players"), ImGuiTableColumnFlags_WidthFixed, 64.0f);
        ImGui::TableSetupColumn(launcher_i18n_text("Spectators"), ImGuiTableColumnFlags_WidthFixed, 82.0f);
        ImGui::TableSetupColumn(launcher_i18n_text("Latency"), ImGuiTableColumnFlags_WidthFixed, 64.0f);
        ImGui::TableSetupColumn(launcher_i18n_text("Join"), ImGuiTableColumnFlags_WidthFixed, 80.0f);
        table_headers_row_without_focus();
        if (count < 1) {
            ImGui::TableNextRow(0, kRowH);
            ImGui::TableSetColumnIndex(0);
            centred_text(ImGui::GetCursorPosY(), kCellH, &th.text_muted,
                         launcher_i18n_text("No lobbies yet - host one."));
        }
        // Only the rows in view are read and drawn: a long list costs no
        // more a frame than a short one. The selected row, which the focus
        // follows, is laid out too, wherever the list has moved it.
        ImGuiListClipper clipper;
        clipper.Begin(np->lobby_get ? count : 0);
        if (selected >= 0) clipper.ForceDisplayRangeByIndices(selected, selected + 1);
        s_lobby_keys.clear();
        while (clipper.Step()) {
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                LobbyRow row;
                row.index = i;
                std::memset(&row.lobby, 0, sizeof row.lobby);
                if (!np->lobby_get(u, i, &row.lobby)) continue;
                np_seal(&row.lobby);
                row.repeated = key_repeated(s_lobby_keys, row.lobby.id);
                lobby_row(m, th, row);
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

void online_row(LauncherModel *m, const LauncherTheme &th, int index, const PalvoLauncherCNetplayOnlinePlayer &p) {
    ImGui::TableNextRow(0, kOnlineRowH);
    ImGui::TableSetColumnIndex(0);
    push_row_id(player_key(p), key_repeated(s_player_keys, player_key(p)), index);
    const float y = ImGui::GetCursorPosY();
    centre_line(y, kOnlineCellH);
    np_draw_country_flag(&th, p.country);
    char name[96] = "";
    emoji_display(p.name[0] ? p.name : launcher_i18n_text("Player"), name, sizeof name);
    // The name gives way to the mark after it.
    const bool ignored = !p.is_you && palvo_moderation_is_ignored(p.account_id);
    const char *mark = p.is_you ? launcher_i18n_text("(you)") : ignored ? launcher_i18n_text("(ignored)") : nullptr;
    float room = ImGui::GetContentRegionAvail().x;
    if (mark) room -= ImGui::GetStyle().ItemSpacing.x + ImGui::CalcTextSize(mark).x;
    bool focused = false;
    if (p.is_you) {
        // A shortened name takes the focus, so that keys and a pad read it whole.
        if (np_cell_line(&th.accent2, name, room)) {
            nav_focusable_last_item("##player_name");
            focused = ImGui::IsItemFocused();
            np_whole_text_tooltip(name);
        }
    } else {
        const bool shortened = np_cell_line(nullptr, name, room);
        np_player_menu(m, &th, p.account_id, p.name, nullptr, shortened ? name : nullptr);
        focused = ImGui::IsItemFocused();
    }
    if (focused) {
        s_player_focus = player_key(p);
        s_player_focus_context = ImGui::GetCurrentContext();
    }
    if (mark) {
        ImGui::SameLine();
        np_text(th.text_muted, mark);
    }
    pop_row_id();
    ImGui::TableSetColumnIndex(1);
    if (p.in_lobby) {
        centred_text(y, kOnlineCellH, p.hosting ? &th.good : &th.text,
                     launcher_i18n_text(p.hosting ? "Hosting" : "In lobby"));
        if (ImGui::IsItemHovered()) {
            char lobby[96] = "";
            emoji_display(p.lobby_name, lobby, sizeof lobby);
            tooltip_for_item(lobby);
        }
    } else {
        centred_text(y, kOnlineCellH, &th.text_muted, launcher_i18n_text("Browsing"));
    }
}

void online_panel(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    const int count = np->online_count(u);
    np_text(th.accent2, launcher_i18n_text("PLAYERS ONLINE"));
    ImGui::SameLine();
    char n[16];
    np_text_printf(n, sizeof n, "%d", count > 0 ? count : 0);
    np_text(th.text_muted, n);
    if (ImGui::IsItemHovered()) {
        tooltip_for_item(launcher_i18n_text("Players on the lobby server for this game."));
    }
    if (count < 1) {
        np_text(th.text_muted, launcher_i18n_text("Nobody else is online for this game."));
        return;
    }
    s_online.clear();
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCNetplayOnlinePlayer p;
        std::memset(&p, 0, sizeof p);
        if (!np->online_get(u, i, &p)) continue;
        np_seal(&p);
        if (p.is_you || !palvo_moderation_is_blocked(p.account_id)) s_online.push_back(p);
    }
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(8, kCellPadY));
    if (table_begin("netplay_online_table", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        nav_flatten_current_window();
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn(launcher_i18n_text("Player"), ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn(launcher_i18n_text("Where"), ImGuiTableColumnFlags_WidthFixed, 72.0f);
        table_headers_row_without_focus();
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(s_online.size()), kOnlineRowH);
        // The row of the name with the focus is laid out wherever the list
        // has moved it.
        if (s_player_focus_context == ImGui::GetCurrentContext()) {
            for (size_t i = 0; i < s_online.size(); ++i) {
                if (s_player_focus != player_key(s_online[i])) continue;
                clipper.ForceDisplayRangeByIndices(int(i), int(i) + 1);
                break;
            }
        }
        s_player_keys.clear();
        while (clipper.Step()) {
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                online_row(m, th, i, s_online[static_cast<size_t>(i)]);
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

// The server chat is kServerChatH high under the table. Where the page has
// room for both (more than kBothFit), the table takes what the chat leaves.
// In a shorter page the table keeps the height in sight less a line, where
// the chat's title shows that more follows: the page scrolls, and keys,
// pad and wheel bring the chat up under the table.
const float kServerChatH = 230.0f;
const float kBothFit = 430.0f;
const float kShortestTable = 120.0f;

float lobby_table_height(float avail_h, float gap) {
    if (avail_h > kBothFit) return avail_h - kServerChatH - gap - 2.0f;
    const float h = avail_h - gap - ImGui::GetTextLineHeightWithSpacing();
    return h > kShortestTable ? h : kShortestTable;
}

void server_chat(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    ChatPanelIo io{np->user_data, np->server_chat_send, np->server_chat_count, np->server_chat_get};
    begin_container("netplay_server_chat", ImVec2(0, kServerChatH), kChildNone, 0);
    draw_chat_panel(m, &th, io, "server_chat", "SERVER CHAT",
                    "Everyone online for this game sees this \xE2\x80\x94 no history, only what is said while you are "
                    "here.",
                    "Message everyone playing this game\xE2\x80\xA6", "Server chat is not available right now.",
                    m->np_server_chat_input, &m->np_server_chat_sequence, &m->np_server_chat_refocus);
    ImGui::EndChild();
}

}  // namespace

void draw_netplay(LauncherModel *m, const LauncherTheme *theme) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    void *u = np->user_data;
    if (m->np_mode == LAUNCHER_NETPLAY_ONLINE && (!np->signin_state || np->signin_state(u) != 2)) {
        launcher_model_set_view(m, LAUNCHER_VIEW_SIGNIN);
        return;
    }
    np_display_size_combo(m);
    if (!m->np_network_settings_loaded) {
        m->np_network_settings_loaded = 1;
        first_visit(m, np);
    }
    if (!np_effective_name(m)[0] && !m->np_name_modal && !m->np_name_prompted) {
        m->np_name_prompted = 1;
        m->np_name_edit[0] = '\0';
        m->np_name_error[0] = '\0';
        m->np_name_modal = 1;
    }
    if (!m->np_browser_active) {
        if (m->np_mode == LAUNCHER_NETPLAY_LAN) {
            if (np->lan_rescan) np->lan_rescan(u, 1);
            if (np->refresh_lobbies) np->refresh_lobbies(u);
            m->np_browser_active = 1;
            np_set_status(m, nullptr);
        } else {
            np_connect_and_list(m);
        }
        np_select_lobby(m, -1, nullptr);
    }
    np_poll(np);
    np_ingest_last_error(m, np);
    if (np->session_ready && np->session_ready(u)) np_try_launch(m);
    connection_status(m, np);

    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const bool online = m->np_mode == LAUNCHER_NETPLAY_ONLINE;
    const bool players = online && np->online_count && np->online_get && avail.x >= 880.0f;
    const bool chat = online && np->server_chat_send && np->server_chat_count && np->server_chat_get &&
                      np->server_connected && np->server_connected(u);
    const float gap = ImGui::GetStyle().ItemSpacing.y * 2.0f > 10.0f ? ImGui::GetStyle().ItemSpacing.y * 2.0f : 10.0f;
    const float table_h = chat ? lobby_table_height(avail.y, gap) : 0.0f;
    const float table_w = players ? avail.x - 300.0f - 20.0f : 0.0f;

    const float top = ImGui::GetCursorPosY();
    begin_container("netplay_lobbies", ImVec2(table_w, table_h), kChildNone, 0);
    lobby_table(m, th, np);
    ImGui::EndChild();
    if (players) {
        ImGui::SameLine(0, 20);
        begin_container("netplay_online", ImVec2(300, table_h), kChildNone, 0);
        online_panel(m, th, np);
        ImGui::EndChild();
    }
    if (chat) {
        ImGui::SetCursorPosY(top + table_h + gap);
        server_chat(m, th, np);
    }
    line_sight_end();
}
