// The dashboard's "controller" panel: the player tabs and, for the chosen
// player, a card (tabbed dashboard) or a panel with the controller picture,
// the pad type, the input source, Configure and, on a pak port, the pak.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_offers.h"
#include "model/model_pak_kinds.h"
#include "model/model_seats.h"
#include "model/model_tabs.h"
#include "ui/netplay/netplay_session.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kNegconHelp[] = "Namco neGcon for racing games. Twist: left stick. I / II: right / left trigger (or Cross / "
                           "Square). A: Circle. B: Triangle. R: R1. L: L1.";

// Callers may pass a null theme; the widgets' current theme then stands in.
const LauncherTheme &theme_of(const LauncherTheme *theme) { return theme ? *theme : widget_theme(); }

// Keeps the player number usable as an index into the per-player settings: -1 becomes 0 and 9
// becomes 7.
int seat(int player) { return std::clamp(player, 0, 7); }

// Separates consoles that bring their own list of pad modes from those that get the built-in
// Analog and D-Pad pair.
bool has_pad_mode_table(const LauncherModel *m) { return m->profile && m->profile->pad_modes && m->profile->pad_mode_count > 0; }

// The host shows a pad type, and lets the player change it.
bool pad_modes_offered(const LauncherModel *m) { return m->offers_input_sources != 0; }
bool pad_mode_choice_on(const LauncherModel *m) { return m->offers_pad_modes != 0; }

// A keyboard player on a console without pad modes of its own plays digital.
bool keyboard_digital(const LauncherModel *m, int p) {
    // Several places ask this so that picture, buttons and combo agree. The stored pad mode is
    // left as it is, so it counts again when the source changes.
    return m->settings.source[p] == LAUNCHER_SRC_KEYBOARD && !has_pad_mode_table(m);
}

// The digital or analog picture where the console has both, else its own.
const LauncherTexture &controller_picture(const LauncherModel *m, int p) {
    const LauncherSystemProfile *prof = m->profile;
    if (prof && prof->pad_art_analog && prof->pad_art_analog[0]) {
        // Mode 2 is the D-Pad entry of the built-in list, and a keyboard without its own pad modes
        // counts as the same.
        const LauncherTexture &t =
            keyboard_digital(m, p) || m->settings.pad_mode[p] == 2 ? g_pad_digital : g_pad_analog;
        // A texture without an id has nothing to draw, so the plain pad picture is used instead.
        if (t.id) return t;
    }
    return g_pad;
}

void player_heading(const LauncherModel *m, int p) {
    char text[96];
    // With netplay on, the first tab stands for the seat the local player is expected to hold: a
    // zero-based seat 2 reads "PLAYER 3 / NETPLAY". Other tabs keep their own number.
    if (p == 0 && m->netplay_on) {
        std::snprintf(text, sizeof text, "%s %d / %s", launcher_i18n_text("PLAYER"), np_guess_local_seat(m) + 1,
                      launcher_i18n_text("NETPLAY"));
    } else {
        std::snprintf(text, sizeof text, "%s %d", launcher_i18n_text("PLAYER"), p + 1);
    }
    eyebrow_tracked(text);
}

void source_combo(LauncherModel *m, int p, float width) {
    ImGui::SetNextItemWidth(width);
    if (ctl_begin_combo("##src", launcher_model_player_src_label(m, p))) {
        draw_source_selectables(m, p);
        ImGui::EndCombo();
    }
}

