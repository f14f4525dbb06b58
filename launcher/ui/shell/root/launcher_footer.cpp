// The footer: the dashboard switches, Restore Defaults on the settings view,
// QUIT GAME, DESKTOP ICON and ADD TO STEAM, NETPLAY and PLAY (RESUME over a
// running game). PLAY asks the launch gate and hands presses to the model;
// the frame loop carries the launch states to their end.
#include "ui/shell/root/launcher_footer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "desktop/launcher_shortcuts.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_record_replay.h"
#include "model/model_rom.h"
#include "model/model_skip_launcher.h"
#include "platform/launcher_input.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/netplay/lobby_footer.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_game_panel.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/kit/launcher_footer_layout.h"
#include "ui/shell/root/launcher_footer_netplay.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The result of the last DESKTOP ICON or ADD TO STEAM press.
char util_status[192];

bool disc_verdict_refuses(const LauncherModel *m) {
    const int v = m->disc_check.verdict;
    return m->profile && m->profile->disc_based == 1 &&
           (v == PALVO_LAUNCHER_DISC_NONE || v == PALVO_LAUNCHER_DISC_FAILED);
}

// Pad B, pad Start or Backspace pressed in this frame while nothing else
// wants the keys moves the focus into the footer row.
void focus_shortcut(void) {
    if (nav_focus_shortcut_pressed()) ImGui::SetKeyboardFocusHere();
}

void play_tooltip(const LauncherModel *m) {
    char text[256];
    const FooterPlayTip tip = footer_play_tooltip(m, text, sizeof text);
    if (tip == kPlayTipNone || !tooltip_item_hovered()) return;
    if (tip == kPlayTipText) {
        tooltip_for_item(text);
    } else {
        tooltip_for_itemf("%s\n%s", text, m->rom_message);
    }
}

void play_button(LauncherModel *m, float x, float y, float width) {
    const bool blocks = launcher_model_bios_blocks_play(m) != 0;
    const bool announced = launcher_model_launch_announced(m) != 0;
    const char *label = announced ? "Launching..." : (m->game_running ? "RESUME" : "PLAY");
    const bool enabled = play_takes_presses(m);
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    if (neon_cta("##play", launcher_i18n_text(label), ImVec2(width, 46), enabled, true)) {
        if (blocks) {
            launcher_model_bios_play_prompt(m);
        } else if (m->game_running) {
            launch_play_now(m);
        } else {
            launcher_model_launch_request(m);
        }
    }
    if (m->view == LAUNCHER_VIEW_DASHBOARD && play_has_the_focus(m)) nav_default_focus_last_item();
    if (enabled || announced) return;
    play_tooltip(m);
    if (m->setup_enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && ImGui::IsMouseClicked(0)) {
        m->setup_open = 1;
    }
}

// A label shortened with an ellipsis to fit a button of that width.
std::string fitted_label(const char *label, float width) {
    const float room = width - 2.0f * ImGui::GetStyle().FramePadding.x;
    // The id stays the label's, shortened or not.
    if (ImGui::CalcTextSize(label).x <= room) return std::string(label) + "###" + label;
    return elide_right(label, room, "\xE2\x80\xA6") + "###" + label;
}

// "head: message", or head alone, cut at a whole character to fit.
void set_status(const char *head, const char *message) {
    const std::string text = message ? std::string(head) + ": " + message : std::string(head);
    utf8_copy(util_status, sizeof util_status, text.c_str());
}

