// The SAVES panel of the dashboard: PlayStation memory-card slots (behind
// tabs or side by side), or the battery save with the game password, and
// the button that opens the memory card manager.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_save_media.h"
#include "model/model_tabs.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/cards/save_panel.h"
#include "ui/mods/mod_pages.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Password edit state, kept outside the model so that it lasts from frame to frame. Edit copies
// the model's text into the buffer, and only Save hands it back.
bool s_pw_editing = false;
char s_pw_buf[128];

// The battery save's size as last looked at (below 0: no save). The file is
// opened again when its path changes, after Import or Clear, and otherwise
// at most once a second while frames are drawn, not on every frame.
struct SaveSize {
    std::string path;
    int size = -1;
    // ImGui time of the last look, in seconds; below 0 makes the next save_size call look again.
    double checked = -1.0;
};
SaveSize s_save_size;

int save_size(const std::string &path) {
    const double now = ImGui::GetTime();
    // The test for a negative time is needed besides the path, because the stored path starts out
    // empty and would match an empty one. After a look at 10.0 s, a call at 10.5 s answers from
    // the store and one at 11.0 s looks again.
    if (path != s_save_size.path || s_save_size.checked < 0.0 || now - s_save_size.checked >= 1.0) {
        s_save_size.path = path;
        s_save_size.size = launcher_native_save_size(path.c_str());
        s_save_size.checked = now;
    }
    return s_save_size.size;
}

// Only the time is reset; the old size stays stored until the next save_size call replaces it.
void forget_save_size() { s_save_size.checked = -1.0; }

constexpr float kPictureH = 108.0f;
constexpr float kCardAspect = 37.0f / 41.0f;  // width over height of the card picture
constexpr float kCellW = 300.0f;
constexpr float kQuickModsH = 250.0f;
constexpr float kSlotButtonH = 32.0f;
constexpr float kRowButtonW = 84.0f;
constexpr float kRowButtonH = 30.0f;

ImVec4 color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

const char *const kCardPatterns[] = {"*.mcd", "*.mcr", "*.mc"};

// The height test also protects the division in card_picture.
bool usable_picture() { return g_memcard.id != 0 && g_memcard.width > 0 && g_memcard.height > 0; }

// The card picture h high, or an empty space of the card's shape; its width.
float card_picture(float h) {
    if (!usable_picture()) {
        ImGui::Dummy(ImVec2(h * kCardAspect, h));
        // Callers place their text after the returned width, so it keeps its place beside the
        // empty space: at a height of 108 that is about 97.
        return h * kCardAspect;
    }
    const float w = h * float(g_memcard.width) / float(g_memcard.height);
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(g_memcard.id)), ImVec2(w, h), ImVec2(0, 0),
                 ImVec2(1, 1));
    return w;
}

// Counts the set bits among the lowest 15, one for each data block, and ignores higher ones: mask
// 11 (binary 1011) gives 3.
int used_count(int mask) {
    int n = 0;
    for (int i = 0; i < 15; ++i) n += (mask >> i) & 1;
    return n;
}

std::string card_name(const LauncherModel *m, int slot) {
    return memcard_display_name(m->settings.memcard_path[slot], slot);
}

void memcard_block_strip(const LauncherTheme &th, int mask) {
    // The 56 is the sum of the 14 gaps of 4 between the 15 squares. From a free width of 326 on,
    // the squares have their full 18; at 206 they shrink to 10.
    const float d = std::min(18.0f, (ImGui::GetContentRegionAvail().x - 56.0f) / 15.0f);
    const ImVec2 c = ImGui::GetCursorScreenPos();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    for (int i = 0; i < 15; ++i) {
        const ImVec2 a(c.x + float(i) * (d + 4.0f), c.y), z(a.x + d, a.y + d);
        draw->AddRectFilled(a, z, theme_u32((mask >> i) & 1 ? th.accent : th.control), 3.0f);
        draw->AddRect(a, z, theme_u32(th.border), 3.0f, 0, 1.0f);
    }
    // Shapes on the draw list take no room in the layout, so the strip's size is reserved here.
    // Below a width of 56, d turns negative and the height is held at 0.
    ImGui::Dummy(ImVec2(15.0f * d + 56.0f, std::max(d, 0.0f)));
}

