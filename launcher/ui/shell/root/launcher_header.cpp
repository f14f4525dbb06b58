// The header of the root window: the console emblem, the title block, the
// buttons of the current view at the right, and the accent divider below.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/api/palvo_launcher_api.h"
#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_capture.h"
#include "model/model_gates.h"
#include "ui/mods/mod_visibility.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/settings/capture_events.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const float kButtonW = 110.0f, kButtonH = 34.0f, kButtonGap = 6.0f;

// Null and the empty string both count as missing.
bool non_empty(const char *s) { return s && s[0]; }

// Three lit bars in the PlayStation 2 look, drawn beside the title block.
void ps2_emblem(float y0, float line_h) {
    // Centres the 34 pixel emblem on the title line, drawn at 1.55 times the size, plus one line
    // below it. With a line of 20 and a spacing of 8 the block is 59 high, so the emblem starts
    // 12.5 below y0.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    ImGui::SetCursorPosY(y0 + (1.55f * line_h + spacing + line_h - 34.0f) * 0.5f);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const float heights[3] = {20.0f, 30.0f, 24.0f};
    const float bottom = p.y + 34.0f;
    // Each bar is a front face 8 wide with a top and a right side slanted by 4. Bars stand 12
    // apart, so one bar's side ends where the next front begins, and the tallest, 30 + 4, just
    // fills the 34 pixels.
    for (int j = 0; j < 3; ++j) {
        const float x = p.x + 2.0f + 12.0f * float(j);
        const float top = bottom - heights[j];
        dl->AddRectFilled(ImVec2(x, top), ImVec2(x + 8.0f, bottom), IM_COL32(42, 111, 230, 255));
        dl->AddQuadFilled(ImVec2(x, top), ImVec2(x + 4, top - 4), ImVec2(x + 12, top - 4), ImVec2(x + 8, top),
                          IM_COL32(102, 177, 255, 255));
        dl->AddQuadFilled(ImVec2(x + 8, top), ImVec2(x + 12, top - 4), ImVec2(x + 12, bottom - 4),
                          ImVec2(x + 8, bottom), IM_COL32(20, 60, 139, 255));
    }
    // Shapes in the draw list take no room in the layout; this item reserves it, so that SameLine
    // puts the title to the right. The cursor then returns to y0, because the emblem was moved
    // down to be centred.
    ImGui::Dummy(ImVec2(44, 34));
    ImGui::SameLine(0, 12);
    ImGui::SetCursorPosY(y0);
}

// Places the brand image beside the title, centred on the text block's estimated height. The
// caller has checked that the texture has an id and a width; the height is checked here before
// dividing by it.
void brand_emblem(const LauncherModel *m, float y0, float line_h) {
    const LauncherTexture &brand = g_brand;
    float max_w = 44.0f, max_h = 33.0f;
    // A profile's own art gets a height of 32 and the width its proportions ask for, up to 130. An
    // image of 400 x 100 gets 128 x 32; one of 600 x 100 would need 192, is held to 130 and ends
    // up about 21.7 high.
    if (m->profile && non_empty(m->profile->brand_art) && brand.height > 0) {
        max_h = 32.0f;
        max_w = std::min(130.0f, float(brand.width) * 32.0f / float(brand.height));
    }
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // This sum must follow the lines title_block draws, the version line included, or the emblem
    // sits off centre.
    float block = 1.55f * line_h + spacing + line_h;
    if (non_empty(palvo_launcher_get_game_version())) block += line_h + spacing;
    const float drawn = brand.height < 1 ? max_h
                                         : std::min(max_w / float(brand.width), max_h / float(brand.height)) *
                                               float(brand.height);
    ImGui::SetCursorPosY(y0 + (block - drawn) * 0.5f);
    image_fit(brand, max_w, max_h);
    ImGui::SameLine(0, 12);
    ImGui::SetCursorPosY(y0);
}

// The group makes the lines one item, so they stay in a column beside the emblem and the cursor
// ends below them all.
void title_block(const LauncherModel *m, const LauncherTheme &th) {
    ImGui::BeginGroup();
    ImGui::SetWindowFontScale(1.55f);
    text_glyphs_note(m->title);
    ImGui::TextUnformatted(m->title ? m->title : "(null)");
    // The scale belongs to the window, so without this reset the rest of the header would be drawn
    // enlarged.
    ImGui::SetWindowFontScale(1.0f);
    // The wordmark image takes the place of the console name, which is only the fallback.
    if (g_wordmark.id && g_wordmark.width > 0) {
        ImGui::Dummy(ImVec2(0, 2));
        image_fit(g_wordmark, 240, 20);
    } else if (non_empty(m->console_name)) {
        text_colored(th.text_muted, m->console_name);
    }
    const char *version = palvo_launcher_get_game_version();
    if (non_empty(version)) {
        char text[160];
        std::snprintf(text, sizeof text, launcher_i18n_text("Version %s"), version);
        text_wrapped_colored(th.text_muted, text);
    }
    ImGui::EndGroup();
}