// DESKTOP ICON or ADD TO STEAM: each starts this launcher with the game
// image; the last press's result stays under the footer's rows.
void shortcut_button(LauncherModel *m, bool desktop, float x, float y, float width) {
    const char *name = m->title && m->title[0] ? m->title : kShortcutDefaultName;
    const char *image = launcher_model_effective_rom_path(m);
    const std::string target = launcher_shortcut_quote_arg(image ? image : "");
    char msg[256];
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    if (desktop) {
        if (ImGui::Button(fitted_label(launcher_i18n_text("DESKTOP ICON"), width).c_str(), ImVec2(width, 46))) {
            if (launcher_desktop_shortcut(nullptr, target.c_str(), name, msg, sizeof msg)) {
                set_status(launcher_i18n_text("Desktop shortcut created."), nullptr);
            } else {
                set_status(launcher_i18n_text("Desktop shortcut failed"), msg);
            }
        }
        if (tooltip_item_hovered()) {
            tooltip_for_item(launcher_i18n_text("Create a desktop shortcut for the selected image."));
        }
        return;
    }
    if (ImGui::Button(fitted_label(launcher_i18n_text("ADD TO STEAM"), width).c_str(), ImVec2(width, 46))) {
        if (launcher_steam_shortcut(nullptr, target.c_str(), name, nullptr, msg, sizeof msg)) {
            // A game already in Steam says so instead.
            set_status(msg[0] ? msg : launcher_i18n_text("Added to Steam. Restart Steam to see it."), nullptr);
        } else {
            set_status(launcher_i18n_text("Steam error"), msg);
        }
    }
    if (tooltip_item_hovered()) {
        tooltip_for_item(launcher_i18n_text("Add the selected image to your Steam library (close Steam first)."));
    }
}

// The footer's controls, in drawing order; PLAY comes last.
enum FooterControl { kSkipSwitch, kRecordSwitch, kRestoreDefaults, kDesktopIcon, kAddToSteam, kQuitGame, kNetplay, kPlay };

struct Planned {
    FooterControl control;
    FooterItem item;
};

float checkbox_width(const char *label) {
    return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x + ImGui::CalcTextSize(label).x;
}

// What the footer shows on the common row's views and the two before it.
int plan_footer(const LauncherModel *m, Planned *out) {
    int n = 0;
    auto add = [&](FooterControl c, float width, float gap_after, bool right) { out[n++] = {c, {width, gap_after, right}}; };
    if (m->view == LAUNCHER_VIEW_DASHBOARD && !is_ps2_host(m)) {
        const bool record = launcher_model_record_replay_available(m) != 0;
        add(kSkipSwitch, checkbox_width(launcher_i18n_text("Skip launcher on boot")), record ? 18.0f : 10.0f, false);
        if (record) add(kRecordSwitch, checkbox_width(launcher_i18n_text("Record replay")), 10.0f, false);
    } else if (m->view == LAUNCHER_VIEW_SETTINGS && launcher_model_can_restore_defaults(m)) {
        add(kRestoreDefaults, 150.0f, 10.0f, false);
    }
    if (m->game_running) {
        add(kQuitGame, 170.0f, 12.0f, true);
    } else if (m->view != LAUNCHER_VIEW_NETPLAY_MODE) {
        if (launcher_model_can_launch(m)) {
            add(kDesktopIcon, 176.0f, 10.0f, true);
            add(kAddToSteam, 176.0f, 10.0f, true);
        }
        if (m->netplay_on && m->view < LAUNCHER_VIEW_NETPLAY) add(kNetplay, 170.0f, 12.0f, true);
    }
    if (m->view != LAUNCHER_VIEW_NETPLAY_MODE) add(kPlay, 210.0f, 0.0f, true);
    return n;
}

const int kMostControls = 8;

struct FooterLayout {
    Planned planned[kMostControls];
    FooterPlace place[kMostControls];
    int count = 0;
    int rows = 1;
};

FooterLayout layout_footer(const LauncherModel *m, float avail) {
    FooterLayout l;
    l.count = plan_footer(m, l.planned);
    FooterItem items[kMostControls];
    for (int i = 0; i < l.count; ++i) items[i] = l.planned[i].item;
    l.rows = l.count > 0 ? footer_flow(items, l.count, avail, l.place) : 1;
    return l;
}

