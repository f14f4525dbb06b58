// The keyboard profile row under the keyboard bindings: choose, load, save
// as, rename and delete named profiles of the player's keys, load keys from
// any file, and the notes their results leave for a few seconds.
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "bindings/kb_profiles.h"
#include "bindings/launcher_binds.h"
#include "core/api/launcher_text.h"
#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// kNameSize counts the terminator. The name buffers here share it, so a name can be copied between
// them without being cut.
enum { kNameSize = TOX_KBP_NAME_MAX + 1, kListMax = 64 };

// What the row, its dialogs and its notes share between frames. There is one for all players, so
// it describes only the player it was last read for.
struct KbProfiles {
    int player = -1;
    // The stamp of the player's keys at the last read; a different one at the next draw means the
    // keys have changed since.
    unsigned keys_stamp = 0;
    // Starts true so that the first draw reads the list; later set by whatever may have changed
    // profiles or keys.
    bool stale = true;
    ToxKbpEntry names[kListMax];
    int count = 0;
    // The profile the combo shows and that Load, Rename and Delete act on. It can differ from
    // in_use, the profile the player's keys match, until it is loaded.
    char selection[kNameSize] = "";
    char in_use[kNameSize] = "";
    // The text field of both the save and the rename dialog. The button that opens a dialog fills
    // it first, so text from the other one does not carry over.
    char edit[kNameSize] = "";
    bool save_open = false, rename_open = false, delete_open = false;
    char note[200] = "";
    bool note_error = false;
    double note_until = 0.0;
};

KbProfiles g_kb_profiles;
// The result of loading keys from a file has its own flag and end time, apart from the note above,
// so both lines can show at once.
bool s_kb_profile_load_ok = false;
double s_kb_profile_loaded_until = 0.0;

bool same_ci(const char *a, const char *b) { return lps_streq_ci(a, b) != 0; }

// The listed name equal to name in any letter case, or null.
const char *listed(const char *name) {
    for (int i = 0; i < g_kb_profiles.count; ++i) {
        if (same_ci(g_kb_profiles.names[i].name, name)) return g_kb_profiles.names[i].name;
    }
    return nullptr;
}

// Reads the list and the profile in use for 0-based player p; the binding calls take players from
// 1. Afterwards the selection is a listed name, the profile in use or "Default".
void kb_profile_read(LauncherModel *m, int p) {
    KbProfiles &g = g_kb_profiles;
    const bool same_player = g.player == p;
    g.count = launcher_binds_kb_profile_list(m, g.names, kListMax);
    launcher_binds_kb_profile_in_use(m, p + 1, g.in_use, sizeof g.in_use);
    // The list must already be fresh here, since listed() searches it. A selection survives only
    // for the same player and takes the list's spelling: "arcade" becomes "Arcade" if that is how
    // it is listed. One that has been renamed or deleted elsewhere falls back to the profile in
    // use.
    const char *kept = same_player ? listed(g.selection) : nullptr;
    if (kept) {
        char name[kNameSize];
        utf8_copy(name, sizeof name, kept);
        utf8_copy(g.selection, sizeof g.selection, name);
    } else {
        utf8_copy(g.selection, sizeof g.selection, g.in_use[0] ? g.in_use : "Default");
    }
    g.player = p;
    g.keys_stamp = launcher_binds_kb_keys_stamp(m, p + 1);
    g.stale = false;
}

