// The modal dialogs of the root window in their fixed order, and the
// confirmation dialogs drawn inline. A dialog opens while its model flag is
// set and stays centred on the viewport, also when the window is resized.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "model/model_skip_launcher.h"
#include "ui/mods/mod_preparation.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/setup_wizard.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Draws the root window's dialogs each frame from flags in the model. root_draw_modals calls them
// in turn; the BIOS and rebuild dialogs each share one drawing function fed by constant records of
// texts, a flag and callbacks. A button calls into the model, and these dialogs close their popup
// on the next frame that finds the flag at zero, while confirm_dialog closes its popup itself. The
// built-in picker follows the global g_picker instead of a model flag.
const float kDialogButtonH = 32.0f;

// PushTextWrapPos takes a position in the window, not a width, so the cursor's x is added: at x 20
// a width of 420 wraps at 440.
void wrapped_at(float width, const char *text) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
}

void wrapped_colored_at(float width, const JnxColor &color, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    wrapped_at(width, text);
    ImGui::PopStyleColor();
}

// The two system-file dialogs differ only in their texts and actions.
struct BiosDialog {
    const char *title;
    // A pointer to member, so that one function can serve both dialogs. bios_dialog also compares
    // it to tell which of the two records it is drawing.
    uint8_t LauncherModel::*flag;
    float wrap;
    // This text and the next are alternatives for when the model offers no prepare step: this one
    // if the bundled BIOS is offered, the other if not.
    const char *text_with_openbios;
    const char *text;
    const char *selection_label;
    const char *selection_openbios;
    // The three callbacks run while the popup is still open. bios_dialog does not clear the flag
    // itself, so the popup stays until the model sets it to zero.
    void (*accept)(LauncherModel *);
    void (*use_openbios)(LauncherModel *);
    void (*cancel)(LauncherModel *);
};

void confirm_use_openbios(LauncherModel *m) {
    // The open confirmation is cancelled before the new path is requested, so the cancel cannot
    // act on the new request.
    launcher_model_bios_confirm_cancel(m);
    launcher_model_request_bios_path(m, "");
}

// Texts and labels are kept in English here and go through launcher_i18n_text when drawn; the
// title is handed to dialog_begin as it stands.
const BiosDialog kSwitchBios = {
    "Switch BIOS?",
    &LauncherModel::bios_confirm_open,
    420.0f,
    "This retail BIOS is not compiled into the current build yet. Generate & rebuild will emit its BIOS C and "
    "rebuild the game binary with your current disc and toolchain. OpenBIOS switches never need this \xE2\x80\x94 use "
    "Use OpenBIOS instead.",
    "This retail BIOS is not compiled into the current build yet. Generate & rebuild will emit its BIOS C and "
    "rebuild the game binary with your current disc and toolchain.",
    "Selected:",
    "Selected: OpenBIOS",
    launcher_model_bios_confirm_accept,
    confirm_use_openbios,
    launcher_model_bios_confirm_cancel,
};

// Same layout as the switch dialog, but about the BIOS already in the settings: it comes up for
// Play, not for a new choice, and so has its own three callbacks.
const BiosDialog kBiosPlayPrompt = {
    "BIOS not ready to Play",
    &LauncherModel::bios_play_prompt_open,
    440.0f,
    "The selected retail BIOS is not compiled into this build. Generate & rebuild with it (same disc and "
    "toolchain), switch to OpenBIOS to Play without rebuilding, or cancel and keep the current selection.",
    "The selected retail BIOS is not compiled into this build. Generate & rebuild with it (same disc and "
    "toolchain), or cancel and keep the current selection.",
    "Current selection:",
    "Current selection: OpenBIOS",
    launcher_model_bios_play_generate,
    launcher_model_bios_play_use_openbios,
    launcher_model_bios_play_cancel,
};

