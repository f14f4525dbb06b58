// The lobby room: the seat tables with every member's status, latency and
// kick button, drag and drop between seats and the spectator table, seat
// swaps, the PlayStation notes, the room chat and the room's dialogs. The
// room is read from the service every frame; names from peers are drawn as
// text, never as formats or widget labels.
#include <imgui.h>

#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_dialogs.h"
#include "ui/netplay/lobby_mod_files.h"
#include "ui/netplay/lobby_seats.h"
#include "ui/netplay/lobby_snapshot.h"
#include "ui/netplay/netplay_chat.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_line_sight.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

bool g_lobby_settings_synced = false;
bool s_lobby_rom_dismissed = false;

namespace {

// Tags the drag between rows. The data is a single int, the room-wide slot (the table's base plus
// the row), so a row can be dropped in either table.
const char kPayload[] = "NETPLAY_MEMBER_SLOT";
const float kRowH = 42.0f;
// P2's memory-card mark after the name, and the gap before it.
const float kCardGap = 8.0f;
// The mark's full width, 8 + 26 = 34, which is what the name's cell has to give up for it.
const float kCardMarkW = kCardGap + 26.0f;

// The ImGui time until which incoming swap requests are declined; 0 means no pause.
double s_swap_decline_until = 0.0;
ImGuiContext *s_swap_decline_window = nullptr;  // the window run that set the pause

void end_swap_pause() {
    s_swap_decline_until = 0.0;
    s_swap_decline_window = nullptr;
}

// The pause is counted in the window's time, which starts again at zero in
// every window run: it ends with the run that set it, or a later run would
// decline requests for as long as the earlier one had lasted.
void pause_swap_requests() {
    ImGuiContext *window = ImGui::GetCurrentContext();
    if (s_swap_decline_window != window) {
        // Registered once per window run: the stored context differs only on the first pause of a
        // run, and end_swap_pause clears it again at shutdown.
        at_context_shutdown(end_swap_pause);
        s_swap_decline_window = window;
    }
    s_swap_decline_until = ImGui::GetTime() + 30.0;
}

// The alpha is multiplied into the colour's own, so a half-transparent colour at 0.5 ends up at a
// quarter.
ImU32 u32(const JnxColor &c, float alpha = 1.0f) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }

bool psx_room(const LauncherModel *m) {
    return m->profile && m->profile->key && std::strcmp(m->profile->key, "psx") == 0;
}

// The short word for the drag preview. It leaves out readiness and missing mods, which status_cell
// shows in the table.
const char *state_word(const LobbySeatView &v, const PalvoLauncherCNetplayMember &p) {
    if (p.is_host) return "Host";
    return v.spectator ? "Watching" : "Connected";
}

// The handle is the mouse's way to move a row; keys and a pad move it from
// the row's menu, and pass the handle by. Returns whether the context-menu
// key was pressed on it (where a click left the focus).
bool drag_handle(const LobbyRoom &c, const LobbySeatView &v, int row, bool can_drag) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    nav_skip_begin();
    ImGui::InvisibleButton("##member_drag_handle", ImVec2(28, kRowH));
    nav_skip_end();
    nav_ring_last_item();
    // Read before the drag source below submits items of its own, as it asks about the last item,
    // the handle.
    const bool context = nav_context_last_item();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImU32 col = u32(can_drag ? c.th.text_muted : c.th.border);
    const float cx = at.x + 14.0f, cy = at.y + kRowH * 0.5f;
    // Three strokes, 4 pixels above the middle, on it and 4 below.
    for (int i = -1; i <= 1; ++i) {
        dl->AddLine(ImVec2(cx - 7.0f, cy + 4.0f * i), ImVec2(cx + 7.0f, cy + 4.0f * i), col, 1.5f);
    }
    // A row that cannot be moved keeps its handle in the fainter border colour, so the columns
    // line up, but offers no drag.
    if (!can_drag) return context;
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (!ImGui::BeginDragDropSource()) return context;
    // In a table whose base is 4, row 1 travels as slot 5. The receiving row passes that number to
    // lobby_drop_member, which is told nothing else about the source.
    const int slot = v.base + row;
    ImGui::SetDragDropPayload(kPayload, &slot, sizeof slot);
    char label[16], name[128];
    np_text_printf(label, sizeof label, "%s%d", v.prefix, row + 1);
    emoji_display(v.members[row].name, name, sizeof name);
    ImGui::TextUnformatted(label);
    ImGui::SameLine(0, 28);
    ImGui::TextUnformatted(name);
    ImGui::SameLine(0, 28);
    np_text(c.th.good, launcher_i18n_text(state_word(v, v.members[row])));
    ImGui::EndDragDropSource();
    return context;
}