// Turns a result code into the note's text and starts its three seconds. message and argument are
// used only on success; failures have fixed texts. A new note replaces one still showing.
void kb_profile_note(int result, const char *message, const char *argument) {
    KbProfiles &g = g_kb_profiles;
    g.note_error = result != 0;
    switch (result) {
    case TOX_KBP_OK: std::snprintf(g.note, sizeof g.note, "%s: %s", launcher_i18n_text(message), argument); break;
    case TOX_KBP_INVALID_NAME: utf8_copy(g.note, sizeof g.note, launcher_i18n_text("Not a profile name.")); break;
    case TOX_KBP_RESERVED_NAME:
        utf8_copy(g.note, sizeof g.note, launcher_i18n_text("Default is built in. It cannot be replaced, renamed or deleted."));
        break;
    case TOX_KBP_EXISTS: utf8_copy(g.note, sizeof g.note, launcher_i18n_text("A profile of that name exists.")); break;
    case TOX_KBP_NOT_FOUND: utf8_copy(g.note, sizeof g.note, launcher_i18n_text("That profile is no longer in the folder.")); break;
    case TOX_KBP_UNREADABLE: utf8_copy(g.note, sizeof g.note, launcher_i18n_text("That file holds no keys; keys unchanged.")); break;
    default: utf8_copy(g.note, sizeof g.note, launcher_i18n_text("The profile could not be read or written.")); break;
    }
    g.note_until = ImGui::GetTime() + 3.0;
    // Set after failures too: a profile that was not found, for example, should also leave the
    // list at the next draw.
    g.stale = true;
}

// Draws the name field with its verdict line and returns whether the name may be used. out
// receives the trimmed name and must hold kNameSize bytes.
bool kb_profile_name_box(const LauncherTheme &th, const char *id, char *out, const char *message,
                         bool existing_allowed) {
    KbProfiles &g = g_kb_profiles;
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(320.0f);
    ImGui::InputText(id, g.edit, sizeof g.edit);
    const char *names[kListMax];
    for (int i = 0; i < g.count; ++i) names[i] = g.names[i].name;
    // Saving passes an empty own name, so any listed name counts as existing and is offered for
    // replacement. Renaming passes the selection, so the profile's own name is no clash and
    // "arcade" can become "Arcade".
    const KbNameVerdict verdict = kb_profile_name_verdict(g.edit, names, g.count, existing_allowed ? "" : g.selection,
                                                          existing_allowed, launcher_i18n_text(message), out, kNameSize);
    ctl_text(verdict.warn ? th.warn : th.text_muted, verdict.message);
    return verdict.ok;
}

// Must run while the dialog's popup is the current one, because CloseCurrentPopup acts on that.
// The flag and the popup are closed together.
void close_dialog(bool &open) {
    open = false;
    ImGui::CloseCurrentPopup();
}

// The dialogs' last row: Cancel closes the dialog; the action button, greyed
// out unless enabled, answers whether it was pressed.
bool cancel_or_act(bool &open, const char *action, bool enabled) {
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120.0f, 0.0f)) || nav_cancel_popup()) close_dialog(open);
    ImGui::SameLine();
    ImGui::BeginDisabled(!enabled);
    const bool pressed = ImGui::Button(launcher_i18n_text(action), ImVec2(120.0f, 0.0f));
    ImGui::EndDisabled();
    return pressed && enabled;
}

// Typing a listed name, in any letter case, turns Save into Replace and passes the permission to
// overwrite. Otherwise the call gets 0, so a name that is not in the list read here is not
// replaced on purpose.
void save_dialog(LauncherModel *m, const LauncherTheme &th, int p) {
    KbProfiles &g = g_kb_profiles;
    if (!dialog_begin("Save keyboard profile", g.save_open)) return;
    char line[128];
    std::snprintf(line, sizeof line, launcher_i18n_text("Save Player %d's keys as a profile. Every game lists it."), p + 1);
    ImGui::TextUnformatted(line);
    char name[kNameSize];
    const bool ok = kb_profile_name_box(th, "##kb_profile_save", name,
                                        "A profile of that name exists. Saving replaces its keys.", true);
    const char *existing = listed(name);
    if (cancel_or_act(g.save_open, existing ? "Replace" : "Save", ok)) {
        // existing points into the shared list, so the name is copied before the call. On success
        // the selection takes the listed spelling when replacing, else the typed one.
        char chosen[kNameSize];
        utf8_copy(chosen, sizeof chosen, existing ? existing : name);
        const int result = launcher_binds_kb_profile_save_as(m, p + 1, name, existing ? 1 : 0);
        if (result == TOX_KBP_OK) utf8_copy(g.selection, sizeof g.selection, chosen);
        kb_profile_note(result, "Profile saved", g.selection);
        close_dialog(g.save_open);
    }
    ImGui::EndPopup();
}

