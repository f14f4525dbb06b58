/*
 * Draws the dashboard's panel for the chosen game image: art on top, then the verdict, the facts,
 * the Browse button, notices, offers and saves. draw_game_panel runs the whole frame and picks the
 * rows by the kind of console. The art is drawn first but gets only the height the rows leave, so
 * each frame measures its rows and stores the result for the next one. s_compact is set at the
 * start of the frame and read by every gap after it. The text, pattern and focus functions at the
 * end of the helpers hold the decisions that need no drawing.
 */
#include "ui/shell/launcher_game_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_offers.h"
#include "model/model_rom.h"
#include "model/model_rom_patch.h"
#include "platform/launcher_file_dialog.h"
#include "ui/cards/save_panel.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/disc_selector.h"
#include "ui/settings/pick_requests.h"
#include "ui/settings/ui_pick.h"
#include "ui/settings/verdict_block.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_corner_tools.h"
#include "ui/shell/launcher_cover_gallery.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Selects the art, the verdict and the set of rows in draw_game_panel.
enum PanelKind { kRomConsole, kDiscConsole, kPs2 };

// No model or no profile counts as a ROM console. disc_based is tested before the id, so kPs2
// means the id "ps2" on a profile whose disc_based is not 1.
PanelKind panel_kind(const LauncherModel *m) {
    const LauncherSystemProfile *p = m ? m->profile : nullptr;
    if (!p) return kRomConsole;
    if (p->disc_based == 1) return kDiscConsole;
    if (p->id && std::strcmp(p->id, "ps2") == 0) return kPs2;
    return kRomConsole;
}

ImVec4 color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

const float kSmallButtonH = 28.0f;
// Both Browse buttons, the built-in browser's under the desktop one.
const float kBrowseButtonH = 34.0f;
// The gap is shrunk in a compact panel; draw_game_panel repeats that arithmetic when it works out
// the art's height, so it must follow gap().
const float kArtGap = 10.0f;
// Space beyond this height stays empty instead of enlarging the art.
const float kArtMaxH = 368.0f;
// Low enough that a window on a 1366 x 768 screen, whose rows leave the art
// some 75 units, still shows it.
const float kArtMinH = 64.0f;

// A dashboard this low (the smallest windows) packs the panel's rows
// closer, so that the verdict, its explanation and the button that changes
// the image are in sight together.
const float kCompactBelowH = 320.0f;
// Set by draw_game_panel before the first row of a frame. A gap drawn before that would go by the
// previous frame's value.
bool s_compact = false;

// Compact gaps are cut to 0.4 and rounded down to whole units: 12 becomes 4, 10 becomes 4 and 6
// becomes 2. The gap is an item, so the library adds the item spacing to it.
void gap(float h) { ImGui::Dummy(ImVec2(0.0f, s_compact ? std::floor(h * 0.4f) : h)); }

bool nonempty(const char *s) { return s && s[0]; }

// A function that finds the path for a ROM is enough, even when no path is known yet.
bool battery_save_offered(const LauncherModel *m) {
    return nonempty(m->native_save_path) || m->native_save_path_for_rom != nullptr;
}

bool password_offered(const LauncherModel *m) {
    return nonempty(m->password_text_path) || nonempty(m->password_record_path);
}

// Also decides whether the line above the saves is drawn, so the panel does not end in a bare
// line.
bool save_row_shown(const LauncherModel *m) { return battery_save_offered(m) || password_offered(m); }

// The password and the battery save under a line.
void draw_saves(LauncherModel *m, const LauncherTheme &th, float w) {
    gap(8);
    // The line is painted without an item and takes no height; the two gaps make its room.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddLine(at, ImVec2(at.x + w, at.y), theme_u32(th.border));
    gap(6);
    draw_save_row(m, &th);
}

// The notice prints the file's name, so without a name there is no notice, even if the BIOS is
// missing.
bool bios_notice_shown(const LauncherModel *m) {
    return nonempty(m->system_file_name) && launcher_model_bios_missing(m);
}