void centred_text(const char *text, const JnxColor &color) {
    // Moves down by half the spare height, less 2 pixels: a text line of 18 in a row of 42 starts
    // 10 pixels lower.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (kRowH - ImGui::GetTextLineHeight()) * 0.5f - 2.0f);
    np_text(color, text);
}

// P2's memory-card mark of a PlayStation room.
void memcard_mark(const LobbyRoom &c, const PalvoLauncherCNetplayMember &p) {
    const PalvoLauncherCNetplayCallbacks *np = c.np;
    void *u = np->user_data;
    // A service without this callback has no room-wide switch, which counts as sharing allowed.
    const bool shared = np->p2_card_shared ? np->p2_card_shared(u) != 0 : true;
    const bool can_offer = p.card_capable && p.has_card;
    const bool on = shared && can_offer && p.card_offered;
    // With a card to offer, its owner may click, and so may the host when sharing is off or the
    // card is already offered. A host cannot offer a card for somebody else. Without a card, all
    // that is left is the host's click to allow sharing again.
    const bool clickable = can_offer ? (p.is_local || (c.host && (!shared || p.card_offered))) : (c.host && !shared);
    ImGui::SameLine(0, kCardGap);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = ImGui::InvisibleButton("##p2_memcard", ImVec2(kCardMarkW - kCardGap, 18));
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImVec2 a(at.x + 6, at.y + 1), b(at.x + 20, at.y + 17);
    if (on) {
        dl->AddRectFilled(a, b, u32(c.th.accent, hovered ? 0.55f : 0.35f), 2.0f);
    } else {
        const JnxColor &outline = hovered && clickable ? c.th.text
                                  : (can_offer || (p.card_capable && !shared)) ? c.th.text_muted
                                                                               : c.th.border;
        dl->AddRect(a, b, u32(outline), 2.0f);
    }
    nav_ring_last_item();
    if (pressed && clickable) {
        // The owner's branch comes first, so a host who sits in this seat toggles the offer; for
        // another member's card the host toggles the room's switch.
        if (p.is_local && np->report_memcard) {
            np->report_memcard(u, 1, p.card_offered ? 0 : 1);
        } else if (c.host && np->set_p2_card_shared) {
            // A mark that is on turns sharing off for the room; in the other cases the host's
            // click turns it on.
            np->set_p2_card_shared(u, on ? 0 : 1);
        }
    }
    if (!hovered) return;
    char tip[512];
    const char *name = p.name;
    // The first case that holds gives the reason. The member's launcher comes before the host's
    // switch, and that before the card itself, so "turned off by the host" is said only of a
    // member who could bring one.
    if (on) {
        np_text_printf(tip, sizeof tip,
                       "P2's memory card is in: %s brings their slot-1 card and it becomes\nslot 2 for everyone this "
                       "match. The host's slot-2 card is not used.%s",
                       name, clickable ? "\nClick to turn it off." : "");
    } else if (!p.card_capable) {
        np_text_printf(tip, sizeof tip, "%s's launcher cannot bring a memory card (older build).", name);
    } else if (!shared) {
        np_text_printf(tip, sizeof tip,
                       "Guest memory cards are turned off by the host \xE2\x80\x94 the match uses the\nhost's slot "
                       "choices only.%s",
                       c.host ? "\nClick to allow P2's card." : "");
    } else if (p.has_card && p.is_local) {
        np_text_copy(tip, sizeof tip,
                     "Bring your memory card: your slot-1 card becomes slot 2 for\neveryone this match (needed for "
                     "games like Yu-Gi-Oh! where each\nplayer duels from their own card). Click to turn it on.");
    } else if (p.has_card) {
        np_text_printf(tip, sizeof tip, "%s has a memory card but has not offered it. Only %s can turn\nthat on.",
                       name, name);
    } else if (p.is_local) {
        np_text_copy(tip, sizeof tip,
                     "No memory card enabled in your slot 1. Enable one on the\ndashboard to bring it to the match.");
    } else {
        np_text_printf(tip, sizeof tip, "%s has no slot-1 memory card to bring.", name);
    }
    // The text can contain the member's name, so it goes out through the tooltip for peer text.
    np_peer_tooltip(tip);
}

