// The bodies of the views: pages of other subsystems called by number, and
// the Mods, Assist Tools and Credits pages drawn here.
#include <imgui.h>

#include <cstdio>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "ui/mods/mod_pages.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/settings/assist_binding_editor.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Draws the body of the view named by m->view. root_draw_view hands most views to page functions
// of other subsystems, looks the controller page up among the profile's panels, and uses the local
// functions for the rest. The Mods page picks its content from the callbacks the provider fills in
// and keeps m->mods_tab in step with what it shows. Edits go straight into the model, so the next
// frame draws from the changed values.
bool non_empty(const char *s) { return s && s[0]; }

// Lists the packages the provider failed to load, above the rest of the Mods page. The provider
// must not be null, which mods_page checks first; without both callbacks, or with a count of zero
// or less, nothing is drawn, not even the separator.
void load_errors(const PalvoLauncherCModProvider *p, const LauncherTheme &th) {
    if (!p->load_error_count || !p->load_error_get) return;
    const int n = p->load_error_count(p->user_data);
    if (n <= 0) return;
    char heading[96];
    // The translated text is itself the format string, so a translation has to keep exactly one
    // %d. ImGui also derives the header's identity from this text, so a changed count gives a new
    // header that starts open again.
    std::snprintf(heading, sizeof heading,
                  launcher_i18n_text(n == 1 ? "%d mod package could not be loaded" : "%d mod packages could not be loaded"),
                  n);
    if (ImGui::CollapsingHeader(heading, ImGuiTreeNodeFlags_DefaultOpen)) {
        text_wrapped_colored(
            th.text_muted,
            launcher_i18n_text(
                "These are not installed. Fix the manifest and restart, or run: duderu validate <path>"));
        for (int i = 0; i < n; ++i) {
            PalvoLauncherCModIssue issue;
            // An entry the provider can't deliver is skipped, so fewer rows than the heading's
            // number may appear.
            if (!mod_get_load_error(p, i, &issue)) continue;
            // The message is the heading; the package file it concerns goes under it.
            text_colored(th.warn, issue.message);
            // The subject passes through "%s" so that a percent sign in it is printed instead of
            // being read as a format.
            if (issue.subject[0]) ImGui::TextWrapped("%s", issue.subject);
        }
        ImGui::Spacing();
    }
    ImGui::Separator();
    ImGui::Spacing();
}

// Works from the least the host offers to the most: no provider leaves at most the ROM patch
// block, a provider with one kind of content gets that page alone, and one with both gets the two
// radio buttons.
void mods_page(LauncherModel *m, const LauncherTheme &th) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (!p) {
        if (m->offers_rom_patch) draw_rom_patch(m, &th);
        return;
    }
    if (m->offers_rom_patch) {
        draw_rom_patch(m, &th);
        ImGui::Dummy(ImVec2(0, 8));
    }
    load_errors(p, th);
    // The features page needs these five callbacks together; if one is null, the packages page is
    // drawn instead.
    const bool features = p->feature_count && p->feature_get && p->feature_option_get && p->feature_enable &&
                          p->feature_set_option;
    if (!features) {
        // The tab is stored even though no buttons are shown, so a value left from elsewhere can't
        // disagree with the page drawn.
        m->mods_tab = LAUNCHER_MODS_PACKAGES;
        draw_mod_packages(m, &th);
        return;
    }
    // The packages page is offered only where the provider lists packages;
    // without a list it would be an empty page.
    if (is_ps2_host(m) || !p->package_count || !p->package_get) {
        m->mods_tab = LAUNCHER_MODS_FEATURES;
        draw_mod_features(m, &th);
        return;
    }
    // The choice is stored before the page below is drawn, so a click switches the page within the
    // same frame.
    if (ImGui::RadioButton(launcher_i18n_text("Features"), m->mods_tab == LAUNCHER_MODS_FEATURES))
        m->mods_tab = LAUNCHER_MODS_FEATURES;
    ImGui::SameLine();
    if (ImGui::RadioButton(launcher_i18n_text("Installed packages"), m->mods_tab == LAUNCHER_MODS_PACKAGES))
        m->mods_tab = LAUNCHER_MODS_PACKAGES;
    ImGui::Spacing();
    page_part(m->mods_tab);
    if (m->mods_tab == LAUNCHER_MODS_PACKAGES) {
        draw_mod_packages(m, &th);
    } else {
        draw_mod_features(m, &th);
    }
}