void rename_dialog(LauncherModel *m, const LauncherTheme &th) {
    KbProfiles &g = g_kb_profiles;
    if (!dialog_begin("Rename keyboard profile", g.rename_open)) return;
    char line[128];
    std::snprintf(line, sizeof line, launcher_i18n_text("New name for the profile \"%s\":"), g.selection);
    ImGui::TextUnformatted(line);
    char name[kNameSize];
    const bool ok = kb_profile_name_box(th, "##kb_profile_rename", name, "A profile of that name exists.", false);
    if (cancel_or_act(g.rename_open, "Rename", ok)) {
        const int result = launcher_binds_kb_profile_rename(m, g.selection, name);
        // Moved to the new name only on success. Keeping the old one would make the next read miss
        // it in the list and fall back to the profile in use.
        if (result == TOX_KBP_OK) utf8_copy(g.selection, sizeof g.selection, name);
        kb_profile_note(result, "Profile renamed", g.selection);
        close_dialog(g.rename_open);
    }
    ImGui::EndPopup();
}

void delete_dialog(LauncherModel *m, const LauncherTheme &th) {
    KbProfiles &g = g_kb_profiles;
    if (!dialog_begin("Delete keyboard profile?", g.delete_open)) return;
    char line[128];
    std::snprintf(line, sizeof line, launcher_i18n_text("Delete the profile \"%s\"? Every game loses it."), g.selection);
    ImGui::TextUnformatted(line);
    ctl_text(th.text_muted, launcher_i18n_text("The keys in use do not change."));
    if (cancel_or_act(g.delete_open, "Delete", true)) {
        // The selection is left alone here: the next read no longer finds the deleted name and
        // picks the profile in use or "Default". The copy gives the call and the note a name of
        // their own.
        char deleted[kNameSize];
        utf8_copy(deleted, sizeof deleted, g.selection);
        kb_profile_note(launcher_binds_kb_profile_delete(m, deleted), "Profile deleted", deleted);
        close_dialog(g.delete_open);
    }
    ImGui::EndPopup();
}

// The width ImGui gives a button without a set size, so a row can be measured before it is drawn.
float label_button_w(const char *label) {
    return ImGui::CalcTextSize(launcher_i18n_text(label)).x + 2.0f * ImGui::GetStyle().FramePadding.x;
}

// Continues the line after a gap, or starts a new one when width does not fit.
// The profile list's rows; the one picked becomes the selection.
void profile_rows(KbProfiles &g) {
    // Exact comparison is enough for the highlight, because a read gives the selection the list's
    // spelling. The index serves as the id, so names stay out of it.
    for (int i = 0; i < g.count; ++i) {
        ImGui::PushID(i);
        if (ctl_selectable("##name", g.names[i].name, std::strcmp(g.names[i].name, g.selection) == 0)) {
            char name[kNameSize];
            utf8_copy(name, sizeof name, g.names[i].name);
            utf8_copy(g.selection, sizeof g.selection, name);
        }
        ImGui::PopID();
    }
}