// Shows one word per member, the first that applies: host, spectator, missing mods, missing files,
// then ready or not. A ready member who lacks one file therefore reads "Needs files", and the mod
// counts are used only once mods_known is set.
void status_cell(const LobbyRoom &c, const LobbySeatView &v, const PalvoLauncherCNetplayMember &p) {
    const LauncherTheme &th = c.th;
    const char *word;
    JnxColor color = th.good;
    if (p.is_host) {
        word = "Host";
    } else if (v.spectator) {
        word = "Watching";
        color = th.text_muted;
    } else if (p.mods_known && p.missing_mods > 0) {
        word = "Needs mods";
        color = th.warn;
    } else if (p.mods_known && p.missing_files > 0) {
        word = "Needs files";
        color = th.warn;
    } else if (p.ready) {
        word = "Connected";
    } else {
        word = "Not ready";
        color = th.warn;
    }
    centred_text(launcher_i18n_text(word), color);
    // Asks about the word just drawn, so nothing may be submitted between the two.
    if (!ImGui::IsItemHovered()) return;
    char tip[320] = "";
    // Worked out again because the tooltip follows another order than the word: a member who lacks
    // mods gets no file list, but can still get the BIOS line below.
    const bool lacks_mods = p.mods_known && p.missing_mods > 0;
    const bool lacks_files = p.mods_known && p.missing_files > 0;
    if (v.spectator) {
        np_text_copy(tip, sizeof tip, "Runs the match in sync. Its controllers do not reach the game.");
    } else if (!p.is_host && !p.ready && !lacks_mods && !lacks_files) {
        np_text_copy(tip, sizeof tip, "Has not selected their copy of the game yet.");
    } else if (!p.is_host && !lacks_mods && lacks_files) {
        char labels[256];
        // The peer's list holds package and feature ids; lobby_files_labels turns them into the
        // labels of the local mod provider where it knows them.
        np_text_printf(tip, sizeof tip, "Has to select: %s",
                       lobby_files_labels(c.m, p.needed_files, labels, sizeof labels));
    } else if (p.bios_known) {
        np_text_printf(tip, sizeof tip, "BIOS: %s%s", p.uses_openbios ? "OpenBIOS" : "SCPH-1001",
                       p.has_scph_dump ? "" : " (no SCPH dump)");
    }
    if (tip[0]) np_peer_tooltip(tip);
}

// Draws the boot as a button where this row can be kicked and as a dimmed box elsewhere. The box
// takes the same space, so rows keep their layout and the tooltip can say why there is nothing to
// press.
void kick_cell(const LobbyRoom &c, const LobbySeatView &v, int row) {
    const bool used = v.used[row];
    const PalvoLauncherCNetplayMember &p = v.members[row];
    char boot[16];
    emoji_display("\xF0\x9F\xA5\xBE", boot, sizeof boot);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(32, 32);
    // The 32-pixel box in a 42-pixel row starts (42 - 32) / 2 - 2 = 3 pixels down, in step with
    // the centred text.
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + (kRowH - size.y) * 0.5f - 2.0f));
    const ImVec2 box = ImGui::GetCursorScreenPos();
    const bool active = c.host && used && !p.is_host && c.np->kick_member;
    if (active) {
        // The service counts seats across the whole room, so the table's base is added to the row.
        if (ImGui::Button("##kick", size)) c.np->kick_member(c.np->user_data, v.base + row);
    } else {
        ImGui::Dummy(size);
        ImGui::GetWindowDrawList()->AddRect(box, ImVec2(box.x + size.x, box.y + size.y), u32(c.th.border), 4.0f);
    }
    const char *tip = "Kick player";
    // The reasons go from the seat to the viewer to the member, so an empty seat says it is open
    // even to a guest.
    if (!active) {
        if (!used) {
            tip = v.spectator ? "Open seat" : "Open slot";
        } else if (!c.host) {
            tip = "Only the host can kick";
        } else if (p.is_host) {
            tip = "Cannot kick the host";
        } else {
            tip = "Kick unavailable";
        }
    }
    if (ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text(tip));
    const ImVec2 text = ImGui::CalcTextSize(boot);
    // The boot is painted over the box through the draw list, so the button's ID stays "##kick"
    // and both forms share one drawing.
    ImGui::GetWindowDrawList()->AddText(ImVec2(box.x + (size.x - text.x) * 0.5f, box.y + (size.y - text.y) * 0.5f),
                                        u32(c.th.text, active ? 1.0f : 0.45f), boot);
}

