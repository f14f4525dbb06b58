// The ImGui renderer: the menu drawn into the runtime's own ImGui frame, in
// the console's launcher theme scaled to the display, for mouse, touch and
// keyboard. The runtime drives selection through its input codes, so ImGui's
// own navigation stays off except while a text item is edited.
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "runtime_ui_internal.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The theme's lengths that grow with the display; keeping them apart lets them be scaled without
// altering the theme.
struct Metrics {
    float space_sm, space_md, space_lg, radius_sm, radius_lg, row_height;
};

Metrics theme_metrics(const LauncherTheme &t) {
    return Metrics{t.space_sm, t.space_md, t.space_lg, t.radius_sm, t.radius_lg, t.row_height};
}

Metrics scaled(Metrics m, float k) {
    if (k == 1.0f) return m;
    return Metrics{m.space_sm * k, m.space_md * k, m.space_lg * k, m.radius_sm * k, m.radius_lg * k, m.row_height * k};
}

ImVec4 color(const JnxColor &c, float alpha_scale = 1.0f) { return ImVec4(c.r, c.g, c.b, c.a * alpha_scale); }

// The frame's look: scale, window size and metrics for this display.
struct Frame {
    // Chooses between two sets of sizing rules, here and in the drawing functions.
    bool touch;
    float o;  // display scale of the desktop layout, 1..3
    Metrics m;
    // Size of the menu window in pixels.
    ImVec2 window;
    // Sections and items side by side; otherwise one pane shows either of them.
    bool two_panes;
    // Factor on ImGui's own frame padding, which is not part of the theme metrics.
    float padding_factor;
};

// Derives the sizes from the shorter side of the display, so turning the screen leaves the scale
// unchanged.
Frame frame_for(const PalvoRuntimeUi *ui, const LauncherTheme &theme, ImVec2 display) {
    Frame f;
    float s = std::min(display.x, display.y);
    f.touch = (ui->desc.layout_flags & PALVO_RUNTIME_UI_LAYOUT_TOUCH) != 0;
    // A 1920 x 1080 display gives 1.5; at 720 and below it stays 1.
    f.o = std::min(std::max(s / 720.0f, 1.0f), 3.0f);
    Metrics base = theme_metrics(theme);
    if (f.touch) {
        // Touch starts from the wanted row height and scales the other metrics by the same ratio.
        // A shorter side of 1200 gives rows of 102; one of 1080 gives 91.8, raised to 92.
        float row = std::min(std::max(0.085f * s, 92.0f), 124.0f);
        f.m = scaled(base, row / base.row_height);
        float margin = std::max(20.0f, 0.025f * s);
        f.window = ImVec2(display.x - 2 * margin, display.y - 2 * margin);
        f.two_panes = f.window.x >= 900.0f;
        f.padding_factor = 1.0f;
    } else {
        f.m = scaled(base, f.o);
        // At 1920 x 1080 this is 1170 x 1008: the width is capped by 780 x 1.5, the height by the
        // display less 72.
        f.window = ImVec2(std::min(display.x - 48 * f.o, 780 * f.o), std::min(display.y - 48 * f.o, 680 * f.o));
        f.two_panes = f.window.x >= 640 * f.o;
        f.padding_factor = f.o;
    }
    return f;
}

const RuntimeValueWords kImGuiValueWords = {"OPEN", "(not set)", "Unavailable", true};

// Switches to another section. The early return matters because hovering calls this in every
// frame, and without it the folder and row would be reset each time.
void change_section(PalvoRuntimeUi *ui, uint64_t index) {
    if (index == ui->section) return;
    // A folder belongs to its section: the new page starts at its root.
    ui->section = index;
    ui->folder[0] = '\0';
    ui->depth = 0;
    // Comes last, since it has only ui to go by and must find the new section and the root folder
    // there.
    runtime_select_first_row(ui);
}

