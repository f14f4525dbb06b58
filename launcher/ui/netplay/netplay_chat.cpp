// The chat widget of the room and the server chat, and country flags. Peer
// texts pass through emoji_display and are drawn as text, never as a format
// or a widget label.
#include "ui/netplay/netplay_chat.h"

#include <imgui.h>

#include <cctype>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "netplay/netplay_text.h"
#include "netplay/palvo_emoji.h"
#include "netplay/palvo_moderation.h"
#include "ui/netplay/netplay_session.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Draws a chat over the service functions in ChatPanelIo and a country flag, and handles what is
// typed into the chat's input line. Each frame draw_chat_panel reads the log afresh through count
// and get, draws it, then draws the input line, whose text emoji_input_callback keeps in its
// displayed form while it is edited. On Enter or the button, send_input trims the text, turns it
// back with emoji_restore and passes it to send. The caller owns the input buffer, the last
// sequence number and the refocus flag, so these last from frame to frame.
void send_input(LauncherModel *m, const ChatPanelIo &io, const char *failure, char *input) {
    char *begin = input;
    while (*begin == ' ') ++begin;
    size_t n = std::strlen(begin);
    while (n > 0 && begin[n - 1] == ' ') --n;
    if (n == 0) return;
    // The two ranges overlap when leading spaces are cut, hence memmove. With "  hi " the text
    // starts at 2 and n is 2, which leaves "hi".
    std::memmove(input, begin, n);
    input[n] = '\0';
    if (!io.send) return;
    char restored[1024];
    emoji_restore(input, restored);
    // Zero means sent. On any other result the trimmed text stays in the field, so the player can
    // try again.
    if (io.send(io.user, restored) != 0) {
        np_set_status(m, failure);
    } else {
        input[0] = '\0';
    }
}

}  // namespace

int emoji_input_callback(ImGuiInputTextCallbackData *data) {
    if (!data || !data->Buf) return 0;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackAlways) {
        // Typed or pasted text the library could not take: emoji beyond its
        // 16-bit characters.
        const std::string held = launcher_imgui_sdl_take_held_text();
        // Without held text there is nothing new to convert here, as ordinary typing arrives
        // through the edit event.
        if (held.empty()) return 0;
        data->InsertChars(data->CursorPos, held.c_str());
    } else if (data->EventFlag != ImGuiInputTextFlags_CallbackEdit) {
        return 0;
    }
    char restored[1024], shown[1024];
    // The buffer may already hold converted emoji, so the whole text is restored first and then
    // converted in one pass.
    emoji_restore(data->Buf, restored);
    emoji_display(restored, shown, sizeof shown);
    const size_t length = std::strlen(shown);
    // Unchanged text is left alone, which keeps the player's cursor and selection. A result that
    // would not fit with its terminator is dropped too, and the buffer stays as it was.
    if (std::strcmp(shown, data->Buf) == 0 || length >= size_t(data->BufSize)) return 0;
    // The cursor goes after the same text it followed before.
    int cursor = data->CursorPos < data->BufTextLen ? data->CursorPos : data->BufTextLen;
    if (cursor > 1023) cursor = 1023;
    char head[1024], head_restored[1024], head_shown[1024];
    std::memcpy(head, data->Buf, size_t(cursor));
    head[cursor] = '\0';
    emoji_restore(head, head_restored);
    // emoji_display returns the end of what it wrote, so the difference is the converted length of
    // the text before the cursor. If 5 bytes before the cursor become 4, the cursor goes to 4.
    const int at = int(emoji_display(head_restored, head_shown, sizeof head_shown) - head_shown);
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, shown);
    // Set last, because InsertChars moves the cursor itself.
    data->CursorPos = data->SelectionStart = data->SelectionEnd = at < data->BufTextLen ? at : data->BufTextLen;
    return 0;
}

