/*
 * Draws a netplay lobby's dialogs: room details with match settings, the request for a game image,
 * and the mods. They are drawn anew each frame from the model, whose flags ask for the settings
 * and mods modals and are cleared when these close. A host's edits go straight to the service's
 * callbacks or the mod provider, while a guest sees the settings disabled and the host's plan with
 * download controls. Popups open only while no other one is up, so two requests wait for each
 * other instead of stacking.
 */
#include "ui/netplay/lobby_dialogs.h"

#include <imgui.h>

#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_offers.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/mods/mod_widgets.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// "Shown above" depends on the layout of the LAN room panel, where the help button sits below the
// port field.
const char kPortForwardHelp[] =
    "Direct IP over the internet needs UDP port forwarding on your router.\n\n1. On your router, forward the Port "
    "shown above (UDP) from the Public IP Address to this PC's LAN IP Address.\n2. Remote friends Join Direct with "
    "your Public IP and that Port.\n3. Players on your local network can keep using the LAN IP Address.\n\nRouter "
    "menus differ (Port Forwarding, Virtual Server, or NAT). Leave the lobby open while they connect.";
const char kDelayTip[] =
    "Off (default): at match start the host sets input delay from the highest peer latency in the lobby.\n\nOn: "
    "use the frame value to the right for every player.";
// The literals are split after hex escapes on purpose. A \x escape swallows every hex digit that
// follows, so "\xA7" directly before "59" would be read as one oversized escape; ending the
// literal stops it.
const char kDelayHelp[] =
    "Committed input delay D (send lead / buffer).\n\nWith rollback (Disable Rollback off), auto D from max peer RTT "
    "(\xC2\xA7" "59/\xC2\xA7" "60 WAN-aware):\n  0\xE2\x80\x93" "50 ms \xE2\x86\x92 4, 50\xE2\x80\x93" "80 \xE2\x86\x92 5, "
    "80\xE2\x80\x93" "120 \xE2\x86\x92 7,\n  120\xE2\x80\x93" "160 \xE2\x86\x92 8, 160\xE2\x80\x93" "200 \xE2\x86\x92 9, "
    "200+ \xE2\x86\x92 10.\nForced TURN floors at 6 (lobby RTT underestimates the relay path).\n\nWith delay-sync "
    "(Disable Rollback on), auto D covers one-way RTT at 60 Hz plus a 3-frame jitter pad:\n  D = ceil(RTT_ms / 33.3) "
    "+ 3  (min 3, max 20)\n\nToo low stalls when packets arrive late. Too high adds input lag for everyone.";
const char kPredictionTip[] =
    "Rollback invent runway P. Off (default): host sets P from peer RTT at match start. On: use the frame value to "
    "the right.\n\nLocked when Disable Rollback is on (delay-sync).";
// The automatic rule worked out: a delay of 2 gives 4 + 2 = 6, and a delay of 20 gives 24, which
// is cut to 16. The manual field accepts values down to 2, below the automatic minimum.
const char kPredictionHelp[] =
    "How far ahead of the remote tip a peer may invent hold-last inputs before stalling (phase_lock).\n\nTip: "
    "prediction should be 4 + delay.\n\nAuto (checkbox off): P = 4 + D (clamped 6..16).\nManual: keep the same "
    "relationship unless you are deliberately tuning.\n\nOutside this window the fast peer freezes until the buffer "
    "refills; sustained freezes raise delay.";
const char kMultitapTip[] =
    "Host-enforced DualShock sticks on multitap tap seats for this match (match_caps.multitap_analog). Off = "
    "faithful digital taps. Peers apply the host setting at launch.";

void muted(const LauncherTheme &th, const char *text) { np_text(th.text_muted, text); }

// Refers to the item drawn just before, so it must directly follow its control. Disabled items
// count as hovered too, which lets a guest read the explanations of settings only the host can
// change. The text must already be translated.
void wrapped_tooltip(const char *text, float wrap) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) tooltip_for_item(text, wrap);
}

// Translates the text itself, so callers pass the raw constant. The id has the form "?##name": the
// button shows "?" and the rest keeps several of them apart.
void help_button(const char *id, const char *text) {
    ImGui::SameLine();
    ImGui::Button(id);
    wrapped_tooltip(launcher_i18n_text(text), 360.0f);
}

