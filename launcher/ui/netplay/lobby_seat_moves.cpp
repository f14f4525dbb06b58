// Moving a member between the rows of the lobby room's seat tables: the
// drop of a dragged row, and the seat row's menu, the way keys and a pad
// make the same moves.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_seats.h"
#include "ui/netplay/netplay_chat.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_popup_place.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace {

// A service without this callback counts as one that cannot run the match with the host
// spectating.
bool can_spectate_host(const PalvoLauncherCNetplayCallbacks *np) {
    return np->host_can_spectate && np->host_can_spectate(np->user_data);
}

// The view and row of a slot id, or false.
bool locate(const LobbyRoom &c, int slot, const LobbySeatView **view, int *row) {
    // Each table covers the slots from base up to, but not including, base + count: with base 0
    // and count 4, slot 2 is row 2 and slot 4 belongs to no row of that table. The outputs are
    // written only on a match, so a caller must check the result before using them.
    for (int i = 0; i < c.view_count; ++i) {
        const LobbySeatView &v = c.views[i];
        if (slot >= v.base && slot < v.base + v.count) {
            *view = &v;
            *row = slot - v.base;
            return true;
        }
    }
    return false;
}

// The open rows of every table, as menu rows that move the member there.
// Returns whether there was one.
bool open_rows(const LobbyRoom &c, int from, bool draw) {
    // Runs in two modes over the same rows: with draw false it only finds out whether a row is
    // open, with draw true it also submits the menu items.
    bool any = false;
    for (int i = 0; i < c.view_count; ++i) {
        const LobbySeatView &v = c.views[i];
        for (int row = 0; row < v.count; ++row) {
            if (v.used[row]) continue;
            any = true;
            if (!draw) continue;
            char label[16];
            // The player reads rows from 1, so row 1 of a table with prefix "P" shows as "P2".
            np_text_printf(label, sizeof label, "%s%d", v.prefix, row + 1);
            // The slot id keeps the items apart even if two tables gave rows the same label.
            ImGui::PushID(v.base + row);
            // Only open rows are offered, so a move made here never ends in a swap request.
            if (ImGui::MenuItem(label)) lobby_drop_member(c, from, v, row);
            ImGui::PopID();
        }
    }
    return any;
}

void move_menu(const LobbyRoom &c, int from) {
    // BeginMenu needs to know whether it is enabled before its rows are submitted, hence the
    // counting pass ahead of the drawing one.
    const bool any = open_rows(c, from, false);
    if (ImGui::BeginMenu(launcher_i18n_text("Move to seat\xE2\x80\xA6"), any)) {
        open_rows(c, from, true);
        ImGui::EndMenu();
    }
    if (any) return;
    // ImGui reports a disabled item as not hovered unless this flag is given. With no open row
    // BeginMenu returns false, so the menu's own entry is still the last item here.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        tooltip_for_item(launcher_i18n_text("Every seat is taken."));
    // The disabled row takes no focus: keys and a pad read why here.
    ImGui::TextDisabled("%s", launcher_i18n_text("Every seat is taken."));
}

}  // namespace

// Moving others needs both the host role and the service's move_member. The local player can also
// move by taking a seat or asking for a swap, so a host without move_member may still move their
// own row, but no one else's.
bool lobby_row_movable(const LobbyRoom &c, const PalvoLauncherCNetplayMember &p) {
    const bool mover = c.host && c.np->move_member;
    if (!p.is_local) return mover;
    return mover || c.np->take_seat || c.np->request_swap;
}

