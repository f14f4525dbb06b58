// The footer: the dashboard switches, Restore Defaults on the settings view,
// QUIT GAME, DESKTOP ICON and ADD TO STEAM, NETPLAY and PLAY (RESUME over a
// running game). PLAY asks the launch gate and hands presses to the model;
// the frame loop carries the launch states to their end.
#include "ui/shell/launcher_footer.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "desktop/launcher_shortcuts.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_record_replay.h"
#include "model/model_rom.h"
#include "model/model_skip_launcher.h"
#include "ui/shell/imgui_nav.h"
#include "ui/shell/launcher_backend.h"
#include "ui/netplay/lobby_footer.h"
#include "ui/shell/launcher_footer_netplay.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"
#include "ui/shell/utf8_cut.h"

namespace {

// The result of the last DESKTOP ICON or ADD TO STEAM press.
char util_status[192];

// Applies to profiles whose disc_based is 1; for the others, and with no profile, the verdict is
// ignored. Verdicts 0 and 3 hold PLAY back, while another value does not.
bool disc_verdict_refuses(const LauncherModel *m) {
    const int v = m->disc_check.verdict;
    return m->profile && m->profile->disc_based == 1 && (v == 0 || v == 3);
}

// y is the top of the 46-unit row, and the checkbox is centred in it: a frame height of 22 moves
// it down by (46 - 22) / 2 = 12. Each box works on a local copy of the setting. A click changes
// only that copy and calls the model, and the next frame reads the setting again, so the box shows
// what the model decided.
void dashboard_switches(LauncherModel *m, float x, float y) {
    ImGui::SetCursorScreenPos(ImVec2(x, y + (46.0f - ImGui::GetFrameHeight()) / 2.0f));
    bool skip = m->settings.skip_launcher != 0;
    if (ImGui::Checkbox(launcher_i18n_text("Skip launcher on boot"), &skip)) launcher_model_request_skip_toggle(m);
    if (!launcher_model_record_replay_available(m)) return;
    ImGui::SameLine(0.0f, 18.0f);
    bool record = m->settings.record_replay != 0;
    if (ImGui::Checkbox(launcher_i18n_text("Record replay"), &record)) launcher_model_toggle_record_replay(m);
    const char *tip = launcher_model_record_replay_tooltip(m);
    // A null tooltip from the model means it has nothing special to say, and the general line is
    // shown.
    set_item_tooltip(tip ? tip : launcher_i18n_text("Record this session's inputs to a replay file."));
}

// Pad B, pad Start or Backspace pressed in this frame while nothing else
// wants the keys moves the focus into the footer row.
void focus_shortcut(void) {
    // The library gives the focus to the next widget submitted, so this has to run before the
    // first button of the row.
    if (nav_focus_shortcut_pressed()) ImGui::SetKeyboardFocusHere();
}

// Reads the hover state of the last item, so it must follow the PLAY button with no other item
// between. The AllowWhenDisabled flag is needed because a disabled item otherwise never counts as
// hovered.
void play_tooltip(const LauncherModel *m) {
    char text[256];
    const FooterPlayTip tip = footer_play_tooltip(m, text, sizeof text);
    if (tip == kPlayTipNone || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    if (tip == kPlayTipText) {
        ImGui::SetTooltip("%s", text);
        return;
    }
    // The verdict form has a second, longer text, so it is wrapped at 32 font heights: 512 units
    // with a font of 16.
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(32.0f * ImGui::GetFontSize());
    ImGui::TextUnformatted(text);
    ImGui::TextUnformatted(m->rom_message);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

// An announced launch disables the button, so it cannot be pressed twice. A BIOS that blocks play
// leaves it enabled, because the press then opens the prompt about the BIOS instead of starting
// the game.
void play_button(LauncherModel *m, float x, float y) {
    const bool can = launcher_model_can_launch(m) != 0;
    const bool blocks = launcher_model_bios_blocks_play(m) != 0;
    const bool announced = launcher_model_launch_announced(m) != 0;
    const char *label = announced ? "Launching..." : (m->game_running ? "RESUME" : "PLAY");
    const bool enabled = !announced && (can || blocks);
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    if (neon_cta("##play", launcher_i18n_text(label), ImVec2(210, 46), enabled, true)) {
        // The BIOS test comes first: can and blocks are separate answers, and when both hold the
        // prompt must win over a launch or a resume.
        if (blocks) {
            launcher_model_bios_play_prompt(m);
        } else if (m->game_running) {
            launch_play_now(m);
        } else {
            launcher_model_launch_request(m);
        }
    }
    // Acts on the last item, so it stays directly behind the button. Other views choose their own
    // default focus.
    if (m->view == LAUNCHER_VIEW_DASHBOARD) nav_default_focus_last_item();
    if (enabled || announced) return;
    play_tooltip(m);
    // A disabled button reports no press, so the click is read from the mouse and the hover state.
    // With the setup enabled, clicking a PLAY that cannot start yet opens the setup.
    if (m->setup_enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && ImGui::IsMouseClicked(0)) {
        m->setup_open = 1;
    }
}

// "head: message", or head alone, cut at a whole character to fit.
void set_status(const char *head, const char *message) {
    const std::string text = message ? std::string(head) + ": " + message : std::string(head);
    utf8_copy(util_status, sizeof util_status, text.c_str());
}

// DESKTOP ICON and ADD TO STEAM start this launcher with the game image; the
// last press's result stays under them.
void shortcut_buttons(LauncherModel *m, const LauncherTheme &th, float p0x, float xp, float y) {
    // The buttons are placed from the right: PLAY's left edge xp, a gap of 10, ADD TO STEAM (176),
    // a gap of 10, DESKTOP ICON (176). NETPLAY takes 182 more, its width of 170 and a gap of 12.
    // With p0x at 0 and xp at 790, x1 is 604 and x0 is 418, or 422 and 236 beside NETPLAY.
    const char *name = m->title && m->title[0] ? m->title : kShortcutDefaultName;
    // The same test as for the NETPLAY button in common_row; if they differ, the buttons overlap
    // or leave a hole. The comparison relies on the order of the view values.
    const bool netplay = m->netplay_on && m->view < LAUNCHER_VIEW_NETPLAY;
    const float x1 = xp - 176.0f - 10.0f - (netplay ? 182.0f : 0.0f);
    const float x0 = x1 - 176.0f - 10.0f;
    // Both buttons go together when the left one would come within 8 units of the footer's left
    // edge.
    if (x0 <= p0x + 8.0f) return;
    const char *image = launcher_model_effective_rom_path(m);
    // The path is passed on as a command line argument, so it is quoted first; without an image
    // the argument is made from an empty text.
    const std::string target = launcher_shortcut_quote_arg(image ? image : "");
    char msg[256];
    ImGui::SetCursorScreenPos(ImVec2(x0, y));
    if (ImGui::Button(launcher_i18n_text("DESKTOP ICON"), ImVec2(176, 46))) {
        if (launcher_desktop_shortcut(nullptr, target.c_str(), name, msg, sizeof msg)) {
            set_status(launcher_i18n_text("Desktop shortcut created."), nullptr);
        } else {
            set_status(launcher_i18n_text("Desktop shortcut failed"), msg);
        }
    }
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", launcher_i18n_text("Create a desktop shortcut for the selected image."));
    }
    ImGui::SetCursorScreenPos(ImVec2(x1, y));
    if (ImGui::Button(launcher_i18n_text("ADD TO STEAM"), ImVec2(176, 46))) {
        if (launcher_steam_shortcut(nullptr, target.c_str(), name, nullptr, msg, sizeof msg)) {
            // A game already in Steam says so instead.
            set_status(msg[0] ? msg : launcher_i18n_text("Added to Steam. Restart Steam to see it."), nullptr);
        } else {
            set_status(launcher_i18n_text("Steam error"), msg);
        }
    }
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", launcher_i18n_text("Add the selected image to your Steam library (close Steam first)."));
    }
    // Drawn without an item, so the line under the row does not make the
    // window scroll.
    if (util_status[0]) ImGui::GetWindowDrawList()->AddText(ImVec2(x0, y + 50.0f), theme_u32(th.text_muted), util_status);
}

// Draws the row shared by the views without a footer of their own. QUIT GAME and NETPLAY use the
// same place, 12 units left of PLAY, and cannot meet because a running game excludes NETPLAY and
// the shortcut buttons.
void common_row(LauncherModel *m, const LauncherTheme &th, float p0x, float xp, float y) {
    focus_shortcut();
    const float left = xp - 170.0f - 12.0f;
    if (m->game_running) {
        ImGui::SetCursorScreenPos(ImVec2(left, y));
        // The press only leaves a request in the model; the game is not ended here.
        if (ImGui::Button(launcher_i18n_text("QUIT GAME"), ImVec2(170, 46))) m->action = 2;
    } else if (m->view != LAUNCHER_VIEW_NETPLAY_MODE) {
        if (launcher_model_can_launch(m)) shortcut_buttons(m, th, p0x, xp, y);
        if (m->netplay_on && m->view < LAUNCHER_VIEW_NETPLAY) {
            ImGui::SetCursorScreenPos(ImVec2(left, y));
            if (ImGui::Button(launcher_i18n_text("NETPLAY"), ImVec2(170, 46))) {
                launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY_MODE);
            }
        }
    }
    // Choosing the netplay mode has no PLAY, but QUIT GAME above still shows there when a game
    // runs.
    if (m->view == LAUNCHER_VIEW_NETPLAY_MODE) return;
    play_button(m, xp, y);
}

}  // namespace