// The disc number shown on the Browse button; 0 when the set has one disc.
int browse_disc_number(const LauncherModel *m) {
    if (launcher_model_disc_count(m) <= 1) return 0;
    // A number below 1 is turned into 0, which the callers read as "show no number".
    const int number = launcher_model_disc_number(m, launcher_model_disc_selected(m));
    return number >= 1 ? number : 0;
}

// The height of the text when wrapped at that width. The false keeps "##" in the text from hiding
// what follows it, as it would in a label.
float wrapped_height(const char *text, float width) {
    return ImGui::CalcTextSize(text, nullptr, false, width).y;
}

// A row of the two-column facts table: the label muted, the value plain on
// one line, shortened in its middle when it is wider than its column.
void fact_row(const LauncherTheme &th, const char *label, const char *value) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text(label));
    ImGui::TableNextColumn();
    char shown[512];
    // Control characters are replaced first, so a line break in a file name cannot make the row
    // higher. The width is read after the move to the second column and is therefore that column's
    // own.
    elide_middle(one_line_text(value).c_str(), ImGui::GetContentRegionAvail().x, shown, sizeof shown);
    ImGui::TextUnformatted(shown);
}

// The disc's size d is the smaller of the height and 0.8 of the width: with w at 300 and h at 368
// it is 240, and the outer radius 0.48 * 240 = 115.2. The circles are only painted, so the Dummy
// at the end reserves their place for the layout.
void draw_ps2_disc(const LauncherTheme &th, float w, float h) {
    const float d = std::min(0.8f * w, h);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const ImVec2 c(p.x + w / 2.0f, p.y + d / 2.0f);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddCircleFilled(c, 0.48f * d, theme_u32(th.panel_hovered), 80);
    dl->AddCircle(c, 0.48f * d, theme_u32(th.border), 80, 2.0f);
    dl->AddCircle(c, 0.4f * d, theme_u32(th.accent_dim), 80, 1.0f);
    dl->AddCircleFilled(c, 0.07f * d, theme_u32(th.panel), 32);
    dl->AddCircle(c, 0.07f * d, theme_u32(th.border), 32, 1.0f);
    ImGui::Dummy(ImVec2(w, d));
}

bool is_psx(const LauncherModel *m) { return m->profile && m->profile->id && std::strcmp(m->profile->id, "psx") == 0; }

// The position is taken before the art moves the cursor, because the corner tools are drawn over
// the art after it. They belong to the "psx" profile among the disc consoles. A kPs2 panel draws
// the plain disc only while no box art is loaded.
void draw_art(LauncherModel *m, const LauncherTheme &th, PanelKind kind, float w, float h) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const bool corner_tools = kind == kDiscConsole && is_psx(m);
    if (corner_tools) corner_tools_poll(m);
    if (kind == kPs2 && !g_boxart.id) {
        draw_ps2_disc(th, w, h);
    } else if (kind == kDiscConsole) {
        draw_cover_gallery(m, w, h);
    } else {
        // Takes the height before the width, the other way round from the two calls above.
        hero_boxart_centered(g_boxart, h, w);
    }
    if (corner_tools) draw_corner_tools(m, th, start, w);
    gap(kArtGap);
}