bool header_button(const char *label) { return ImGui::Button(launcher_i18n_text(label), ImVec2(kButtonW, kButtonH)); }

// The buttons are counted first, as the row is right-aligned and its start depends on its width.
// With Mods and Credits but no Assist Tools, n is 3 and the row starts 3 * 110 + 2 * 6 = 342 left
// of the edge.
void dashboard_buttons(LauncherModel *m, float right, float top) {
    const bool mods = m->mod_provider != nullptr;
    const bool assist = m->offers_assist_tools != 0;
    const bool credits = non_empty(m->credits_text);
    const int n = 1 + mods + assist + credits;
    ImGui::SetCursorPos(ImVec2(right - (float(n) * kButtonW + float(n - 1) * kButtonGap), top));
    if (header_button("Settings")) launcher_model_set_view(m, LAUNCHER_VIEW_SETTINGS);
    if (mods) {
        ImGui::SameLine(0, kButtonGap);
        const bool can = launcher_model_can_open_mods(m) != 0;
        ImGui::BeginDisabled(!can);
        if (header_button("Mods")) launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
        ImGui::EndDisabled();
        // Set after EndDisabled, yet still about the Mods button, which remains the last item.
        if (!can) set_item_tooltip(launcher_i18n_text("Please select a valid game disc first."));
    }
    if (assist) {
        ImGui::SameLine(0, kButtonGap);
        if (header_button("Assist Tools")) launcher_model_set_view(m, LAUNCHER_VIEW_ASSIST_TOOLS);
    }
    if (credits) {
        ImGui::SameLine(0, kButtonGap);
        if (header_button("Credits")) launcher_model_set_view(m, LAUNCHER_VIEW_CREDITS);
    }
}

// Sits just left of the Back button, 6 pixels apart. A press prepares the name modal: it fills the
// edit field, clears the old error and raises the flag.
void player_name_button(LauncherModel *m, float right, float top) {
    const char *name = np_effective_name(m);
    ImGui::SetCursorPos(ImVec2(right - kButtonW - 170.0f - kButtonGap, top));
    // The name may come from the service: it is drawn as text, never as a label.
    if (!np_text_button("##np_player_name", name[0] ? name : launcher_i18n_text("Set player name"), 170, kButtonH)) {
        return;
    }
    const PalvoLauncherCNetplayCallbacks *np = m->netplay;
    const char *account = nullptr;
    // The account's name is used only in sign-in state 2 and when it is not empty; otherwise the
    // field starts with the name from the settings.
    if (np && np->signin_state && np->signin_name && np->signin_state(np->user_data) == 2) {
        account = np->signin_name(np->user_data);
    }
    utf8_copy(m->np_name_edit, sizeof m->np_name_edit, non_empty(account) ? account : m->settings.player_name);
    m->np_name_error[0] = '\0';
    m->np_name_modal = 1;
}

}  // namespace

// Sums up the enabled mods that are listed to the player: the first one's title and the number of
// the others. Three such mods, the first titled "A", give "Mods: A +2 more". Without a mod
// provider the text is just "LOBBY".
void root_lobby_mod_summary(const LauncherModel *m, char *out, size_t size) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (!p) {
        utf8_copy(out, size, launcher_i18n_text("LOBBY"));
        return;
    }
    int count = 0;
    char first[128] = "";
    const int features = p->feature_count ? p->feature_count(p->user_data) : 0;
    for (int i = 0; p->feature_get && i < features; ++i) {
        PalvoLauncherCModFeature f;
        // mod_get_feature must come first, as it fills f for the tests after it. A feature that
        // fails one of them is not counted.
        if (!mod_get_feature(p, i, &f) || !f.enabled || !launcher_mod_feature_listed(p, &f)) continue;
        if (count++ == 0) utf8_copy(first, sizeof first, f.title);
    }
    char text[192];
    if (count == 0) {
        utf8_copy(text, sizeof text, launcher_i18n_text("Mods: vanilla match"));
    } else if (count == 1) {
        std::snprintf(text, sizeof text, launcher_i18n_text("Mods: %s"), first);
    } else {
        std::snprintf(text, sizeof text, launcher_i18n_text("Mods: %s +%d more"), first, count - 1);
    }
    utf8_copy(out, size, text);
}