// The tests run from the first thing the player must supply to the last, and the first that fails
// gives the text. A missing system file is therefore named even when the image is missing too.
// With a size of 0 nothing is written; otherwise out is a terminated string, empty for
// kPlayTipNone.
FooterPlayTip footer_play_tooltip(const LauncherModel *m, char *out, size_t size) {
    if (!m || size == 0) return kPlayTipNone;
    out[0] = '\0';
    if (launcher_model_launch_announced(m) || launcher_model_can_launch(m) || launcher_model_bios_blocks_play(m)) {
        return kPlayTipNone;
    }
    const char *noun = launcher_model_media_noun(m);
    if (m->system_file_name && m->system_file_name[0] && launcher_model_bios_missing(m)) {
        // The translated text is the format itself, so each translation must keep exactly one %s.
        // The same holds for the lines with the noun below.
        std::snprintf(out, size, launcher_i18n_text("Select the %s first"), m->system_file_name);
    } else if (m->bios_required && !m->bios_usable) {
        std::snprintf(out, size, "%s",
                      launcher_i18n_text(launcher_model_bundled_bios_offered(m)
                                             ? "Select a valid BIOS first (or Use OpenBIOS when this build allows it)."
                                             : "Select a valid BIOS first."));
    } else if (!m->rom_set || std::strcmp(m->rom_size_label, "--") == 0) {
        // A size label of "--" counts as no image, even when rom_set is on.
        std::snprintf(out, size, launcher_i18n_text("Select a valid %s first"), noun);
    } else if (disc_verdict_refuses(m)) {
        std::snprintf(out, size, launcher_i18n_text("Select a verified %s first"), noun);
    } else if (m->job_busy) {
        std::snprintf(out, size, "%s", launcher_i18n_text("Wait for the current setup job to finish"));
    } else if (!m->rom_message[0]) {
        // Without a message there would be nothing to put under a headline, so the general line is
        // used.
        std::snprintf(out, size, launcher_i18n_text("Select a valid %s first"), noun);
    } else {
        // Only the headline goes to out; play_tooltip adds rom_message under it.
        char headline[64];
        launcher_model_rom_headline(m, headline, sizeof headline);
        std::snprintf(out, size, "%s", headline);
        return kPlayTipVerdict;
    }
    return kPlayTipText;
}