// All the rows a kPs2 panel has under its art; draw_game_panel ends the panel right after it.
void draw_ps2_facts(LauncherModel *m, const LauncherTheme &th, float w) {
    // The wrap position is an x inside the window, not a width, so the cursor's x is added.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
    ImGui::TextUnformatted(m->title ? m->title : "");
    ImGui::PopTextWrapPos();
    gap(12);
    if (table_begin("ps2_game_facts", 3)) {
        ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, 84);
        ImGui::TableSetupColumn("v", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("status", ImGuiTableColumnFlags_WidthFixed, 1);
        kv_row("Platform", nonempty(m->console_name) ? m->console_name : "PLAYSTATION 2", &th, false, false, nullptr);
        if (nonempty(m->region)) kv_row("Region", m->region, &th, false, false, nullptr);
        if (m->rom_set) kv_row("Game ID", m->rom_file_name, &th, false, false, nullptr);
        ImGui::EndTable();
    }
    // The image cannot be changed under a running game. Only the model's own patterns count here;
    // draw_browse also falls back on the profile's.
    if (!m->game_running && m->rom_patterns && m->rom_pattern_count > 0) {
        gap(12);
        if (ImGui::Button(launcher_i18n_text("Change Game..."), ImVec2(w, 34))) {
            request_rom_picker(m, "Select game image", m->rom_patterns, m->rom_pattern_count, m->rom_pattern_label,
                               false);
        }
    }
}

// The verdict line while the image is read: what happens, how far it got,
// and a thin bar under the line that fills as the job reports progress. It
// takes the height of the verdict line it stands for, so nothing moves when
// the verdict arrives.
void draw_checking(const LauncherModel *m, const LauncherTheme &th, float w) {
    // The image waiting for an earlier check has no progress of its own yet.
    const float fraction = m->rom_check_waiting ? -1.0f : m->job_progress;
    char line[160];
    game_panel_checking_text(m, fraction, line, sizeof line);
    const float text_w = ImGui::CalcTextSize(line).x;
    // Read before the line is centred, since the bar starts at the panel's left edge and not at
    // the text's.
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (w - text_w) / 2.0f));
    ImGui::TextColored(color(th.text_muted), "%s", line);
    // The bar is painted below the line without an item, so it adds nothing to the measured height
    // of the rows.
    const ImVec2 lo(left, ImGui::GetItemRectMax().y + 3.0f);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(lo, ImVec2(lo.x + w, lo.y + 3.0f), theme_u32(th.control), 1.5f);
    if (fraction >= 0.0f && fraction <= 1.0f) {
        dl->AddRectFilled(lo, ImVec2(lo.x + w * fraction, lo.y + 3.0f), theme_u32(th.accent), 1.5f);
    } else {
        // Unknown progress: a segment sweeps along the bar.
        shell_frame_animate();
        // The phase runs from 0 to 1 in 1.25 seconds.
        const float phase = std::fmod(float(ImGui::GetTime()) * 0.8f, 1.0f);
        // The segment is 0.3 of the bar long, and its end travels 1.3 bar lengths so that it
        // leaves fully at the right. With w at 200, a phase of 0.5 gives 70 to 130, 0.1 gives 0 to
        // 26 and 0.9 gives 174 to 200.
        const float x0 = std::max(0.0f, (w * 1.3f) * phase - w * 0.3f), x1 = std::min(w, (w * 1.3f) * phase);
        if (x1 > x0) dl->AddRectFilled(ImVec2(lo.x + x0, lo.y), ImVec2(lo.x + x1, lo.y + 3.0f), theme_u32(th.accent), 1.5f);
    }
}

// "Copy details" says for a moment that it did.
const double kCopiedShownFor = 2.0;
// The library's time starts at 0, so a negative value means nothing was copied yet.
double s_copied_until = -1.0;