void assist_page(LauncherModel *m, const LauncherTheme &th) {
    if (begin_child_region("assist_tools_page", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0)) {
        eyebrow_tracked(launcher_i18n_text("ASSIST TOOLS / CHEATS"));
        // ImGui's checkbox edits a bool, so the setting is copied into one and written back only
        // when the user toggles it.
        bool on = m->settings.assist_tools != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Enable Assist Tools / Cheats"), &on)) m->settings.assist_tools = on;
        ImGui::Dummy(ImVec2(0, 6));
        text_wrapped_colored(
            th.text_muted, non_empty(m->assist_tools_note)
                               ? m->assist_tools_note
                               : launcher_i18n_text("This optional host mode enables game-specific convenience "
                                                    "features. The game window should disclose when it is active."));
        // The slider needs a default of at most 1 and a real range: default 0 with limits 2 and 8
        // shows it, while limits 2 and 2, or a default of 2, hide it.
        if (m->fast_forward_default <= 1 && m->fast_forward_min < m->fast_forward_max) {
            ImGui::Dummy(ImVec2(0, 8));
            text_colored(th.accent2, launcher_i18n_text("FAST-FORWARD SPEED"));
            text_colored(th.text_muted,
                              launcher_i18n_text("Target emulation speed while Fast-forward is held or latched."));
            int speed = m->settings.fast_forward_speed;
            ImGui::SetNextItemWidth(360);
            // The "##" prefix keeps the label out of sight and leaves it as the identifier only. A
            // speed of 4 reads "4x", and the setting is written only on a change.
            if (nav_slider_int("##assist_fast_forward_speed", &speed, m->fast_forward_min, m->fast_forward_max,
                               "%dx")) {
                m->settings.fast_forward_speed = speed;
            }
        }
        if (m->host_input) {
            ImGui::Dummy(ImVec2(0, 8));
            if (m->host_shortcut_count > 0 && m->host_shortcut_labels) {
                draw_assist_binding_editor(m, &th, "assist_binds");
            }
        }
    }
    // Stands outside the if because ImGui wants EndChild after BeginChild even when that returned
    // false.
    ImGui::EndChild();
}

void credits_page(const LauncherModel *m, const LauncherTheme &th) {
    if (begin_child_region("credits_page", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0)) {
        eyebrow_tracked(launcher_i18n_text("CREDITS"));
        text_wrapped_colored(th.text, non_empty(m->credits_text)
                                               ? m->credits_text
                                               : launcher_i18n_text("Credits have not been supplied for this title."));
    }
    ImGui::EndChild();
}

}  // namespace

// Runs inside the scrolling region that draw_body opens, after lobby_sync may have changed
// m->view, so the switch sees this frame's view.
void root_draw_view(LauncherModel *m, const LauncherTheme &th, int width) {
    switch (m->view) {
    case LAUNCHER_VIEW_DASHBOARD: draw_dashboard(m, &th, width); break;
    case LAUNCHER_VIEW_SETTINGS: draw_settings(m, &th); break;
    case LAUNCHER_VIEW_CONTROLLER: {
        // Without a profile the lookup is given a null list. When no panel is found the body stays
        // empty.
        const LauncherPanel *panel =
            find_composed(m->profile ? m->profile->controller_panels : nullptr, "controller_config", m);
        if (panel) panel->draw(m, &th);
        break;
    }
    case LAUNCHER_VIEW_NETPLAY: draw_netplay(m, &th); break;
    case LAUNCHER_VIEW_MODS: mods_page(m, th); break;
    case LAUNCHER_VIEW_ASSIST_TOOLS: assist_page(m, th); break;
    case LAUNCHER_VIEW_CREDITS: credits_page(m, th); break;
    case LAUNCHER_VIEW_LOBBY: draw_lobby(m, &th); break;
    case LAUNCHER_VIEW_NETPLAY_MODE: draw_netplay_mode_page(m, &th); break;
    case LAUNCHER_VIEW_SIGNIN: draw_netplay_signin_page(m, &th); break;
    default: break;  // an unknown view has an empty body
    }
}
