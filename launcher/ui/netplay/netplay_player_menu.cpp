// The right-click menu of a player's name: ignore, block, report, and the
// way to the moderation list.
#include <imgui.h>

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "netplay/palvo_moderation.h"
#include "ui/netplay/netplay_chat.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_popup_place.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

void np_player_menu_title(const LauncherTheme *theme, const char *name) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    char shown[96] = "";
    // A null or empty name is shown as "Player", and the name goes through emoji_display before it
    // is drawn.
    emoji_display(name && name[0] ? name : "Player", shown, sizeof shown);
    np_text(th.text_muted, shown);
    ImGui::Separator();
}

// Draws into a popup the caller has already opened. The account id is the key for every moderation
// call, and the rows change meaning with the current level: 0 is neither, 1 ignored and 2 blocked.
void np_player_menu_rows(LauncherModel *m, const LauncherTheme *theme, const char *account_id, const char *name,
                         const char *message_id) {
    if (!m || m->np_mode != LAUNCHER_NETPLAY_ONLINE) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const char *shown_name = name && name[0] ? name : "Player";
    if (!account_id || !account_id[0]) {
        np_text(th.text_muted, launcher_i18n_text("Signed-out players cannot be ignored:"));
        np_text(th.text_muted, launcher_i18n_text("there is no account to remember."));
        return;
    }
    const int level = palvo_moderation_level(account_id);
    // An entry already in the list can always be taken out; one that cannot
    // be kept is not offered, and the player reads why.
    const char *no_ignore = level == 0 ? palvo_moderation_refusal(account_id, 1) : nullptr;
    // Asked at level 1 too, since going from ignored to blocked is a new entry that may be refused
    // even though the ignore stands.
    const char *no_block = level != 2 ? palvo_moderation_refusal(account_id, 2) : nullptr;
    // Ticked at levels 1 and 2 because a block includes an ignore, but it can be clicked only
    // below 2. A click therefore switches between 0 and 1 and cannot weaken a block.
    if (ImGui::MenuItem(launcher_i18n_text("Ignore Player"), nullptr, level >= 1, level != 2 && !no_ignore)) {
        palvo_moderation_set(account_id, name, level >= 1 ? 0 : 1);
    }
    set_item_tooltip(launcher_i18n_text(no_ignore       ? no_ignore
                                        : level == 2    ? "Already blocked, which includes this"
                                                        : "Hide their chat. They can still be in your lobby."));
    // The disabled row takes no focus: keys and a pad read why here.
    if (level == 2 && !no_ignore) np_text(th.text_muted, launcher_i18n_text("Already blocked, which includes this"));
    // Unblocking goes from 2 straight to 0, so a player who was ignored before being blocked is
    // not ignored afterwards.
    if (ImGui::MenuItem(launcher_i18n_text("Block Player"), nullptr, level == 2, !no_block)) {
        palvo_moderation_set(account_id, name, level == 2 ? 0 : 2);
    }
    set_item_tooltip(launcher_i18n_text(
        no_block ? no_block : "Hide their chat, hide them from the lists, and ask the matchmaker not to pair you."));
    // Shown as text as well as in the tooltips, because a disabled row cannot be focused. If both
    // are refused, only the ignore reason is printed.
    if (const char *why = no_ignore ? no_ignore : no_block) {
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 22.0f);
        ImGui::TextColored(ImVec4(th.warn.r, th.warn.g, th.warn.b, th.warn.a), "%s", launcher_i18n_text(why));
        ImGui::PopTextWrapPos();
    }
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    // Reporting needs a message id, so a menu opened on a name without a message lacks this row.
    if (np && message_id && message_id[0] && np->report_messages) {
        ImGui::Separator();
        if (ImGui::MenuItem(launcher_i18n_text("Report Message..."))) {
            // The id and name are copied into the model because the dialog is drawn after this
            // menu and its arguments are gone. Note, reason and error are reset so nothing from an
            // earlier report shows up.
            np_text_copy(m->np_report_message_id, sizeof m->np_report_message_id, message_id);
            np_text_copy(m->np_report_name, sizeof m->np_report_name, shown_name);
            m->np_report_note[0] = '\0';
            m->np_report_reason = 0;
            m->np_report_error[0] = '\0';
            m->np_report_modal = 1;
        }
        set_item_tooltip(launcher_i18n_text(
            "Send this line to the server's moderation queue. The server records what IT relayed, not text from "
            "here."));
    }
    ImGui::Separator();
    if (ImGui::MenuItem(launcher_i18n_text("Moderation list..."))) m->np_moderation_modal = 1;
}

// Must be called directly after the name is drawn, because everything here refers to ImGui's last
// item.
void np_player_menu(LauncherModel *m, const LauncherTheme *theme, const char *account_id, const char *name,
                    const char *message_id, const char *whole) {
    if (!m || m->np_mode != LAUNCHER_NETPLAY_ONLINE) return;
    // Taken before the calls below, which may submit items of their own and change what the last
    // item is.
    const ImVec2 at = ImGui::GetItemRectMin();
    // The name takes the focus; Enter, pad A or the context-menu key open
    // the menu as a right click does.
    const bool pressed = nav_focusable_last_item("##player_name");
    if (whole) np_whole_text_tooltip(whole);
    // Covers keys and pad only; BeginPopupContextItem opens the same popup on a right click. Both
    // must use the same id at the same ID stack level.
    if (pressed || nav_context_last_item()) ImGui::OpenPopup("##player_menu");
    popup_keep_by("##player_menu", at);
    if (!ImGui::BeginPopupContextItem("##player_menu")) return;
    np_player_menu_title(theme, name);
    np_player_menu_rows(m, theme, account_id, name, message_id);
    ImGui::EndPopup();
}