namespace {

void lobby_summary(const LauncherModel *m, const LauncherTheme &th, float right, float top) {
    char text[192];
    root_lobby_mod_summary(m, text, sizeof text);
    const float h = ImGui::GetTextLineHeight();
    // Right-aligned by the measured text and centred on the height of the buttons other views have
    // here.
    ImGui::SetCursorPos(ImVec2(right - ImGui::CalcTextSize(text).x, top + (kButtonH - h) * 0.5f));
    text_colored(th.accent2, text);
}

// Escape and pad B go back too, once nothing is open and no binding waits
// for its input.
bool back_by_keys(const LauncherModel *m) {
    const bool capturing = launcher_model_capture_waits(m) || s_automap_i >= 0;
    return !capturing && nav_back_pressed();
}

void back_button(LauncherModel *m, float right, float top) {
    ImGui::SetCursorPos(ImVec2(right - kButtonW, top));
    // The button stands first in the test, so it is drawn in each frame, whether or not the keys
    // are pressed.
    if (!header_button("< Back") && !back_by_keys(m)) return;
    // The lobby browser and the sign-in page go back one step, to the netplay mode page; the other
    // views with this button return to the dashboard.
    const bool to_mode = m->view == LAUNCHER_VIEW_NETPLAY || m->view == LAUNCHER_VIEW_SIGNIN;
    // Called while the model's view is still the page being left.
    page_region_going_back();
    launcher_model_set_view(m, to_mode ? LAUNCHER_VIEW_NETPLAY_MODE : LAUNCHER_VIEW_DASHBOARD);
}

}  // namespace

// Draws the emblem and the title from the left, then places the view's controls at absolute
// positions over the same band. The dashboard has its own buttons, the lobby shows the mod summary
// without a Back button, and other views get Back, joined by the player name on the two netplay
// pages.
void root_draw_header(LauncherModel *m, const LauncherTheme &th) {
    const float y0 = ImGui::GetCursorPosY();
    const float line_h = ImGui::GetTextLineHeight();
    if (is_ps2_host(m)) {
        ps2_emblem(y0, line_h);
    } else if (g_brand.id && g_brand.width > 0) {
        brand_emblem(m, y0, line_h);
    }
    title_block(m, th);
    // Kept because the controls at the right move the cursor; the page below must start under the
    // title block.
    const ImVec2 after = ImGui::GetCursorPos();

    const float right = ImGui::GetWindowContentRegionMax().x;
    const float top = y0 + 6.0f;
    const int view = m->view;
    if (view == LAUNCHER_VIEW_DASHBOARD) {
        dashboard_buttons(m, right, top);
    } else if (view == LAUNCHER_VIEW_LOBBY) {
        lobby_summary(m, th, right, top);
    } else {
        if ((view == LAUNCHER_VIEW_NETPLAY || view == LAUNCHER_VIEW_NETPLAY_MODE) && m->netplay_on) {
            player_name_button(m, right, top);
        }
        back_button(m, right, top);
    }
    ImGui::SetCursorPos(after);
    // Adds the gap and also gives the window an item after the cursor was set, so its content size
    // takes in the new position.
    ImGui::Dummy(ImVec2(0, 8));
}

void root_draw_divider(const LauncherTheme &th) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImU32 left = theme_u32(th.accent2, 0.9f), right = theme_u32(th.accent2, 0.15f);
    dl->AddRectFilledMultiColor(p, ImVec2(p.x + w, p.y + 2.0f), left, right, right, left);
    // From the widest margin, 6 pixels, to the narrowest, 2, with strengths of about 0.017, 0.033
    // and 0.05. The layers overlap, so the glow grows denser towards the line.
    for (int i = 3; i >= 1; --i) {
        const float e = 2.0f * float(i);
        dl->AddRectFilled(ImVec2(p.x - e, p.y - e), ImVec2(p.x + 0.5f * w + e, p.y + 2.0f + e),
                          theme_u32(th.accent2, float(4 - i) * 0.05f / 3.0f), e);
    }
    ImGui::Dummy(ImVec2(0, 12));
}
