// The dashboard (view 0): the console's dashboard panels in one column on
// narrow windows, else the game panel in a 400-wide left column beside the
// others, with the START FROM list where the console offers it.
#include <imgui.h>

#include <algorithm>

#include "model/launcher_model.h"
#include "model/model_offers.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_start_from.h"
#include "ui/shell/theme/launcher_theme.h"

// Set to the window's height at the start of each dashboard draw, before any panel runs.
float g_game_visible_h = 0.0f;
// Tells the game panel whether its column has a fixed height to fill. Each layout sets it before
// drawing the panel, so no value carries over from another layout.
bool g_game_fill_h = false;
bool g_save_fill_h = false;

namespace {

const float kLeftWidth = 400.0f;
const float kRightMaxWidth = 608.0f;
const float kStartFromMinWidth = 300.0f;
const float kStartFromMaxHeight = 330.0f;

// A null member is a panel this dashboard does not have; the layouts skip it along with its gap.
struct Composition {
    const LauncherPanel *game, *controller, *save, *tpak, *identity;
};

void draw_panel(const LauncherPanel *panel, LauncherModel *m, const LauncherTheme *theme) {
    if (panel) panel->draw(m, theme);
}

void gap_dummy(float gap) { ImGui::Dummy(ImVec2(0, gap)); }

// The START FROM child of automatic height, at most 330 high, exactly the
// given width; draw_start_from ends the child when it is visible.
void start_from_auto(LauncherModel *m, const LauncherTheme *theme, float width) {
    // Equal minimum and maximum widths pin the width, while the height may grow up to the limit.
    set_next_child_size_limits(ImVec2(width, 0), ImVec2(width, kStartFromMaxHeight));
    if (begin_child_region("start_from", ImVec2(width, 0), kChildBorder | kChildAutoResizeY, 0)) {
        draw_start_from(m, theme);
    } else {
        // ImGui wants EndChild even when the child is not visible. draw_start_from ends it in the
        // other branch, so exactly one of the two does.
        ImGui::EndChild();
    }
}

void narrow(LauncherModel *m, const LauncherTheme *theme, const Composition &c) {
    g_game_fill_h = false;
    draw_panel(c.game, m, theme);
    if (c.controller) {
        if (c.game) ImGui::Spacing();
        c.controller->draw(m, theme);
    }
    // Spacing goes before each panel, so an absent one leaves no empty gap. The save panel comes
    // last here.
    for (const LauncherPanel *p : {c.tpak, c.identity, c.save}) {
        if (!p) continue;
        ImGui::Spacing();
        p->draw(m, theme);
    }
    if (launcher_model_start_from_available(m)) {
        ImGui::Spacing();
        start_from_auto(m, theme, ImGui::GetContentRegionAvail().x);
    }
}

void wide_without_save(LauncherModel *m, const LauncherTheme *theme, const Composition &c, float gap) {
    if (c.game) {
        // The column takes the full remaining height, unlike the automatic columns of the other
        // wide layouts, so the panel may stretch.
        g_game_fill_h = true;
        begin_container("dash_l", ImVec2(kLeftWidth, 0), kChildLayoutOnly, 0);
        c.game->draw(m, theme);
        ImGui::EndChild();
        // The right column is built around the controller panel; without it the game panel stands
        // alone.
        if (!c.controller) return;
        ImGui::SameLine(0, gap);
    } else if (!c.controller) {
        return;
    }
    begin_container("dash_r", ImVec2(0, 0), kChildLayoutOnly, 0);
    draw_panel(c.controller, m, theme);
    for (const LauncherPanel *p : {c.tpak, c.identity}) {
        if (!p) continue;
        gap_dummy(gap);
        p->draw(m, theme);
    }
    ImGui::EndChild();
}

// The game panel in a left column of automatic height; returns its height
// (0 without a game panel).
float left_column_auto(LauncherModel *m, const LauncherTheme *theme, const Composition &c, float gap) {
    if (!c.game) return 0.0f;
    g_game_fill_h = false;
    begin_container("dash_l", ImVec2(kLeftWidth, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
    c.game->draw(m, theme);
    ImGui::EndChild();
    // After EndChild the child is the last item, so this is the height it really took.
    const float height = ImGui::GetItemRectSize().y;
    ImGui::SameLine(0, gap);
    return height;
}

void wide_tabbed(LauncherModel *m, const LauncherTheme *theme, const Composition &c, float gap) {
    const float left_h = left_column_auto(m, theme, c, gap);
    const float a = ImGui::GetContentRegionAvail().x;
    const float r = std::min(kRightMaxWidth, a);
    const bool start_from = launcher_model_start_from_available(m) != 0;
    // With a gap of 16, the list goes beside the panels from 608 + 16 + 300 = 924 on. At 1000 it
    // gets 1000 - 608 - 16 = 376; at 800 it is stacked below them in the 608-wide column.
    const bool beside = start_from && a >= kRightMaxWidth + gap + kStartFromMinWidth;
    const bool stacked = start_from && !beside;

    begin_container("dash_r", ImVec2(r, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
    bool drawn = false;
    // hide_player_tabs puts a null in the controller's place, so the next panel moves up without a
    // gap above it.
    for (const LauncherPanel *p : {m->hide_player_tabs ? nullptr : c.controller, c.tpak, c.identity, c.save}) {
        if (!p) continue;
        if (drawn) gap_dummy(gap);
        p->draw(m, theme);
        drawn = true;
    }
    if (stacked) {
        if (drawn) gap_dummy(gap);
        start_from_auto(m, theme, r);
    }
    ImGui::EndChild();
    if (!beside) return;

    // Read directly after EndChild, while the right column is still the last item.
    const float right_h = ImGui::GetItemRectSize().y;
    ImGui::SameLine(0, gap);
    // The list matches the taller of the two columns, and scrolls inside that height.
    const float h = std::max(right_h, left_h);
    const float width = ImGui::GetContentRegionAvail().x;
    // A child height of 0 would mean all the remaining space to ImGui, so two empty columns fall
    // back to automatic height.
    if (h <= 0.0f) {
        start_from_auto(m, theme, width);
    } else if (begin_child_region("start_from", ImVec2(width, h), kChildBorder, 0)) {
        draw_start_from(m, theme);
    } else {
        ImGui::EndChild();
    }
}

// Draws c.save without a null check, so it may be called only when the save panel exists;
// draw_dashboard sorts the other case out first.
void wide_with_save(LauncherModel *m, const LauncherTheme *theme, const Composition &c, float gap) {
    const float total_h = ImGui::GetContentRegionAvail().y;
    const int players = launcher_model_visible_player_count(m);
    if (!c.game && !c.controller) return;
    left_column_auto(m, theme, c, gap);
    if (!c.controller) return;
    if (players <= 2) {
        begin_container("dash_r", ImVec2(0, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
        c.controller->draw(m, theme);
        for (const LauncherPanel *p : {c.tpak, c.identity}) {
            if (!p) continue;
            gap_dummy(gap);
            p->draw(m, theme);
        }
        gap_dummy(gap);
        c.save->draw(m, theme);
    } else {
        // Many players: the controller panel scrolls in a region that leaves
        // room for the save panel below it.
        begin_container("dash_r", ImVec2(0, std::max(80.0f, total_h)), kChildLayoutOnly, ImGuiWindowFlags_NoScrollbar);
        // Holds 300 plus the gap for the save panel: with 700 available and a gap of 16, the
        // controller region gets 384. In a short window it keeps at least 100.
        const float ctrl_h = std::max(100.0f, ImGui::GetContentRegionAvail().y - 300.0f - gap);
        begin_container("dash_ctrl", ImVec2(0, ctrl_h), kChildLayoutOnly, 0);
        c.controller->draw(m, theme);
        ImGui::EndChild();
        for (const LauncherPanel *p : {c.tpak, c.identity}) {
            if (!p) continue;
            gap_dummy(gap);
            p->draw(m, theme);
        }
        gap_dummy(gap);
        // Raised for this one draw and lowered straight after, because in the other layouts the
        // save panel has no fixed height to fill.
        g_save_fill_h = true;
        c.save->draw(m, theme);
        g_save_fill_h = false;
    }
    ImGui::EndChild();
}

}  // namespace

void draw_dashboard(LauncherModel *m, const LauncherTheme *theme, int width) {
    if (!m || !m->profile) return;
    const float gap = theme ? theme->space_md : widget_theme().space_md;
    g_game_visible_h = ImGui::GetWindowHeight();
    const char *const *ids = m->profile->dashboard_panels;
    const Composition c = {find_composed(ids, "game", m), find_composed(ids, "controller", m),
                           find_composed(ids, "save", m), find_composed(ids, "tpak", m),
                           find_composed(ids, "identity", m)};
    // The order of the tests matters: width decides first, then a missing save panel, and only
    // then the tabbed layout.
    if (width < kDashboardTwoColumnWidth) {
        narrow(m, theme, c);
    } else if (!c.save) {
        wide_without_save(m, theme, c, gap);
    } else if (launcher_model_dashboard_tabbed(m)) {
        wide_tabbed(m, theme, c, gap);
    } else {
        wide_with_save(m, theme, c, gap);
    }
}