// Reads the room's match settings from the service into the model.
void sync_settings(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    // A getter that is null leaves the model's value as it was, and the clamping below still
    // brings that value into range.
    if (np->get_input_delay) m->np_input_delay = np->get_input_delay(u);
    if (np->get_prediction) m->np_input_prediction = np->get_prediction(u);
    if (np->get_rollback) m->np_rollback = np->get_rollback(u) ? 1 : 0;
    // Clamped after reading, so that the service's answer is covered too: a delay of 0 becomes 2
    // and one of 25 becomes 20. The limits are the same as those of the edit fields.
    m->np_input_delay = lobby_clamp(m->np_input_delay, 2, 20);
    m->np_input_prediction = lobby_clamp(m->np_input_prediction, 2, 16);
    if (!m->np_lan_lobby) {
        // Asked with the settings of an online room; nothing depends on the answers.
        if (np->room_flag_a) np->room_flag_a(u);
        if (np->room_flag_b) np->room_flag_b(u);
    }
}

// Needs all three getters and draws nothing if one is missing. The setter is optional: without it
// the list still opens, but a choice has no effect.
void connection_type(const PalvoLauncherCNetplayCallbacks *np) {
    if (!np->connection_type_count || !np->connection_type_get || !np->get_connection_type) return;
    void *u = np->user_data;
    const int count = np->connection_type_count(u);
    const int current = np->get_connection_type(u);
    char shown[128];
    // Stays in the box when no entry of the list has the current id, or when the matching entry
    // has no label.
    np_text_copy(shown, sizeof shown, launcher_i18n_text("Unsupported connection type"));
    for (int i = 0; i < count; ++i) {
        int32_t id = 0;
        const char *label = np->connection_type_get(u, i, &id);
        if (label && id == current) np_text_copy(shown, sizeof shown, label);
    }
    ImGui::TextUnformatted(launcher_i18n_text("Connection type"));
    if (!np_text_combo("##connection_type", shown)) return;
    for (int i = 0; i < count; ++i) {
        int32_t id = 0;
        const char *label = np->connection_type_get(u, i, &id);
        if (!label) continue;
        char text[128];
        np_text_copy(text, sizeof text, label);
        // The numeric id is the scope because all rows share the label "##type"; without it they
        // would be one widget to ImGui.
        ImGui::PushID(id);
        if (np_text_selectable("##type", text, id == current) && np->set_connection_type) {
            np->set_connection_type(u, id);
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// A frame field of the match settings: clamped, stored and sent on every
// change and at the end of the edit.
void frames_field(const char *id, int32_t *value, int low, int high, void (*send)(void *, int32_t), void *user) {
    ImGui::SameLine();
    ImGui::SetNextItemWidth(140);
    // Edited in a copy, so the model's value changes only in its clamped form.
    int v = *value;
    const bool changed = ImGui::InputInt(id, &v, 1);
    // The end of the edit is checked as well, so the final value is clamped and sent once more
    // when the field loses focus. Typing 30 into the delay field stores and sends 20.
    if (changed || ImGui::IsItemDeactivatedAfterEdit()) {
        *value = lobby_clamp(v, low, high);
        if (send) send(user, *value);
    }
}

void match_settings(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np, bool host) {
    void *u = np->user_data;
    ImGui::Dummy(ImVec2(0, 14));
    np_text(th.accent2, launcher_i18n_text("MATCH SETTINGS"));
    if (!host) {
        ImGui::SameLine(0, 0);
        muted(th, launcher_i18n_text(" (set by the host)"));
    }
    // A guest reads the settings again each frame and so follows the host's changes. A host reads
    // them once, until the flag is cleared; reading each frame would put the service's values over
    // the ones being edited.
    if (!host || !g_lobby_settings_synced) {
        sync_settings(m, np);
        g_lobby_settings_synced = true;
    }
    // Covers everything down to the last EndDisabled. The inner pairs only add further conditions,
    // as ImGui never enables a control inside a disabled block.
    ImGui::BeginDisabled(!host);
    connection_type(np);

    ImGui::TextUnformatted(launcher_i18n_text("Manual Input Delay"));
    ImGui::SameLine();
    muted(th, launcher_i18n_text("(frames)"));
    bool manual = m->np_manual_input_delay != 0;
    // This only records the choice in the model and unlocks the field beside it; the frame value
    // itself is sent by frames_field.
    if (ImGui::Checkbox("##manual_input_delay", &manual)) m->np_manual_input_delay = manual ? 1 : 0;
    wrapped_tooltip(launcher_i18n_text(kDelayTip), 360.0f);
    ImGui::BeginDisabled(!manual);
    frames_field("##lobby_input_delay", &m->np_input_delay, 2, 20, np->set_input_delay, u);
    ImGui::EndDisabled();
    help_button("?##input_delay_help", kDelayHelp);

    // Prediction applies to rollback only, so the check box, the field and the help button are all
    // disabled without it. The field needs the manual switch as well.
    ImGui::BeginDisabled(!m->np_rollback);
    ImGui::TextUnformatted(launcher_i18n_text("Manual Input Prediction"));
    ImGui::SameLine();
    muted(th, launcher_i18n_text("(frames)"));
    bool manual_p = m->np_manual_input_prediction != 0;
    if (ImGui::Checkbox("##manual_input_prediction", &manual_p)) m->np_manual_input_prediction = manual_p ? 1 : 0;
    wrapped_tooltip(launcher_i18n_text(kPredictionTip), 360.0f);
    ImGui::BeginDisabled(!manual_p);
    frames_field("##lobby_input_prediction", &m->np_input_prediction, 2, 16, np->set_prediction, u);
    ImGui::EndDisabled();
    help_button("?##input_prediction_help", kPredictionHelp);
    ImGui::EndDisabled();

    if (launcher_model_multitap_analog_available(m)) {
        // The service's answer wins over the stored setting, so a guest sees what the host chose.
        // A toggle writes both, which keeps the launcher's own setting in step.
        bool analog = np->get_multitap_analog ? np->get_multitap_analog(u) != 0 : m->settings.multitap_analog != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Multitap analog (hack)"), &analog)) {
            m->settings.multitap_analog = analog ? 1 : 0;
            if (np->set_multitap_analog) np->set_multitap_analog(u, analog ? 1 : 0);
        }
        wrapped_tooltip(launcher_i18n_text(kMultitapTip), 480.0f);
    }
    ImGui::EndDisabled();
}

// Uses the mod provider without a null check; the modal that calls it has already turned back when
// there is none.
void host_mod_list(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    np_text_wrapped(th.text_muted, launcher_i18n_text("Everyone in this lobby runs the mods you pick here."), 520.0f);
    nav_begin_joined_child("##lobby_mod_list", ImVec2(520, 300), true);
    const int count = p->feature_count ? p->feature_count(p->user_data) : 0;
    bool any_enabled = false;
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature f;
        if (!mod_get_feature(p, i, &f) || !launcher_mod_feature_listed(p, &f)) continue;
        // Collected before the check box is drawn, so the note under the list follows a toggle one
        // frame later. The same holds for the option rows, which look at the record read above.
        any_enabled = any_enabled || f.enabled;
        // Two nested scopes, package then feature, keep the "##en" boxes apart even when two
        // packages use the same feature id. Both are popped at the end of the row, and the skip
        // above comes before either is pushed.
        mod_push_id(f.package_id);
        mod_push_id(f.id);
        bool on = f.enabled != 0;
        if (ImGui::Checkbox("##en", &on) && p->feature_enable) {
            // The plan is announced only after the provider accepted the change. Missing resources
            // are asked for only on switching on, as a disabled feature has no use for them.
            if (p->feature_enable(p->user_data, f.package_id, f.id, on ? 1 : 0)) {
                if (np->mod_plan_changed) np->mod_plan_changed(np->user_data);
                if (on) prompt_missing_mod_resources(m, f.package_id, f.id, 0);
            } else {
                mod_note_error(m);
            }
        }
        if (f.attention) {
            ImGui::SameLine();
            np_text(th.warn, "!");
            if (ImGui::IsItemHovered()) tooltip_for_item(f.status);
        }
        ImGui::SameLine();
        ImGui::TextUnformatted(f.title);
        const char *package = f.package_title[0] ? f.package_title : f.package_id;
        if (package[0] || f.version[0]) {
            char text[300];
            np_text_printf(text, sizeof text, "(%s %s)", package, f.version);
            ImGui::SameLine();
            muted(th, text);
        }
        // An option that cannot be read is skipped without ending the loop, so the ones after it
        // still appear.
        if (f.enabled && f.option_count > 0) {
            ImGui::Indent(24);
            for (int k = 0; k < f.option_count; ++k) {
                PalvoLauncherCModOption option;
                // The editor takes its ids from the option's key.
                if (mod_get_feature_option(p, f.package_id, f.id, k, &option)) draw_mod_feature_option(m, &f, &option);
            }
            ImGui::Unindent(24);
        }
        ImGui::Separator();
        ImGui::PopID();
        ImGui::PopID();
    }
    if (!any_enabled) {
        // Tells an empty list from one where nothing is switched on, counting only the features
        // the list would show.
        muted(th, launcher_i18n_text(launcher_mod_listed_feature_count(p) > 0 ? "No mods enabled \xE2\x80\x94 vanilla match."
                                                : "No mod features installed."));
    }
    ImGui::EndChild();
}

// Draws into the square at a without adding an ImGui item, so the caller must provide the button
// or dummy. With size 20 the shaft runs from y 4 to 14, the head from 10 to 15 and the tray lies
// at 17. All parts scale with size.
void download_arrow(ImDrawList *dl, ImVec2 a, float size, ImU32 color) {
    const float cx = a.x + size * 0.5f;
    dl->AddLine(ImVec2(cx, a.y + size * 0.2f), ImVec2(cx, a.y + size * 0.7f), color, 2.0f);
    dl->AddTriangleFilled(ImVec2(cx - size * 0.22f, a.y + size * 0.5f), ImVec2(cx + size * 0.22f, a.y + size * 0.5f),
                          ImVec2(cx, a.y + size * 0.75f), color);
    dl->AddLine(ImVec2(a.x + size * 0.22f, a.y + size * 0.85f), ImVec2(a.x + size * 0.78f, a.y + size * 0.85f), color,
                2.0f);
}

// One row of the guest's plan: state, title, details and, at the right edge, a square with a
// progress display, a download button or a greyed arrow. The caller passes an entry that was
// already sealed.
void plan_entry(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np, int index,
                const PalvoLauncherCNetplayPlanEntry &e) {
    void *u = np->user_data;
    // Values 0 to 99 mean a running download and -2 a failed one. Anything else, such as the -1
    // used without a callback, draws the row as idle.
    const int progress = np->entry_progress ? np->entry_progress(u, index) : -1;
    // Known by its id; the service's calls take the index it has now.
    push_id_of_bytes(e.id);
    np_text(e.installed ? th.good : th.warn, e.installed ? "OK" : "--");
    ImGui::SameLine();
    np_peer_text(th.text, e.title);
    const char *dash = "  \xE2\x80\x94 ";
    const char *why = "";
    const char *sep = "";
    // The order sets the priority: a failed download hides the entry's note, and a note hides the
    // plain "not installed". An installed entry without a note gets no reason, and the separator
    // stays empty with it.
    if (progress == -2) {
        sep = dash, why = "download failed";
    } else if (e.note[0]) {
        sep = dash, why = e.note;
    } else if (!e.installed) {
        sep = dash, why = "not installed";
    }
    char detail[300];
    np_text_printf(detail, sizeof detail, "%s%s%s%s", e.version, sep, why, e.built_in ? "  [built-in]" : "");
    ImGui::SameLine();
    np_peer_text(th.text_muted, detail);
    const float side = ImGui::GetTextLineHeight() + 4.0f;
    // Measured from the window's content edge, not from the end of the text, so the squares of all
    // rows stand in one column.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - side);
    // Taken before the button or dummy moves the cursor on; the arrow and its highlight are drawn
    // at this spot afterwards.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (progress >= 0 && progress <= 99) {
        progress_bar(progress / 100.0f, ImVec2(side, side));
        char tip[48];
        np_text_printf(tip, sizeof tip, launcher_i18n_text("Downloading\xE2\x80\xA6 %d%%"), progress);
        if (ImGui::IsItemHovered()) tooltip_for_item(tip);
    } else if (np->downloads_supported && np->downloads_supported(u)) {
        const bool pressed = ImGui::InvisibleButton("##get", ImVec2(side, side));
        const bool hovered = ImGui::IsItemHovered();
        ImDrawList *dl = ImGui::GetWindowDrawList();
        if (hovered) {
            dl->AddRectFilled(at, ImVec2(at.x + side, at.y + side),
                              ImGui::GetColorU32(ImVec4(th.accent.r, th.accent.g, th.accent.b, 0.14f)), 3.0f);
        }
        const JnxColor &c = hovered ? th.accent : th.text;
        download_arrow(dl, at, side, ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a)));
        // Must come before any other item. The arrow above went through the draw list, which
        // leaves the button as the last item.
        nav_ring_last_item();
        char tip[320];
        np_text_printf(tip, sizeof tip,
                       e.installed ? "Get %s %s from the host again (replaces your copy \xE2\x80\x94 use this if the "
                                     "mod is not working)"
                                   : "Download %s %s from the host",
                       e.title, e.version);
        if (hovered) np_peer_tooltip(tip);
        if (pressed) {
            // A missing callback counts as -1 and so gives the general failure message. Only -2
            // has a text of its own, and 0 clears whatever message an earlier attempt left.
            const int rc = np->download_entry ? np->download_entry(u, index) : -1;
            char text[200];
            if (rc == -2) {
                np_text_printf(text, sizeof text,
                               "Already downloading \xE2\x80\x94 let it finish, then get %s.", e.title);
                mod_set_status(m, text);
            } else if (rc != 0) {
                np_text_printf(text, sizeof text, "Could not start the download for %s.", e.title);
                mod_set_status(m, text);
            } else {
                mod_set_status(m, nullptr);
            }
        }
    } else {
        // Keeps the same square as the active button, so rows line up, and gives the tooltip an
        // item to test for hovering.
        ImGui::Dummy(ImVec2(side, side));
        download_arrow(ImGui::GetWindowDrawList(), at, side,
                       ImGui::GetColorU32(ImVec4(th.text_muted.r, th.text_muted.g, th.text_muted.b, 0.45f)));
        char tip[256];
        np_text_printf(tip, sizeof tip, "%s %s cannot be downloaded from the host in this build", e.title, e.version);
        if (ImGui::IsItemHovered()) np_peer_tooltip(tip);
    }
    ImGui::Indent(24);
    // Walks the text line by line without changing it; "%.*s" prints a piece that has no NUL of
    // its own. For "a\n\nb" it draws two lines, since the empty one has length 0.
    const char *line = e.host_runs;
    while (*line) {
        const char *end = std::strchr(line, '\n');
        const int n = end ? int(end - line) : int(std::strlen(line));
        if (n > 0) {
            char text[256];
            np_text_printf(text, sizeof text, "host runs: %.*s", n, line);
            np_peer_text(th.text_muted, text);
        }
        // Steps over the line break only if there was one. On the last line it lands exactly on
        // the NUL, which ends the loop.
        line += n + (end ? 1 : 0);
    }
    ImGui::Unindent(24);
    ImGui::Separator();
    ImGui::PopID();
}