// A switch of the dashboard; its label is shortened when the row is too
// narrow for it.
void draw_switch(const char *label, float width, bool *value, bool *clicked) {
    const float room = width - ImGui::GetFrameHeight() - ImGui::GetStyle().ItemInnerSpacing.x;
    const std::string shown =
        (ImGui::CalcTextSize(label).x <= room ? std::string(label) : elide_right(label, room, "\xE2\x80\xA6")) + "###" +
        label;
    *clicked = ImGui::Checkbox(shown.c_str(), value);
}

void draw_control(LauncherModel *m, const Planned &p, const FooterPlace &at, float x, float y) {
    const float w = at.width;
    switch (p.control) {
    case kSkipSwitch: {
        ImGui::SetCursorScreenPos(ImVec2(x, y + (46.0f - ImGui::GetFrameHeight()) / 2.0f));
        bool skip = m->settings.skip_launcher != 0, clicked = false;
        draw_switch(launcher_i18n_text("Skip launcher on boot"), w, &skip, &clicked);
        if (clicked) launcher_model_request_skip_toggle(m);
        break;
    }
    case kRecordSwitch: {
        ImGui::SetCursorScreenPos(ImVec2(x, y + (46.0f - ImGui::GetFrameHeight()) / 2.0f));
        bool record = m->settings.record_replay != 0, clicked = false;
        draw_switch(launcher_i18n_text("Record replay"), w, &record, &clicked);
        if (clicked) launcher_model_toggle_record_replay(m);
        const char *tip = launcher_model_record_replay_tooltip(m);
        set_item_tooltip(tip ? tip : launcher_i18n_text("Record this session's inputs to a replay file."));
        break;
    }
    case kRestoreDefaults:
        ImGui::SetCursorScreenPos(ImVec2(x, y + 6.0f));
        if (ImGui::Button(fitted_label(launcher_i18n_text("Restore Defaults"), w).c_str(), ImVec2(w, 34))) {
            launcher_model_request_restore_defaults(m);
        }
        break;
    case kDesktopIcon:
    case kAddToSteam: shortcut_button(m, p.control == kDesktopIcon, x, y, w); break;
    case kQuitGame:
        ImGui::SetCursorScreenPos(ImVec2(x, y));
        if (ImGui::Button(fitted_label(launcher_i18n_text("QUIT GAME"), w).c_str(), ImVec2(w, 46))) m->action = LAUNCHER_ACTION_QUIT;
        break;
    case kNetplay:
        ImGui::SetCursorScreenPos(ImVec2(x, y));
        if (ImGui::Button(fitted_label(launcher_i18n_text("NETPLAY"), w).c_str(), ImVec2(w, 46))) {
            launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY_MODE);
        }
        break;
    case kPlay: play_button(m, x, y, w); break;
    }
}

// The line that says how the last shortcut went, under the rows from where
// DESKTOP ICON begins, moved left and shortened as the window needs.
void draw_shortcut_status(const LauncherTheme &th, float left, float avail, float x, float y) {
    if (!util_status[0]) return;
    std::string text = util_status;
    float tw = ImGui::CalcTextSize(text.c_str()).x;
    if (tw > avail) {
        text = elide_right(util_status, avail, "\xE2\x80\xA6");
        tw = ImGui::CalcTextSize(text.c_str()).x;
    }
    x = std::max(left, std::min(x, left + avail - tw));
    // Drawn without an item, so the line under the rows does not make the
    // window scroll.
    ImGui::GetWindowDrawList()->AddText(ImVec2(x, y), theme_u32(th.text_muted), text.c_str());
}

}  // namespace

