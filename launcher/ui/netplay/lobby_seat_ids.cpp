// The ids of the lobby room's seat rows: a row is known by the member it
// seats, never by the seat, so the focus on a player's row or Kick stays on
// that player through a change of seats, and a press acts on them.
#include <imgui.h>

#include <cstring>

#include "ui/netplay/lobby_seats.h"
#include "ui/shell/kit/imgui_state.h"

namespace {

const char *member_key(const PalvoLauncherCNetplayMember &p) { return p.account_id[0] ? p.account_id : p.name; }

bool same_member(const PalvoLauncherCNetplayMember &a, const PalvoLauncherCNetplayMember &b) {
    return (a.account_id[0] != 0) == (b.account_id[0] != 0) && std::strcmp(member_key(a), member_key(b)) == 0;
}

// Whether a used row drawn before this one, in the tables' order, seats a
// member known the same way.
bool met_before(const LobbyRoom &c, const LobbySeatView &view, int row) {
    const PalvoLauncherCNetplayMember &p = view.members[row];
    for (int i = 0; i < c.view_count; ++i) {
        const LobbySeatView &v = c.views[i];
        const bool this_view = &v == &view || v.base == view.base;
        for (int r = 0; r < (this_view ? row : v.count); ++r)
            if (v.used[r] && same_member(v.members[r], p)) return true;
        if (this_view) return false;
    }
    return false;
}

}  // namespace

void lobby_push_row_id(const LobbyRoom &c, const LobbySeatView &v, int row) {
    const int slot = v.base + row;
    push_id_scope(c.members);
    if (!v.used[row]) {
        ImGui::PushID("open");
        ImGui::PushID(slot);
        ImGui::PushID(-1);
        return;
    }
    const PalvoLauncherCNetplayMember &p = v.members[row];
    ImGui::PushID(p.account_id[0] ? "account" : "name");
    push_id_of_bytes(member_key(p));
    ImGui::PushID(met_before(c, v, row) ? slot : -1);
}

void lobby_pop_row_id(void) {
    for (int i = 0; i < 4; ++i) ImGui::PopID();
}