// The verdict of the ROM consoles; disc consoles use draw_verdict_block. While the image is
// checked, the progress takes its place and no older headline or message is shown.
void draw_verdict(LauncherModel *m, const LauncherTheme &th, float w) {
    if (launcher_model_rom_checking(m)) {
        draw_checking(m, th, w);
        return;
    }
    const bool ok = launcher_model_rom_verified(m) != 0;
    char headline[64];
    launcher_model_rom_headline(m, headline, sizeof headline);
    const float line = ImGui::GetTextLineHeight();
    // The row is centred as a whole: the headline, the mark, counted as wide as a line is high,
    // and the 6 units between them.
    const float row = ImGui::CalcTextSize(headline).x + line + 6.0f;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (w - row) / 2.0f));
    state_mark(ok, &th, nullptr);
    ImGui::SameLine(0.0f, 6.0f);
    ImGui::TextColored(color(ok ? th.good : th.warn), "%s", headline);
    // The message and the Copy details button come together; a verdict without a message is the
    // headline alone.
    if (m->rom_message[0]) {
        gap(4);
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
        ImGui::TextColored(color(th.text_muted), "%s", m->rom_message);
        ImGui::PopTextWrapPos();
        gap(6);
        // As wide and as high as the built-in browser's button below.
        const double now = ImGui::GetTime();
        // Taken before the button is handled, so the label changes in the frame after the press.
        const bool copied = now < s_copied_until;
        // One id under both labels, so the focus stays on the button.
        char label[96];
        std::snprintf(label, sizeof label, "%s###copy_details",
                      launcher_i18n_text(copied ? "Copied to the clipboard" : "Copy details"));
        if (ImGui::Button(label, ImVec2(w, kSmallButtonH))) {
            char report[2048];
            launcher_model_rom_report(m, report, sizeof report);
            ImGui::SetClipboardText(report);
            s_copied_until = now + kCopiedShownFor;
        }
        // Asks for a frame at the moment the label must change back; without it the old label
        // could stay until something else causes a redraw.
        if (copied) shell_frame_wake_after(s_copied_until - now);
        if (ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text("Copy this file's checksums and the required ROM"));
    }
}

// The table is ended only when it was begun, as the library demands. An empty region drops its
// row, while the file's row is always there.
void draw_facts(LauncherModel *m, const LauncherTheme &th, bool with_region) {
    if (!table_begin("meta", 2)) return;
    ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, 76);
    ImGui::TableSetupColumn("v", ImGuiTableColumnFlags_WidthStretch);
    if (with_region && nonempty(m->region)) fact_row(th, "Region", m->region);
    fact_row(th, "File", m->rom_file_name);
    ImGui::EndTable();
}

// The first button goes through request_rom_picker. With picker_offer a line says why the desktop
// picker is no help, and a second button opens the built-in browser with the same patterns.
void draw_browse(LauncherModel *m, const LauncherTheme &th, float w, bool picker_offer) {
    const GamePanelPatterns pats = game_panel_patterns(m);
    char label[48], title[64];
    game_panel_browse_label(m, label, sizeof label);
    game_panel_browse_title(m, title, sizeof title);
    if (ImGui::Button(label, ImVec2(w, kBrowseButtonH))) {
        request_rom_picker(m, title, pats.patterns, pats.count, pats.label, false);
    }
    // Works on the last item, so it must stay right behind the button. Browse takes the default
    // focus only while PLAY does not claim it; otherwise the two would compete for it on the
    // dashboard.
    if (m->view == LAUNCHER_VIEW_DASHBOARD && !play_has_the_focus(m)) nav_default_focus_last_item(true);
    if (!picker_offer) return;
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
    ImGui::TextColored(color(th.text_muted), "%s",
                       launcher_i18n_text(g_native_picker_failed ? "The desktop file picker could not run."
                                                                 : "No desktop file picker (zenity/kdialog) found."));
    ImGui::PopTextWrapPos();
    char builtin[64], builtin_title[64];
    std::snprintf(builtin, sizeof builtin, "%s %s%s", launcher_i18n_text("Browse For"), launcher_model_media_noun(m),
                  launcher_i18n_text(" (built-in)"));
    if (ImGui::Button(builtin, ImVec2(w, kBrowseButtonH))) {
        std::snprintf(builtin_title, sizeof builtin_title, launcher_i18n_text("Select %s"), launcher_model_media_noun(m));
        // This request goes straight to the built-in browser, so the callback that takes the
        // chosen file has to be set here. The request is moved away and must not be used
        // afterwards.
        PickRequest request = rom_pick_request(m, builtin_title, pats.patterns, pats.count, pats.label, false);
        request.on_done = rom_chosen_callback(m);
        open_builtin_picker(m, std::move(request));
    }
}

