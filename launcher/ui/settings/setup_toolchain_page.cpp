// The wizard's toolchain page: install or update the portable build tools
// (download, or a zip for offline machines) before the media page.
#include <imgui.h>
#include <stdio.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "ui/settings/setup_draw.h"
#include "ui/settings/setup_wizard_parts.h"
#include "ui/settings/setup_wizard_texts.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char *tr(const char *text) { return launcher_i18n_text(text); }

// Reads the first byte, so text must not be null; an empty version shows as a dash.
const char *or_dash(const char *text) { return text[0] ? text : "\xE2\x80\x94"; }

void draw_zip_section(LauncherModel *m, const LauncherTheme &th) {
    ImGui::Dummy(ImVec2(0, 8));
    ImGui::TextUnformatted(tr("Toolchain zip"));
    setup_text_wrapped(th.text_muted, tr("Select a cmake-clang-v1-*.zip from Quillfen/vostrel-toolchains releases."));
    setup_link("Open vostrel-toolchains releases", PALVO_TOOLCHAIN_RELEASES_URL, th.accent);
    ImGui::Dummy(ImVec2(0, 4));
    // Tests only that a path is stored; the mark says nothing about the zip's contents.
    const bool set = m->toolchain_zip_path[0] != '\0';
    ImGui::AlignTextToFramePadding();
    setup_text(set ? th.good : th.warn, tr(set ? "OK" : "Needed"));
    ImGui::SameLine();
    char cut[220];
    elide_left(set ? m->toolchain_zip_path : tr("(none selected)"), 320.0f, cut, sizeof cut);
    ImGui::AlignTextToFramePadding();
    setup_text(set ? th.text : th.text_muted, cut);
    ImGui::SameLine();
    // Pushed around the button alone, so the page's later buttons keep the normal padding.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
    if (setup_button("Browse zip…##tc", ImVec2(128, 32), true)) setup_pick_toolchain_zip(m);
    ImGui::PopStyleVar();
}

}  // namespace

// Draws the page from top to bottom and reports a started job only when the press left one
// running. The update mode changes the wording, the colour of the version line and whether there
// is a skip button.
int draw_setup_toolchain_page(LauncherModel *m, const LauncherTheme &th) {
    const bool update = setup_toolchain_update_mode(m);
    const char *game = m->title && m->title[0] ? m->title : tr("this game");
    setup_text(th.accent, tr(update ? "Toolchain update" : "Build tools"));
    char body[400];
    // Both wordings, and their translations, must hold exactly one %s, as the game's name is the
    // only argument.
    setup_format(body, sizeof body,
             tr(update ? "%s found a newer portable cmake/clang pack. Update now (recommended), keep your current "
                         "install for this session, or install from an offline zip."
                       : "%s builds game sources on your machine. Install the portable cmake/clang pack "
                         "(cmake-clang-v1), or provide a matching zip for offline setup."),
             game);
    setup_text_wrapped(th.text_muted, body);

    ImGui::Dummy(ImVec2(0, 12));
    ImGui::TextUnformatted(tr("1. Portable toolchain"));
    setup_text_wrapped(th.text_muted,
                       tr("Automatic download pulls the latest cmake-clang-v1 release and caches it for reuse across "
                          "titles (no per-game version pin). Uncheck to browse a local zip instead (for offline "
                          "machines, grab a release asset from the repo below)."));
    // In update mode the line always shows; otherwise one known version is enough, and the other
    // appears as a dash.
    if (update || m->toolchain_current_version[0] || m->toolchain_latest_version[0]) {
        ImGui::Dummy(ImVec2(0, 4));
        char versions[160];
        setup_format(versions, sizeof versions, tr("Installed: %s   Latest: %s"), or_dash(m->toolchain_current_version),
                 or_dash(m->toolchain_latest_version));
        setup_text(update ? th.warn : th.good, versions);
    }
    ImGui::Dummy(ImVec2(0, 4));
    setup_text(th.text_muted, tr("Source / manual download:"));
    ImGui::SameLine();
    setup_link("Quillfen/vostrel-toolchains", PALVO_TOOLCHAIN_REPO_URL, th.accent);

    ImGui::Dummy(ImVec2(0, 6));
    // The check box needs a bool to work on, so the model's flag is copied here and written back
    // only on a change.
    bool download = m->toolchain_auto_download != 0;
    if (ImGui::Checkbox(tr(update ? "Download toolchain update##tc" : "Download latest portable toolchain##tc"),
                        &download)) {
        m->toolchain_auto_download = download ? 1 : 0;
        // Going back to the download drops an old error before the messages are drawn below;
        // unticking keeps it.
        if (download) m->error_text[0] = '\0';
    }
    // Uses the value the check box has just set, so the zip section appears in the frame of the
    // click.
    if (!download) draw_zip_section(m, th);

    draw_setup_messages(m, th);
    // Asked after the check box and the zip picker, so the button already reflects what they
    // changed in the model.
    const bool can_advance = launcher_model_can_advance_toolchain(m) != 0;
    int outcome = kSetupPageShown;
    // ImGui hashes the whole label, so the "Update" and "Next" forms have different ids despite
    // the shared suffix.
    if (setup_button(update ? "Update##tc_next" : "Next##tc_next", ImVec2(140, 34), can_advance,
                     "Enable automatic download or select a toolchain zip")) {
        launcher_model_start_ensure_toolchain(m);
        // A press that starts no job leaves the page shown, where the model's messages can appear.
        if (m->job_busy) outcome = kSetupPageJobStarted;
    }
    ImGui::SameLine();
    if (update) {
        // Skipping does not touch the outcome: the page still reports itself as shown, and the
        // change is left to the model.
        if (setup_button("Skip for now##tc_skip", ImVec2(140, 34), true)) launcher_model_skip_toolchain_update(m);
        // Has to come before SameLine and the quit button, while the skip button is still the last
        // item.
        set_item_tooltip(tr("Keep the installed toolchain for this session."));
        ImGui::SameLine();
    }
    draw_setup_quit(m);
    return outcome;
}
