// The Memory Card Manager window: two card panes side by side with their
// blocks and saves, the backup folders, the notice line and the save details.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/launcher_i18n.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace card_manager_ui {

namespace {

const char kWindowTitle[] = "Memory Card Manager";
const char kDetailsTitle[] = "Save details";
const char kBrowserTitle[] = "##card_browser";
const char kPayloadType[] = "PS1_CARD_SAVE";

struct SavePayload {
    int32_t slot;
    int32_t padding;
    uint64_t index;
    uint64_t revision;
};
static_assert(sizeof(SavePayload) == 24, "the drag payload is 24 bytes");

const ImVec4 kValid(0.35f, 0.85f, 0.55f, 1.0f);
const ImVec4 kDamaged(1.0f, 0.4f, 0.35f, 1.0f);
const ImU32 kUsedBlock = IM_COL32(60, 160, 130, 255);

// The save details window is open, and the slot whose selected save it shows.
bool details = false;
int32_t details_slot = 0;

// The height each pane needs with its saves list at its least, as the last
// frame laid it out: panes that fit share the height the window gives
// them; taller ones make the manager's body scroll.
float natural_pane_h[2] = {0.0f, 0.0f};

// Rows of the saves list kept in sight at the least: its header and two
// saves. With a third, the panes of an 800x600 window would be taller than
// the body and their action row would start under its bottom edge.
const int kLeastRows = 2;
// Spacing of a manager shorter than this many units (times the font scale):
// window and pane padding, and the gap between lines.
const float kCompactBelow = 620.0f;
const float kCompactWindowPad = 12.0f, kCompactPanePad = 8.0f, kCompactGapY = 4.0f;
// The manager keeps this far from the launcher window's sides.
const float kManagerMargin = 12.0f;

float scale() { return ImGui::GetFontSize() / 16.0f; }

bool valid_index(const cardview::View &c, int32_t index) {
    return index >= 0 && size_t(index) < c.card.saves.size();
}

bool editable(const cardview::View &c) { return c.loaded && c.card.structure_ok; }

const char *copy_label(int slot) { return slot == 0 ? "Copy to Card 2" : "Copy to Card 1"; }

float button_width(const char *label, float most) {
    const float w = ImGui::CalcTextSize(label, nullptr, true).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    return std::min(w, most);
}

// Buttons as wide as their labels, on one line while they fit and wrapped
// onto the next one when they do not.
struct FlowRow {
    float width;
    float used = -1.0f;
    void place(float w) {
        const float gap = ImGui::GetStyle().ItemSpacing.x;
        if (used >= 0.0f && used + gap + w <= width) {
            ImGui::SameLine(0.0f, gap);
            used += gap + w;
        } else {
            used = w;
        }
    }
};

bool flow_button(FlowRow *row, const char *label, bool enabled) {
    const float w = button_width(label, row->width);
    row->place(w);
    ImGui::BeginDisabled(!enabled);
    const bool pressed = ImGui::Button(label, ImVec2(w, 0.0f));
    ImGui::EndDisabled();
    return pressed && enabled;
}

// How many lines the action row takes in the given width.
int action_rows(int slot, float width) {
    const char *labels[] = {"Export", "Import", copy_label(slot), "Delete", "Details"};
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    int rows = 1;
    float used = -1.0f;
    for (const char *label : labels) {
        const float w = button_width(launcher_i18n_text(label), width);
        if (used >= 0.0f && used + gap + w <= width) {
            used += gap + w;
        } else {
            if (used >= 0.0f) ++rows;
            used = w;
        }
    }
    return rows;
}

void refresh_button(int slot) {
    const char *label = "   Refresh";
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = ImGui::Button(label);
    const ImVec2 size = ImGui::GetItemRectSize();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const float r = 0.27f * ImGui::GetFontSize();
    const ImVec2 c(at.x + ImGui::GetStyle().FramePadding.x + r, at.y + size.y * 0.5f);
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    draw->PathArcTo(c, r, -2.1f, 2.5f, 16);
    draw->PathStroke(colour, 0, 1.5f);
    const ImVec2 tip(c.x + r * std::cos(2.5f), c.y + r * std::sin(2.5f));
    const float a = 0.45f * r;
    draw->AddTriangleFilled(ImVec2(tip.x - a, tip.y - a * 0.2f), ImVec2(tip.x + a * 0.6f, tip.y - a * 0.9f),
                            ImVec2(tip.x + a * 0.3f, tip.y + a * 0.7f), colour);
    set_item_tooltip(launcher_i18n_text("Read the card again. No backup is created."));
    if (pressed) request_refresh(slot);
}

void block_row(const cardview::View &c) {
    const float b = std::min(22.0f, std::max(2.0f, (ImGui::GetContentRegionAvail().x - 42.0f) / 15.0f));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImU32 free = ImGui::GetColorU32(ImGuiCol_FrameBg);
    for (int i = 0; i < cardview::kBlocks; ++i) {
        const ImVec2 a(at.x + float(i) * (b + 3.0f), at.y), z(a.x + b, a.y + b);
        draw->AddRectFilled(a, z, c.card.used[i] ? kUsedBlock : free, 3.0f);
        if (ImGui::IsMouseHoveringRect(a, z) && ImGui::IsWindowHovered()) {
            tooltip_for_itemf(launcher_i18n_text("Block %d: %s"), i + 1,
                              launcher_i18n_text(c.card.used[i] ? "Used" : "Free / deleted"));
        }
    }
    ImGui::Dummy(ImVec2(15.0f * b + 14.0f * 3.0f, b));
}

void draw_icon(const cardview::Save &save) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList *draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, ImVec2(at.x + 32.0f, at.y + 32.0f), ImGui::GetColorU32(ImGuiCol_FrameBg), 4.0f);
    const size_t frames = save.icon_frames.size();
    if (frames > 0) {
        const double period = frames == 2 ? 0.32 : 0.22;
        const double now = ImGui::GetTime();
        const size_t k = size_t(std::floor(now / period)) % frames;
        // The window rests when nothing changes; an animated icon asks for
        // the frame that shows its next picture.
        if (frames > 1) shell_frame_wake_after(period - std::fmod(now, period));
        const uint8_t *px = save.icon_frames[k].data();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint8_t *p = px + (y * 16 + x) * 4;
                if (p[3] == 0) continue;
                const ImVec2 a(at.x + 2.0f * float(x), at.y + 2.0f * float(y));
                draw->AddRectFilled(a, ImVec2(a.x + 2.0f, a.y + 2.0f), IM_COL32(p[0], p[1], p[2], p[3]));
            }
        }
    }
    ImGui::Dummy(ImVec2(32.0f, 32.0f));
}

