/*
 * Turns the model's disc check into a headline, a checklist and a note, and draws them from top to
 * bottom. verdict_headline and verdict_checklist_rows only choose untranslated text and flags,
 * while the drawing helpers add translation, icons, colours and layout. Both drawing and text
 * selection read the model afresh on each call, so nothing has to be updated when the disc
 * changes. A note that should be seen leaves its position in the g_disc_note globals for the
 * surrounding page.
 */
#include "ui/settings/verdict_block.h"

#include <imgui.h>
#include <stdint.h>
#include <stdio.h>

#include <algorithm>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_gates.h"
#include "ui/settings/disc_selector.h"
#include "ui/settings/setup_draw.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_shell_textures.h"

bool g_disc_note_reveal = false;
float g_disc_note_top = 0.0f;
float g_disc_note_bottom = 0.0f;

const JnxColor kDiscRefusalColor = {0.945f, 0.322f, 0.322f, 1.0f};

const char *verdict_headline(const LauncherModel *m) {
    // The stored verdict is read only when a disc is set, so a verdict without one has no effect.
    // headline_of makes the same test first, which keeps text, icon and colour in step.
    if (!m || !m->rom_set) return "No disc selected";
    switch (m->disc_check.verdict) {
    case PALVO_LAUNCHER_DISC_VERIFIED: return "Disc verified";
    case PALVO_LAUNCHER_DISC_VERIFIED_WITH_WARNINGS: return "Disc verified (warnings)";
    case PALVO_LAUNCHER_DISC_FAILED: return "Disc verification failed";
    default: return "Disc not recognized";
    }
}

namespace {

const char kDash[] = "\xE2\x80\x94";

// Appends a row without checking for space; verdict_checklist_rows makes sure of that beforehand.
// The value is copied, so a local buffer will do, but the label is kept as a pointer and must
// outlive the row. The returned reference lets the caller set the rarer flags, which start out
// false.
VerdictRow &add_row(VerdictRow *rows, int *n, const char *label, const char *value, bool mark, bool ok) {
    VerdictRow &r = rows[(*n)++];
    r = VerdictRow{};
    r.label = label;
    utf8_copy(r.value, sizeof r.value, value);
    r.mark = mark;
    r.ok = ok;
    return r;
}

struct Headline {
    const char *text;
    const LauncherTexture *icon;
    JnxColor color;
};

Headline headline_of(const LauncherModel *m, const LauncherTheme &th) {
    const char *text = verdict_headline(m);
    if (!m || !m->rom_set) return {text, &g_verdict_none, th.text_muted};
    switch (m->disc_check.verdict) {
    case PALVO_LAUNCHER_DISC_VERIFIED: return {text, &g_verdict_ok, th.good};
    case PALVO_LAUNCHER_DISC_VERIFIED_WITH_WARNINGS: return {text, &g_verdict_warn, th.warn};
    case PALVO_LAUNCHER_DISC_FAILED: return {text, &g_verdict_bad, kDiscRefusalColor};
    default: return {text, &g_verdict_none, th.warn};
    }
}

void draw_headline(const LauncherModel *m, const LauncherTheme &th, float width) {
    const Headline h = headline_of(m, th);
    const char *text = launcher_i18n_text(h.text);
    const float line = ImGui::GetTextLineHeight();
    const float icon_h = 1.35f * line;
    // Without a loaded texture, or with one of height 0, the icon takes a square of icon_h
    // instead; the height test also prevents a division by zero.
    const bool textured = h.icon->id != 0 && h.icon->height > 0;
    // Keeps the texture's proportions: with a line height of 20, icon_h is 27, and a 64 by 32
    // texture becomes 54 wide.
    const float icon_w = textured ? float(h.icon->width) / float(h.icon->height) * icon_h : icon_h;
    const float group = icon_w + 6.0f + ImGui::CalcTextSize(text).x;
    const ImVec2 start = ImGui::GetCursorPos();
    // Centres icon, gap and text as one group: an icon of 54, the gap of 6 and a text of 100 make
    // 160, which in a width of 300 starts 70 in. A group wider than the block starts at its left
    // edge.
    ImGui::SetCursorPosX(start.x + std::max(0.0f, (width - group) * 0.5f));
    if (textured) {
        const ImVec2 p = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(h.icon->id)), p,
                                             ImVec2(p.x + icon_w, p.y + icon_h));
        // AddImage only paints and does not advance the layout, so the Dummy reserves the space
        // that SameLine then continues from.
        ImGui::Dummy(ImVec2(icon_w, icon_h));
    } else if (m && m->rom_set) {
        const float top = ImGui::GetCursorPosY();
        ImGui::SetCursorPosY(top + (icon_h - line) * 0.5f);
        const int verdict = m->disc_check.verdict;
        state_mark(verdict == PALVO_LAUNCHER_DISC_VERIFIED, &th,
                   verdict == PALVO_LAUNCHER_DISC_FAILED ? &kDiscRefusalColor : nullptr);
    } else {
        ImGui::Dummy(ImVec2(icon_w, icon_h));
    }
    ImGui::SameLine(0.0f, 6.0f);
    // Lowers the text by half the height difference, 3.5 for an icon of 27 and a line of 20, so
    // that it sits level with the icon's middle.
    ImGui::SetCursorPosY(start.y + (icon_h - line) * 0.5f);
    setup_text(h.color, text);
    // Returns to the left edge and goes below the icon or the text, whichever ends lower. Without
    // this, the next part could overlap the taller icon.
    ImGui::SetCursorPos(ImVec2(start.x, std::max(ImGui::GetCursorPosY(), start.y + icon_h + ImGui::GetStyle().ItemSpacing.y)));
    ImGui::Dummy(ImVec2(0, 8));
}

