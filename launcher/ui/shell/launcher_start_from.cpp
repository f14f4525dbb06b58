// The START FROM list: power on, the save states and the replays the scan
// found, each a card row with its thumbnail, and notes on what is missing,
// left out or made by another build.
#include "ui/shell/launcher_start_from.h"

#include <imgui.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_start_from.h"
#include "platform/files/launcher_files.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImU32 col(const JnxColor &c) { return theme_u32(c); }
ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

void gap(float h) { ImGui::Dummy(ImVec2(0.0f, h)); }

// Wrapped at the region's right edge.
void note(const JnxColor &c, const char *text) {
    ImGui::PushTextWrapPos(0.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, vec(c));
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

// Gives local time. An mtime that cannot be converted, or a text too long for size, yields an
// empty string: strftime leaves the buffer undefined when it returns 0, so it is cleared again.
// size must be at least 1.
void date_of(int64_t mtime, char *out, size_t size, const char *format = "%Y-%m-%d %H:%M") {
    out[0] = '\0';
    const time_t t = time_t(mtime);
    struct tm local;
    if (!localtime_r(&t, &local) || !strftime(out, size, format, &local)) out[0] = '\0';
}

// The subtitles of the replays, in the model's order: the time to the
// second and the frames; replays that would still read the same (made in
// one second) name their file instead of the time.
std::vector<std::string> replay_subtitles(const LauncherModel *m, int count) {
    // One slot for every entry, not just the replays, so that the model's index j also finds the
    // subtitle; the slots of save states stay empty.
    std::vector<std::string> subtitles(size_t(count > 0 ? count : 0));
    for (int j = 0; j < count; ++j) {
        const LauncherStartEntry *e = launcher_model_start_entry(m, j);
        if (!e || e->kind != LAUNCHER_START_REPLAY) continue;
        char date[32];
        date_of(e->mtime, date, sizeof date, "%Y-%m-%d %H:%M:%S");
        subtitles[size_t(j)] = date;
    }
    // Compares the bare times, so it has to run before the last loop appends the frames. The label
    // counts too: two replays of one second with different titles are already told apart.
    auto reads_as = [&](int j, int k) {
        const LauncherStartEntry *a = launcher_model_start_entry(m, j), *b = launcher_model_start_entry(m, k);
        return a && b && a->kind == LAUNCHER_START_REPLAY && b->kind == LAUNCHER_START_REPLAY &&
               subtitles[size_t(j)] == subtitles[size_t(k)] && a->frames == b->frames &&
               std::strcmp(a->label, b->label) == 0;
    };
    // All pairs are marked before any text changes; naming the file at once would make the next
    // replay of the same second look unique. With three alike, j = 0 marks all three.
    std::vector<bool> alike(subtitles.size(), false);
    for (int j = 0; j < count; ++j)
        for (int k = j + 1; k < count; ++k)
            if (reads_as(j, k)) alike[size_t(j)] = alike[size_t(k)] = true;
    for (int j = 0; j < count; ++j) {
        const LauncherStartEntry *e = launcher_model_start_entry(m, j);
        if (!e || e->kind != LAUNCHER_START_REPLAY) continue;
        std::string &text = subtitles[size_t(j)];
        if (alike[size_t(j)]) text = launcher_path_file_name(e->path);
        text += std::string(" \xC2\xB7 ") + std::to_string(e->frames) + " " + launcher_i18n_text("frames");
    }
    return subtitles;
}

// One invisible button takes the click for the whole row, and the draw list paints everything over
// it, so the painting does not move the layout. Returns true in the frame of the click; the caller
// makes the selection.
bool start_row(const char *id, bool selected, bool card, const LauncherTexture *thumb, const char *title,
               const char *subtitle, const char *tag, const LauncherTheme &th, float width) {
    const float line = ImGui::GetTextLineHeight();
    // A card is the 42 high picture with 8 above and below, 58 in all; a plain row is its two text
    // lines with padding, so 16 high text gives 32 + 2 + 16 = 50.
    const float h = card ? 58.0f : 2.0f * line + 2.0f + 16.0f;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::InvisibleButton(id, ImVec2(width, h));
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImVec2 q(p.x + width, p.y + h);
    const float cy = p.y + h / 2.0f;
    const ImVec2 mark(p.x + 15.0f, cy);
    if (selected) {
        dl->AddRectFilled(p, q, col(th.panel_hovered), th.radius_sm);
        dl->AddRect(p, q, col(th.accent), th.radius_sm, 0, 1.5f);
        dl->AddCircle(mark, 6.5f, col(th.accent), 0, 1.5f);
        dl->AddCircleFilled(mark, 3.5f, col(th.accent));
    } else {
        dl->AddRectFilled(p, q, col(hovered ? th.control_hovered : th.control), th.radius_sm);
        dl->AddCircle(mark, 6.5f, col(th.text_muted), 0, 1.5f);
    }
    float text_x = p.x + 30.0f;
    if (card) {
        const ImVec2 a(text_x, p.y + 8.0f), b(text_x + 56.0f, p.y + 8.0f + 42.0f);
        if (thumb && thumb->id) {
            dl->AddImageRounded(ImTextureID(uintptr_t(thumb->id)), a, b, ImVec2(0, 0), ImVec2(1, 1),
                                IM_COL32_WHITE, 3.0f);
        } else {
            dl->AddRectFilled(a, b, col(th.panel), 3.0f);
        }
        dl->AddRect(a, b, col(th.border), 3.0f, 0, 1.0f);
        text_x += 64.0f;
    }
    // The tag is laid out from the right edge and shortens the room for the title: in a row 300
    // wide starting at 0, a tag 60 wide has its frame from 220 to 292, and the text stops at 212.
    float text_limit = q.x - 8.0f;
    if (tag && tag[0]) {
        const ImVec2 ts = ImGui::CalcTextSize(tag);
        const ImVec2 ta(text_limit - ts.x - 12.0f, cy - ts.y / 2.0f - 3.0f), tb(text_limit, cy + ts.y / 2.0f + 3.0f);
        dl->AddRect(ta, tb, col(th.warn), 4.0f, 0, 1.0f);
        dl->AddText(ImVec2(ta.x + 6.0f, cy - ts.y / 2.0f), col(th.warn), tag);
        text_limit = ta.x - 8.0f;
    }
    // Titles come from files: drawn as text, clipped to the row.
    dl->PushClipRect(ImVec2(text_x, p.y), ImVec2(text_limit, q.y), true);
    dl->AddText(ImVec2(text_x, cy - line - 1.0f), col(th.text), title);
    dl->AddText(ImVec2(text_x, cy + 1.0f), col(th.text_muted), subtitle);
    dl->PopClipRect();
    // Draw-list calls submit no item, so the last item here is still the row's button.
    nav_ring_last_item();
    return clicked;
}

// Reads the entry's thumbnail once; later calls answer from the cache,
// failures included.
const LauncherTexture *start_thumb(const LauncherStartEntry &e) {
    if (!e.thumb_path[0] || e.thumb_width < 1 || e.thumb_height < 1) return nullptr;
    const std::string key = std::string(e.thumb_path) + "@" + std::to_string(e.thumb_offset);
    for (const StartThumb &t : g_start_thumbs) {
        if (t.key == key) return t.texture.id ? &t.texture : nullptr;
    }
    // Widened before multiplying, so large sizes do not overflow an int; 160 x 120 gives 76800
    // bytes.
    const size_t n = size_t(e.thumb_width) * size_t(e.thumb_height) * 4;
    std::vector<uint8_t> px(n, 0);
    LauncherTexture texture = {0, 0, 0};
    if (FILE *f = launcher_file_open_read(e.thumb_path)) {
        // A short read counts as a failure, so a cut-off file shows the empty frame instead of
        // half a picture.
        const bool read = fseeko(f, off_t(e.thumb_offset), SEEK_SET) == 0 && fread(px.data(), 1, n, f) == n;
        fclose(f);
        if (read) {
            // Blue, green, red and an unused byte become opaque RGBA.
            for (size_t i = 0; i < n; i += 4) {
                std::swap(px[i], px[i + 2]);
                px[i + 3] = 255;
            }
            texture = launcher_texture_from_rgba(px.data(), e.thumb_width, e.thumb_height);
        }
    }
    g_start_thumbs.push_back({key, texture});
    // The pointer leads into g_start_thumbs and holds only until the next entry is added, so it is
    // for immediate use, as in entry_row.
    return g_start_thumbs.back().texture.id ? &g_start_thumbs.back().texture : nullptr;
}

// j is the entry's index in the model, which both the highlight and the selection use; the
// position on screen plays no part.
void entry_row(LauncherModel *m, int j, const LauncherStartEntry &e, int chosen, const char *title,
               const char *subtitle, const LauncherTheme &th, float width) {
    gap(4);
    const char *tag = e.build == LAUNCHER_BUILD_OTHER ? launcher_i18n_text("other build") : nullptr;
    // A row is known by its file, wherever a scan lists it.
    ImGui::PushID(e.path);
    if (start_row("##start", j == chosen, true, start_thumb(e), title, subtitle, tag, th, width))
        launcher_model_select_start(m, j);
    ImGui::PopID();
}

// size is the whole buffer in bytes, number and terminator included; a translation that does not
// fit is cut. A count of 3 reads "3 older ones are not listed."
void count_note(const LauncherTheme &th, int count, const char *words, size_t size) {
    if (count <= 0) return;
    std::vector<char> text(size);
    std::snprintf(text.data(), size, "%d %s", count, launcher_i18n_text(words));
    note(th.text_muted, text.data());
}

}  // namespace