// Draws a slot's two file buttons, each of the given width. Their labels do not name the slot, so
// both callers push the slot number as an ImGui id first. The callbacks hold the model pointer and
// the slot by value, so they do not depend on this function's locals, but the model has to exist
// when they run.
void memcard_browse_new(LauncherModel *m, const LauncherTheme &th, int slot, float width) {
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(width, kSlotButtonH))) {
        ui_pick_file_at(m, m->settings.memcard_path[slot], launcher_i18n_text("Select memory card image"),
                        std::vector<std::string>(std::begin(kCardPatterns), std::end(kCardPatterns)),
                        launcher_i18n_text("PS1 memory card (.mcd .mcr .mc)"), [m, slot](const char *path) {
                            // A null path leaves the slot's card as it is.
                            if (path) launcher_model_set_memcard_path(m, slot, path);
                        });
    }
    ImGui::SameLine(0.0f, th.space_sm);
    if (ImGui::Button(launcher_i18n_text("New"), ImVec2(width, kSlotButtonH))) {
        PickRequest request;
        request.kind = PICK_SAVE_FILE;
        request.title = launcher_i18n_text("Create new memory card");
        request.start_dir = m->settings.memcard_path[slot];
        request.patterns.assign(std::begin(kCardPatterns), std::end(kCardPatterns));
        request.filter = launcher_i18n_text("PS1 memory card (.mcd)");
        request.on_done = [m, slot](const char *path) {
            if (path) launcher_model_new_memcard(m, slot, path);
        };
        ui_pick(m, std::move(request));
    }
}

// Without a usable card service, neither the button nor the spacing is drawn. The press is kept in
// a variable and acted on after EndDisabled, so the manager is opened outside the disabled block.
void manager_button(LauncherModel *m) {
    if (!card_manager_ui::service_usable(m->card_service)) return;
    const bool running = m->game_running != 0;
    ImGui::BeginDisabled(running);
    const bool pressed = ImGui::Button(launcher_i18n_text("Open Memory Card Manager"));
    ImGui::EndDisabled();
    // While the manager is open a press does nothing, so open_manager is not called a second time.
    // Both slots' paths are handed over, whichever slot is being shown.
    if (pressed && !running && !card_manager_ui::open) {
        card_manager_ui::open_manager(m->card_service, m->settings.memcard_path[0], m->settings.memcard_path[1]);
    }
    // The tooltip goes with the item drawn last, so it has to come after the button and before the
    // spacing.
    if (running) set_item_tooltip(launcher_i18n_text("Close the game before editing memory cards."));
    ImGui::Spacing();
}