// Text placed in [min, max] by align (0 to 1 on each axis) as the library
// places its labels: clipped to the box only when it does not fit, so a
// glyph reaching past its advance stays whole.
void label_text(ImVec2 min, ImVec2 max, const char *text, ImVec2 align) {
    // The false keeps "##" and what follows it in the measurement, because the text is drawn in
    // full.
    const ImVec2 size = ImGui::CalcTextSize(text, nullptr, false);
    ImVec2 at = min;
    // The max pins text that is too wide to the left edge. In a box from 0 to 100 with align 0.5,
    // a width of 40 starts at 30, while one of 140 starts at 0 rather than -20.
    if (align.x > 0.0f) at.x = std::max(at.x, at.x + (max.x - at.x - size.x) * align.x);
    if (align.y > 0.0f) at.y = std::max(at.y, at.y + (max.y - at.y - size.y) * align.y);
    const bool fits = min.x + size.x < max.x && min.y + size.y < max.y;
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    // A null font with size 0 means the current font at its current size.
    ImGui::GetWindowDrawList()->AddText(nullptr, 0.0f, at, ImGui::GetColorU32(ImGuiCol_Text), text, nullptr, 0.0f,
                                        fits ? nullptr : &clip);
}

// A selectable row named by the runtime: its id is fixed and the name is
// drawn as text where the row's label would stand, so "##" in a name is
// shown rather than taken as part of an id.
bool name_row(const char *id, const char *name, bool selected, float height) {
    // Read before the Selectable, which moves the cursor to the next line.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::Selectable(id, selected, 0, ImVec2(0, height));
    // The bottom comes from the requested height, because the item's own rectangle is padded by
    // part of the item spacing and would push centred text off.
    const ImVec2 end(ImGui::GetItemRectMax().x, at.y + height);
    label_text(at, end, name, ImGui::GetStyle().SelectableTextAlign);
    return clicked;
}

// Lists the sections. In two panes a click or a hover shows the section next to the list; in a
// single pane a hover just marks it and a click opens it.
void draw_sections(PalvoRuntimeUi *ui, const Metrics &m, bool single_pane) {
    for (uint64_t s = 0; s < ui->section_count; ++s) {
        // The rows share the id "##section", so the index must be pushed to tell them apart.
        ImGui::PushID(int(s));
        bool current = s == ui->section;
        if (name_row("##section", ui->sections[s], current, m.row_height)) {
            if (single_pane)
                palvo_runtime_ui_enter_section(ui, s);
            else
                change_section(ui, s);
        } else if (ImGui::IsItemHovered()) {
            change_section(ui, s);
        }
        ImGui::PopID();
    }
}

// Marks a row as current. It also sets in_section, so pointing at an item in the two-pane layout
// moves the selection from the section list to the page.
void select_row(PalvoRuntimeUi *ui, uint64_t row) {
    ui->row = row;
    ui->in_section = 1;
}

// The text field of the item being edited, right-aligned in its row.
void draw_edit_field(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const Frame &f, ImVec2 row_pos, float row_w,
                     float row_h, float field_h) {
    // On touch 42 percent of the row, within 240 to 520: a row of 1000 gives 420.
    float field_w = f.touch ? std::min(std::max(0.42f * row_w, 240.0f), 520.0f) : 200 * f.o;
    ImGui::SetCursorScreenPos(ImVec2(row_pos.x + row_w - f.m.space_md - field_w, row_pos.y + (row_h - field_h) / 2));
    ImGui::SetNextItemWidth(field_w);
    // InputText is as high as its font plus twice the vertical padding, so this padding makes it
    // exactly field_h high.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(ImGui::GetStyle().FramePadding.x, (field_h - ImGui::GetFontSize()) / 2));
    // Applies to the next widget, so it must come before InputText. Once the field is active the
    // request is not repeated, which would otherwise take the focus back from other items.
    if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
    bool entered = ImGui::InputText("##edit", ui->edit, sizeof ui->edit,
                                    ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll);
    // Leaving the field by a click elsewhere or by Escape ends the edit without committing it.
    // Enter deactivates the field too, which is why entered is tested first below.
    bool left = ImGui::IsItemDeactivated() || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    ImGui::PopStyleVar();
    if (entered) {
        ui->editing = 0;
        palvo_runtime_ui_commit_text(ui, item, ui->edit);
    } else if (left) {
        ui->editing = 0;
    }
}

