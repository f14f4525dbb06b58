// The wizard's media page: the system file, the game image or every disc of
// a set, the optional generate step, the messages and the button row.
#include <imgui.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "ui/settings/setup_draw.h"
#include "ui/settings/setup_wizard_parts.h"
#include "ui/settings/setup_wizard_texts.h"
#include "ui/settings/verdict_block.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char *tr(const char *text) { return launcher_i18n_text(text); }

// Ends with SameLine, because callers put the path on the same row.
void ok_or_needed(bool ok, const LauncherTheme &th) {
    ImGui::AlignTextToFramePadding();
    setup_text(ok ? th.good : th.warn, tr(ok ? "OK" : "Needed"));
    ImGui::SameLine();
}

// A path cut from the left to the width, on the current row.
void path_text(const char *path, float width, size_t buffer, const JnxColor &color) {
    char cut[260];
    // The limit is capped at the array's size, so elide_left is never told it may write more than
    // cut holds: 220 stays 220, and 300 would become 260.
    elide_left(path, width, cut, buffer < sizeof cut ? buffer : sizeof cut);
    ImGui::AlignTextToFramePadding();
    setup_text(color, cut);
}

// setup_button reads this padding from the style, so its check for low buttons works with 6: at
// height 32, a font of 20 just fits and a font of 22 lowers the padding to 5.
bool padded_button(const char *label, ImVec2 size, bool enabled = true, const char *tip = nullptr) {
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
    const bool clicked = setup_button(label, size, enabled, tip);
    ImGui::PopStyleVar();
    return clicked;
}

void draw_header(LauncherModel *m, const SetupFacts &f, const LauncherTheme &th) {
    char title[160], body[640];
    setup_media_header(m, f, title, sizeof title, body, sizeof body);
    setup_text(th.accent, title);
    setup_text_wrapped(th.text_muted, body);
    ImGui::Dummy(ImVec2(0, 10));
}

void draw_bios_step(LauncherModel *m, const SetupFacts &f, const LauncherTheme &th) {
    const SetupBiosTexts t = setup_bios_texts(f);
    ImGui::TextUnformatted(tr(t.heading));
    setup_text_wrapped(th.text_muted, t.help);
    const char *path = m->settings.bios_path;
    // The mark follows bios_usable and not the path, so "OK" can stand beside the label for an
    // empty path.
    ok_or_needed(m->bios_usable != 0, th);
    path_text(path[0] ? path : tr(t.empty_label), 300.0f, 220, path[0] ? th.text : th.text_muted);
    ImGui::SameLine();
    if (padded_button("Browse BIOS##setup", ImVec2(120, 32))) setup_pick_bios(m, tr(t.picker_title));
    if (f.kind == kSetupPlayStation && f.builtin_bios) {
        ImGui::SameLine();
        // An empty bios_path counts as OpenBIOS being selected, so the button works just while a
        // path is set. The two states have separate tooltips: setup_button shows the one for the
        // disabled button, and the call after it adds the other.
        const bool custom = path[0] != '\0';
        if (padded_button("Use OpenBIOS##setup", ImVec2(128, 32), custom, "OpenBIOS is already selected.")) {
            launcher_model_request_bios_path(m, "");
        }
        if (custom) set_item_tooltip(tr("Switch to bundled OpenBIOS (no rebuild)."));
    }
    if (m->bios_message[0]) {
        // Either flag is enough for the warning colour; without them the message is plain muted
        // information.
        setup_text_wrapped(m->bios_warning || m->bios_needs_rebuild ? th.warn : th.text_muted, m->bios_message);
    }
    ImGui::Dummy(ImVec2(0, 12));
}

void help_marker(const LauncherTheme &th) {
    setup_text(th.text_muted, "(?)");
    // The mark is drawn on each call, but the long text is only translated and formatted while the
    // mouse is over it.
    if (!ImGui::IsItemHovered()) return;
    // The second text ends in an open bracket; the address follows it and the format's own ")."
    // closes it. A translation has to keep that open end.
    tooltip_for_itemf("%s\n\n%s%s).\n\n%s",
                      tr("psxpalvo games require a .cue + .bin dump of the disc, a .chd compressed dump, or an "
                         "official re-release image (.car, e.g. from the Steam Special Edition)."),
                      tr("A single-track .bin or .iso cannot be converted to multitrack. Redump-style dumps are "
                         "the usual source; you can make your own from the original disc with redumper ("),
                      PALVO_REDUMPER_URL, tr("Always point Generate at the .cue when one exists."));
}

