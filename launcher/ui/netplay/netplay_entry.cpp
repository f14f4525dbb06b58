// How a player enters netplay: the mode page (LAN / Direct IP or online)
// and the account sign-in page that online play needs.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Leads the player from the choice of mode to the netplay view, with a sign-in page between for
// online play. Both pages call np_poll and then read the sign-in state, where 1 is handled as
// pending, 2 as signed in and 3 as failed. Choosing LAN opens the netplay view directly, while the
// online card does so only in state 2 and otherwise opens the sign-in page, which moves on by
// itself once the state becomes 2. Two timers that outlive a frame decide when the waiting texts
// change.
const char kConnecting[] = "Connecting to lobby server\xE2\x80\xA6";
const char kOnlineText[] =
    "Find players on the lobby server. Sign in with Discord so your name is yours across sessions.";
const char kNoSignin[] = "Online play requires Discord sign-in. Sign-in is currently unavailable.";

// Seconds since a state was first seen in a row; -1 while it is not seen.
struct Waiting {
    double since = -1.0;
    // Must be called with false as well, since that call is what resets the timer. The first
    // waiting call returns 0, as ImGui's time stands still within a frame; a wait first seen at
    // 12.0 gives 5.5 at 17.5.
    double seconds(bool now_waiting) {
        if (!now_waiting) {
            since = -1.0;
            return 0.0;
        }
        // ImGui's time starts at 0 and does not go below it, so a negative value can stand for
        // "not started".
        if (since < 0.0) since = ImGui::GetTime();
        return ImGui::GetTime() - since;
    }
};

Waiting s_checking;  // the mode page: the saved sign-in is being checked
Waiting s_browser;   // the sign-in page: waiting for the browser sign-in

// A missing service or callback reads as 0, which the pages treat as not signed in and not
// waiting.
int signin_state(const PalvoLauncherCNetplayCallbacks *np) {
    return np && np->signin_state ? np->signin_state(np->user_data) : 0;
}

// Needs the start function too, because without it the sign-in button could do nothing.
bool signin_available(const PalvoLauncherCNetplayCallbacks *np) {
    return np && np->signin_start && np->signin_available && np->signin_available(np->user_data);
}

// Sets the mode and the status before the view changes, so the netplay view opens with both in
// place. It is shared by the online card and the sign-in page.
void go_online(LauncherModel *m) {
    m->np_mode = LAUNCHER_NETPLAY_ONLINE;
    m->np_browser_active = 0;
    np_set_status(m, kConnecting);
    launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY);
}

}  // namespace

// Picks the card's text and whether it can be chosen; the first case that matches wins. The text
// is returned untranslated and the mode page translates it. `checking` is the time in seconds that
// the saved sign-in has been under check.
NetplayOnlineCard np_online_card(const LauncherModel *m, double checking) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np || !np->connect_server) return {"Online play is not available in this build.", false};
    if (!np->signin_state || !signin_available(np)) return {kNoSignin, true};
    // The card is held back for the first 5 seconds of the check. After that it opens up even if
    // the state is still 1, so a slow service doesn't block the way to the sign-in page.
    if (np->signin_state(np->user_data) == 1 && checking < 5.0) {
        return {"Checking your saved sign-in\xE2\x80\xA6", false};
    }
    return {kOnlineText, true};
}

namespace {

// The line under the cards. State 0 draws nothing, and states 1 and 3 draw only while sign-in is
// available.
void signin_line(const LauncherTheme &th, const PalvoLauncherCNetplayCallbacks *np, int state, double checking) {
    if (state == 2) {
        char name[128] = "";
        char account[128];
        // Copied into a local buffer first, then converted for display. A service without
        // signin_name gives an empty name.
        emoji_display(np_text_copy(account, sizeof account, np->signin_name ? np->signin_name(np->user_data) : ""),
                      name, sizeof name);
        np_text(th.text_muted, launcher_i18n_text("Signed in as"));
        ImGui::SameLine();
        np_text(th.good, name);
    } else if (state == 1 && signin_available(np)) {
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text(checking < 5.0 ? "Checking your saved sign-in\xE2\x80\xA6"
                                                          : "Still checking your saved sign-in. Online play "
                                                            "requires sign-in."),
                        0.0f);
    } else if (state == 3 && signin_available(np)) {
        char why[256] = "";
        if (np->signin_error) np_text_copy(why, sizeof why, np->signin_error(np->user_data));
        char line[320];
        np_text_printf(line, sizeof line, launcher_i18n_text("Not signed in%s%s"), why[0] ? " \xE2\x80\x94 " : "",
                       why);
        np_peer_text_wrapped(th.warn, line, np_page_wrap(760.0f));
    }
}

}  // namespace

bool np_mode_card(const LauncherTheme *theme, const char *id, const char *title, const char *text, float width,
                  bool accent) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    ImGui::PushID(id);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const ImVec2 size(width, 150.0f);
    // The invisible button supplies the click, hover and focus; everything visible is painted over
    // its area afterwards, because the colors depend on its state.
    const bool clicked = ImGui::InvisibleButton("##card", size);
    const bool lit = ImGui::IsItemHovered() || ImGui::IsItemFocused();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImVec2 q(p.x + size.x, p.y + size.y);
    dl->AddRectFilled(p, q, theme_u32(lit ? th.panel_hovered : th.panel), 10.0f);
    if (lit) {
        dl->AddRect(p, q, theme_u32(accent ? th.accent : th.focus_ring), 10.0f, 0, 2.0f);
    } else {
        dl->AddRect(p, q, theme_u32(th.border), 10.0f, 0, 1.0f);
    }
    dl->AddText(ImVec2(p.x + 20.0f, p.y + 18.0f), theme_u32(accent ? th.accent2 : th.text), title);
    // Wraps at the width less 48, which is the 20 inset on the left and 28 on the right. A card
    // 420 wide wraps its text at 372.
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(p.x + 20.0f, p.y + 50.0f), theme_u32(th.text_muted),
                text, nullptr, width - 48.0f);
    ImGui::SetCursorScreenPos(ImVec2(p.x, q.y + 14.0f));
    // Moving the cursor alone doesn't extend the window's content in ImGui; an item has to follow,
    // even an empty one.
    ImGui::Dummy(ImVec2(0, 0));
    ImGui::PopID();
    return clicked;
}