void draw_checklist(LauncherModel *m, const LauncherTheme &th, float width) {
    VerdictRow rows[8];
    const int n = verdict_checklist_rows(m, rows, 8);
    const ImGuiTableFlags flags = ImGuiTableFlags_SizingStretchProp;
    // When table_begin returns false no table is open, so EndTable must not be reached.
    if (!table_begin("verdict_checklist", 3, flags, ImVec2(width, 0))) return;
    // The label column is at least 96 wide and grows with the translated "ISO header", so a longer
    // translation still fits.
    const float key_width = std::max(96.0f, ImGui::CalcTextSize(launcher_i18n_text("ISO header")).x + 18.0f);
    ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, key_width);
    ImGui::TableSetupColumn("v", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("m", ImGuiTableColumnFlags_WidthFixed, 28.0f);
    for (int i = 0; i < n; ++i) {
        const VerdictRow &r = rows[i];
        const JnxColor *cross = r.refusal_cross ? &kDiscRefusalColor : nullptr;
        if (!r.muted_label) {
            kv_row(r.label, r.value, &th, r.mark, r.ok, cross);
            continue;
        }
        // Explanation rows are laid out by hand instead of through kv_row, with a muted label and
        // a value that wraps at the right edge of its column.
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        setup_text(th.text_muted, launcher_i18n_text(r.label));
        ImGui::TableNextColumn();
        setup_text_wrapped(th.text, launcher_i18n_text(r.value), ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x);
        ImGui::TableNextColumn();
        if (r.mark) state_mark(r.ok, &th, cross);
    }
    ImGui::EndTable();
}

void draw_note(LauncherModel *m, const LauncherTheme &th, float width, bool reveal) {
    char note[256];
    bool refusal = false;
    launcher_model_disc_note(m, note, sizeof note, &refusal);
    // The model is asked for a reveal only if the caller allows it, and this happens before the
    // early return, so it is asked even when the note is empty.
    const bool revealing = reveal && launcher_model_disc_note_reveal(m);
    if (!note[0]) return;
    ImGui::Dummy(ImVec2(0, 4));
    const float top = ImGui::GetCursorScreenPos().y;
    setup_text_wrapped(refusal ? kDiscRefusalColor : th.warn, note, ImGui::GetCursorPosX() + width);
    if (revealing) {
        g_disc_note_reveal = true;
        g_disc_note_top = top;
        // Taken from the item just drawn, so it has to be read before anything else is submitted.
        // Like top, it is in screen coordinates, unlike the window-relative cursor positions used
        // for wrapping.
        g_disc_note_bottom = ImGui::GetItemRectMax().y;
    }
}

}  // namespace