// One card's cell; in fill mode it takes the height that remains.
void draw_memcard_slot(LauncherModel *m, const LauncherTheme &th, int slot, bool fill) {
    ImGui::PushID(slot);
    const bool enabled = m->settings.memcard_enabled[slot] != 0;
    const float avail_w = ImGui::GetContentRegionAvail().x;
    const ImVec2 p = ImGui::GetCursorPos();
    const int mask = launcher_model_memcard_blocks_used(m, slot);
    float h = kPictureH;
    if (fill) {
        // The picture takes at most half the cell's width and leaves 110 of the height for the
        // rest of the cell; the next line holds it between 92 and 200. With 300 by 400 free, the
        // width allows 150 * 41 / 37, about 166, and the height 290, so h is about 166.
        h = std::min(avail_w * 0.5f * 41.0f / 37.0f, ImGui::GetContentRegionAvail().y - 110.0f);
        h = h < 92.0f ? 92.0f : std::min(h, 200.0f);
    }
    const float x = p.x + card_picture(h) + 14.0f;
    ImGui::SetCursorPos(ImVec2(x, p.y));
    bool on = enabled;
    // The checkbox works on a copy and the model makes the change. enabled keeps the value from
    // before the click, so the name's colour and the dimming follow in the next frame.
    if (ImGui::Checkbox(launcher_i18n_text("Enabled"), &on)) launcher_model_toggle_memcard(m, slot);
    const float name_y = p.y + ImGui::GetFrameHeight() + 10.0f;
    ImGui::SetCursorPos(ImVec2(x, name_y));
    ImGui::TextColored(color(enabled ? th.accent : th.text_muted), "%s", card_name(m, slot).c_str());
    ImGui::SetCursorPos(ImVec2(x, name_y + ImGui::GetTextLineHeight() + 6.0f));
    ImGui::TextColored(color(th.text_muted), launcher_i18n_text("%d / 15"), used_count(mask));
    // Back to the left edge, 14 below the picture, so that the strip runs under it rather than
    // beside it.
    ImGui::SetCursorPos(ImVec2(p.x, p.y + h + 14.0f));
    // Dims the rest of a disabled slot, on top of any dimming already in force. Only the look
    // changes: Browse and New still react, so a card can be chosen before its slot is enabled.
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * (enabled ? 1.0f : 0.4f));
    memcard_block_strip(th, mask);
    // In fill mode the spare height goes between strip and buttons, which moves the buttons to the
    // lower end of the cell; the 32 is their height. With 120 left the spacer is 88, and it never
    // falls below 16.
    const float spacer = fill ? std::max(16.0f, ImGui::GetContentRegionAvail().y - 32.0f) : 16.0f;
    ImGui::Dummy(ImVec2(0.0f, spacer));
    memcard_browse_new(m, th, slot, (avail_w - th.space_sm) * 0.5f);
    ImGui::PopStyleVar();
    ImGui::PopID();
}