void bios_dialog(LauncherModel *m, const LauncherTheme &th, const BiosDialog &d) {
    const bool open = m->*d.flag != 0;
    if (!dialog_begin(d.title, open)) return;
    // The popup can still be on ImGui's stack after the flag went to zero. This takes it down, and
    // the body is drawn once more so that EndPopup is still reached.
    if (!open) ImGui::CloseCurrentPopup();
    const bool prepare = launcher_model_bios_prepare_available(m) != 0;
    const bool openbios = launcher_model_bundled_bios_offered(m) != 0;
    if (prepare) {
        wrapped_at(d.wrap, launcher_model_bios_prepare_note(m));
    } else {
        wrapped_at(d.wrap, launcher_i18n_text(openbios ? d.text_with_openbios : d.text));
    }
    ImGui::Dummy(ImVec2(0, 8));
    // The switch dialog asks about a choice not applied yet, so it shows the pending path; the
    // Play prompt shows the path in the settings. An empty path is shown as OpenBIOS.
    const char *selected = d.flag == &LauncherModel::bios_confirm_open ? m->bios_pending_path : m->settings.bios_path;
    if (selected[0]) {
        text_colored(th.text_muted, launcher_i18n_text(d.selection_label));
        ImGui::SameLine();
        wrapped_at(d.wrap, selected);
    } else {
        text_colored(th.text_muted, launcher_i18n_text(d.selection_openbios));
    }
    if (m->bios_message[0]) {
        ImGui::Dummy(ImVec2(0, 6));
        wrapped_colored_at(d.wrap, th.warn, m->bios_message);
    }
    ImGui::Dummy(ImVec2(0, 12));

    const bool has_image = m->rom_set && m->rom_path[0];
    // Either of the two being set is enough to offer the rebuild.
    const bool can_prepare_disc = m->prepare_disc || m->prepare_disc_progress;
    // With a prepare step the model supplies the button's text and the disc checks below do not
    // apply. Both branches end in the same accept callback, which has to tell the cases apart
    // itself.
    if (prepare) {
        if (ImGui::Button(launcher_model_bios_prepare_button(m), ImVec2(200, kDialogButtonH))) d.accept(m);
    } else {
        const bool enabled = has_image && can_prepare_disc;
        ImGui::BeginDisabled(!enabled);
        if (ImGui::Button(launcher_i18n_text("Generate & rebuild\xE2\x80\xA6"), ImVec2(200, kDialogButtonH))) {
            d.accept(m);
        }
        ImGui::EndDisabled();
        if (!enabled) {
            // Missing project support is named first, since choosing a disc would not help then.
            // With support present and no image set, the tooltip asks for a disc image. It belongs
            // to the last item drawn, so it has to come right after the button.
            const char *why = !can_prepare_disc
                                  ? "Generate is unavailable (project/SDK not found).\nLaunch from Tamblin Launcher, or "
                                    "run the game from its source tree (src/current)."
                                  : (has_image ? "Generate is unavailable." : "Select a disc image first");
            set_item_tooltip(launcher_i18n_text(why));
        }
    }
    ImGui::SameLine();
    // The OpenBIOS button brings its own SameLine, so Cancel stays in the row whether or not it is
    // drawn.
    if (openbios) {
        if (ImGui::Button(launcher_i18n_text("Use OpenBIOS"), ImVec2(130, kDialogButtonH))) d.use_openbios(m);
        ImGui::SameLine();
    }
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, kDialogButtonH)) || nav_cancel_popup()) d.cancel(m);
    ImGui::EndPopup();
}

// The two rebuild confirmations: a description, a warning, a note and two
// buttons.
struct RebuildDialog {
    const char *title;
    // rebuild_dialog just reads this flag, so accept and cancel both have to lead to its being
    // cleared or the popup stays open.
    uint8_t LauncherModel::*flag;
    const char *text;
    const char *warning;
    const char *note;
    const char *accept_label;
    float accept_width;
    void (*accept)(LauncherModel *);
    void (*cancel)(LauncherModel *);
};

const RebuildDialog kPgoDialog = {
    "Optimize FMV Playback?",
    &LauncherModel::pgo_confirm_open,
    "This will rebuild an instrumented binary, run the intro FMV in PGO training mode (video window open \xE2\x80\x94 do "
    "not close or interact with it), then rebuild the game with those profiles. Existing generated C is reused; the "
    "setup wizard is not run.",
    "Expect several minutes. Keep this launcher open until training finishes, then the optimized binary relaunches.",
    "Each peer may run this independently for rollback netplay. Digests must still match.",
    "Start training",
    160.0f,
    launcher_model_pgo_confirm_accept,
    launcher_model_pgo_confirm_cancel,
};

// Drawn by the same function as the training dialog; the wider accept button makes room for the
// longer label.
const RebuildDialog kFmvTimingDialog = {
    "Apply FMV Timing Opt?",
    &LauncherModel::fmv_timing_confirm_open,
    "This regenerates game C from game.toml (including load_charge_batch for VLC leaves), then rebuilds. It does not "
    "disable load-delay and does not run PGO training.",
    "Expect a few minutes for generate + rebuild. The launcher will relaunch the new binary when done.",
    "Both peers need the same load_charge_batch setting for matching rollback digests.",
    "Generate & rebuild",
    180.0f,
    launcher_model_fmv_timing_confirm_accept,
    launcher_model_fmv_timing_confirm_cancel,
};

