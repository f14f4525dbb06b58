// The launcher's one window, drawn every frame: the background, a
// full-viewport root window with the header, the accent divider, the body
// of the current view, the footer and then every modal dialog.
#include "ui/shell/root/launcher_root_window.h"

#include <imgui.h>

#include "model/launcher_model.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/settings/verdict_block.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/kit/launcher_focus_hold.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/root/launcher_footer.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The lobby view follows the netplay service's room state.
void lobby_sync(LauncherModel *m) {
    if (!m->netplay_on) return;
    const PalvoLauncherCNetplayCallbacks *np = m->netplay;
    // The service knows; only a service without the question leaves it to
    // the launcher's own LAN-room flag.
    const bool in_room = np && (np->in_room ? np->in_room(np->user_data) != 0 : m->np_lan_lobby != 0);
    if (in_room && m->view != LAUNCHER_VIEW_LOBBY) {
        launcher_model_set_view(m, LAUNCHER_VIEW_LOBBY);
        g_lobby_settings_synced = false;
    } else if (!in_room && m->view == LAUNCHER_VIEW_LOBBY) {
        m->np_lan_lobby = 0;
        m->np_room_info_modal = 0;
        m->np_lobby_mods_modal = 0;
        g_lobby_settings_synced = false;
        launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY);
        m->np_browser_active = 0;
    }
}

void draw_body(LauncherModel *m, const LauncherTheme &th, int width) {
    const float height = ImGui::GetContentRegionAvail().y - footer_height(m, ImGui::GetContentRegionAvail().x);
    // Each view opens at its top, whatever the one before was scrolled to.
    page_region_begin("body", ImVec2(0, height > 80.0f ? height : 80.0f), m->view);
    nav_prefer_begin();
    root_draw_view(m, th, width);
    nav_prefer_end();
    if (g_disc_note_reveal) {
        g_disc_note_reveal = false;
        const float top = ImGui::GetWindowPos().y;
        const float shift = launcher_model_scroll_into_view(g_disc_note_top, g_disc_note_bottom, top,
                                                            top + ImGui::GetWindowHeight(), 10.0f);
        if (shift != 0.0f) ImGui::SetScrollY(ImGui::GetScrollY() + shift);
    }
    page_region_end();
}

}  // namespace

void draw_ui(LauncherModel *m, const LauncherTheme *theme, int width) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    draw_crt_background(vp->Pos, vp->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoSavedSettings;
    regions_open_at_top();
    const bool visible = ImGui::Begin("##launcher", nullptr, flags);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    if (visible) {
        nav_root_window_begin();
        focus_pages_shown();
        lobby_sync(m);
        root_draw_header(m, th);
        root_draw_divider(th);
        root_draw_save_notices(th);
        draw_body(m, th, width);
        draw_footer(m, &th);
        root_draw_modals(m, th);
    }
    ImGui::End();
}