// One card's view for panels at least 480 wide: the picture at the left, everything else in a
// group beside it. Lines inside the group start at the group's own left edge, so a single
// SetCursorPos is enough here, where draw_memcard_slot has to place each line.
void wide_card_view(LauncherModel *m, const LauncherTheme &th, int slot) {
    ImGui::PushID(slot);
    const bool enabled = m->settings.memcard_enabled[slot] != 0;
    const int mask = launcher_model_memcard_blocks_used(m, slot);
    const ImVec2 p = ImGui::GetCursorPos();
    const float pic_w = card_picture(kPictureH);
    ImGui::SetCursorPos(ImVec2(p.x + pic_w + 18.0f, p.y));
    ImGui::BeginGroup();
    bool on = enabled;
    if (ImGui::Checkbox(launcher_i18n_text("Enabled"), &on)) launcher_model_toggle_memcard(m, slot);
    ImGui::SameLine(0.0f, 16.0f);
    ImGui::TextColored(color(enabled ? th.accent : th.text_muted), "%s", card_name(m, slot).c_str());
    ImGui::SameLine(0.0f, 12.0f);
    ImGui::TextColored(color(th.text_muted), launcher_i18n_text("%d / 15"), used_count(mask));
    ImGui::Dummy(ImVec2(0.0f, 4.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * (enabled ? 1.0f : 0.4f));
    memcard_block_strip(th, mask);
    ImGui::Dummy(ImVec2(0.0f, 6.0f));
    memcard_browse_new(m, th, slot, 150.0f);
    ImGui::PopStyleVar();
    ImGui::EndGroup();
    // If the group ends higher than the picture, the cursor moves down to the picture's lower
    // edge. ImGui lets a moved cursor extend the content only once an item follows, hence the
    // empty Dummy.
    if (ImGui::GetCursorPosY() < p.y + kPictureH) {
        ImGui::SetCursorPosY(p.y + kPictureH);
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
    }
    ImGui::PopID();
}

// Nests a bordered child in a container as the card cells do, so it can stand in the grid beside
// them. Its height is fixed in both layouts, also when the card cells fill theirs. Each of the two
// regions needs its own EndChild.
void quick_mods_cell(LauncherModel *m, const LauncherTheme &th, const char *container, const char *child, float w) {
    begin_container(container, ImVec2(w, kQuickModsH), kChildNone, 0);
    begin_child_region(child, ImVec2(0, 0), kChildBorder, 0);
    draw_quick_mods(m, &th);
    ImGui::EndChild();
    ImGui::EndChild();
}

void card_tabs_layout(LauncherModel *m, const LauncherTheme &th, int tabs) {
    const float w = ImGui::GetContentRegionAvail().x;
    char labels[2][48];
    const char *label_ptrs[2] = {labels[0], labels[1]};
    bool dots[2] = {false, false};
    for (int j = 0; j < tabs && j < 2; ++j) {
        // The two escaped bytes are a middle dot in UTF-8. For slot 0 with mask 7 the English
        // label is "Card 1 · 3/15".
        std::snprintf(labels[j], sizeof labels[j], "%s %d \xC2\xB7 %d/15", launcher_i18n_text("Card"), j + 1,
                      used_count(launcher_model_memcard_blocks_used(m, j)));
        dots[j] = m->settings.memcard_enabled[j] != 0;
    }
    const int current = launcher_model_card_tab(m);
    const int chosen = tox_tab_rows("card_tabs", tabs, current, label_ptrs, dots, w, dash_tabs_look(&th), tabs, 0);
    // The model hears only of a real change. The slot is then read back from it, so a newly chosen
    // tab shows its card in the same frame.
    if (chosen != current) launcher_model_set_card_tab(m, chosen);
    const int slot = launcher_model_card_tab(m);
    // The slot's panel has the id the grid of slots gives it, so that its
    // controls keep the focus when a resize switches between the layouts.
    char child[16];
    std::snprintf(child, sizeof child, "mcp%d", slot);
    begin_container("mc_tab", ImVec2(w, 0), kChildAutoResizeY | kChildLayoutOnly, 0);
    begin_child_region(child, ImVec2(w, 0), kChildBorder | kChildAutoResizeY, 0);
    // Measured inside the child, because that is the width the card view really gets.
    if (ImGui::GetContentRegionAvail().x >= 480.0f) {
        wide_card_view(m, th, slot);
    } else {
        draw_memcard_slot(m, th, slot, false);
    }
    ImGui::EndChild();
    ImGui::EndChild();
    if (m->offers_quick_mods) {
        ImGui::Dummy(ImVec2(0.0f, th.space_sm));
        quick_mods_cell(m, th, "mc_quick", "mcq", w);
    }
}

// Lays out the slots as a grid, with the quick mods as one more cell after the last slot.
// g_save_fill_h asks the card cells to take the remaining height for this one drawing; it is
// cleared on both ways out, so it has to be set again for the next.
void slot_grid_layout(LauncherModel *m, const LauncherTheme &th) {
    const int card_slots = m->profile->card_slots;
    // A profile that names neither 1 nor 2 slots is taken to have 2; the model then settles the
    // final number.
    const int slots = launcher_model_memcard_slot_count(m, card_slots == 1 || card_slots == 2 ? card_slots : 2);
    const int cells = slots + (m->offers_quick_mods ? 1 : 0);
    const float gap = th.space_sm;
    const float avail_w = ImGui::GetContentRegionAvail().x;
    if (cells <= 0) {
        g_save_fill_h = false;
        return;
    }
    const SaveGrid grid = save_grid(avail_w, gap, cells);
    const float w = grid.cell_width;
    const int columns = grid.columns;
    // With 180 or less of free height the request is dropped, and the cells size themselves by
    // their content.
    if (g_save_fill_h) g_save_fill_h = ImGui::GetContentRegionAvail().y > 180.0f;
    const bool fill = g_save_fill_h;
    for (int i = 0; i < cells; ++i) {
        char container[16], child[16];
        std::snprintf(container, sizeof container, "mcc%d", i);
        std::snprintf(child, sizeof child, "mcp%d", i);
        if (i < slots) {
            // A filling cell has a fixed height and shows no scroll bar, nor does the wheel scroll
            // it; otherwise both regions grow with their content.
            if (fill) {
                begin_container(container, ImVec2(w, ImGui::GetContentRegionAvail().y), kChildLayoutOnly, 0);
                begin_child_region(child, ImVec2(0, 0), kChildBorder,
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
            } else {
                begin_container(container, ImVec2(w, 0), kChildAutoResizeY | kChildLayoutOnly, 0);
                begin_child_region(child, ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0);
            }
            draw_memcard_slot(m, th, i, fill);
            ImGui::EndChild();
            ImGui::EndChild();
        } else {
            quick_mods_cell(m, th, container, child, w);
        }
        // With 2 columns and 3 cells, cell 0 keeps the line open for cell 1, and the gap after
        // cell 1 puts cell 2 on a second row.
        if ((i + 1) % columns != 0) {
            ImGui::SameLine(0.0f, gap);
        } else if (i + 1 < cells) {
            ImGui::Dummy(ImVec2(0.0f, gap));
        }
    }
    g_save_fill_h = false;
}

// Either path is enough, and an empty string counts as no path.
bool has_password(const LauncherModel *m) {
    return (m->password_record_path && m->password_record_path[0]) ||
           (m->password_text_path && m->password_text_path[0]);
}

// A location also counts as present when only native_save_path_for_rom is set; save_line asks the
// model for the path itself.
bool has_save_location(const LauncherModel *m) {
    return (m->native_save_path && m->native_save_path[0]) || m->native_save_path_for_rom;
}

void password_row(LauncherModel *m, const LauncherTheme &th) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text("Password"));
    ImGui::SameLine(0.0f, th.space_lg);
    if (s_pw_editing) {
        // The field gets what two buttons and two gaps leave over, but at least 80. With 400 free
        // and gaps of 8, that is 400 - 168 - 16 = 216.
        const float w = std::max(80.0f, ImGui::GetContentRegionAvail().x - 2.0f * kRowButtonW - 2.0f * th.space_sm);
        ImGui::SetNextItemWidth(w);
        ImGui::InputText("##pwedit", s_pw_buf, sizeof s_pw_buf);
        ImGui::SameLine(0.0f, th.space_sm);
        if (ImGui::Button(launcher_i18n_text("Save"), ImVec2(kRowButtonW, kRowButtonH))) {
            launcher_model_password_commit(m, s_pw_buf);
            s_pw_editing = false;
        }
        ImGui::SameLine(0.0f, th.space_sm);
        if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(kRowButtonW, kRowButtonH))) s_pw_editing = false;
    } else {
        // Worked out before the text is drawn, because drawing moves the cursor. It is the
        // position from which the Edit button ends at the right edge, however short the password
        // is.
        const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - kRowButtonW;
        if (m->password_text[0]) {
            ImGui::TextUnformatted(m->password_text);
        } else {
            ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text("(Not set)"));
        }
        ImGui::SameLine(right);
        if (ImGui::Button(launcher_i18n_text("Edit"), ImVec2(kRowButtonW, kRowButtonH))) {
            // Each edit starts from the stored password, so whatever a cancelled edit left in the
            // buffer is overwritten. Text beyond 127 bytes is cut to leave room for the NUL.
            std::snprintf(s_pw_buf, sizeof s_pw_buf, "%s", m->password_text);
            s_pw_editing = true;
        }
    }
}