void draw_netplay_mode_page(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    np_display_size_combo(m);
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    // Polled before the state is read, so this frame works with the latest result.
    np_poll(np);
    const int state = signin_state(np);
    // Runs every frame with the full condition, so the timer also resets when sign-in stops being
    // available.
    const double checking = s_checking.seconds(np && state == 1 && signin_available(np));

    np_text(th.accent2, launcher_i18n_text("NETPLAY"));
    const float avail = ImGui::GetContentRegionAvail().x;
    np_text_wrapped(th.text_muted,
                    launcher_i18n_text("How do you want to play? You can change this any time by coming back here."),
                    np_page_wrap(760.0f));
    ImGui::Dummy(ImVec2(0, 18));

    // Above 900 each card is 420 wide, below that they share the space. At 800 each gets 385, and
    // two of them with the gap of 24 take 794.
    const float width = avail > 900.0f ? 420.0f : (avail - 30.0f) / 2.0f;
    const ImVec2 top = ImGui::GetCursorScreenPos();
    if (np_mode_card(&th, "lan", launcher_i18n_text("LAN / Direct IP"),
                     launcher_i18n_text("Play with someone on your network, or connect straight to an address they "
                                        "give you. No account, no lobby server."),
                     width, false)) {
        m->np_mode = LAUNCHER_NETPLAY_LAN;
        m->np_browser_active = 0;
        np_set_status(m, nullptr);
        launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY);
    }
    const NetplayOnlineCard card = np_online_card(m, checking);
    // The first card left the cursor below itself, so the second is placed from the saved corner
    // to stand beside it.
    ImGui::SetCursorScreenPos(ImVec2(top.x + width + 24.0f, top.y));
    ImGui::BeginDisabled(!card.enabled);
    const bool online = np_mode_card(&th, "online", launcher_i18n_text("Online Netplay"), launcher_i18n_text(card.text),
                                     width, true);
    ImGui::EndDisabled();
    if (online && card.enabled) {
        if (state == 2) {
            go_online(m);
        } else {
            launcher_model_set_view(m, LAUNCHER_VIEW_SIGNIN);
        }
    }
    // Both cards are 150 high, so 190 below their top leaves a gap of 40 before the sign-in line.
    ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + 190.0f));
    signin_line(th, np, state, checking);
}

void draw_netplay_signin_page(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    np_poll(np);
    const int state = signin_state(np);
    // Checked before anything is drawn, so a finished sign-in leaves this page at once, whether it
    // was started here or was already in place.
    if (state == 2) {
        go_online(m);
        return;
    }
    np_text(th.accent2, launcher_i18n_text("SIGN IN"));
    np_text_wrapped(th.text,
                    launcher_i18n_text("Signing in with Discord gives you a name that is yours across sessions and "
                                       "devices, on this server and any other that uses it."),
                    np_page_wrap(640.0f));
    np_text_wrapped(th.text_muted,
                    launcher_i18n_text("Online play on this server needs an account. LAN and Direct IP do not "
                                       "\xE2\x80\x94 go back and pick those to play without signing in."),
                    np_page_wrap(640.0f));
    ImGui::Dummy(ImVec2(0, 16));
    // Called ahead of the branches so that the other states reset the timer. Inside the branch
    // below it would keep an old start time.
    const double waited = s_browser.seconds(state == 1);
    if (state == 1) {
        np_text(th.accent2, launcher_i18n_text("Waiting for Discord\xE2\x80\xA6"));
        np_text_wrapped(th.text_muted,
                        launcher_i18n_text("Finish signing in on the page that opened in your browser. This screen "
                                           "will move on by itself."),
                        np_page_wrap(640.0f));
        // The retry button stays hidden for the first 10 seconds, while the player is likely still
        // busy in the browser.
        if (waited >= 10.0) {
            np_text_wrapped(th.text_muted,
                            launcher_i18n_text("Still waiting. If the browser never opened, or you closed the page, "
                                               "start again:"),
                            np_page_wrap(640.0f));
            if (ImGui::Button(launcher_i18n_text("Retry Discord Sign In"), ImVec2(240, 36))) {
                // The state may stay 1 across a retry, so the timer is restarted by hand. This
                // hides the hint for another 10 seconds.
                s_browser.since = ImGui::GetTime();
                if (np && np->signin_start) np->signin_start(np->user_data);
            }
        }
    } else {
        // The button comes first in the condition so that it is drawn even without a service; a
        // click then does nothing.
        if (ImGui::Button(launcher_i18n_text("Sign in with Discord"), ImVec2(240, 40)) && np && np->signin_start) {
            np->signin_start(np->user_data);
        }
        if (state == 3 && np && np->signin_error) {
            char why[256];
            np_text_copy(why, sizeof why, np->signin_error(np->user_data));
            // An empty reason draws nothing, and the button above remains as the way to try again.
            if (why[0]) np_peer_text_wrapped(th.warn, why, np_page_wrap(640.0f));
        }
    }
    ImGui::Dummy(ImVec2(0, 20));
    if (ImGui::Button(launcher_i18n_text("Back"), ImVec2(120, 34))) {
        page_region_going_back();
        launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY_MODE);
    }
}