// The BIOS notice wraps at the panel's width w, the error text at the window's right edge. The
// error's height is counted apart in draw_game_panel, so a change to how it wraps must be made
// there too.
void draw_notices(LauncherModel *m, const LauncherTheme &th, float w) {
    if (bios_notice_shown(m)) {
        gap(10);
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
        ImGui::TextColored(color(th.warn), "%s %s", m->system_file_name, launcher_i18n_text("required"));
        if (m->bios_message[0]) ImGui::TextColored(color(th.text_muted), "%s", m->bios_message);
        ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text("Select it in Settings > System."));
        ImGui::PopTextWrapPos();
    }
    if (m->error_text[0]) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(color(th.warn), "%s", m->error_text);
        ImGui::PopTextWrapPos();
    }
}

// The offer to write the MSU-1 version of the image beside it.
void draw_msu1_offer(LauncherModel *m, const LauncherTheme &th, float w) {
    gap(10);
    // The colours are the block's own, not its buttons': the library draws a
    // child's background and border as it begins.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, color(th.panel_hovered));
    ImGui::PushStyleColor(ImGuiCol_Border, color(th.warn));
    // A height of 0 with kChildAutoResizeY lets the block grow with its text, so it needs no
    // scrolling.
    const bool shown = begin_child_region("msu1_patch_block", ImVec2(w, 0), kChildBorder | kChildAutoResizeY,
                                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleColor(2);
    if (shown) {
        ImGui::TextColored(color(th.warn), "%s", launcher_i18n_text("MSU-1 patch available"));
        const char *text = nonempty(m->msu1_offer_text)
                               ? m->msu1_offer_text
                               : launcher_i18n_text("An MSU-1 patch exists for this game. Patch a copy beside your "
                                                    "ROM (the original is never modified)?");
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(color(th.text_muted), "%s", text);
        ImGui::PopTextWrapPos();
        gap(8);
        // A negative width stretches the button to the right edge, less one unit.
        if (ImGui::Button(launcher_i18n_text("Patch ROM"), ImVec2(-1.0f, 32.0f))) launcher_model_apply_msu1_patch(m);
        gap(th.space_xs);
        if (ImGui::Button(launcher_i18n_text("Skip (Play Unpatched)"), ImVec2(-1.0f, 32.0f))) {
            launcher_model_skip_msu1_patch(m);
        }
    }
    // Needed even when the block is not shown: the library wants an end for each begun child.
    ImGui::EndChild();
}

}  // namespace

// A fraction from 0 to 1 is shown as a percentage rounded down, so 0.456 gives 45%. A value
// outside that range means the progress is unknown, and the text ends with the ellipsis.
void game_panel_checking_text(const LauncherModel *m, float fraction, char *out, size_t size) {
    char what[96];
    std::snprintf(what, sizeof what, launcher_i18n_text("Checking the %s"), launcher_model_media_noun(m));
    if (fraction >= 0.0f && fraction <= 1.0f) {
        std::snprintf(out, size, "%s\xE2\x80\xA6 %d%%", what, int(fraction * 100.0f));
    } else {
        std::snprintf(out, size, "%s\xE2\x80\xA6", what);
    }
}

// The model's patterns win over the profile's, and the label comes from the same source as the
// patterns. With neither, the result is null with a count of 0.
GamePanelPatterns game_panel_patterns(const LauncherModel *m) {
    if (m && m->rom_patterns && m->rom_pattern_count > 0) {
        return {m->rom_patterns, m->rom_pattern_count, m->rom_pattern_label};
    }
    const LauncherSystemProfile *p = m ? m->profile : nullptr;
    if (p && p->file_patterns && p->file_pattern_count > 0) {
        return {p->file_patterns, p->file_pattern_count, p->file_dialog_label};
    }
    return {nullptr, 0, nullptr};
}