void draw_footer(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    const ImU32 left = theme_u32(th.border, 0.2f), right = theme_u32(th.accent2, 0.7f);
    // The colours go round from the top left corner clockwise, so left, right, right, left gives a
    // horizontal gradient.
    ImGui::GetWindowDrawList()->AddRectFilledMultiColor(p0, ImVec2(p0.x + w, p0.y + 1.5f), left, right, right, left);
    const float y = p0.y + 1.5f + 22.25f;
    // 210 is PLAY's width in play_button; the two must change together.
    const float xp = p0.x + w - 210.0f;
    // The dashboard and the settings add their controls at the left and go on to the common row.
    // The netplay browser and the lobby draw a whole row of their own and return, so PLAY is not
    // drawn twice.
    switch (m->view) {
    case LAUNCHER_VIEW_DASHBOARD:
        if (!is_ps2_host(m)) dashboard_switches(m, p0.x, y);
        break;
    case LAUNCHER_VIEW_SETTINGS:
        if (launcher_model_can_restore_defaults(m)) {
            // The button is 34 high, so 6 units centre it in the row of 46.
            ImGui::SetCursorScreenPos(ImVec2(p0.x, y + 6.0f));
            if (ImGui::Button(launcher_i18n_text("Restore Defaults"), ImVec2(150, 34))) {
                launcher_model_request_restore_defaults(m);
            }
        }
        break;
    case LAUNCHER_VIEW_NETPLAY: footer_browser_row(m, th, p0, w, y); return;
    case LAUNCHER_VIEW_LOBBY: footer_lobby_row(m, th, p0, w, y); return;
    default: break;
    }
    common_row(m, th, p0.x, xp, y);
}