void rebuild_dialog(LauncherModel *m, const LauncherTheme &th, const RebuildDialog &d) {
    const bool open = m->*d.flag != 0;
    if (!dialog_begin(d.title, open)) return;
    if (!open) ImGui::CloseCurrentPopup();
    // One wrap width serves both records, unlike the BIOS dialogs, which carry their own.
    const float wrap = 460.0f;
    wrapped_at(wrap, launcher_i18n_text(d.text));
    ImGui::Dummy(ImVec2(0, 8));
    wrapped_colored_at(wrap, th.warn, launcher_i18n_text(d.warning));
    ImGui::Dummy(ImVec2(0, 6));
    wrapped_colored_at(wrap, th.text_muted, launcher_i18n_text(d.note));
    ImGui::Dummy(ImVec2(0, 12));
    if (ImGui::Button(launcher_i18n_text(d.accept_label), ImVec2(d.accept_width, kDialogButtonH))) d.accept(m);
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, kDialogButtonH)) || nav_cancel_popup()) d.cancel(m);
    ImGui::EndPopup();
}

void builtin_picker_modal(LauncherModel *m, const LauncherTheme &th) {
    const char *name = "##builtin_picker_modal";
    // The picker can also be shown embedded in another view, and then this popup must stay away.
    // Both share the state in g_picker.
    const bool open = g_picker.open && !g_picker.embedded;
    // Opens the popup on the first frame it is wanted; later frames find it open and skip this.
    if (open && !ImGui::IsPopupOpen(name)) ImGui::OpenPopup(name);
    // Narrower in a smaller window; the browser fits its height itself.
    dialog_place(ImVec2(720.0f, 0.0f));
    // The browser's own first line is its title; a title bar would stand empty.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar;
    if (!ImGui::BeginPopupModal(name, nullptr, flags)) return;
    if (open) draw_builtin_rom_picker_contents(m, &th, true);
    // Read again instead of using the earlier result, because drawing the contents may have closed
    // the picker; the popup then goes in the same frame.
    if (!g_picker.open || g_picker.embedded) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// A question with a cancel and a confirm button, both closing it.
void confirm_dialog(LauncherModel *m, const char *title, bool open, const char *text, const char *confirm,
                    float confirm_width, void (*on_cancel)(LauncherModel *), void (*on_confirm)(LauncherModel *)) {
    if (!dialog_begin(title, open)) return;
    wrapped_at(440.0f, launcher_i18n_text(text));
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120, 0)) || nav_cancel_popup()) {
        on_cancel(m);
        // The popup closes here at once, but the callback must also clear the flag behind the open
        // argument, or the next frame would ask for the dialog again.
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text(confirm), ImVec2(confirm_width, 0))) {
        on_confirm(m);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

}  // namespace

void root_draw_modals(LauncherModel *m, const LauncherTheme &th) {
    // No dialog is drawn while a commit job runs. The model flags are left alone, so a dialog
    // whose flag is still set can show again afterwards.
    if (s_launch_commit && s_launch_commit->job.running) return;
    draw_setup_wizard_modal(m, &th);
    bios_dialog(m, th, kSwitchBios);
    bios_dialog(m, th, kBiosPlayPrompt);
    rebuild_dialog(m, th, kPgoDialog);
    rebuild_dialog(m, th, kFmvTimingDialog);
    builtin_picker_modal(m, th);
    // The cancel callback comes before the confirm callback. Both have the same type, so swapping
    // them would compile and reverse the buttons.
    confirm_dialog(m, "Skip the launcher on boot?", m->skip_confirm_open != 0,
                   "The launcher will no longer appear - the game boots straight in. Run with \"--launcher\" to bring "
                   "it back.",
                   "Skip on Boot", 140.0f, launcher_model_skip_cancel, launcher_model_skip_confirm);
    draw_netplay_player_modal(m, &th);
    root_draw_network_settings(m, th);
    draw_netplay_host_modal(m, &th);
    root_draw_join_lobby(m, th);
    root_draw_join_direct(m, th);
    draw_netplay_automatch_modal(m, &th);
    root_draw_moderation(m, th);
    draw_netplay_report_modal(m, &th);
    confirm_dialog(m, "Restore default settings?", m->restore_defaults_open != 0,
                   "This resets display, audio, controller, and launcher choices. Your selected ROM, SRAM, and save "
                   "states are not changed.",
                   "Restore Defaults", 150.0f, launcher_model_cancel_restore_defaults, launcher_model_restore_defaults);
}