void draw_lobby_seat_row(const LobbyRoom &c, const LobbySeatView &v, int row) {
    const bool used = v.used[row];
    const PalvoLauncherCNetplayMember &p = v.members[row];
    const LauncherTheme &th = c.th;
    // Everything down to lobby_pop_row_id shares this ID scope, which is why the fixed "##" names
    // can repeat in every row. An early return in between would leave the scope open.
    lobby_push_row_id(c, v, row);
    ImGui::TableNextRow(0, kRowH);
    // The slot's and the name's cells first: where its column shortens the
    // name, the row, drawn next, shows it whole in its tooltip.
    ImGui::TableSetColumnIndex(1);
    char label[16];
    np_text_printf(label, sizeof label, "%s%d", v.prefix, row + 1);
    centred_text(label, th.text);

    ImGui::TableSetColumnIndex(2);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (kRowH - ImGui::GetTextLineHeight()) * 0.5f - 2.0f);
    char name[128] = "";
    bool shortened = false;
    if (used) {
        np_draw_country_flag(&th, p.country);
        emoji_display(p.name, name, sizeof name);
        // Only the second player seat of a PlayStation room has the mark, and it is left out when
        // the local card check returns -1.
        const bool card = c.psx_cards && !v.spectator && row == 1 && np_local_memcard_has_card(c.m) != -1;
        // The mark's width is taken off before the name is fitted: a cell with 200 pixels free
        // leaves 166 for the name, and the mark follows it without being cut.
        const float room = ImGui::GetContentRegionAvail().x - (card ? kCardMarkW : 0.0f);
        shortened = np_cell_line(nullptr, name, room);
        lobby_seat_name(c, v, row, shortened ? name : nullptr);
        if (card) memcard_mark(c, p);
    } else {
        np_text(th.text_muted, launcher_i18n_text(v.spectator ? "Open seat" : "Open slot"));
    }

    ImGui::TableSetColumnIndex(0);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    // Covers the full row as the drop target and for keyboard focus. Item overlap is allowed so
    // that the handle, the name and the kick button on top of it still get the mouse.
    const bool pressed = ImGui::Selectable("##member_row_drop", false,
                                           ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowItemOverlap,
                                           ImVec2(0, kRowH));
    // The row has no action of its own: Enter, Space, pad A and the
    // context-menu key on it, or on its handle, open its menu, as on the name.
    bool menu = nav_context_last_item() || list_row_pressed_by_keys(pressed);
    if (shortened) np_row_whole_text_tooltip(name);
    // Attaches to the Selectable, the last item, so it has to come before the handle. Empty rows
    // take drops as well, which is how a member is moved to an open seat.
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload *payload = ImGui::AcceptDragDropPayload(kPayload)) {
            // The size is checked and the bytes copied out, as the payload is raw memory and not a
            // typed int.
            if (payload->DataSize == int(sizeof(int))) {
                int from = 0;
                std::memcpy(&from, payload->Data, sizeof from);
                lobby_drop_member(c, from, v, row);
            }
        }
        ImGui::EndDragDropTarget();
    }
    // Back to the cell's start, to draw the handle on top of the Selectable instead of below it.
    ImGui::SetCursorScreenPos(start);
    // The handle's call stands to the left of ||, so it is drawn even when the row has already
    // asked for the menu.
    menu = drag_handle(c, v, row, used && lobby_row_movable(c, p)) || menu;
    if (used) lobby_seat_menu(c, v, row, menu, start);

    ImGui::TableSetColumnIndex(3);
    if (used) {
        status_cell(c, v, p);
    } else {
        centred_text(launcher_i18n_text("Waiting"), th.text_muted);
    }

    ImGui::TableSetColumnIndex(4);
    // The local player has no latency to themselves, and a negative value is no measurement; both
    // show a dash.
    if (used && !p.is_local && p.latency_ms >= 0) {
        char ms[24];
        np_text_printf(ms, sizeof ms, "%d ms", p.latency_ms);
        centred_text(ms, th.text);
    } else {
        centred_text("\xE2\x80\x94", th.text_muted);
    }

    ImGui::TableSetColumnIndex(5);
    kick_cell(c, v, row);
    lobby_pop_row_id();
}