// Works out which service call a drop means. Another player's row goes only through move_member,
// and only for the host. The local player's own row is first checked against the rules for a
// spectating host, then takes an open row or asks the player in a used one to swap.
void lobby_drop_member(const LobbyRoom &c, int s, const LobbySeatView &target_view, int target_row) {
    const int t = target_view.base + target_row;
    if (s == t) return;
    const LobbySeatView *from = nullptr;
    int from_row = 0;
    // A slot outside the tables, or a row nobody sits in any more, leaves nobody to move.
    if (!locate(c, s, &from, &from_row) || !from->used[from_row]) return;
    const PalvoLauncherCNetplayMember &dragged = from->members[from_row];
    const PalvoLauncherCNetplayCallbacks *np = c.np;
    void *u = np->user_data;
    char text[256];
    // Calls move_member without testing it, so both places that use this check the pointer first.
    // A result other than 0 is a refusal.
    auto move = [&]() {
        if (np->move_member(u, s, t) != 0) {
            np_text_printf(text, sizeof text, "Could not move %s to %s%d.", dragged.name, target_view.prefix,
                           target_row + 1);
            np_set_status(c.m, text);
        }
    };
    if (!dragged.is_local) {
        if (c.host && np->move_member) move();
        return;
    }
    const char *no_spectating_host = "This room cannot run the match with the host in the spectator table.";
    // A host's move into or out of the spectator table goes through move_member when the service
    // can run the match that way, even onto a used row. Otherwise a move into that table may be
    // refused just below, while one out of it goes on to the seat and swap requests.
    if (c.host && (from->spectator || target_view.spectator)) {
        if (can_spectate_host(np) && np->move_member) {
            move();
            return;
        }
        if (target_view.spectator && !can_spectate_host(np)) {
            np_set_status(c.m, no_spectating_host);
            return;
        }
    } else if (!c.host && from->spectator && target_view.used[target_row] &&
               target_view.members[target_row].is_host && !can_spectate_host(np)) {
        // A swap would put the host in this spectator's row, so it is turned down before the host
        // is asked.
        np_set_status(c.m, no_spectating_host);
        return;
    }
    if (!target_view.used[target_row]) {
        // A missing callback and a refusal end in the same message.
        if (!np->take_seat || np->take_seat(u, t) != 0) {
            np_text_printf(text, sizeof text, "Could not move to %s%d (seat refused by the host).",
                           target_view.prefix, target_row + 1);
            np_set_status(c.m, text);
        }
    } else if (!np->request_swap) {
        np_text_printf(text, sizeof text, "%s%d is taken.", target_view.prefix, target_row + 1);
        np_set_status(c.m, text);
    } else if (np->request_swap(u, t) != 0) {
        // A result of 0 means only that the request went out; nothing is changed locally.
        np_text_printf(text, sizeof text, "Could not ask %s to swap seats.", target_view.members[target_row].name);
        np_set_status(c.m, text);
    }
}

// Opens the popup that lobby_seat_menu draws. ImGui resolves popup names within the current id
// scope, so both must run under the same one for the row.
void lobby_seat_name(const LobbyRoom &c, const LobbySeatView &v, int row, const char *whole) {
    const PalvoLauncherCNetplayMember &p = v.members[row];
    if (c.m->np_mode != LAUNCHER_NETPLAY_ONLINE || p.is_local) return;
    // Another player's name takes the focus, as in the player menu.
    const bool pressed = nav_focusable_last_item("##player_name");
    if (whole) np_whole_text_tooltip(whole);
    if (pressed || nav_context_last_item()) ImGui::OpenPopup("##player_menu");
    ImGui::OpenPopupOnItemClick("##player_menu", ImGuiPopupFlags_MouseButtonRight);
}

void lobby_seat_menu(const LobbyRoom &c, const LobbySeatView &v, int row, bool open, ImVec2 at) {
    const PalvoLauncherCNetplayMember &p = v.members[row];
    const bool player = c.m->np_mode == LAUNCHER_NETPLAY_ONLINE && !p.is_local;
    const bool movable = lobby_row_movable(c, p);
    // Without this a row with neither kind of entry could open an empty menu.
    if (!player && !movable) return;
    if (open) ImGui::OpenPopup("##player_menu");
    popup_keep_by("##player_menu", at);
    if (!ImGui::BeginPopup("##player_menu")) return;
    np_player_menu_title(&c.th, p.name);
    // The move entries take the slot id, which lobby_drop_member turns back into a view and row.
    if (movable) move_menu(c, v.base + row);
    if (player) {
        if (movable) ImGui::Separator();
        np_player_menu_rows(c.m, &c.th, p.account_id, p.name, nullptr);
    }
    ImGui::EndPopup();
}