// The room is measured after SameLine has moved the cursor past the last item and the gap; NewLine
// then takes the move back. With 300 pixels left, a width of 320 starts a new line.
void same_line_if_fits(float width) {
    ImGui::SameLine(0.0f, 18.0f);
    if (width > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
}

// The row's next button beside the last one, or on the next line where the
// region has no room for it whole.
void next_button_place(const char *label) {
    ImGui::SameLine();
    if (label_button_w(label) > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
}

}  // namespace

// Judges the trimmed copy, not the typed text: "  My keys " is checked as "My keys". Without a
// trimmed buffer the name counts as empty and is refused. The tests run from empty over built in
// and bad characters to existing, and the first that applies gives the message.
KbNameVerdict kb_profile_name_verdict(const char *typed, const char *const *names, int count, const char *own,
                                      bool existing_allowed, const char *exists_message, char *trimmed,
                                      size_t trimmed_size) {
    const char *start = typed ? typed : "";
    while (*start == ' ') ++start;
    size_t length = std::strlen(start);
    while (length > 0 && start[length - 1] == ' ') --length;
    if (trimmed && trimmed_size > 0) std::snprintf(trimmed, trimmed_size, "%.*s", int(length), start);
    const char *name = trimmed ? trimmed : "";
    bool exists = false;
    for (int i = 0; i < count; ++i) {
        // Letter case is ignored for a clash but not for the own name, which is excluded by its
        // exact listed spelling.
        if (names[i] && same_ci(names[i], name) && std::strcmp(names[i], own ? own : "") != 0) exists = true;
    }
    const int check = tox_kbp_check_name(name);
    if (!name[0]) return {false, true, " "};
    if (check == 2) return {false, true, launcher_i18n_text("Default is built in and cannot be replaced.")};
    if (check == 1) return {false, true, launcher_i18n_text("Use letters, digits, spaces and - _ . ( ) +  (32 at most).")};
    // The same finding is a muted hint with the name allowed when saving, and a warning with the
    // name refused when renaming.
    if (exists) return {existing_allowed, !existing_allowed, exists_message ? exists_message : " "};
    return {true, false, " "};
}

// Draws the row from the shared state, reading it again first when needed. The buttons for saving,
// renaming and deleting only set a flag; the dialogs drawn at the end do the work in this or a
// later frame.
void draw_kb_profile_row(LauncherModel *m, const LauncherTheme *theme, int player) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    KbProfiles &g = g_kb_profiles;
    const int p = player < 0 ? 0 : (player > 7 ? 7 : player);
    // Three causes for a new read: something here marked the state stale, another player is shown,
    // or the keys were changed outside this row.
    if (g.stale || g.player != p || g.keys_stamp != launcher_binds_kb_keys_stamp(m, p + 1)) kb_profile_read(m, p);
    // Fixed before the combo, which may change the selection within this frame. The BeginDisabled
    // and EndDisabled below both depend on it and must agree.
    const bool is_default = same_ci(g.selection, "Default");
    const ImGuiStyle &style = ImGui::GetStyle();
    // The whole row on one line: the label, the 220 pixel combo and four buttons are six items,
    // hence five gaps.
    const float row_w = ImGui::CalcTextSize(launcher_i18n_text("Profile")).x + 220.0f + 5.0f * style.ItemSpacing.x +
                        label_button_w("Load") + label_button_w("Save as...") + label_button_w("Rename") +
                        label_button_w("Delete");
    same_line_if_fits(row_w);
    ImGui::AlignTextToFramePadding();
    ctl_text(th.text_muted, launcher_i18n_text("Profile"));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(220.0f);
    if (ctl_begin_combo("##kb_profile", g.selection)) {
        // Done only in the frame the list opens, so profiles added or removed in the meantime show
        // up without a read in each frame it stays open.
        if (ImGui::IsWindowAppearing()) {
            tox_kbp_invalidate();
            kb_profile_read(m, p);
        }
        profile_rows(g);
        ImGui::EndCombo();
    }
    char tip[1200];
    next_button_place("Load");
    // The note also marks the state stale, so the next draw works out anew which profile is in
    // use.
    if (ImGui::Button(launcher_i18n_text("Load")))
        kb_profile_note(launcher_binds_kb_profile_load(m, p + 1, g.selection), "Profile loaded", g.selection);
    std::snprintf(tip, sizeof tip, launcher_i18n_text("Put the keys of \"%s\" on Player %d."), g.selection, p + 1);
    ctl_tooltip(tip);
    next_button_place("Save as...");
    if (ImGui::Button(launcher_i18n_text("Save as..."))) {
        // "Default" would be refused as a name, so the field starts empty for it.
        utf8_copy(g.edit, sizeof g.edit, is_default ? "" : g.selection);
        g.save_open = true;
    }
    std::snprintf(tip, sizeof tip, launcher_i18n_text("Save Player %d's keys under a name. Every game lists it.\n%s"),
                  p + 1, launcher_binds_kb_profiles_dir(m));
    ctl_tooltip(tip);
    // Covers both Rename and Delete; it ends after the Delete button, under the same condition.
    if (is_default) ImGui::BeginDisabled();
    next_button_place("Rename");
    const char built_in[] = "Default is built in. It cannot be renamed or deleted.";
    if (ImGui::Button(launcher_i18n_text("Rename"))) {
        utf8_copy(g.edit, sizeof g.edit, g.selection);
        g.rename_open = true;
    }
    if (is_default) settings_tooltip_now(built_in);
    next_button_place("Delete");
    if (ImGui::Button(launcher_i18n_text("Delete"))) g.delete_open = true;
    if (is_default) {
        settings_tooltip_now(built_in);
        ImGui::EndDisabled();
    }
    char in_use[96];
    if (g.in_use[0]) {
        std::snprintf(in_use, sizeof in_use, launcher_i18n_text("Keys in use: %s"), g.in_use);
    } else {
        utf8_copy(in_use, sizeof in_use, launcher_i18n_text("Keys in use: not saved as a profile"));
    }
    same_line_if_fits(ImGui::CalcTextSize(in_use).x);
    ImGui::AlignTextToFramePadding();
    ctl_text(th.text_muted, in_use);
    // Called in each draw of the row, since an open dialog has to be submitted every frame, and
    // after EndDisabled so that the greyed state does not reach into them.
    save_dialog(m, th, p);
    rename_dialog(m, th);
    delete_dialog(m, th);
}