// The save's file name with "…" after its longest start that fits.
std::string fitted_name(const std::string &name, float room) {
    // Without any room no start of the name could fit, so it is returned uncut.
    if (room <= 0.0f) return name;
    return elide_right(name.c_str(), room, "\xE2\x80\xA6");
}

void save_line(LauncherModel *m, const LauncherTheme &th) {
    const char *raw = launcher_model_native_save_path(m);
    const std::string path = raw ? raw : "";
    const size_t cut = path.find_last_of("\\/");
    // Keeps what follows the last slash or backslash, or the whole path if it has neither.
    const std::string name = one_line_text(cut == std::string::npos ? path.c_str() : path.c_str() + cut + 1);
    const int size = save_size(path);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text("Save"));
    ImGui::SameLine(76.0f);
    const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 2.0f * kRowButtonW - th.space_sm;
    if (size < 0) {
        ImGui::TextColored(color(th.text_muted), "%s", launcher_i18n_text("no save yet"));
    } else {
        // Ends the name space_md short of the Import button. With 400 free, space_sm 8 and
        // space_md 12, the buttons and their gap take 176 and the name gets 212.
        const float room = ImGui::GetContentRegionAvail().x - (th.space_sm + 2.0f * kRowButtonW) - th.space_md;
        ImGui::TextUnformatted(fitted_name(name, room).c_str());
    }
    ImGui::SameLine(right);
    // Import needs only a known path, so it is offered before any save exists; Clear, further
    // down, needs a save that was found.
    ImGui::BeginDisabled(path.empty());
    if (ImGui::Button(launcher_i18n_text("Import"), ImVec2(kRowButtonW, kRowButtonH))) {
        ui_pick_file(m, launcher_i18n_text("Import SRAM save"), {"*.srm", "*.sav"},
                     launcher_i18n_text("Battery save (.srm .sav)"), [m](const char *chosen) {
                         if (chosen) launcher_model_import_sram(m, chosen);
                         // Forgetting the size in the callback puts it after the import. Done
                         // beside the button, it could let the old size be read again before a
                         // file was chosen.
                         forget_save_size();
                     });
    }
    ImGui::EndDisabled();
    ImGui::SameLine(0.0f, th.space_sm);
    ImGui::BeginDisabled(size < 0);
    if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(kRowButtonW, kRowButtonH))) {
        launcher_model_clear_sram(m);
        // The size for this frame was read at the top of the function, so the effect of Clear
        // shows from the next frame on.
        forget_save_size();
    }
    ImGui::EndDisabled();
}

}  // namespace