// Draws the "-" and "+" buttons of a range row, laid out from the right edge: plus first, then
// minus one gap to its left.
void draw_steppers(PalvoRuntimeUi *ui, uint64_t row, const Frame &f, ImVec2 row_pos, float row_w, float row_h,
                   float stepper_w, float stepper_h, float gap) {
    float y = row_pos.y + (row_h - stepper_h) / 2;
    float plus_x = row_pos.x + row_w - f.m.space_sm - stepper_w;
    const char *labels[2] = {"-", "+"};
    float xs[2] = {plus_x - gap - stepper_w, plus_x};
    for (int i = 0; i < 2; ++i) {
        ImGui::SetCursorScreenPos(ImVec2(xs[i], y));
        if (ImGui::Button(labels[i], ImVec2(stepper_w, stepper_h))) {
            // The adjustment takes no row and works on the current one, so the row has to be
            // selected first.
            select_row(ui, row);
            palvo_runtime_ui_adjust_current(ui, i == 0 ? -1 : 1, 1, 0);
        }
    }
}

// Draws one setting. A Selectable covers the whole row and takes clicks and hovers; the label,
// help, value and any field or buttons are then placed over it at positions measured from row_pos.
// It depends on draw_items having pushed the row's index as an id, because "##setting" is the same
// for all items.
void draw_item(PalvoRuntimeUi *ui, const LauncherTheme &theme, const Frame &f, uint64_t row,
               const PalvoRuntimeUiItem *item) {
    const Metrics &m = f.m;
    bool enabled = palvo_runtime_ui_item_enabled(ui, item) != 0;
    bool selected = ui->in_section && ui->row == row;
    const char *help = item->help && item->help[0] ? item->help : nullptr;
    ImVec2 row_pos = ImGui::GetCursorScreenPos();
    float row_w = ImGui::GetContentRegionAvail().x;
    // Kept at 1 or more, because ImGui reads a wrap width of zero or less as no wrapping.
    float help_wrap = std::max(1.0f, row_w - 2 * m.space_md);
    float row_h = m.row_height;
    // The wrapped help text makes the row taller, so it must be measured before the row is
    // created.
    if (help) row_h += m.space_sm + ImGui::CalcTextSize(help, nullptr, false, help_wrap).y;
    float frame_h = ImGui::GetFrameHeight();
    // Serves as the height of the edit field and of the stepper buttons alike.
    float field_h = f.touch ? std::max(0.72f * row_h, frame_h) : frame_h;
    bool steppers = enabled && item->kind == PALVO_RUNTIME_UI_RANGE;
    float stepper_w = f.touch ? std::max(76.0f, 0.9f * row_h) : 38 * f.o;
    float stepper_gap = f.touch ? 12.0f : 6 * f.o;

    if (!enabled) ImGui::BeginDisabled();
    // These two kinds have widgets lying on top of the row. Without the overlap flag the row would
    // keep the mouse to itself and they could not be clicked.
    bool overlap = item->kind == PALVO_RUNTIME_UI_RANGE || item->kind == PALVO_RUNTIME_UI_TEXT;
    if (ImGui::Selectable("##setting", selected, overlap ? ImGuiSelectableFlags_AllowItemOverlap : 0,
                          ImVec2(0, row_h))) {
        select_row(ui, row);
        // A click changes or opens the item, except for a range, which is only selected because
        // its buttons do the stepping.
        if (item->kind != PALVO_RUNTIME_UI_RANGE) palvo_runtime_ui_adjust_current(ui, 1, 1, 0);
        // The state was read before the click, so it is updated to give this frame the right
        // colours and, if editing has begun, the field.
        selected = true;
    } else if (ImGui::IsItemHovered()) {
        select_row(ui, row);
    }
    // The field and the buttons move the cursor; this position is restored at the end so that the
    // next row follows directly below.
    ImVec2 after = ImGui::GetCursorScreenPos();

    ImDrawList *draw = ImGui::GetWindowDrawList();
    ImU32 label_color = ImGui::GetColorU32(enabled ? color(theme.text) : color(theme.text_muted, 0.65f));
    draw->AddText(ImVec2(row_pos.x + m.space_md, row_pos.y + m.space_sm), label_color, item->label ? item->label : "");
    if (help) {
        // The help starts one text line below the label, with a small gap that grows with the
        // display scale.
        ImVec2 pos(row_pos.x + m.space_md, row_pos.y + m.space_sm + ImGui::GetTextLineHeight() + 2 * f.o);
        draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos, ImGui::GetColorU32(color(theme.text_muted)), help,
                      nullptr, help_wrap);
    }
    if (ui->editing && selected && item->kind == PALVO_RUNTIME_UI_TEXT) {
        draw_edit_field(ui, item, f, row_pos, row_w, row_h, field_h);
    } else {
        char value[128];
        runtime_value_text(ui, item, kImGuiValueWords, value, sizeof value);
        float right = row_pos.x + row_w - m.space_md;
        // Leaves room for both buttons and their gap. This also holds for a disabled range, which
        // shows no buttons, so its value stays in line with the others. On the desktop at scale 1
        // the buttons and gap take 2 x 38 + 6 = 82.
        if (item->kind == PALVO_RUNTIME_UI_RANGE) right -= 2 * stepper_w + stepper_gap + m.space_sm;
        ImU32 value_color = ImGui::GetColorU32(selected && enabled ? color(theme.accent2) : color(theme.text_muted));
        draw->AddText(ImVec2(right - ImGui::CalcTextSize(value).x, row_pos.y + m.space_sm), value_color, value);
    }
    // Drawn after the Selectable, as overlapping widgets must be.
    if (steppers) draw_steppers(ui, row, f, row_pos, row_w, row_h, stepper_w, field_h, stepper_gap);
    if (!enabled) ImGui::EndDisabled();
    ImGui::SetCursorScreenPos(after);
}