FooterPlayTip footer_play_tooltip(const LauncherModel *m, char *out, size_t size) {
    if (!m || size == 0) return kPlayTipNone;
    out[0] = '\0';
    if (launcher_model_launch_announced(m) || launcher_model_can_launch(m) || launcher_model_bios_blocks_play(m)) {
        return kPlayTipNone;
    }
    const char *noun = launcher_model_media_noun(m);
    if (m->system_file_name && m->system_file_name[0] && launcher_model_bios_missing(m)) {
        std::snprintf(out, size, launcher_i18n_text("Select the %s first"), m->system_file_name);
    } else if (m->bios_required && !m->bios_usable) {
        std::snprintf(out, size, "%s",
                      launcher_i18n_text(launcher_model_bundled_bios_offered(m)
                                             ? "Select a valid BIOS first (or Use OpenBIOS when this build allows it)."
                                             : "Select a valid BIOS first."));
    } else if (!m->rom_set || std::strcmp(m->rom_size_label, "--") == 0) {
        std::snprintf(out, size, launcher_i18n_text("Select a valid %s first"), noun);
    } else if (disc_verdict_refuses(m)) {
        std::snprintf(out, size, launcher_i18n_text("Select a verified %s first"), noun);
    } else if (m->job_busy && launcher_model_rom_checking(m)) {
        std::snprintf(out, size, launcher_i18n_text("Wait until the %s is checked"), noun);
    } else if (m->job_busy) {
        std::snprintf(out, size, "%s", launcher_i18n_text("Wait for the current setup job to finish"));
    } else if (!m->rom_message[0]) {
        std::snprintf(out, size, launcher_i18n_text("Select a valid %s first"), noun);
    } else {
        char headline[64];
        launcher_model_rom_headline(m, headline, sizeof headline);
        std::snprintf(out, size, "%s", headline);
        return kPlayTipVerdict;
    }
    return kPlayTipText;
}

float footer_height(const LauncherModel *m, float width) {
    if (!m || m->view == LAUNCHER_VIEW_NETPLAY) return footer_rows_height(1);
    if (m->view == LAUNCHER_VIEW_LOBBY) return lobby_footer_height(m, width);
    return footer_rows_height(layout_footer(m, width).rows);
}

namespace {

// The view's controls under the footer's line at p0.
void draw_rows(LauncherModel *m, const LauncherTheme &th, ImVec2 p0, float w) {
    const float y = p0.y + kFooterTop;
    if (m->view == LAUNCHER_VIEW_NETPLAY) {
        footer_browser_row(m, th, p0, w, y);
        return;
    }
    if (m->view == LAUNCHER_VIEW_LOBBY) {
        footer_lobby_row(m, th, p0, w, y);
        return;
    }
    const FooterLayout l = layout_footer(m, w);
    bool focus_placed = false;
    float status_x = -1.0f;
    for (int i = 0; i < l.count; ++i) {
        const Planned &p = l.planned[i];
        // The focus shortcut leads to the first control of PLAY's side.
        if (p.item.right && !focus_placed) {
            focus_shortcut();
            focus_placed = true;
        }
        const float x = p0.x + l.place[i].x;
        if (p.control == kDesktopIcon) status_x = x;
        draw_control(m, p, l.place[i], x, y + float(l.place[i].row) * (kFooterRowHeight + kFooterRowGap));
    }
    if (!focus_placed) focus_shortcut();
    if (status_x >= 0.0f) {
        const float last_row = y + float(l.rows - 1) * (kFooterRowHeight + kFooterRowGap);
        draw_shortcut_status(th, p0.x, w, status_x, last_row + kFooterRowHeight + 4.0f);
    }
}

}  // namespace

void draw_footer(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    const ImU32 left = theme_u32(th.border, 0.2f), right = theme_u32(th.accent2, 0.7f);
    ImGui::GetWindowDrawList()->AddRectFilledMultiColor(p0, ImVec2(p0.x + w, p0.y + 1.5f), left, right, right, left);
    // The rows and the result line under them fill the footer from its
    // first row to the window's bottom edge: its tooltips stand outside,
    // above the rows, so that none hides a neighbour or the result.
    const float top = p0.y + kFooterTop;
    const float bottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y;
    tooltip_keep_out_begin(ImVec2(p0.x, top), ImVec2(p0.x + w, bottom > top ? bottom : top));
    draw_rows(m, th, p0, w);
    tooltip_keep_out_end();
}