void save_row_menu(int slot, int index) {
    cardview::View &c = cards[slot];
    // The context-menu key (or pad X) opens it as a right click does.
    if (nav_context_last_item()) ImGui::OpenPopup("save_actions");
    if (!ImGui::BeginPopupContextItem("save_actions")) return;
    c.selected = index;
    const bool can_edit = editable(c);
    if (ImGui::MenuItem(launcher_i18n_text(copy_label(slot)), nullptr, false, can_edit)) copy_selected(slot);
    if (ImGui::MenuItem(launcher_i18n_text("Export"), nullptr, false, can_edit)) request_export(slot);
    if (ImGui::MenuItem(launcher_i18n_text("Delete from draft"), nullptr, false, can_edit)) request_delete(slot);
    if (ImGui::MenuItem(launcher_i18n_text("Details"))) {
        details = true;
        details_slot = slot;
    }
    ImGui::EndPopup();
}

float save_row_h() { return std::max(36.0f, 2.0f * ImGui::GetTextLineHeightWithSpacing()); }

// The saves list's least height: its header and kLeastRows rows.
float least_table_h() {
    const float pad = 2.0f * ImGui::GetStyle().CellPadding.y;
    return ImGui::GetTextLineHeight() + pad + float(kLeastRows) * (save_row_h() + pad);
}

