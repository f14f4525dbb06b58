// The settings view: composed from the console's settings panel ids through
// the panel registry, the display panel on the left and the audio panel with
// the further panels on the right, or stacked in a narrow window; the
// PlayStation gets its tab bar of pages instead.
#include "ui/settings/settings_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "ui/settings/psx_settings_pages.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

int last_settings_frame = -2;

int s_psx_tab = 0;  // the page shown: 0 General, 1 Display, 2 PGXP when offered, then Hotkeys

void draw_psx_tabs(LauncherModel *m, const LauncherTheme *theme) {
    const int frame = ImGui::GetFrameCount();
    const int previous = last_settings_frame;
    last_settings_frame = frame;
    if (!ImGui::BeginTabBar("Settings tabs")) return;
    const bool entering = previous + 1 != frame;
    const bool pgxp = psx_has_pgxp_page(m);
    const int count = pgxp ? 4 : 3;
    // R1 and L1 move between the pages as on the player tabs, stopping at
    // the first and the last; the page reached takes the focus.
    const int shown = std::min(s_psx_tab, count - 1);
    const int stepped = entering ? shown : nav_shoulder_tab(shown, count, nav_shoulder_step());
    const int target = entering ? 0 : (stepped != shown ? stepped : -1);
    auto tab = [&](const char *label, int index, auto page) {
        const bool open =
            ImGui::BeginTabItem(launcher_i18n_text(label), nullptr, index == target ? ImGuiTabItemFlags_SetSelected : 0);
        if (index == target && !entering) focus_last_item();
        if (!open) return;
        s_psx_tab = index;
        page_part(index);
        page();
        ImGui::EndTabItem();
    };
    tab("General", 0, [&] { draw_psx_settings_page(m, theme, 0); });
    tab("Display", 1, [&] { draw_psx_settings_page(m, theme, 1); });
    if (pgxp) tab("PGXP", 2, [&] { draw_psx_settings_page(m, theme, 2); });
    tab("Hotkeys", count - 1, [&] { panel_hotkeys_draw(m, theme); });
    ImGui::EndTabBar();
}

// A column's child: fixed at 240 high beside the other column when its
// panel is short, else as tall as its content.
void begin_column(const char *id, float width, bool fixed) {
    if (fixed) {
        begin_container(id, ImVec2(width, 240.0f), kChildNone, 0);
    } else {
        begin_container(id, ImVec2(width, 0.0f), kChildAutoResizeY, 0);
    }
}

float end_column() {
    const float bottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y;
    ImGui::EndChild();
    return bottom;
}

}  // namespace

void draw_settings(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !m->profile || !theme) return;
    const LauncherTheme &th = *theme;
    const char *const *ids = m->profile->settings_panels;
    if (m->profile->id && std::strcmp(m->profile->id, "psx") == 0) {
        draw_psx_tabs(m, theme);
        return;
    }
    if (m->uses_settings_file) {
        ImGui::TextDisabled("%s", launcher_i18n_text("Changes are saved when you press Play or close the launcher."));
        ImGui::Spacing();
    }
    const float gap = th.space_md;
    const float available = ImGui::GetContentRegionAvail().x;
    const float needed = ImGui::CalcTextSize(launcher_i18n_text("Affine background smoothing")).x + 150.0f + 3.0f * gap;
    const float half = (available - gap) * 0.5f;
    g_settings_two_col = half >= needed;
    const float column = g_settings_two_col ? half : available;

    const LauncherPanel *video = find_composed(ids, "video", m);
    const LauncherPanel *audio = find_composed(ids, "audio", m);
    const LauncherPanel *hotkeys = find_composed(ids, "hotkeys", m);
    const float left = ImGui::GetCursorScreenPos().x;
    float left_bottom = 0.0f;
    if (video) {
        begin_column("set_l", column, g_settings_two_col && !settings_display_extended(m));
        video->draw(m, theme);
        left_bottom = end_column();
    }
    float right = left, right_bottom = 0.0f;
    if (audio) {
        if (video && g_settings_two_col) {
            ImGui::SameLine(0.0f, gap);
        } else if (video) {
            ImGui::SetCursorScreenPos(ImVec2(left, left_bottom + gap));
        }
        right = ImGui::GetCursorScreenPos().x;
        begin_column("set_r", column, g_settings_two_col && !settings_audio_tall(m));
        audio->draw(m, theme);
        right_bottom = end_column();
    }
    bool further = false;
    if (ids) {
        for (const char *const *id = ids; *id; ++id) {
            if (!**id || !std::strcmp(*id, "video") || !std::strcmp(*id, "audio") || !std::strcmp(*id, "hotkeys")) {
                continue;
            }
            const LauncherPanel *panel = find_composed(ids, *id, m);
            if (!panel || panel->slot != kSlotRight) continue;
            if (!audio) {
                panel->draw(m, theme);
                continue;
            }
            further = true;
            ImGui::SetCursorScreenPos(ImVec2(right, right_bottom + gap));
            char child[48];
            std::snprintf(child, sizeof child, "set_r_%s", *id);
            begin_container(child, ImVec2(column, 0.0f), kChildAutoResizeY, 0);
            panel->draw(m, theme);
            right_bottom = end_column();
        }
    }
    if (audio && further) ImGui::SetCursorScreenPos(ImVec2(left, std::max(left_bottom, right_bottom) + gap));
    if (hotkeys) hotkeys->draw(m, theme);
}