void draw_chat_panel(LauncherModel *m, const LauncherTheme *theme, const ChatPanelIo &io, const char *id,
                     const char *title, const char *empty_text, const char *hint, const char *failure, char *input,
                     uint32_t *last_sequence, uint8_t *refocus) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    ImGui::PushID(id);
    np_text(th.accent2, launcher_i18n_text(title));
    ImGui::Spacing();
    // Leaves room for the input line and a gap of 10. With 400 available and a frame height of 24
    // the log gets 366, and it never gets less than 80.
    const float log_h = ImGui::GetContentRegionAvail().y - (10.0f + ImGui::GetFrameHeight());
    nav_begin_joined_child("##chat_log", ImVec2(0, log_h > 80.0f ? log_h : 80.0f), true);
    const int count = io.count ? io.count(io.user) : 0;
    uint32_t sequence = last_sequence ? *last_sequence : 0;
    if (count <= 0) np_text_wrapped(th.text_muted, launcher_i18n_text(empty_text), 0.0f);
    bool read_one = false;
    for (int i = 0; i < count && io.get; ++i) {
        PalvoLauncherCNetplayChatLine line;
        std::memset(&line, 0, sizeof line);
        if (!io.get(io.user, i, &line)) continue;
        np_seal(&line);
        // A line is known by its sequence number, which grows line by line:
        // a log that lets its oldest lines go keeps the ids, and the focus,
        // of the rest. One that does not grow (a service that repeats it)
        // adds the line's place.
        const bool grows = !read_one || line.sequence > sequence;
        read_one = true;
        // Taken before the ignore check, so a line from an ignored player still counts as seen.
        sequence = line.sequence;
        char text[640] = "";
        emoji_display(line.text, text, sizeof text);
        if (line.system) {
            np_text_wrapped(th.text_muted, text, 0.0f);
            continue;
        }
        if (!line.own && palvo_moderation_is_ignored(line.account_id)) continue;
        char name[128] = "";
        emoji_display(line.name[0] ? line.name : "?", name, sizeof name);
        ImGui::PushID(int(line.sequence));
        // -1 can't equal an index. Sequences 7, 8, 8 at places 0, 1, 2 give the ids 7/-1, 8/-1 and
        // 8/2.
        ImGui::PushID(grows ? -1 : i);
        np_text(line.own ? th.good : th.accent, name);
        // The menu belongs to the item drawn just before, so this must directly follow the name.
        if (!line.own) np_player_menu(m, &th, line.account_id, line.name, line.message_id);
        ImGui::SameLine(0, 6);
        np_text_wrapped(th.text, text, 0.0f);
        ImGui::PopID();
        ImGui::PopID();
    }
    // A chat reads from its newest line: the log opens at its end and
    // follows each new line there.
    const bool added = last_sequence && sequence != *last_sequence;
    if (added) *last_sequence = sequence;
    region_opens_at_end(added);
    ImGui::EndChild();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 72.0f - 8.0f);
    // The focus request applies to the next widget, so it has to come before the input field.
    if (refocus && *refocus) {
        ImGui::SetKeyboardFocusHere();
        *refocus = 0;
    }
    if (item_active_before_drawn("##chat_edit")) launcher_imgui_sdl_hold_text();
    const bool enter = ImGui::InputTextWithHint(
        "##chat_edit", launcher_i18n_text(hint), input, 256,
        ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit | ImGuiInputTextFlags_CallbackAlways,
        emoji_input_callback);
    // Checked again after drawing, for a field that became active in this very frame.
    if (ImGui::IsItemActive()) launcher_imgui_sdl_hold_text();
    ImGui::SameLine(0, 8);
    const bool button = ImGui::Button(launcher_i18n_text("Send"), ImVec2(72, 0));
    // Enter ends editing in ImGui, so the focus is asked back for the next frame. The button
    // doesn't do this.
    if (enter && refocus) *refocus = 1;
    if (enter || button) send_input(m, io, launcher_i18n_text(failure), input);
    ImGui::PopID();
}

void np_draw_country_flag(const LauncherTheme *theme, const char *code) {
    // An empty code fails on its first byte, so the second is not read. The casts keep bytes above
    // 127 valid for isalpha.
    if (!code || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1]))) {
        return;
    }
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
    // With the directwrite backend, or with none, the flag is drawn only if palvo_emoji_flags_has
    // knows the pair. Otherwise the letters appear in brackets.
    const bool backend = palvo_emoji_backend_available() && std::strcmp(palvo_emoji_backend_name(), "directwrite") != 0;
    if (backend || palvo_emoji_flags_has(a, b)) {
        // Two regional indicators, U+1F1E6 + letter each.
        const char pair[] = {'\xF0', '\x9F', '\x87', static_cast<char>(0xA6 + (a - 'A')),
                             '\xF0', '\x9F', '\x87', static_cast<char>(0xA6 + (b - 'A')), '\0'};
        char shown[32];
        emoji_display(pair, shown, sizeof shown);
        ImGui::TextUnformatted(shown);
        if (ImGui::IsItemHovered()) tooltip_for_itemf("%c%c", a, b);
    } else {
        const char text[] = {'[', a, b, ']', '\0'};
        np_text(th.text_muted, text);
    }
    ImGui::SameLine(0, 6);
}