void saves_table(int slot, float height) {
    cardview::View &c = cards[slot];
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_ScrollY;
    if (!table_begin("saves", 3, flags, ImVec2(0.0f, height))) return;
    nav_flatten_current_window();
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn(launcher_i18n_text("Icon"), ImGuiTableColumnFlags_WidthFixed, 38.0f);
    ImGui::TableSetupColumn(launcher_i18n_text("Save / PS1 file"), ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn(launcher_i18n_text("Blocks"), ImGuiTableColumnFlags_WidthFixed,
                            ImGui::CalcTextSize(launcher_i18n_text("Blocks")).x);
    table_headers_row_without_focus();
    const bool can_edit = editable(c);
    for (size_t i = 0; i < c.card.saves.size(); ++i) {
        const cardview::Save &save = c.card.saves[i];
        // A row is known by its save, wherever the list puts it.
        const cardview::SaveKey key = cardview::save_key(c.card, i);
        ImGui::PushID(key.file_name.c_str());
        ImGui::PushID(key.repeat);
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        draw_icon(save);
        ImGui::TableSetColumnIndex(1);
        const ImVec2 cell = ImGui::GetCursorScreenPos();
        const float column = ImGui::GetContentRegionAvail().x;
        if (ImGui::Selectable("##save", c.selected == int32_t(i), ImGuiSelectableFlags_SpanAllColumns,
                              ImVec2(0.0f, save_row_h()))) {
            c.selected = int32_t(i);
        }
        // The save the focus is on is the one the buttons under the list
        // and the details act on.
        list_select_on_focus(&c.selected, int(i));
        if (can_edit && ImGui::BeginDragDropSource()) {
            const SavePayload payload{slot, 0, uint64_t(i), c.revision};
            ImGui::SetDragDropPayload(kPayloadType, &payload, sizeof payload);
            ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24.0f);
            ImGui::TextWrapped("%s", one_line_text(save.title.c_str()).c_str());
            ImGui::PopTextWrapPos();
            ImGui::Text(launcher_i18n_text("Copy %zu block(s)"), save.block_count);
            ImGui::EndDragDropSource();
        }
        save_row_menu(slot, int(i));
        ImDrawList *draw = ImGui::GetWindowDrawList();
        const std::string title = fit(one_line_text(save.title.c_str()), column);
        const std::string file = fit(one_line_text(save.file_name.c_str()), column);
        draw->AddText(cell, ImGui::GetColorU32(ImGuiCol_Text), title.c_str());
        draw->AddText(ImVec2(cell.x, cell.y + ImGui::GetTextLineHeightWithSpacing()),
                      ImGui::GetColorU32(ImGuiCol_TextDisabled), file.c_str());
        ImGui::TableSetColumnIndex(2);
        ImGui::Text("%zu", save.block_count);
        ImGui::PopID();
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// What a slot shows under its buttons: its state, blocks and saves. The
// saves list takes the body's height that is left, but never less than its
// least. Returns the height the body needs with the list at its least.
float card_state(int slot) {
    const cardview::View &c = cards[slot];
    if (!c.message.empty()) {
        ImGui::TextWrapped(launcher_i18n_text("Unavailable: %s"), one_line_text(c.message.c_str()).c_str());
        return ImGui::GetCursorPosY();
    }
    if (!c.loaded) return ImGui::GetCursorPosY();
    ImGui::TextColored(c.card.valid ? kValid : kDamaged, "%s",
                       launcher_i18n_text(c.card.valid ? "Valid card" : "Damaged card"));
    ImGui::SameLine(0.0f, 0.0f);
    ImGui::Text(launcher_i18n_text(" | %d / 15 blocks free"), c.card.free_blocks);
    if (!c.writable) ImGui::TextDisabled("%s", launcher_i18n_text("Disk file is read-only: use Save Card As."));
    for (const std::string &note : c.card.notes) ImGui::TextWrapped("%s", note.c_str());
    block_row(c);
    // A line stays free under the list for the note that the card has no saves.
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float least = least_table_h();
    const float needed = ImGui::GetCursorPosY() + least + ImGui::GetStyle().ItemSpacing.y + line;
    saves_table(slot, std::max(least, ImGui::GetContentRegionAvail().y - line));
    if (c.card.saves.empty() && c.card.valid) {
        ImGui::TextDisabled("%s", launcher_i18n_text("No saves. Drop a save from the other card here."));
    }
    return needed;
}

void drop_target(int slot) {
    if (!editable(cards[slot]) || !ImGui::BeginDragDropTarget()) return;
    const ImGuiPayload *payload = ImGui::AcceptDragDropPayload(kPayloadType);
    if (payload && payload->DataSize == int(sizeof(SavePayload))) {
        SavePayload p;
        std::memcpy(&p, payload->Data, sizeof p);
        try {
            command(PALVO_CARD_COPY, p.slot, p.index, slot, {}, false, p.revision);
            notice = launcher_i18n_text("Save copied to the other card draft. Use Save Card to write it.");
        } catch (const std::exception &e) {
            notice = e.what();
        }
    }
    ImGui::EndDragDropTarget();
}

void backup_locations(LauncherModel *model) {
    if (!ImGui::CollapsingHeader(launcher_i18n_text("Backup locations (required before Save)"))) return;
    ImGui::TextWrapped("%s", launcher_i18n_text("Choose two folders on distinct local NTFS volumes. Opening cards "
                                                "creates no backups. Existing backup versions are verified and "
                                                "reused."));
    const char *names[2] = {"Primary", "Secondary"};
    for (int i = 0; i < 2; ++i) {
        ImGui::PushID(i);
        const char *where = backup_location(i);
        const std::string location = cardview::service_text(where, 1024);
        ImGui::TextWrapped("%s: %s", launcher_i18n_text(names[i]),
                           location.empty() ? launcher_i18n_text("Not configured")
                                            : one_line_text(location.c_str()).c_str());
        if (ImGui::Button(launcher_i18n_text("Choose backup folder"))) {
            PickRequest request;
            request.kind = PICK_FOLDER;
            request.title = launcher_i18n_text("Memory card backup folder");
            request.embedded = true;
            const PalvoCardOp op = i == 1 ? PALVO_CARD_SET_SECONDARY_BACKUP : PALVO_CARD_SET_PRIMARY_BACKUP;
            request.on_done = [op](const char *folder) {
                if (!folder) return;
                try {
                    command(op, 0, 0, 0, folder, false, kCurrentRevision);
                } catch (const std::exception &e) {
                    notice = e.what();
                }
            };
            ui_pick(model, std::move(request));
        }
        ImGui::PopID();
    }
}

void details_window() {
    if (!ImGui::IsPopupOpen(kDetailsTitle)) ImGui::OpenPopup(kDetailsTitle);
    // As wide as it wants and as high as what it shows; taller than the
    // window leaves it, it scrolls.
    dialog_place(ImVec2(700.0f, 0.0f), 20.0f);
    bool keep = true;
    if (!ImGui::BeginPopupModal(kDetailsTitle, &keep, kPlacedDialogFlags)) {
        if (!keep) details = false;
        return;
    }
    const int slot = details_slot == 1 ? 1 : 0;
    const cardview::View &c = cards[slot];
    if (valid_index(c, c.selected)) {
        const cardview::Save &s = c.card.saves[size_t(c.selected)];
        ImGui::TextWrapped("%s", s.title.c_str());
        ImGui::Separator();
        ImGui::Text(launcher_i18n_text("Memory Card: %d"), slot + 1);
        ImGui::TextWrapped(launcher_i18n_text("Path: %s"), cardview::utf8_bytes(c.path).c_str());
        ImGui::Text(launcher_i18n_text("PS1 file: %s"), s.file_name.c_str());
        ImGui::Text(launcher_i18n_text("Game ID: %s"), s.game_id.c_str());
        ImGui::Text(launcher_i18n_text("Region: %s"), s.region.c_str());
        ImGui::Text(launcher_i18n_text("Size: %zu bytes | %zu blocks | %zu icon frames"), size_t(s.size),
                    s.block_count, s.icon_frames.size());
        ImGui::Text(launcher_i18n_text("Structure: %s"),
                    launcher_i18n_text(c.card.structure_ok ? "Valid chain and directory"
                                                           : "Card has errors / unsupported features"));
        ImGui::TextDisabled("%s", launcher_i18n_text("PS1 cards do not store per-save modification dates."));
        if (ImGui::CollapsingHeader(launcher_i18n_text("Raw Shift-JIS title (unchanged)"))) {
            ImGui::TextWrapped("%s", s.raw_title.c_str());
        }
    }
    if (ImGui::Button(launcher_i18n_text("Close")) || nav_cancel_popup()) details = false;
    if (!details) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// The built-in browser, when it stands in for a desktop dialog, sits over the
// manager as a modal of its own.
void embedded_browser(LauncherModel *model) {
    if (!g_picker.open || !g_picker.embedded) return;
    if (!ImGui::IsPopupOpen(kBrowserTitle)) ImGui::OpenPopup(kBrowserTitle);
    dialog_place(ImVec2(720.0f, 0.0f), kManagerMargin);
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar;
    if (!ImGui::BeginPopupModal(kBrowserTitle, nullptr, flags)) return;
    draw_builtin_rom_picker_contents(model, g_th, true);
    if (!g_picker.open) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace

void close_details() { details = false; }

std::string fit(const std::string &text, float width) { return elide_right(text.c_str(), width, "..."); }

void copy_selected(int slot) {
    const cardview::View &c = cards[slot];
    if (!valid_index(c, c.selected)) return;
    const int other = 1 - slot;
    const uint64_t index = uint64_t(c.selected);
    const uint64_t revision = c.revision;
    auto copy = [slot, other, index, revision] {
        try {
            command(PALVO_CARD_COPY, slot, index, other, {}, false, revision);
            notice = launcher_i18n_text("Save copied to the other card draft. Use Save Card to write it.");
        } catch (const std::exception &e) {
            notice = e.what();
        }
    };
    if (cards[other].loaded) {
        copy();
    } else {
        request_open(other, copy);
    }
}

void pane(int slot, float width, float height) {
    cardview::View &c = cards[slot];
    ImGui::PushID(slot);
    nav_begin_joined_child("card_pane", ImVec2(width, height), true, ImGuiWindowFlags_NoScrollbar);
    const ImGuiStyle &style = ImGui::GetStyle();
    const float inner = ImGui::GetContentRegionAvail().x;
    const float actions_h = float(action_rows(slot, inner)) * ImGui::GetFrameHeightWithSpacing();
    const float body = std::max(1.0f, ImGui::GetContentRegionAvail().y - actions_h);
    nav_begin_joined_child("card_body", ImVec2(0.0f, body), false, ImGuiWindowFlags_NoScrollbar);
    ImGui::Text(launcher_i18n_text("Memory Card %d%s"), slot + 1,
                c.dirty ? launcher_i18n_text("  * Unsaved changes") : "");
    const std::string name = cardview::utf8_bytes(c.path.filename());
    if (name.empty()) {
        ImGui::TextUnformatted(launcher_i18n_text("No card selected"));
    } else {
        ImGui::TextUnformatted(fit(one_line_text(name.c_str()), ImGui::GetContentRegionAvail().x).c_str());
        if (ImGui::IsItemHovered()) {
            tooltip_for_item(one_line_text(cardview::utf8_bytes(c.path).c_str()).c_str());
        }
    }
    FlowRow buttons{ImGui::GetContentRegionAvail().x};
    if (flow_button(&buttons, launcher_i18n_text("Open Card"), true)) request_open(slot, nullptr);
    buttons.place(button_width("   Refresh", buttons.width));
    refresh_button(slot);
    if (flow_button(&buttons, launcher_i18n_text("Save Card"), c.dirty && editable(c) && c.writable)) {
        request_save(slot, false);
    }
    if (flow_button(&buttons, launcher_i18n_text("Save Card As"), editable(c))) request_save(slot, true);
    const float body_needed = card_state(slot);
    ImGui::EndChild();
    drop_target(slot);
    natural_pane_h[slot] = body_needed + actions_h + 2.0f * style.WindowPadding.y;

    const bool chosen = valid_index(c, c.selected);
    const bool can_edit = editable(c);
    FlowRow actions{inner};
    if (flow_button(&actions, launcher_i18n_text("Export"), chosen && can_edit)) request_export(slot);
    if (flow_button(&actions, launcher_i18n_text("Import"), can_edit)) request_import(slot);
    if (flow_button(&actions, launcher_i18n_text(copy_label(slot)), chosen && can_edit)) copy_selected(slot);
    if (flow_button(&actions, launcher_i18n_text("Delete"), chosen && can_edit)) request_delete(slot);
    if (flow_button(&actions, launcher_i18n_text("Details"), chosen)) {
        details = true;
        details_slot = slot;
    }
    ImGui::EndChild();
    ImGui::PopID();
}

namespace {

// The manager's body: the note, the backup folders and the two panes side by
// side, as wide as the window leaves them. Panes take the height left when
// both fit in it, else the height the taller needs, and the body scrolls.
void manager_body(LauncherModel *model, bool compact) {
    ImGui::TextWrapped("%s", launcher_i18n_text("Drag or copy saves between card drafts. Disk files change only when "
                                                "you choose Save Card."));
    backup_locations(model);
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float pane_w = std::max(1.0f, (avail.x - style.ItemSpacing.x) * 0.5f);
    const float pane_h = std::max({60.0f, avail.y, natural_pane_h[0], natural_pane_h[1]});
    if (compact) ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kCompactPanePad, kCompactPanePad));
    pane(0, pane_w, pane_h);
    ImGui::SameLine(0.0f, style.ItemSpacing.x);
    pane(1, pane_w, pane_h);
    if (compact) ImGui::PopStyleVar();
}

}  // namespace

void draw(LauncherModel *model) {
    if (!open) return;
    const float s = scale();
    if (!ImGui::IsPopupOpen(kWindowTitle)) ImGui::OpenPopup(kWindowTitle);
    // As large as it wants, or as the launcher window leaves it, centred,
    // following the window whenever it is resized.
    dialog_place(ImVec2(1280.0f * s, 840.0f * s), kManagerMargin);
    const bool compact = std::min(840.0f * s, dialog_room(kManagerMargin).y) < kCompactBelow * s;
    if (compact) ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kCompactWindowPad, kCompactWindowPad));
    bool shown = true;
    const bool began = ImGui::BeginPopupModal(kWindowTitle, &shown, kPlacedDialogFlags | ImGuiWindowFlags_NoScrollbar);
    if (compact) ImGui::PopStyleVar();
    if (!began) {
        if (!shown) {
            set_guard(kGuardClose, 0, {}, nullptr);
            continue_guard();
        }
        return;
    }
    if (compact) {
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, kCompactGapY));
    }
    // A line stays free under the body for the notice.
    const ImGuiStyle &style = ImGui::GetStyle();
    const float body_h =
        std::max(70.0f, ImGui::GetContentRegionAvail().y - ImGui::GetTextLineHeightWithSpacing() - style.ItemSpacing.y);
    nav_begin_joined_child("manager_body", ImVec2(0.0f, body_h), false);
    manager_body(model, compact);
    ImGui::EndChild();
    if (!notice.empty()) {
        const std::string line = one_line_text(notice.c_str());
        ImGui::TextUnformatted(fit(line, ImGui::GetContentRegionAvail().x).c_str());
        if (ImGui::IsItemHovered()) tooltip_for_item(notice.c_str());
    }
    if (compact) ImGui::PopStyleVar();
    // Escape or pad B close it as its close button does.
    if (nav_cancel_popup()) {
        set_guard(kGuardClose, 0, {}, nullptr);
        continue_guard();
    }
    if (details) details_window();
    dialogs();
    embedded_browser(model);
    if (!open) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace card_manager_ui