void guest_plan(LauncherModel *m, const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np) {
    void *u = np->user_data;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    np_text_wrapped(th.text_muted,
                    launcher_i18n_text("The host picks this lobby's mods. You will run this set when the match "
                                       "starts."),
                    520.0f);
    nav_begin_joined_child("##lobby_plan_list", ImVec2(520, 260), true);
    // Both callbacks are needed: a count without a way to read entries is treated as an empty
    // plan.
    const int count = np->plan_count && np->plan_get ? np->plan_count(u) : 0;
    bool other_image = false;
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCNetplayPlanEntry e;
        // Cleared first, so fields the service does not fill read as zero or empty. Sealing
        // follows the call and comes before any text of the entry is used.
        std::memset(&e, 0, sizeof e);
        if (!np->plan_get(u, i, &e)) continue;
        np_seal(&e);
        // An installed package that the launcher keeps out of its lists is left out here too. One
        // that is not installed still shows, because the guest has to act on it.
        if (e.installed && !launcher_mod_package_listed(p, e.id)) continue;
        // Recognised by the word "image" in the service's note, so rewording that note would
        // silence the warning about a different disc image.
        if (!e.installed && std::strstr(e.note, "image")) other_image = true;
        plan_entry(m, th, np, i, e);
    }
    if (count <= 0) muted(th, launcher_i18n_text("The host has not enabled any mods \xE2\x80\x94 vanilla match."));
    ImGui::EndChild();
    const int missing = np->plan_missing_count ? np->plan_missing_count(u, 1) : 0;
    char text[400];
    if (missing > 0) {
        np_text_printf(text, sizeof text,
                       launcher_i18n_text("%d mod(s) unavailable. The match cannot start until they are."), missing);
        np_text_wrapped(th.warn, text, 520.0f);
    }
    if (other_image) {
        np_text_wrapped(th.warn,
                        launcher_i18n_text("One or more mods target a different dump of this game than yours. "
                                           "Downloading will not help \xE2\x80\x94 the host and you need the same "
                                           "disc image."),
                        520.0f);
    }
    if (np->downloads_supported && np->downloads_supported(u)) {
        np_text_printf(text, sizeof text,
                       launcher_i18n_text("Download All fetches the %d missing mod(s) one after another; the arrow "
                                          "beside a row fetches just that one. Downloading runs the host's code on "
                                          "your machine \xE2\x80\x94 only accept mods from a host you trust."),
                       missing);
        np_text_wrapped(th.text_muted, text, 520.0f);
        const int progress = np->download_progress ? np->download_progress(u) : -1;
        // The cancel button takes the place of the download button while a transfer runs, so a
        // second one cannot be started from here. A value of 100 or a negative one brings the
        // download button back.
        if (progress >= 0 && progress <= 99) {
            progress_bar(progress / 100.0f, ImVec2(320, 0));
            ImGui::SameLine();
            if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(100, 0)) && np->cancel_downloads) {
                np->cancel_downloads(u);
            }
        } else if (ImGui::Button(launcher_i18n_text(missing == 1 ? "Download" : "Download All"), ImVec2(200, 0))) {
            // Only 0 counts as started. A missing callback takes the same path as a refusal, so
            // the press never goes unanswered.
            if (!np->download_all || np->download_all(u) != 0) {
                mod_set_status(m, "The download did not start. Leave and re-join to be offered these mods, or "
                                  "install them yourself.");
            } else {
                mod_set_status(m, nullptr);
            }
        }
    } else {
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("This build cannot download mods from the host yet. Install them yourself "
                                           "to play. You can stay in the lobby \xE2\x80\x94 the match simply will "
                                           "not start until every player has them."),
                        520.0f);
    }
    char error[256] = "";
    if (np->transfer_error && np->transfer_error(u, error, sizeof error)) {
        // Terminated here whatever the callback wrote, and an empty message is treated as no
        // error.
        error[sizeof error - 1] = '\0';
        if (error[0]) {
            np_text_printf(text, sizeof text, "Transfer failed: %s", error);
            np_peer_text_wrapped(th.warn, text, 520.0f);
        }
    }
    if (missing <= 0 && count > 0) np_text(th.good, launcher_i18n_text("You have every mod this lobby needs."));
}

}  // namespace