// Draws rows first up to but not including last. The view stays whole, so a table of rows 2 to 4
// still reads P3 and P4 and sends the right slots.
void seat_table(const LobbyRoom &c, const char *id, const LobbySeatView &v, int first, int last) {
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH;
    // EndTable belongs only to a table that began, hence the early return.
    if (!table_begin(id, 6, flags)) return;
    ImGui::TableSetupColumn("##move", ImGuiTableColumnFlags_WidthFixed, 32);
    ImGui::TableSetupColumn(launcher_i18n_text("Slot"), ImGuiTableColumnFlags_WidthFixed, 40);
    ImGui::TableSetupColumn(launcher_i18n_text(v.spectator ? "Spectator" : "Player"),
                            ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn(launcher_i18n_text("Status"), ImGuiTableColumnFlags_WidthFixed, 100);
    ImGui::TableSetupColumn(launcher_i18n_text("Latency"), ImGuiTableColumnFlags_WidthFixed, 72);
    ImGui::TableSetupColumn(launcher_i18n_text("Kick"), ImGuiTableColumnFlags_WidthFixed, 56);
    table_headers_row_without_focus();
    for (int row = first; row < last; ++row) draw_lobby_seat_row(c, v, row);
    ImGui::EndTable();
}

// Says which BIOS the session uses, judged from the player seats alone: spectators are not
// counted, and with the host at the spectator table there is no note.
void bios_note(const LobbyRoom &c, const LobbySnapshot &s) {
    const PalvoLauncherCNetplayMember *host = nullptr;
    bool all_scph = true;
    for (int i = 0; i < s.room_seats; ++i) {
        if (!s.seat_used[i]) continue;
        if (s.seats[i].is_host) host = &s.seats[i];
        // A player whose BIOS is not known yet counts as lacking the dump, so agreement is not
        // announced too early.
        all_scph = all_scph && s.seats[i].bios_known && s.seats[i].has_scph_dump;
    }
    if (!host) return;
    // Until the host's choice is known, OpenBIOS is assumed.
    const bool host_openbios = host->bios_known ? host->uses_openbios != 0 : true;
    const char *tail = "\nNote: Save states are not cross compatible with SCPH1001 and OpenBIOS sessions";
    std::string text;
    JnxColor color = c.th.good;
    // The host's choice of OpenBIOS settles it. Otherwise one seated player without the dump is
    // enough for the warning: of three players, two with it and one without still give OpenBIOS.
    if (host_openbios) {
        text = "Host has selected OpenBIOS for this session.";
    } else if (all_scph) {
        text = "All users agree on proprietary BIOS SCPH1001.bin for this session.";
    } else {
        text = "1 or more users lacks proprietary BIOS, using OpenBIOS for this session instead.";
        color = c.th.warn;
    }
    np_text_wrapped(color, (text + tail).c_str(), 0.0f);
}

void swap_notes(const LobbyRoom &c) {
    const PalvoLauncherCNetplayCallbacks *np = c.np;
    if (np->swap_state) {
        // State 1 is a request still waiting and -1 a refusal, which stays on screen until OK
        // clears it. State 2 needs no note and is cleared at once.
        const int state = np->swap_state(np->user_data);
        if (state == 1) {
            np_text_wrapped(c.th.text_muted,
                            launcher_i18n_text("Waiting for the other player to accept the seat swap\xE2\x80\xA6"), 0.0f);
        } else if (state == -1) {
            np_text(c.th.warn, launcher_i18n_text("That player kept their seat."));
            ImGui::SameLine();
            if (ImGui::SmallButton("OK##swapres") && np->clear_swap_result) np->clear_swap_result(np->user_data);
        } else if (state == 2 && np->clear_swap_result) {
            np->clear_swap_result(np->user_data);
        }
    }
    const double now = ImGui::GetTime();
    if (now < s_swap_decline_until) {
        char text[96];
        // Rounded up by the added 1: with 29.4 seconds left it says 30, and the last fraction of a
        // second says 1 and not 0.
        np_text_printf(text, sizeof text, launcher_i18n_text("Declining seat requests for another %d s."),
                       int(s_swap_decline_until - now) + 1);
        np_text(c.th.text_muted, text);
    }
}

// Asks the local player about another member's wish to swap. The request is read from the service
// every frame, and the popup follows it: it opens when one is waiting and closes when it is gone.
void swap_modal(const LobbyRoom &c, const LobbySnapshot &s) {
    const PalvoLauncherCNetplayCallbacks *np = c.np;
    if (!np->incoming_swap) return;
    char name[64] = "";
    // Stays -1 if the service does not fill it in, and the line about where they sit is then left
    // out.
    int32_t seat = -1;
    const bool waiting = np->incoming_swap(np->user_data, name, sizeof name, &seat) != 0;
    name[sizeof name - 1] = '\0';
    const char *title = "Swap seats?";
    // During the pause a request is answered with no before any popup opens; the player just sees
    // the countdown from swap_notes.
    if (waiting && ImGui::GetTime() < s_swap_decline_until) {
        if (np->answer_swap) np->answer_swap(np->user_data, 0);
        return;
    }
    if (waiting && lobby_no_dialog_open()) ImGui::OpenPopup(title);
    dialog_place();
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    // The request went away while the question was open, so there is nothing left to answer.
    // EndPopup is still due, because the popup had begun.
    if (!waiting) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    char shown[128], text[256];
    emoji_display(name[0] ? name : launcher_i18n_text("Another player"), shown, sizeof shown);
    np_text_printf(text, sizeof text, launcher_i18n_text("%s wants to swap seats with you."), shown);
    ImGui::TextUnformatted(text);
    if (seat >= 0) {
        // The service's seat number may be anything: the row is counted wide.
        if (s.spectator_places <= 0 || seat < s.spectator_base) {
            // Seats count from 0 and labels from 1: seat 1 is P2. With a spectator base of 8, seat
            // 9 below is S2.
            np_text_printf(text, sizeof text, launcher_i18n_text("They are in P%lld; you would move there."),
                           (long long)seat + 1);
        } else {
            np_text_printf(text, sizeof text,
                           launcher_i18n_text("They are watching from S%lld; you would move there and they would "
                                              "take your seat."),
                           (long long)seat - s.spectator_base + 1);
        }
        np_text(c.th.text_muted, text);
    }
    if (ImGui::Button(launcher_i18n_text("Swap"), ImVec2(120, 0))) {
        if (np->answer_swap) np->answer_swap(np->user_data, 1);
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // Escape or its pad equivalent counts as a no. The popup has no close button, so it is not
    // dismissed from here without an answer.
    if (ImGui::Button(launcher_i18n_text("Keep my seat"), ImVec2(140, 0)) || nav_cancel_popup()) {
        if (np->answer_swap) np->answer_swap(np->user_data, 0);
        // Follows the refusal, so the same member cannot bring the question straight back.
        pause_swap_requests();
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void seats_block(const LobbyRoom &c, LobbySnapshot &s, LobbySeatView &seats, LobbySeatView &watchers) {
    const LauncherTheme &th = c.th;
    LauncherModel *m = c.m;
    np_text(th.accent2, launcher_i18n_text("PLAYERS"));
    ImGui::SameLine(0, 0);
    char count[48];
    np_text_printf(count, sizeof count, launcher_i18n_text("  %d / %d seated"), s.seated, s.room_seats);
    np_text(th.text_muted, count);
    np_status_line(m, th);
    if (s.linked) {
        np_text(th.accent, launcher_i18n_text("VOV-Oded lobby"));
        ImGui::SameLine(0, 0);
        np_text(th.text_muted, launcher_i18n_text(" \xE2\x80\x94 two linked consoles, 2 players each"));
        np_text(th.text_muted, launcher_i18n_text("Console A \xE2\x80\x94 Players 1 & 2"));
        seat_table(c, "lobby_players_a", seats, 0, 2);
        np_text(th.text_muted, launcher_i18n_text("Console B \xE2\x80\x94 Players 3 & 4"));
        // Both tables show the same view in two halves, so the second is capped at the seats the
        // room has.
        seat_table(c, "lobby_players_b", seats, 2, s.room_seats < 4 ? s.room_seats : 4);
        // Seats 3 and 4 must both be empty or absent. The room size is tested first, so seat 4 is
        // looked at only where the room has one; a player in seat 4 alone still counts as Console
        // B in use.
        if (s.room_seats < 3 || (!s.seat_used[2] && (s.room_seats == 3 || !s.seat_used[3]))) {
            np_text_wrapped(th.text_muted,
                            launcher_i18n_text("Console B is empty \xE2\x80\x94 the match will start as a "
                                               "standard 2-player race."),
                            0.0f);
        }
    } else {
        if (s.spectator_places > 0) np_text(th.text_muted, launcher_i18n_text("Players"));
        seat_table(c, "lobby_players", seats, 0, s.room_seats);
    }
    const PalvoLauncherCNetplayCallbacks *np = c.np;
    if (s.room_seats > 1 && s.seat_used[1] && c.psx_cards) {
        const PalvoLauncherCNetplayMember &p2 = s.seats[1];
        const bool shared = !np->p2_card_shared || np->p2_card_shared(np->user_data);
        // The same four conditions that light the mark in memcard_mark, so the note and the mark
        // agree.
        if (p2.card_capable && p2.has_card && p2.card_offered && shared) {
            char text[200];
            np_text_printf(text, sizeof text,
                           "P2 (%s) brings their memory card \xE2\x80\x94 it is slot 2 for everyone this match.",
                           p2.name);
            np_peer_text_wrapped(th.text_muted, text, 0.0f);
        }
    }
    if (s.spectator_places > 0) {
        np_text(th.text_muted, launcher_i18n_text("Spectators"));
        seat_table(c, "lobby_spectators", watchers, 0, s.spectator_places);
        // Looks for a host among the spectators and stops at the first, as one note is enough.
        for (int i = 0; i < s.spectator_places; ++i) {
            if (!s.spectator_used[i] || !s.spectators[i].is_host) continue;
            np_text_wrapped(th.text_muted,
                            launcher_i18n_text(s.spectators[i].is_local
                                                   ? "You are hosting from the spectator table: you keep save states "
                                                     "and the host controls; your controller is not in the game."
                                                   : "The host is spectating and still runs the match."),
                            0.0f);
            break;
        }
    }
    if (psx_room(m)) bios_note(c, s);
    swap_notes(c);
    if (s.host && (np->move_member || np->kick_member)) {
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text(s.spectator_places > 0
                                               ? "Drag a row to move a player; drag between the tables to move "
                                                 "somebody in or out of play."
                                               : "Drag a row to move a player to another seat."),
                        0.0f);
    }
}

void chat_block(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    // The panel needs to send, count and read; with one of the three missing it is replaced by a
    // plain note.
    if (np->lobby_chat_send && np->lobby_chat_count && np->lobby_chat_get) {
        const ChatPanelIo io{np->user_data, np->lobby_chat_send, np->lobby_chat_count, np->lobby_chat_get};
        draw_chat_panel(m, &th, io, "lobby_chat", "CHAT",
                        "Say hello \xE2\x80\x94 everyone in the room sees this.",
                        "Message the lobby\xE2\x80\xA6", "Chat is not available in this room.",
                        m->np_lobby_chat_input, &m->np_lobby_chat_sequence, &m->np_lobby_chat_refocus);
    } else {
        np_text(th.accent2, launcher_i18n_text("CHAT"));
        np_text_wrapped(th.text_muted, launcher_i18n_text("This build does not have lobby chat."), 0.0f);
    }
}

}  // namespace

// Runs one frame of the room. It polls the service and reports this player's state, may start the
// match, then takes a snapshot that the tables and dialogs draw from.
void draw_lobby(LauncherModel *m, const LauncherTheme *theme) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    void *u = np->user_data;
    np_display_size_combo(m);
    // Comes before the reads below, so that they see what has just arrived.
    np_poll(np);
    np_ingest_last_error(m, np);
    const bool psx_cards = psx_room(m) && np->report_memcard;
    if (psx_cards) np->report_memcard(u, np_local_memcard_has_card(m), -1);
    // Readiness is reported every frame from whether the launcher could start the game now, so
    // selecting or losing the game image reaches the others without a button.
    if (np->set_local_ready) np->set_local_ready(u, launcher_model_can_launch(m) ? 1 : 0);
    if (np->session_ready && np->session_ready(u)) np_try_launch(m);
    // Once an action is set, by the launch just above for instance, the rest of the room is not
    // drawn.
    if (m->action != LAUNCHER_ACTION_NONE) return;
    // A service without in_room falls back on the launcher's own flag.
    const bool in_room = np->in_room ? np->in_room(u) != 0 : m->np_lan_lobby != 0;
    if (!in_room) {
        np_text(th.text_muted, launcher_i18n_text("Leaving lobby\xE2\x80\xA6"));
        return;
    }
    LobbySnapshot snap;
    np_lobby_snapshot(m, np, &snap);
    // The views point into snap, which must therefore outlive them and the room built from them.
    // Player slots start at 0, spectator slots at the base the snapshot gives.
    LobbySeatView views[2] = {
        {snap.seats, snap.seat_used, snap.room_seats, 0, false, "P"},
        {snap.spectators, snap.spectator_used, snap.spectator_places, snap.spectator_base, true, "S"},
    };
    // The spectator view is counted only when the room has spectator places. The last field is an
    // ID that can be worked out only inside the seats' region, so it starts at 0.
    LobbyRoom c{m, th, np, views, snap.spectator_places > 0 ? 2 : 1, snap.host, psx_cards, 0};

    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // From 920 pixels on, chat sits beside the seats: 380 for it and 20 for the gap leave the
    // tables at least 520. Below that it goes underneath, 320 high.
    const bool wide = avail.x >= 920.0f;
    begin_child_region("lobby_seats", ImVec2(wide ? avail.x - 380.0f - 20.0f : 0.0f, 0.0f),
                       wide ? kChildNone : kChildAutoResizeY, 0);
    // Taken inside the child region because an ID depends on the scope it is made in, and before
    // seats_block, which hands the room to the rows.
    c.members = id_in_current_scope("lobby_members");
    seats_block(c, snap, views[0], views[1]);
    ImGui::EndChild();
    if (wide) {
        ImGui::SameLine(0, 20);
    } else {
        ImGui::Dummy(ImVec2(0, 12));
    }
    begin_child_region("lobby_side", ImVec2(wide ? 380.0f : 0.0f, wide ? 0.0f : 320.0f), kChildNone, 0);
    chat_block(m, th, np);
    ImGui::EndChild();
    line_sight_end();

    // The dialogs come after both child regions have ended, so their popups are opened and begun
    // in the same outer ID scope.
    swap_modal(c, snap);
    draw_lobby_settings_modal(m, &th, np, snap.host);
    draw_lobby_rom_needed(m, &th, snap.local_blocked);
    draw_lobby_mods_modal(m, &th, np, snap.host);
    // Held back while the mods dialog is open or the player is blocked. The list is not compared
    // in that time, so files added meanwhile count as growth on the first frame it runs again, and
    // the dialog opens then.
    if (!m->np_lobby_mods_modal && !snap.local_blocked) draw_lobby_mod_files_popup(m, &th, np, snap.host);
}