void mouse_port_combo(LauncherModel *m, int p) {
    // Port 0 means there is no mouse pair to place, and the choice is shown with the first player
    // alone. From here on the port is used as 1 or 2, since it picks the preview as labels[port -
    // 1].
    const int port = launcher_model_mouse_pair_port(m);
    if (p != 0 || port == 0) return;
    const char *labels[2] = {launcher_i18n_text("Mouse in port 1"), launcher_i18n_text("Mouse in port 2")};
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::BeginCombo("##mouse_port", labels[port - 1])) {
        for (int i = 0; i < 2; ++i) {
            if (ImGui::Selectable(labels[i], port == i + 1)) launcher_model_set_mouse_pair_port(m, i + 1);
            if (port == i + 1) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
}

// The dot and "connected", "not assigned" or, for a gamepad seat whose pad
// is not there, "not connected", centred in a box beside the Configure
// button (drawn directly: the button's frame padding would lower a text item
// on its line below the dot).
void seat_status(const LauncherModel *m, const LauncherTheme &th, int p, float box_w, float box_h, bool centred) {
    const int source = m->settings.source[p];
    // A seat can be set to a gamepad that is not plugged in. It is kept apart from a seat without
    // a source, so the two get different texts though both show the hollow dot.
    const bool missing_pad = source == LAUNCHER_SRC_GAMEPAD && !seat_connected_pad(m, p, g_pads, g_pad_count);
    const bool on = source != LAUNCHER_SRC_NONE && !missing_pad;
    const char *text = launcher_i18n_text(on ? "connected" : missing_pad ? "not connected" : "not assigned");
    const float line_h = ImGui::GetTextLineHeight();
    // The 18 covers the dot, 10 across, and the gap before the text. The text is drawn at that
    // same offset below.
    const float w = 18.0f + ImGui::CalcTextSize(text).x;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Text wider than the box starts at its left edge; without the lower limit of 0 it would run
    // back over the Configure button.
    const float x = at.x + (centred ? std::max(0.0f, (box_w - w) * 0.5f) : 0.0f);
    const float y = at.y + (box_h - line_h) * 0.5f;
    const ImU32 color = theme_u32(on ? th.good : th.text_muted);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    if (on) {
        dl->AddCircleFilled(ImVec2(x + 5.0f, y + line_h * 0.5f), 5.0f, color);
    } else {
        dl->AddCircle(ImVec2(x + 5.0f, y + line_h * 0.5f), 5.0f, color, 0, 1.5f);
    }
    dl->AddText(ImVec2(x + 18.0f, y), color, text);
    // Draw list calls do not move ImGui's layout, so this item reserves the space. It widens to
    // the text when the box is narrower, as in card_wide, which passes a width of 0.
    ImGui::Dummy(ImVec2(std::max(box_w, w), box_h));
}

// Button and status share a height of 32, so the dot and text are centred on the button.
void configure_row(LauncherModel *m, const LauncherTheme &th, int p, float button_w, float status_gap,
                   float status_w, bool centred) {
    if (ctl_button("##configure", launcher_i18n_text("Configure"), ImVec2(button_w, 32.0f))) launcher_model_open_config(m, p);
    ImGui::SameLine(0.0f, status_gap);
    seat_status(m, th, p, status_w, 32.0f, centred);
}

// Draws one button for each pad mode, with the current one in the accent colour. It is used by the
// panel, while the cards offer the same choice through pad_type_combo.
void mode_buttons(LauncherModel *m, const LauncherTheme &th, int p, float width) {
    PadModeOpt options[kPadModeOptMax];
    const int n = pad_mode_options(m, options);
    if (n <= 0) return;
    // The gaps are taken off before dividing: three modes in a width of 200 get (200 - 8) / 3 = 64
    // each.
    const float w = (width - float(n - 1) * 4.0f) / float(n);
    for (int i = 0; i < n; ++i) {
        if (i > 0) ImGui::SameLine(0.0f, 4.0f);
        const bool current = options[i].mode == m->settings.pad_mode[p];
        ImGui::PushStyleColor(ImGuiCol_Button, settings_color(current ? th.accent : th.control));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, settings_color(current ? th.accent : th.control_hovered));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, settings_color(th.accent));
        ImGui::PushStyleColor(ImGuiCol_Text, settings_color(current ? th.accent_text : th.text));
        // Worked out before the button is pressed and kept, because a press changes the mode and
        // BeginDisabled must still be matched by EndDisabled. Mode 1 needs the analog input that
        // keyboard_digital rules out.
        const bool disabled = options[i].mode == 1 && keyboard_digital(m, p);
        if (disabled) ImGui::BeginDisabled();
        // The buttons share the id "##mode", so the index is what tells them apart.
        ImGui::PushID(i);
        if (ctl_button("##mode", launcher_i18n_text(options[i].label), ImVec2(w, 28.0f)))
            launcher_model_set_pad_mode(m, p, options[i].mode);
        ImGui::PopID();
        if (options[i].mode == 3) settings_tooltip_now(kNegconHelp);
        if (disabled) ImGui::EndDisabled();
        // Matches the four colours pushed above. A colour added there must be counted here, or the
        // style leaks into later widgets.
        ImGui::PopStyleColor(4);
    }
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
}