// Draws the entries of the current page, folders and items alike, with the index as the id of each
// row.
void draw_items(PalvoRuntimeUi *ui, const LauncherTheme &theme, const Frame &f) {
    uint64_t count = runtime_page_count(ui);
    for (uint64_t i = 0; i < count; ++i) {
        RuntimePageEntry entry;
        if (!runtime_page_entry(ui, i, &entry)) break;
        ImGui::PushID(int(i));
        if (entry.item) {
            draw_item(ui, theme, f, i, entry.item);
            ImGui::PopID();
            continue;
        }
        char label[kRuntimeUiFolderBytes + 8];
        // The precision stops the copy at the folder's own length, since entry.folder may continue
        // beyond it; snprintf cuts whatever does not fit.
        std::snprintf(label, sizeof label, "%.*s  >", int(entry.folder_len), entry.folder);
        bool clicked = name_row("##folder", label, ui->in_section && ui->row == i, f.m.row_height);
        if (clicked || ImGui::IsItemHovered()) select_row(ui, i);
        ImGui::PopID();
        // The page is a different one after entering the folder, so the count and the remaining
        // indices no longer apply. PopID has already run, which keeps the id stack balanced.
        if (clicked) {
            palvo_runtime_ui_enter_folder(ui, i);
            break;
        }
    }
}