void draw_disc_row(LauncherModel *m, int i, const LauncherTheme &th) {
    // The rows share the button label "Browse", so the disc index is what keeps their ids apart,
    // both for ImGui and for the id setup_button computes.
    ImGui::PushID(i);
    const float row_x = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    setup_text(th.text, launcher_model_disc_label(m, i));
    // A fixed offset from the row's start lines up the paths whatever the length of the disc
    // labels.
    ImGui::SameLine(row_x + 72.0f);
    // Leaves room for the button (88) and a gap (12): with 500 available the path gets 400.
    const float width = ImGui::GetContentRegionAvail().x - 88.0f - 12.0f;
    const char *suggested = launcher_model_disc_suggested_name(m, i);
    // Three cases in order: a ready disc shows its path, a missing one with a known file name
    // shows that name muted as a hint, and otherwise a placeholder stands there. The tooltip
    // repeats the text in full because the row may cut it.
    if (launcher_model_disc_ready(m, i)) {
        const char *path = launcher_model_disc_path(m, i);
        path_text(path, width, 260, th.text);
        if (ImGui::IsItemHovered()) tooltip_for_item(path);
    } else if (suggested[0]) {
        path_text(suggested, width, 260, th.text_muted);
        if (ImGui::IsItemHovered()) tooltip_for_itemf(tr("Look for a file named:\n%s"), suggested);
    } else {
        path_text(tr("(not selected)"), width, 260, th.text_muted);
    }
    ImGui::SameLine();
    const float left = ImGui::GetContentRegionAvail().x;
    // Moves the button to the right edge after a short path: with 130 left the cursor advances by
    // 42. With 88 or less it stays where it is.
    if (left > 88.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + left - 88.0f);
    if (setup_button("Browse", ImVec2(88, 0), true)) {
        char title[96];
        setup_format(title, sizeof title, tr("Select %s (.cue/.bin/.car/.chd)"), launcher_model_disc_label(m, i));
        setup_pick_disc(m, i, title);
    }
    ImGui::PopID();
}

void draw_disc_set_step(LauncherModel *m, const SetupFacts &f, const LauncherTheme &th) {
    const int count = launcher_model_disc_count(m);
    // Counted before the rows are drawn, so a disc picked further down does not change this
    // frame's count, colour or find button.
    const int ready = launcher_model_discs_ready_count(m);
    ImGui::Text(tr("%s. Disc images (%d)"), setup_step_image(f), count);
    char located[64];
    setup_format(located, sizeof located, tr("%d of %d located"), ready, count);
    setup_text(ready < count ? th.warn : th.good, located);
    ImGui::SameLine();
    setup_text(th.text_muted, tr("- all discs are required."));
    ImGui::SameLine();
    help_marker(th);
    const ImGuiStyle &style = ImGui::GetStyle();
    // One framed line per disc plus the padding above and below: 4 discs at 30 each with a padding
    // of 8 make 136. The child has no scrollbar, so a row that grows taller needs a change here
    // too.
    const float height = 2.0f * style.WindowPadding.y + float(count) * ImGui::GetFrameHeightWithSpacing();
    nav_begin_joined_child("##setup_discs", ImVec2(0, height), true, ImGuiWindowFlags_NoScrollbar);
    for (int i = 0; i < count; ++i) draw_disc_row(m, i, th);
    ImGui::EndChild();
    // The search starts from a disc that is already located, so it needs at least one, and it has
    // nothing to do once all are there. Only the first of these cases gets a tooltip.
    const bool can_find = ready >= 1 && ready < count;
    if (setup_button("Find other discs", ImVec2(150, 28), can_find,
                     ready == 0 ? "Pick one disc first, then this looks for the rest." : nullptr)) {
        // The result goes into status_text, which the page draws below this step, so it shows in
        // the same frame unless a generate job ends the page first.
        const int found = launcher_model_autofill_sibling_discs(m);
        if (found > 0) {
            setup_format(m->status_text, sizeof m->status_text, tr("Located %d more disc image(s)."), found);
        } else {
            // Passed through "%s" so that a percent sign in a translation is not read as a format.
            setup_format(m->status_text, sizeof m->status_text, "%s",
                         tr("No sibling disc images found next to the one you picked -- browse for them."));
        }
    }
}