void draw_start_from(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    eyebrow_tracked(launcher_i18n_text("START FROM"));
    // Comes before the count, the choice and the entries are read, so the indices used below are
    // all taken after it.
    launcher_model_start_sync(m);
    const float width = ImGui::GetContentRegionAvail().x;
    const int count = launcher_model_start_count(m);
    // Read once, before the rows: a row clicked in this frame is highlighted, and its warning
    // shown, in the next frame at the earliest.
    const int chosen = launcher_model_start_selected(m);
    int states = 0, replays = 0;
    for (int j = 0; j < count; ++j) {
        const LauncherStartEntry *e = launcher_model_start_entry(m, j);
        if (e && e->kind == LAUNCHER_START_REPLAY) ++replays;
        else if (e) ++states;
    }
    const LauncherStartSummary none = {0, 0, 0, 0};
    const LauncherStartSummary &sum = m ? m->start_summary : none;

    // A negative choice means power on, and selecting -1 goes back to it.
    if (start_row("##power_on", chosen < 0, false, nullptr, launcher_i18n_text("Power on"),
                  launcher_i18n_text("The game starts as the console does."), nullptr, th, width)) {
        launcher_model_select_start(m, -1);
    }
    gap(6);
    ImGui::TextColored(vec(th.text_muted), "%s", launcher_i18n_text("Save states"));
    // Passes over the whole list and skips the replays, which a second pass draws under their own
    // heading; j stays the model's index in both.
    for (int j = 0; j < count; ++j) {
        const LauncherStartEntry *e = launcher_model_start_entry(m, j);
        if (!e || e->kind == LAUNCHER_START_REPLAY) continue;
        char date[32], title[160];
        date_of(e->mtime, date, sizeof date);
        // Disc 0 adds nothing to the title; 2 gives the label followed by a dot and "Disc 2".
        // Titles over 159 bytes are cut.
        if (e->disc > 0) {
            std::snprintf(title, sizeof title, "%s \xC2\xB7 %s %d", e->label, launcher_i18n_text("Disc"), e->disc);
        } else {
            std::snprintf(title, sizeof title, "%s", e->label);
        }
        entry_row(m, j, *e, chosen, title, date, th, width);
    }
    if (states == 0) {
        note(th.text_muted, launcher_i18n_text("No save state yet. Make one in the game with the save-state menu."));
    }
    count_note(th, sum.older_states, "older ones are not listed.", 96);
    count_note(th, sum.hidden_other, "of the other BIOS or of another program are not listed.", 160);

    gap(6);
    ImGui::TextColored(vec(th.text_muted), "%s", launcher_i18n_text("Replays"));
    const std::vector<std::string> subtitles = replay_subtitles(m, count);
    for (int j = 0; j < count; ++j) {
        const LauncherStartEntry *e = launcher_model_start_entry(m, j);
        if (!e || e->kind != LAUNCHER_START_REPLAY) continue;
        entry_row(m, j, *e, chosen, e->label, subtitles[size_t(j)].c_str(), th, width);
    }
    if (replays == 0) note(th.text_muted, launcher_i18n_text("No replay yet."));
    count_note(th, sum.older_replays, "older ones are not listed.", 96);

    const LauncherStartEntry *picked = launcher_model_start_entry(m, chosen);
    if (picked && picked->build == LAUNCHER_BUILD_OTHER) {
        gap(6);
        note(th.warn,
             launcher_i18n_text(picked->kind == LAUNCHER_START_REPLAY
                                    ? "Another build made this replay. It plays, but may not stay in sync."
                                    : "Another build made this save state. This build will refuse to load it."));
    }
    if (count > 0 && !sum.hash_found) {
        gap(6);
        note(th.text_muted,
             launcher_i18n_text("Not checked: whether this build made them (the game's overlay_codegen_hash.h was "
                                "not found)."));
    }
    // The function has no early return, so the child opened by the caller is ended whatever the
    // list holds.
    ImGui::EndChild();
}