void draw_kb_load_file_button(LauncherModel *m, int player) {
    if (!m) return;
    const int p = player < 0 ? 0 : (player > 7 ? 7 : player);
    ImGui::SameLine();
    // Right-aligns the 140 pixel button. With a content edge at 800 it belongs at 660; a cursor
    // already at 700 drops to a new line first and is then moved to 660. In a region too narrow
    // for that it stays at the line's start.
    const float at = ImGui::GetWindowContentRegionMax().x - 140.0f;
    if (ImGui::GetCursorPosX() > at) ImGui::NewLine();
    if (at > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(at);
    if (ImGui::Button(launcher_i18n_text("Load from file"), ImVec2(140.0f, 0.0f))) {
        // The callback holds the player by value, so the keys go to the player whose button was
        // pressed even if another is shown by then. m must still exist when it runs. A null path
        // changes nothing.
        ui_pick_file(m, launcher_i18n_text("Load keyboard profile"), {"*.ini"},
                     launcher_i18n_text("Keybinds profile (*.ini)"), [m, p](const char *path) {
                         if (!path) return;
                         s_kb_profile_load_ok = launcher_binds_load_keyboard_file(m, p + 1, path) != 0;
                         s_kb_profile_loaded_until = ImGui::GetTime() + 3.0;
                         // The loaded keys may match another profile or none, so the row has to
                         // read again.
                         g_kb_profiles.stale = true;
                     });
    }
}

void draw_kb_profile_notes(const LauncherTheme *theme) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const KbProfiles &g = g_kb_profiles;
    const double now = ImGui::GetTime();
    if (now < g.note_until) {
        ctl_text(g.note_error ? th.warn : th.accent2, g.note);
        // Passes on the seconds left, so that a frame is due when the note ends and it does not
        // linger while nothing else redraws.
        shell_frame_wake_after(g.note_until - now);
    }
    if (now < s_kb_profile_loaded_until) {
        shell_frame_wake_after(s_kb_profile_loaded_until - now);
        if (s_kb_profile_load_ok) {
            ctl_text(th.accent2, launcher_i18n_text("Input Profile Loaded!"));
        } else {
            ctl_text(th.warn, launcher_i18n_text("Not a keybinds profile; keys unchanged."));
        }
    }
}