void draw_image_note(const SetupFacts &f, const LauncherTheme &th) {
    if (f.kind == kSetupPlayStation) {
        char note[640];
        setup_format(note, sizeof note, "%s%s%s",
                 tr("NOTE: psxpalvo games require a .cue + .bin dump of the disc, a .chd compressed dump, or an "
                    "official re-release image (.car, e.g. from the Steam Special Edition). Note the number of "
                    "tracks required by this project; multitrack discs are often Redump-formatted dumps. You can "
                    "generate your own from the original disc with redumper ("),
                 PALVO_REDUMPER_URL,
                 tr("). You cannot convert a single-track .bin or .iso to multitrack."));
        setup_text_wrapped(th.text_muted, note);
        setup_link("Open redumper", PALVO_REDUMPER_URL, th.accent);
        return;
    }
    // Kinds other than these two fall through to the general wording.
    const char *line = f.kind == kSetupGba    ? "Select your verified Game Boy Advance ROM (.gba)."
                       : f.kind == kSetupSnes ? "Select your Super Nintendo ROM (.sfc / .smc)."
                                              : "Select your game ROM file.";
    setup_text(th.text_muted, tr(line));
}

// The extension with its dot when the path ends in a track image.
const char *track_extension(const char *path) {
    // The last dot counts only if it comes after the last slash: "/my.games/disc" gives null,
    // "/games/disc.BIN" gives ".BIN". The result points into path and lives no longer than it.
    const char *dot = strrchr(path, '.');
    const char *slash = strrchr(path, '/');
    if (!dot || (slash && dot < slash)) return nullptr;
    return strcasecmp(dot, ".bin") == 0 || strcasecmp(dot, ".img") == 0 ? dot : nullptr;
}

void draw_image_step(LauncherModel *m, const SetupFacts &f, const LauncherTheme &th) {
    ImGui::Text(tr("%s. %s image"), setup_step_image(f), f.noun);
    draw_image_note(f, th);
    // The mark asks setup_image_needed, while the text beside it looks at rom_set and rom_path, so
    // the two are decided separately.
    ok_or_needed(!setup_image_needed(m, f), th);
    path_text(m->rom_set && m->rom_path[0] ? m->rom_path : tr("(none selected)"), 360.0f, 220, th.text);
    ImGui::SameLine();
    char label[96];
    // ImGui hides what follows "##" but includes it in the button's id.
    setup_format(label, sizeof label, "%s %s##setup", tr("Browse"), f.noun);
    if (padded_button(label, ImVec2(128, 32))) {
        char title[96];
        if (f.kind == kSetupPlayStation) {
            setup_format(title, sizeof title, tr("Select %s (.cue/.bin/.car/.chd)"), f.noun);
        } else {
            setup_format(title, sizeof title, tr("Select %s"), f.noun);
        }
        setup_pick_image(m, title);
    }
    if (f.disc_console) draw_verdict_block(m, &th, ImGui::GetContentRegionAvail().x, true, false);
    // Null for other consoles and while no image is set, which skips the warning. The warning is
    // advice only: a track image stays selected.
    const char *ext = f.kind == kSetupPlayStation && m->rom_set ? track_extension(m->rom_path) : nullptr;
    if (ext) {
        char warning[256];
        setup_format(warning, sizeof warning,
                 tr("You picked a track image (%s). Prefer the matching .cue in the same folder so multitrack discs "
                    "are handled correctly."),
                 ext);
        setup_text_wrapped(th.warn, warning);
    }
}

// True when the button started a job.
bool draw_generate_step(LauncherModel *m, const SetupFacts &f, const LauncherTheme &th) {
    ImGui::Dummy(ImVec2(0, 12));
    char heading[128];
    setup_generate_heading(m, f, heading, sizeof heading);
    ImGui::TextUnformatted(heading);
    setup_text_wrapped(th.text_muted, setup_generate_help(m, f));
    const char *label = setup_generate_label(m, f);
    // Two kinds of prepare job: one works on the image already selected, so its button is disabled
    // while there is a blocker, whose text becomes the tooltip. The other asks for a separate dump
    // and is always enabled.
    if (m->prepare_uses_selected_media) {
        char why[128];
        const char *blocker = setup_generate_blocker(m, f, why, sizeof why);
        if (padded_button(label, ImVec2(240, 32), blocker == nullptr, blocker)) {
            launcher_model_start_prepare_disc(m, m->rom_path);
        }
    } else if (padded_button(label, ImVec2(240, 32))) {
        setup_pick_raw_dump(m, f.kind == kSetupPlayStation);
    }
    // Reads the model and not the click, so a start that left no job running, or a picker that was
    // cancelled, keeps the page going.
    return m->job_busy != 0;
}