// Moves name past each separator in turn, so it ends at the last part: "cards/a.mcd" gives
// "a.mcd". A null or empty path, or one that ends in a separator, leaves nothing, and the slot is
// named by its number from 1 instead: slot 0 becomes "Memory Card 1" in English.
std::string memcard_display_name(const char *path, int slot) {
    const char *name = path ? path : "";
    for (const char *c = name; *c; ++c) {
        if (*c == '/' || *c == '\\') name = c + 1;
    }
    if (*name) return one_line_text(name);
    char label[40];
    std::snprintf(label, sizeof label, "%s %d", launcher_i18n_text("Memory Card"), slot + 1);
    return label;
}

// Finds how many cells fit side by side and how wide each is. n cells need n widths but only n - 1
// gaps, so one gap is added to the width before dividing: 620 with a gap of 8 gives 628 / 308,
// which is 2 columns of 300.
SaveGrid save_grid(float width, float gap, int cells) {
    const int per = std::max(1, int((width + gap) / (gap + kCellW)));
    // A lone column may shrink below 300 to fit a narrow panel: a width of 250 gives one cell of
    // 250. The clamp then keeps the columns between 1 and the number of cells, so callers can
    // divide by them.
    const float w = std::min(per, cells) == 1 ? std::min(width, kCellW) : kCellW;
    return {w, std::clamp(int((width + gap) / (gap + w)), 1, std::max(cells, 1))};
}

// Draws the password row and the battery save's line, each only if the model has a place for it,
// and nothing if it has neither. The small gap appears only between the two. A null theme falls
// back to the widgets' own.
void draw_save_row(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    ImGui::PushID("save_row");
    if (has_password(m)) {
        password_row(m, th);
        if (has_save_location(m)) ImGui::Dummy(ImVec2(0.0f, 4.0f));
    }
    if (has_save_location(m)) save_line(m, th);
    ImGui::PopID();
}

// Puts the manager button on top and picks the form below it: the battery-save box, the card tabs
// when the model reports any, or else the grid of slots.
void panel_save_draw(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    manager_button(m);
    // Having no profile leads here too, so the grid, which reads the profile's slot count, is
    // reached only with one.
    if (!m->profile || m->profile->save_kind != LAUNCHER_SAVE_MEMORY_CARDS) {
        begin_child_region("save", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0);
        eyebrow_tracked(launcher_i18n_text("SAVES"));
        draw_save_row(m, &th);
        ImGui::EndChild();
        return;
    }
    const int tabs = launcher_model_card_tabs(m);
    if (tabs > 0) {
        card_tabs_layout(m, th, tabs);
    } else {
        slot_grid_layout(m, th);
    }
}