// Asks about the current popup level only. Called outside any popup, that means no popup is open;
// called inside one, it would ignore the popup around it.
bool lobby_no_dialog_open() { return !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

// Expects low to be no greater than high. For example, 25 within 2 to 20 gives 20, and values on a
// limit stay as they are.
int lobby_clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Has two separate layouts. A LAN lobby shows addresses to pass on and returns early; an online
// one shows the server and, if the service reports one, the relay.
void draw_lobby_room_panel(LauncherModel *m, const LauncherTheme *theme, const PalvoLauncherCNetplayCallbacks *np) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    void *u = np->user_data;
    np_text(th.accent2, launcher_i18n_text("ROOM"));
    if (m->np_lan_lobby) {
        std::string address = m->np_lan_host, port = "7777";
        const size_t colon = address.rfind(':');
        if (colon != std::string::npos) {
            port = address.substr(colon + 1);
            address = address.substr(0, colon);
        }
        // The panel is drawn every frame, so the flag limits the question to one call. It is set
        // before the call, hence a failure is not retried while the flag stands, and "Unavailable"
        // remains.
        if (!m->np_public_ip_asked) {
            m->np_public_ip_asked = 1;
            m->np_public_ip[0] = '\0';
            if (np->public_address && np->public_address(u, m->np_public_ip, sizeof m->np_public_ip)) {
                m->np_public_ip[sizeof m->np_public_ip - 1] = '\0';
            } else {
                m->np_public_ip[0] = '\0';
            }
            if (!m->np_public_ip[0]) np_text_copy(m->np_public_ip, sizeof m->np_public_ip, "Unavailable");
        }
        const float right = ImGui::GetContentRegionAvail().x;
        const float x0 = ImGui::GetCursorPosX();
        muted(th, launcher_i18n_text("LAN IP Address"));
        // Label and field use the same offset. With 500 available the port column starts at 404
        // and the address field is 500 - 96 - 8 = 396 wide, leaving a gap of 8.
        ImGui::SameLine(x0 + right - 96.0f);
        muted(th, launcher_i18n_text("Port"));
        char ip[96], port_text[16];
        np_text_copy(ip, sizeof ip, address.c_str());
        np_text_copy(port_text, sizeof port_text, port.c_str());
        ImGui::SetNextItemWidth(right - 96.0f - 8.0f);
        np_copyable_readonly_input("##lobby_ip", ip, sizeof ip, &th);
        ImGui::SameLine(x0 + right - 96.0f);
        ImGui::SetNextItemWidth(96);
        np_copyable_readonly_input("##lobby_port", port_text, sizeof port_text, &th);
        muted(th, launcher_i18n_text("Public IP Address"));
        const float square = ImGui::GetFrameHeight();
        ImGui::SetNextItemWidth(right - square - 8.0f);
        np_copyable_readonly_input("##lobby_public_ip", m->np_public_ip, sizeof m->np_public_ip, &th);
        ImGui::SameLine();
        ImGui::Button("?##public_ip_help", ImVec2(square, square));
        wrapped_tooltip(launcher_i18n_text(kPortForwardHelp), 360.0f);
        return;
    }
    muted(th, launcher_i18n_text("Lobby Server"));
    char server[256] = "";
    if (np->get_lobby_url) np_text_copy(server, sizeof server, np->get_lobby_url(u));
    // Falls back in steps: the service's address, then the one in the model, then a plain label,
    // so the field is not left blank.
    if (!server[0]) np_text_copy(server, sizeof server, m->np_lobby_url);
    if (!server[0]) np_text_copy(server, sizeof server, "lobby server");
    ImGui::SetNextItemWidth(-1);
    np_copyable_readonly_input("##lobby_server", server, sizeof server, &th);
    // Emptied before each call, so a relay that is gone does not linger from the frame before.
    m->np_room_info[0] = '\0';
    if (np->room_info && np->room_info(u, m->np_room_info, sizeof m->np_room_info)) {
        m->np_room_info[sizeof m->np_room_info - 1] = '\0';
        if (m->np_room_info[0]) {
            muted(th, launcher_i18n_text("Match Relay"));
            np_peer_text_wrapped(th.text, m->np_room_info, 0.0f);
        }
    }
}