// The button row; returns the page's outcome.
int draw_buttons(LauncherModel *m, const SetupFacts &f, const LauncherTheme &) {
    if (f.toolchain_step) {
        if (setup_button("Back", ImVec2(100, 34), true)) {
            // Both messages are cleared because the toolchain page draws the same two fields and
            // would show this page's text. The skip flag is reset along with them.
            m->setup_page = LAUNCHER_SETUP_TOOLCHAIN;
            m->toolchain_update_skipped = 0;
            m->error_text[0] = '\0';
            m->status_text[0] = '\0';
        }
        ImGui::SameLine();
    }
    int outcome = kSetupPageShown;
    // One of three endings: the BIOS regeneration buttons, no button at all while the game needs
    // generation, or the continue button. Back and Quit frame them in each case.
    if (setup_regen_row(f)) {
        const bool prepare = launcher_model_bios_prepare_available(m) != 0;
        const char *blocker = launcher_model_setup_bios_regen_blocker(m);
        if (setup_button(prepare ? launcher_model_bios_prepare_button(m) : "Generate & rebuild", ImVec2(220, 34),
                         blocker == nullptr, blocker)) {
            launcher_model_setup_start_bios_regen(m);
            // A press alone is not enough; the outcome changes only if the model now has a job
            // running.
            if (m->job_busy) outcome = kSetupPageJobStarted;
        }
        if (f.builtin_bios) {
            ImGui::SameLine();
            if (setup_button("Use OpenBIOS", ImVec2(130, 34), true)) launcher_model_request_bios_path(m, "");
            set_item_tooltip(tr("Play now with the bundled OpenBIOS (no rebuild)."));
        }
        ImGui::SameLine();
    } else if (m->needs_generation) {
        // This case finishes by itself as soon as the model allows it, without a press. The action
        // test keeps it from finishing again in later frames once a relaunch is already requested.
        if (launcher_model_can_finish_setup(m) && m->action != LAUNCHER_ACTION_LAUNCH_RELAUNCH) {
            launcher_model_finish_setup(m);
            outcome = kSetupPageFinished;
        }
    } else {
        char label[64], why[96];
        setup_continue_label(f, label, sizeof label);
        const bool can_finish = launcher_model_can_finish_setup(m) != 0;
        // setup_button returns false while disabled, so the finish below runs only when can_finish
        // held. The tooltip text is fetched in both cases but shown only on the disabled button.
        if (setup_button(label, ImVec2(220, 34), can_finish, setup_continue_tooltip(m, f, why, sizeof why))) {
            launcher_model_finish_setup(m);
            outcome = kSetupPageFinished;
        }
        ImGui::SameLine();
    }
    draw_setup_quit(m);
    // Called after the last row, so the ratio of 1 brings the end of the page to the bottom of the
    // view, with the error text just above the buttons.
    if (launcher_model_setup_error_reveal(m)) ImGui::SetScrollHereY(1.0f);
    return outcome;
}

}  // namespace

// The facts are taken once and handed to each step, so the whole frame is laid out from one
// snapshot even when a button changes the model halfway.
int draw_setup_media_page(LauncherModel *m, const LauncherTheme &th) {
    const SetupFacts f = setup_facts(m);
    draw_header(m, f, th);
    if (f.bios) draw_bios_step(m, f, th);
    // A count of 0 or 1 uses the single image step.
    if (launcher_model_disc_count(m) > 1) {
        draw_disc_set_step(m, f, th);
    } else {
        draw_image_step(m, f, th);
    }
    // The generate step is drawn only when both tests before it pass. If a job is running
    // afterwards, the messages and buttons are left out for this frame.
    if (!f.confirm_only && f.has_prepare && draw_generate_step(m, f, th)) return kSetupPageJobStarted;
    draw_setup_messages(m, th);
    return draw_buttons(m, f, th);
}

// Both texts can show at once, the status above the error. The last gap is added even without a
// message, so the button row keeps its distance.
void draw_setup_messages(const LauncherModel *m, const LauncherTheme &th) {
    if (m->status_text[0]) {
        ImGui::Dummy(ImVec2(0, 8));
        setup_text_wrapped(th.good, m->status_text);
    }
    if (m->error_text[0]) {
        ImGui::Dummy(ImVec2(0, 6));
        setup_text_wrapped(th.warn, m->error_text);
    }
    ImGui::Dummy(ImVec2(0, 14));
}

// Only sets the action; the page's outcome is not affected.
void draw_setup_quit(LauncherModel *m) {
    if (setup_button("Quit", ImVec2(100, 34), true)) m->action = LAUNCHER_ACTION_QUIT;
}