// Draws the page with its title. back_to_sections is set for the single pane, where the section
// list is not on screen and needs a way back.
void draw_page(PalvoRuntimeUi *ui, const LauncherTheme &theme, const Frame &f, bool back_to_sections) {
    if (ui->folder[0] || back_to_sections) {
        // Back leaves one folder first. Only when there was none to leave, and the layout has a
        // single pane, does it leave the section.
        if (ImGui::SmallButton("< Back") && !palvo_runtime_ui_leave_folder(ui) && back_to_sections)
            palvo_runtime_ui_leave_section(ui);
    }
    char title[256];
    // Fetched after the button, so a click on Back shows the new page's title in the same frame.
    palvo_runtime_ui_page_title(ui, title, sizeof title);
    ImGui::TextColored(color(theme.accent2), "%s", title);
    ImGui::Separator();
    draw_items(ui, theme, f);
}

// Counts the status down in sixtieths of a second of real time.
void run_status_clock(PalvoRuntimeUi *ui, float dt) {
    // A frame of 0.025 s is 1.5 ticks: one is taken off and 0.5 carried, so the next such frame
    // takes 2. Without the carry, a display faster than 60 Hz would round to 0 each time and the
    // status would stay.
    float n = 60.0f * dt + ui->status_fraction;
    // Ending here keeps the timer from going below zero and leaves no fraction for the next
    // status.
    if (n >= float(ui->status_timer)) {
        ui->status_timer = 0;
        ui->status_fraction = 0.0f;
        return;
    }
    int whole = int(n);
    ui->status_timer -= whole;
    ui->status_fraction = n - float(whole);
}

// Shows the toast in a window of its own that fits its text and takes no input, so clicks pass
// through to what lies behind.
void draw_toast(const PalvoRuntimeUi *ui, const LauncherTheme &theme, const Metrics &m) {
    ImGuiIO &io = ImGui::GetIO();
    // The pivot (0.5, 0) places the middle of the window's top edge at this point, which centres
    // it whatever its width.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, m.space_lg), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    // Replaces the alpha of the window background colour, so the alpha of theme.panel has no
    // effect here.
    ImGui::SetNextWindowBgAlpha(0.92f * ui->opacity);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, m.radius_lg);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(m.space_lg, m.space_md));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, color(theme.panel));
    ImGui::PushStyleColor(ImGuiCol_Border, color(theme.accent2, 0.85f));
    ImGui::PushStyleColor(ImGuiCol_Text, color(theme.text));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("##palvo-runtime-ui-toast", nullptr, flags)) {
        if (ui->toast_title[0]) ImGui::TextColored(color(theme.accent2), "%s", ui->toast_title);
        if (ui->toast_title[0] && ui->toast_body[0]) ImGui::Separator();
        if (ui->toast_body[0]) ImGui::TextUnformatted(ui->toast_body);
    }
    // End is needed whatever Begin returned. The pops after it must match the three colours and
    // three variables pushed above.
    ImGui::End();
    ImGui::PopStyleColor(3);
    ImGui::PopStyleVar(3);
}

// Pushes the menu's look for the window and its children. The caller pops it by kStyleVars and
// kStyleColors.
void push_style(const PalvoRuntimeUi *ui, const LauncherTheme &theme, const Frame &f) {
    const ImGuiStyle &base = ImGui::GetStyle();
    const Metrics &m = f.m;
    // base refers to the live style, so the sizes taken from it are worked out before the pushes
    // start to replace them.
    float scroll = f.touch ? std::max(30.0f, 1.5f * m.space_lg) : base.ScrollbarSize * f.o;
    float grab = f.touch ? std::max(30.0f, 1.5f * m.space_lg) : base.GrabMinSize * f.o;
    ImVec2 padding(base.FramePadding.x * f.padding_factor, base.FramePadding.y * f.padding_factor);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, m.radius_lg);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, m.radius_sm);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, m.radius_sm);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(m.space_lg, m.space_lg));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(m.space_sm, m.space_sm));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, scroll);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, grab);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
    // Opacity fades the two background colours; the borders, text and buttons keep theirs.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, color(theme.background, 0.98f * ui->opacity));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, color(theme.panel, 0.96f * ui->opacity));
    ImGui::PushStyleColor(ImGuiCol_Border, color(theme.border));
    ImGui::PushStyleColor(ImGuiCol_Text, color(theme.text));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, color(theme.text_muted));
    ImGui::PushStyleColor(ImGuiCol_Header, color(theme.control_hovered));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, color(theme.control_hovered));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, color(theme.panel_hovered));
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, color(theme.accent_dim));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, color(theme.accent_dim));
    ImGui::PushStyleColor(ImGuiCol_Button, color(theme.control));
}