void pad_type_combo(LauncherModel *m, int p, float width) {
    PadModeOpt options[kPadModeOptMax];
    const int n = pad_mode_options(m, options);
    const bool digital_only = keyboard_digital(m, p);
    int mode = m->settings.pad_mode[p];
    // A keyboard seat stored as Analog is shown as D-Pad, which is how it plays. This changes the
    // display and not the setting.
    if (digital_only && mode == 1) mode = 2;
    // Stays as the preview when no option has the stored mode.
    const char *preview = "\xE2\x80\x94";
    for (int i = 0; i < n; ++i) {
        if (options[i].mode == mode) preview = launcher_i18n_text(options[i].label);
    }
    // Without the right to change the type, the combo is still drawn, greyed out, so the player
    // can see which pad is in use.
    const bool enabled = pad_mode_choice_on(m);
    if (!enabled) ImGui::BeginDisabled();
    ImGui::SetNextItemWidth(width);
    if (ImGui::BeginCombo("##padtype", preview)) {
        for (int i = 0; i < n; ++i) {
            // Analog stays in the list for a keyboard seat but cannot be picked.
            const bool off = digital_only && options[i].mode == 1;
            ImGui::PushID(i);
            if (ImGui::Selectable(launcher_i18n_text(options[i].label), options[i].mode == mode,
                                  off ? ImGuiSelectableFlags_Disabled : 0)) {
                launcher_model_set_pad_mode(m, p, options[i].mode);
            }
            if (options[i].mode == mode) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    if (!enabled) ImGui::EndDisabled();
}

// Opens the player's bordered region under an id of its own, such as "player2". The pushed id
// stays open whatever is returned, so end_player_child must follow in both cases.
bool begin_player_child(int p, float width) {
    ImGui::PushID(p);
    char id[16];
    std::snprintf(id, sizeof id, "player%d", p);
    return begin_child_region(id, ImVec2(width, 0.0f), kChildBorder | kChildAutoResizeY, ImGuiWindowFlags_NavFlattened);
}

void end_player_child() {
    ImGui::EndChild();
    ImGui::PopID();
}

void pak_row(LauncherModel *m, int p) {
    // Ports are counted from the first seat: with 4 ports, players 0 to 3 get the picker and later
    // ones get nothing.
    if (p >= launcher_model_pak_ports(m)) return;
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
    pak_kind_picker(m, p, ImGui::GetContentRegionAvail().x);
}

void mute_label(const LauncherTheme &th, const char *text) { ctl_text(th.text_muted, launcher_i18n_text(text)); }

// The picture stands on the left and the controls form a group on the right, so that the lines of
// the group start beside the picture and not below it.
void card_wide(LauncherModel *m, const LauncherTheme &th, int p) {
    const float top = ImGui::GetCursorPosY();
    image_fit(controller_picture(m, p), 132.0f, 86.0f);
    ImGui::SameLine(0.0f, 18.0f);
    ImGui::BeginGroup();
    const float rest = ImGui::GetContentRegionAvail().x;
    if (pad_modes_offered(m)) {
        // The source combo takes what the type combo leaves, up to 300. With 400 to share and a
        // gap of 8 it gets 242.
        const float src_w = std::min(300.0f, rest - th.space_sm - 150.0f);
        mute_label(th, "Type");
        ImGui::SameLine(150.0f + th.space_sm);  // from the group's start
        mute_label(th, "Input");
        pad_type_combo(m, p, 150.0f);
        ImGui::SameLine(0.0f, th.space_sm);
        source_combo(m, p, src_w);
    } else {
        mute_label(th, "Input");
        source_combo(m, p, std::min(300.0f, rest));
    }
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
    configure_row(m, th, p, 150.0f, 16.0f, 0.0f, false);
    ImGui::EndGroup();
    // The picture may reach lower than the controls beside it. The cursor is moved below the
    // picture if needed, so the pak row does not overlap it.
    const float bottom = top + 86.0f + ImGui::GetStyle().ItemSpacing.y;
    if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
}

void card_narrow(LauncherModel *m, const LauncherTheme &th, int p, float f) {
    image_fit_centered(controller_picture(m, p), 120.0f, 78.0f, ImGui::GetContentRegionAvail().x);
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
    const float inner = ImGui::GetContentRegionAvail().x;
    if (pad_modes_offered(m)) {
        // The type combo takes 40 percent of the card's full width less the gap: 400 with a gap of
        // 8 gives about 157. The source combo below gets the rest of the inner width.
        const float type_w = std::min(0.4f * (f - th.space_sm), inner);
        pad_type_combo(m, p, type_w);
        ImGui::SameLine(0.0f, th.space_sm);
        // ImGui gives widths of zero or less another meaning, so a very narrow card still asks for
        // 40.
        source_combo(m, p, std::max(40.0f, inner - type_w - th.space_sm));
    } else {
        source_combo(m, p, inner);
    }
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
    const float half = (inner - th.space_sm) * 0.5f;
    configure_row(m, th, p, half, th.space_sm, half, true);
}

}  // namespace

// Writes up to eight entries and returns how many, so the array needs room for eight. The
// console's own table replaces the built-in pair rather than adding to it. A null argument gives
// 0.
int pad_mode_options(const LauncherModel *m, PadModeOpt *options) {
    if (!m || !options) return 0;
    int n = 0;
    if (has_pad_mode_table(m)) {
        const LauncherSystemProfile *p = m->profile;
        for (int i = 0; i < p->pad_mode_count && n < 8; ++i) options[n++] = {p->pad_modes[i].mode, p->pad_modes[i].label};
    } else {
        options[n++] = {1, "Analog"};
        options[n++] = {2, "D-Pad"};
    }
    // NeGcon comes on top of either list, and is left out when the list is already full.
    if (n < 8 && launcher_model_negcon_mode_available(m)) options[n++] = {3, "NeGcon"};
    return n;
}

// Draws the tabs, stores a new choice in the model and returns it, so the caller can draw the
// chosen player in the same frame. Without tabs it returns 0, the first player.
int draw_player_strip(LauncherModel *m, const LauncherTheme *theme) {
    // The limit of 8 matches the local arrays below.
    const int count = std::min(launcher_model_player_tabs(m), 8);
    if (count <= 0) return 0;
    char labels[8][48];
    const char *names[8];
    bool dots[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(labels[i], sizeof labels[i], "%s %d", launcher_i18n_text("Player"), i + 1);
        // The names point into labels, so both arrays must last until the tab call has returned.
        names[i] = labels[i];
        // The dot tells that a source is assigned. It does not look at whether a gamepad is
        // connected; seat_status does.
        dots[i] = m->settings.source[i] != LAUNCHER_SRC_NONE;
    }
    // R1 and L1 move between the tabs while nothing else takes the pad.
    const int step = nav_shoulder_step();
    const int selected = launcher_model_player_tab(m);
    const int chosen = tox_tab_rows("player_tabs", count, selected, names, dots, ImGui::GetContentRegionAvail().x,
                                    dash_tabs_look(theme), 4, step);
    if (chosen != selected) launcher_model_set_player_tab(m, chosen);
    return chosen;
}

void draw_player_panel(LauncherModel *m, const LauncherTheme *theme, int player, float width) {
    const LauncherTheme &th = theme_of(theme);
    const int p = seat(player);
    if (begin_player_child(p, width)) {
        const float inner = ImGui::GetContentRegionAvail().x;
        player_heading(m, p);
        image_fit_centered(controller_picture(m, p), 120.0f, 78.0f, inner);
        ImGui::Dummy(ImVec2(0.0f, 6.0f));
        // The buttons need both host flags, one to show pad types and one to change them. A
        // pointer source is not played as a pad, so it gets none.
        if (pad_modes_offered(m) && pad_mode_choice_on(m) && !launcher_model_source_is_pointer(m->settings.source[p]))
            mode_buttons(m, th, p, inner);
        source_combo(m, p, inner);
        mouse_port_combo(m, p);
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        const float half = (inner - th.space_sm) * 0.5f;
        configure_row(m, th, p, half, th.space_sm, half, true);
        pak_row(m, p);
    }
    // Runs even when the region was not visible, since the child and its id were opened anyway.
    end_player_child();
}

void draw_player_card(LauncherModel *m, const LauncherTheme *theme, int player, float width) {
    const LauncherTheme &th = theme_of(theme);
    const int p = seat(player);
    if (begin_player_child(p, width)) {
        player_heading(m, p);
        // Below 480 there is no room for the picture and two combos side by side, so the narrow
        // card stacks them.
        if (width >= 480.0f) {
            card_wide(m, th, p);
        } else {
            card_narrow(m, th, p, width);
        }
        pak_row(m, p);
    }
    end_player_child();
}

void panel_controller_draw(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || m->hide_player_tabs) return;
    const LauncherTheme &th = theme_of(theme);
    const int player = draw_player_strip(m, theme);
    // The tabbed dashboard gives the card the whole width and stops here. The pak appears there
    // through the card's own picker row, without the separate pak card.
    if (launcher_model_dashboard_tabbed(m)) {
        begin_container("pc_tab", ImVec2(0.0f, 0.0f), kChildAutoResizeY | kChildLayoutOnly, ImGuiWindowFlags_NavFlattened);
        draw_player_card(m, theme, player, ImGui::GetContentRegionAvail().x);
        ImGui::EndChild();
        return;
    }
    if (launcher_model_player_tabs(m) > 0) ImGui::Dummy(ImVec2(0.0f, th.space_sm));
    const float gap = th.space_md;
    const float avail = ImGui::GetContentRegionAvail().x;
    // Two columns need 600 and the gap. With a gap of 16, a width of 700 gives columns of 342,
    // while 610 stays a single column.
    const bool two_columns = avail >= 600.0f + gap;
    const float column = two_columns ? (avail - gap) * 0.5f : avail;
    // A seat without a pak port has nothing for a second column, so its panel takes the full
    // width.
    if (player >= launcher_model_pak_ports(m)) {
        begin_container("pc", ImVec2(avail, 0.0f), kChildAutoResizeY | kChildLayoutOnly, ImGuiWindowFlags_NavFlattened);
        draw_player_panel(m, theme, player, ImGui::GetContentRegionAvail().x);
        ImGui::EndChild();
        return;
    }
    begin_container("pc", ImVec2(column, 0.0f), kChildAutoResizeY | kChildLayoutOnly, ImGuiWindowFlags_NavFlattened);
    draw_player_panel(m, theme, player, ImGui::GetContentRegionAvail().x);
    ImGui::EndChild();
    // Kind 1 is the pak with a card of its own. For other kinds the second column stays empty and
    // the panel keeps its width, so it does not jump when the kind is changed.
    if (launcher_model_n64_pak_kind(m, player) != 1) return;
    if (two_columns) {
        // Puts the pak card to the right of the container just closed; in a single column it goes
        // below with a gap.
        ImGui::SameLine(0.0f, gap);
    } else {
        ImGui::Dummy(ImVec2(0.0f, th.space_md));
    }
    draw_pak_card(m, theme, player, column);
}