// For disc 2 with pair_sbi set the label reads "Browse For", the noun, then "2 / SBI". For a set
// with one disc the number is left out.
void game_panel_browse_label(const LauncherModel *m, char *out, size_t size) {
    const int disc = browse_disc_number(m);
    const char *sbi = m && m->pair_sbi ? " / SBI" : "";
    if (disc) {
        std::snprintf(out, size, "%s %s %d%s", launcher_i18n_text("Browse For"), launcher_model_media_noun(m), disc, sbi);
    } else {
        std::snprintf(out, size, "%s %s%s", launcher_i18n_text("Browse For"), launcher_model_media_noun(m), sbi);
    }
}

// The translated texts are formats, so a translation must keep the order of the noun and the
// number. The numbered title does not mention SBI, unlike the button's label.
void game_panel_browse_title(const LauncherModel *m, char *out, size_t size) {
    const int disc = browse_disc_number(m);
    if (disc) {
        std::snprintf(out, size, launcher_i18n_text("Select %s %d"), launcher_model_media_noun(m), disc);
    } else {
        std::snprintf(out, size, launcher_i18n_text("Select %s%s"), launcher_model_media_noun(m), m && m->pair_sbi ? " / SBI" : "");
    }
}

// Estimates the height under the art for a frame without a measurement; wrapped texts are added by
// the caller. Each optional block adds its share: a ROM console with one disc, a battery save and
// the patch offer needs 198 + 96 + 198 = 492. A block added to the panel needs its share here, or
// the art jumps after the first frame.
float game_panel_reserved_height(const LauncherModel *m, bool picker_offer) {
    if (!m) return 198.0f;
    const bool many = launcher_model_disc_count(m) > 1;
    float u = 0.0f;
    if (panel_kind(m) == kDiscConsole) {
        u = !many ? 372.0f : (launcher_model_dashboard_tabbed(m) ? 464.0f : 434.0f);
    } else {
        u = many ? 260.0f : 198.0f;
    }
    if (battery_save_offered(m)) u += 96.0f;
    if (password_offered(m)) u += 96.0f;
    if (bios_notice_shown(m)) u += 110.0f;
    if (m->msu1_patch_offer) u += 198.0f;
    if (picker_offer) u += 84.0f;
    return u;
}

// The same condition that enables the button in the footer's play_button; change both together.
bool play_takes_presses(const LauncherModel *m) {
    return !launcher_model_launch_announced(m) && (launcher_model_can_launch(m) || launcher_model_bios_blocks_play(m));
}

// Wider than play_takes_presses: during a launch or a check PLAY takes no presses, yet Browse must
// not take the default focus in the meantime.
bool play_has_the_focus(const LauncherModel *m) {
    return play_takes_presses(m) || launcher_model_launch_announced(m) || launcher_model_rom_checking(m);
}

void panel_game_draw(LauncherModel *model, const LauncherTheme *theme) {
    draw_game_panel(model, theme, g_game_fill_h);
}