// Must equal the number of pushes in push_style; a variable or colour added there needs a change
// here.
constexpr int kStyleVars = 8, kStyleColors = 11;

// Fills the window from top to bottom: title line, content, footer. The footer is measured before
// the content is drawn, because the content pane gets the height that remains.
void draw_window(PalvoRuntimeUi *ui, const LauncherTheme &theme, const Frame &f) {
    const Metrics &m = f.m;
    ImGuiIO &io = ImGui::GetIO();
    // The window keeps its font scale between frames and GetFontSize includes it, so without this
    // reset the touch ratio would be taken from an already scaled font.
    ImGui::SetWindowFontScale(1.0f);
    if (f.touch) {
        // A shorter side of 1080 asks for 38.9 pixels; a 13-pixel font is then scaled by about 3.
        float wanted = std::min(std::max(0.036f * std::min(io.DisplaySize.x, io.DisplaySize.y), 34.0f), 48.0f);
        ImGui::SetWindowFontScale(std::min(std::max(wanted / ImGui::GetFontSize(), 1.0f), 4.0f));
    } else {
        // ImGui multiplies by the global scale as well, so it is divided out: a display scale of 2
        // with a global scale of 1.25 gives 1.6.
        ImGui::SetWindowFontScale(std::max(1.0f, f.o / io.FontGlobalScale));
    }

    ImGui::TextColored(color(theme.accent2), "%s", ui->desc.title ? ui->desc.title : "Settings");
    if (ui->desc.subtitle && ui->desc.subtitle[0]) {
        ImGui::SameLine();
        float right = ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize(ui->desc.subtitle).x;
        // Right-aligned if there is room; otherwise the subtitle stays directly after the title.
        if (right > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(right);
        ImGui::TextDisabled("%s", ui->desc.subtitle);
    }
    ImGui::Separator();

    const ImGuiStyle &style = ImGui::GetStyle();
    float avail_w = ImGui::GetContentRegionAvail().x;
    float resume_w = ImGui::CalcTextSize("Resume").x;
    float button_w = f.touch ? std::min(0.4f * avail_w, std::max(320.0f, 2 * m.space_lg + resume_w))
                             : std::min(0.4f * avail_w, 2 * m.space_lg + resume_w);
    // A height of 0 lets ImGui choose its normal button height.
    float button_h = f.touch ? std::max(0.82f * m.row_height, ImGui::GetFrameHeight()) : 0.0f;
    char hint[160];
    if (f.touch)
        runtime_copy_text(hint, sizeof hint, "Tap a section or setting");
    else
        std::snprintf(hint, sizeof hint, "%s  Select    %s  Back    D-pad / Arrows  Navigate",
                      ui->desc.select_label ? ui->desc.select_label : "Select",
                      ui->desc.back_label ? ui->desc.back_label : "Back");
    // The width of the footer pane as well as the wrap width for measuring the hint, so the
    // measured height fits what is drawn.
    float wrap = std::max(1.0f, avail_w - button_w - style.ItemSpacing.x);
    float footer_h = ImGui::CalcTextSize(hint, nullptr, false, wrap).y;
    // Tests the same timer as the drawing below. The countdown runs after the text is drawn, so
    // both see the same value within a frame.
    if (ui->status_timer > 0) footer_h += ImGui::CalcTextSize(ui->status).y + style.ItemSpacing.y;
    footer_h = std::max(footer_h, ImGui::GetFrameHeight());
    if (f.touch) footer_h = std::max(footer_h, button_h);
    // What the footer leaves over, but at least 1, because ImGui takes zero or a negative child
    // size as relative to the space left.
    float content_h = std::max(1.0f, ImGui::GetContentRegionAvail().y - footer_h - m.space_lg - 2);

    if (f.two_panes) {
        float sections_w = f.touch ? std::min(std::max(0.2f * f.window.x, 280.0f), 520.0f) : 190 * f.o;
        ImGui::BeginChild("##sections", ImVec2(sections_w, content_h), true);
        draw_sections(ui, m, false);
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("##items", ImVec2(0, content_h), true);
        // The page needs a valid section; without one the pane stays empty.
        if (runtime_has_section(ui)) draw_page(ui, theme, f, false);
        ImGui::EndChild();
    } else {
        ImGui::BeginChild("##content", ImVec2(0, content_h), true);
        if (ui->in_section)
            draw_page(ui, theme, f, true);
        else
            draw_sections(ui, m, true);
        ImGui::EndChild();
    }

    ImGui::Separator();
    ImGui::BeginChild("##footer", ImVec2(wrap, footer_h), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    // A wrap position of 0 wraps at the edge of the footer pane.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextDisabled("%s", hint);
    ImGui::PopTextWrapPos();
    if (ui->status_timer > 0) {
        ImGui::TextColored(color(theme.accent2), "%s", ui->status);
        run_status_clock(ui, io.DeltaTime);
    }
    ImGui::EndChild();
    ImGui::SameLine();
    // Drawn last, beside the footer text, so the rest of the window is already complete when the
    // menu is closed.
    if (ImGui::Button("Resume", ImVec2(button_w, button_h))) palvo_runtime_ui_close(ui);
}

}  // namespace

// Must be called inside an ImGui frame, between NewFrame and Render. It does nothing without a
// context or while the display has no size.
extern "C" void palvo_runtime_ui_render_imgui(PalvoRuntimeUi *ui) {
    if (!ui || !ImGui::GetCurrentContext()) return;
    ImVec2 display = ImGui::GetIO().DisplaySize;
    if (display.x <= 0 || display.y <= 0) return;
    LauncherTheme theme;
    launcher_theme_for_game(&theme, ui->desc.console_key);
    if (!ui->open) {
        // With the menu closed there is no display scale to apply, so the toast uses the theme's
        // own metrics.
        if (palvo_runtime_ui_toast_visible(ui)) draw_toast(ui, theme, theme_metrics(theme));
        return;
    }
    Frame f = frame_for(ui, theme, display);
    // The background list lies behind all ImGui windows, so it darkens the game and not the menu.
    // The 0.5 rounds: a dim of 0.5 gives 128.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), display,
                                                  IM_COL32(0, 0, 0, int(255 * ui->dim + 0.5f)));
    // Position and size are set in every frame, so the window follows a resized display.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(f.window, ImGuiCond_Always);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings;
    // Stops ImGui from acting on navigation keys that already reach the menu as input codes.
    if (!ui->editing) flags |= ImGuiWindowFlags_NoNavInputs;
    // Comes before Begin, which reads the window's rounding, padding and colours.
    push_style(ui, theme, f);
    if (ImGui::Begin("##palvo-runtime-ui", nullptr, flags)) draw_window(ui, theme, f);
    ImGui::End();
    ImGui::PopStyleColor(kStyleColors);
    ImGui::PopStyleVar(kStyleVars);
    // Follows the pops because the toast pushes its own style, and comes after the menu window in
    // drawing order.
    if (palvo_runtime_ui_toast_visible(ui)) draw_toast(ui, theme, f.m);
}