void draw_lobby_settings_modal(LauncherModel *m, const LauncherTheme *theme,
                               const PalvoLauncherCNetplayCallbacks *np, bool host) {
    // Serves as the popup's id as well, so opening and beginning must use the very same text.
    // Translating only one of them would keep the dialog from appearing.
    const char *title = "Lobby Settings";
    if (m->np_room_info_modal && lobby_no_dialog_open()) ImGui::OpenPopup(title);
    dialog_place(ImVec2(520, 0));
    bool open = m->np_room_info_modal != 0;
    if (!ImGui::BeginPopupModal(title, &open)) {
        // Begin can fail with open cleared, for instance after the title bar's close button. The
        // request has to go then, or the dialog would open again in the next frame.
        if (!open) m->np_room_info_modal = 0;
        return;
    }
    const LauncherTheme &th = theme ? *theme : widget_theme();
    draw_lobby_room_panel(m, &th, np);
    match_settings(m, th, np, host);
    ImGui::Spacing();
    // All ways to close end here: the button, a cleared open flag and the cancel key. Clearing the
    // model's flag matters as much as closing, since the flag reopens the popup.
    if (ImGui::Button(launcher_i18n_text("Close"), ImVec2(120, 0)) || !open || nav_cancel_popup()) {
        m->np_room_info_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Driven by blocked instead of a flag in the model: the dialog appears while the game image is
// lacking and goes away by itself once that ends.
void draw_lobby_rom_needed(LauncherModel *m, const LauncherTheme *theme, bool blocked) {
    const char *title = "Game ROM needed";
    if (!blocked) {
        // Forgets an earlier "Later", so the next time the lobby is blocked the dialog shows
        // again.
        s_lobby_rom_dismissed = false;
        // A popup can be closed only from inside its own begin and end, so it is begun once more
        // just for that. If it is not open, begin returns false and nothing happens.
        if (ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        return;
    }
    // Also waits for the file picker, as this condition would otherwise bring the dialog back
    // while the user is still choosing a file.
    if (!s_lobby_rom_dismissed && !g_picker.open && lobby_no_dialog_open()) {
        ImGui::OpenPopup(title);
    }
    dialog_place();
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    char text[512];
    np_text_printf(text, sizeof text,
                   launcher_i18n_text("Every player runs the match from their own copy of %s. Select your %s so "
                                      "the match can start."),
                   m->title && m->title[0] ? m->title : "this game", launcher_model_media_noun(m));
    np_text_wrapped(th.text, text, 520.0f);
    // Shown only after a file was chosen, to explain why the lobby is still blocked in spite of
    // it.
    if (m->rom_set && m->rom_file_name[0]) {
        np_text_printf(text, sizeof text, launcher_i18n_text("%s is not a recognized copy of %s."), m->rom_file_name,
                       m->title && m->title[0] ? m->title : "this game");
        np_text_wrapped(th.warn, text, 520.0f);
    }
    char select[64];
    np_text_printf(select, sizeof select, "Select %s\xE2\x80\xA6", launcher_model_media_noun(m));
    if (ImGui::Button(select, ImVec2(180, 0))) {
        // Closed before the picker is asked for, so that the dialog does not stay open over it.
        ImGui::CloseCurrentPopup();
        lobby_pick_game_rom(m);
    }
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Later"), ImVec2(120, 0)) || nav_cancel_popup()) {
        // Without this the popup would be opened again in the next frame, because blocked still
        // holds.
        s_lobby_rom_dismissed = true;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void draw_lobby_mods_modal(LauncherModel *m, const LauncherTheme *theme, const PalvoLauncherCNetplayCallbacks *np,
                           bool host) {
    const char *title = "Lobby Mods";
    // Drops the request along with returning; otherwise the dialog would spring up if a provider
    // appeared later. Both lists below rely on this check.
    if (!m->mod_provider) {
        m->np_lobby_mods_modal = 0;
        return;
    }
    if (m->np_lobby_mods_modal && !g_picker.open && lobby_no_dialog_open()) {
        ImGui::OpenPopup(title);
    }
    // The lists are 520 wide, so the window adds its padding on both sides: with a padding of 16
    // it becomes 552. A plain 520 would cut the lists off.
    dialog_place(ImVec2(520 + 2 * ImGui::GetStyle().WindowPadding.x, 0));
    bool open = m->np_lobby_mods_modal != 0;
    if (!ImGui::BeginPopupModal(title, &open)) {
        if (!open) m->np_lobby_mods_modal = 0;
        return;
    }
    const LauncherTheme &th = theme ? *theme : widget_theme();
    if (host) {
        host_mod_list(m, th, np);
    } else {
        guest_plan(m, th, np);
    }
    // Shared by both roles: failed switches, refused downloads and other mod messages in the model
    // end up in this line.
    if (m->mod_status[0]) np_peer_text_wrapped(th.warn, m->mod_status, 520.0f);
    if (ImGui::Button(launcher_i18n_text("Close"), ImVec2(120, 0)) || !open || nav_cancel_popup()) {
        m->np_lobby_mods_modal = 0;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