// Refuses an array of fewer than 8 rows, because add_row does not check the space. The longest
// list has 6: serial, region, ISO header, disc image refusal, SBI file and tracks. A null model or
// array also gives 0.
int verdict_checklist_rows(LauncherModel *m, VerdictRow *rows, int max_rows) {
    if (!m || !rows || max_rows < 8) return 0;
    const LauncherDiscCheck &c = m->disc_check;
    const bool selected = m->rom_set != 0;
    const bool region_known = c.region[0] != '\0';
    int n = 0;
    // Profiles with verdict_detail get a shorter list, in which one row for the whole image
    // replaces the serial, header and SBI rows.
    if (m->profile && m->profile->verdict_detail) {
        // selected doubles as the mark flag: without a disc the row shows a dash and neither tick
        // nor cross. With a disc of unknown region, the dash gets a cross.
        add_row(rows, &n, "Region", selected && region_known ? c.region : kDash, selected, region_known);
        const bool matches = c.image_matches != 0;
        add_row(rows, &n, "Disc image", selected ? (matches ? "Matches" : "Mismatch") : kDash, selected, matches);
    } else {
        VerdictRow &serial = add_row(rows, &n, "Serial", selected && c.serial[0] ? c.serial : kDash, selected,
                                     launcher_model_disc_serial_ok(m));
        serial.refusal_cross = launcher_model_disc_serial_refused(m);
        add_row(rows, &n, "Region", selected && region_known ? c.region : kDash, selected, region_known);
        const bool header_ok = c.iso_header_ok != 0;
        add_row(rows, &n, "ISO header", selected ? (header_ok ? "OK" : "Mismatch") : kDash, selected, header_ok);
        if (launcher_model_disc_refused_by_setup(m)) {
            VerdictRow &r = add_row(rows, &n, "Disc image", "Not the image this build was made from", true, false);
            r.refusal_cross = true;
            r.muted_label = true;
        }
        const char *sbi = !selected                                 ? kDash
                          : c.sbi_state == PALVO_LAUNCHER_SBI_PRESENT ? "OK"
                          : c.sbi_state == PALVO_LAUNCHER_SBI_MISSING ? "Missing"
                                                                      : "N/A";
        // An SBI file that is not needed reads "N/A" without a mark, a missing one gets a cross
        // and a present one a tick.
        add_row(rows, &n, "SBI File", sbi, selected && c.sbi_state != PALVO_LAUNCHER_SBI_NOT_NEEDED,
                c.sbi_state == PALVO_LAUNCHER_SBI_PRESENT);
    }
    // The row appears only when the check applies and there is a count to show or the count is
    // known to be missing. In the second case tracks is 0, the value is a dash, and tracks_flag
    // still decides between tick and cross.
    if (c.track_check_applies && selected && (c.tracks > 0 || c.track_count_unknown)) {
        char count[16];
        snprintf(count, sizeof count, "%d", c.tracks);
        add_row(rows, &n, "Tracks", c.tracks > 0 ? count : kDash, true, c.tracks_flag != 0);
    }
    return n;
}

void draw_verdict_block(LauncherModel *m, const LauncherTheme *theme, float width, bool with_selector, bool reveal) {
    if (!m) return;
    // A null theme falls back to the widgets' own. Each part below starts where the previous one
    // left the cursor, so the order of the calls is the order on screen.
    const LauncherTheme &th = theme ? *theme : widget_theme();
    draw_headline(m, th, width);
    if (with_selector) draw_disc_selector(m, &th, width, false);
    draw_checklist(m, th, width);
    draw_note(m, th, width, reveal);
}