// Ends the child on each way out: directly when it is not shown or there is no model, and through
// end_panel once the rows have begun. A return added after that point must call end_panel, or the
// style and the window stacks no longer match.
void draw_game_panel(LauncherModel *m, const LauncherTheme *theme, bool fill) {
    const int flags = kChildBorder | (fill ? 0 : kChildAutoResizeY);
    if (!begin_child_region("game", ImVec2(0, 0), flags, 0) || !m) {
        ImGui::EndChild();
        return;
    }
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PanelKind kind = panel_kind(m);
    const float w = ImGui::GetContentRegionAvail().x;
    const ImGuiStyle &style = ImGui::GetStyle();
    // A filling panel reads its own free height. One that grows with its rows has no such limit,
    // so the visible height is used less the padding above and below: 400 with a padding of 8
    // leaves 384.
    const float room = fill ? ImGui::GetContentRegionAvail().y : g_game_visible_h - 2.0f * style.WindowPadding.y;
    s_compact = room < kCompactBelowH;
    if (s_compact) {
        const ImVec2 spacing = style.ItemSpacing;
        // style refers to the live style, so the item spacing read from here on is the halved one,
        // which is also what the rows are laid out with.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing.x, std::floor(spacing.y * 0.5f)));
    }
    const bool picker_offer = g_native_picker_failed || !launcher_native_file_picker_available();

    // The art gets what the rows under it leave. Their height is the one
    // measured in the last frame, less the wrapped texts, which are measured
    // anew; the first frame goes by an estimate.
    float texts = 0.0f;
    // These texts can change their height from one frame to the next, so they are kept out of the
    // stored measurement.
    if (m->error_text[0]) texts += wrapped_height(m->error_text, w) + style.ItemSpacing.y;
    if (kind == kRomConsole && m->rom_message[0]) texts += wrapped_height(m->rom_message, w);
    ImGuiStorage *storage = ImGui::GetStateStorage();
    const ImGuiID rows_id = ImGui::GetID("##rows_under_art");
    // The storage belongs to the child window and lasts between frames; -1 says that no frame was
    // measured yet.
    const float measured = storage->GetFloat(rows_id, -1.0f);
    const float art_gap = s_compact ? std::floor(kArtGap * 0.4f) : kArtGap;
    // The art and the gap under it are two items, and each is followed by one item spacing. With
    // 200 measured, texts of 30, a gap of 10 and a spacing of 4, u is 248, and a room of 500
    // leaves 252 for the art.
    float u = measured >= 0.0f ? measured + texts + art_gap + 2.0f * style.ItemSpacing.y : -1.0f;
    if (u < 0.0f) {
        layout_mark(kLayoutNew);
        u = game_panel_reserved_height(m, picker_offer) + texts;
        // A message also brings the Copy details button of 28 and its gaps of 4 and 6, which the
        // estimate does not count.
        if (kind == kRomConsole && m->rom_message[0]) u += 40.0f;
    }
    // Becomes negative when the rows need more than the room; the test below then leaves the art
    // out.
    const float h = std::min(kArtMaxH, room - u);
    if (h >= kArtMinH) draw_art(m, th, kind, w, h);
    // Taken after the art, so the measurement holds only the rows, whether or not art was drawn.
    const float rows_top = ImGui::GetCursorPosY();
    auto end_panel = [&] {
        // The cursor stands one item spacing below the last row, so that spacing is taken off
        // along with the separately counted texts.
        const float rows = std::max(0.0f, ImGui::GetCursorPosY() - style.ItemSpacing.y - rows_top - texts);
        // A difference of up to half a unit is taken as rounding and does not mark the layout as
        // changed.
        if (measured >= 0.0f && std::fabs(rows - measured) > 0.5f) layout_mark(kLayoutChanged);
        storage->SetFloat(rows_id, rows);
        if (s_compact) ImGui::PopStyleVar();
        ImGui::EndChild();
    };

    if (kind == kPs2) {
        draw_ps2_facts(m, th, w);
        end_panel();
        return;
    }
    const bool tabbed = launcher_model_dashboard_tabbed(m) != 0;
    if (kind == kDiscConsole) {
        // Gets the opposite of tabbed, while the disc selector further down is drawn only when
        // tabbed.
        draw_verdict_block(m, &th, w, !tabbed, true);
    } else {
        draw_verdict(m, th, w);
    }
    gap(10);
    draw_facts(m, th, kind == kRomConsole);
    gap(12);
    // A locked path replaces the Browse buttons with an explanation, so the image cannot be
    // changed from this row.
    if (m->lock_rom_path) {
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + w);
        ImGui::TextDisabled("%s", launcher_i18n_text("This disc was chosen before the game started. To change it, "
                                                     "quit and start again."));
        ImGui::PopTextWrapPos();
    } else {
        draw_browse(m, th, w, picker_offer);
    }
    if (kind == kDiscConsole && tabbed) draw_disc_selector(m, &th, w, true);
    draw_notices(m, th, w);
    if (m->msu1_patch_offer) draw_msu1_offer(m, th, w);
    if (save_row_shown(m)) draw_saves(m, th, w);
    end_panel();
}
