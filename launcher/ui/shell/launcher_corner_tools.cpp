/*
 * Offers a cover download and desktop icon creation over the game's art, and reports the outcome
 * of both in one timed notice line. The poll comes first in a frame: it takes the result of a
 * finished download job and fills in the cover path that the download and the icon menu use.
 * Drawing then paints the notice and the buttons, starts a job or opens the menu. The job runs
 * beside the frame loop and only wakes it; its result is picked up by the next poll. The card
 * search and the cover check are kept in file-level state, so that drawing the open menu repeats
 * neither.
 */
#include "ui/shell/launcher_corner_tools.h"

#include <cstdio>

#include "core/launcher_i18n.h"
#include "desktop/launcher_cover.h"
#include "desktop/launcher_icon.h"
#include "model/launcher_model.h"
#include "platform/launcher_platform.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_artwork.h"
#include "ui/shell/launcher_cover_gallery.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/theme/launcher_theme.h"

char g_cover_line[200];
double g_cover_line_until = 0.0;

namespace {

const double kNoticeSeconds = 8.0;
const char kIconMenu[] = "##desk_icon_menu";

// Negative means not asked yet; corner_tools_poll then fills it in. The download button is enabled
// only at exactly 1.
int g_cover_tool = -1;
// 0 when no save icon was found, else 1 or 2 for the card it came from. The pixels below belong to
// the current game only while this is not 0.
int g_icon_save_card = 0;
uint8_t g_icon_save_px[16 * 16 * 4];
// Whether the icon menu offers the cover: looked at when the menu opens and
// when a download ends, not on every frame the menu is drawn.
bool g_menu_has_cover = false;

bool cover_file_usable() {
    return !g_cover_path.empty() && launcher_cover_check_file(g_cover_path.c_str(), nullptr, nullptr);
}

// Replaces the notice on show and restarts its eight seconds; text beyond 199 bytes is cut off.
void notice(const char *text) {
    std::snprintf(g_cover_line, sizeof g_cover_line, "%s", text);
    g_cover_line_until = ImGui::GetTime() + kNoticeSeconds;
}

ImVec4 color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

void draw_notice(const LauncherTheme &th, ImVec2 start, float w) {
    // Only the time hides a notice: the text stays in the buffer after it has run out, and the
    // remaining time turns negative.
    const double left = g_cover_line_until - ImGui::GetTime();
    if (!g_cover_line[0] || left < 0.0) return;
    shell_frame_wake_after(left);  // a resting window still takes the notice away
    // Reads the rectangle of the item submitted last, so this has to run before the corner buttons
    // submit theirs.
    const float bottom = ImGui::GetItemRectMax().y;
    // Measured with the same wrap width that AddText gets below; otherwise the box would not match
    // the wrapped lines. Text 26 high gives a box 36 high, with 5 above and 5 below.
    const ImVec2 size = ImGui::CalcTextSize(g_cover_line, nullptr, false, w - 12.0f);
    const ImVec2 a(start.x, bottom - size.y - 10.0f), b(start.x + w, bottom);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(a, b, theme_u32(th.panel, 0.92f), 4.0f);
    dl->AddRect(a, b, theme_u32(th.border), 4.0f, 0, 1.0f);
    // A null font and size 0 select the current font and its size.
    dl->AddText(nullptr, 0.0f, ImVec2(a.x + 6.0f, a.y + 5.0f), theme_u32(th.text), g_cover_line, nullptr, w - 12.0f);
}

// Looks for the save's icon on card 1, then card 2.
void find_save_icon(const LauncherModel *m) {
    // Cleared first, so an icon found for an earlier disc is not offered when this search finds
    // nothing.
    g_icon_save_card = 0;
    char serials[2][16];
    const int count = cover_serials(m, serials);
    if (count > 0) {
        const char *list[2] = {serials[0], serials[1]};
        // The loop ends at the first card that yields an icon, so card 1 wins when both hold a
        // save. An empty card path is skipped.
        for (int card = 0; card < 2 && !g_icon_save_card; ++card) {
            const char *path = m->settings.memcard_path[card];
            if (path[0] && launcher_icon_from_memcard(path, list, count, g_icon_save_px, nullptr)) {
                g_icon_save_card = card + 1;
            }
        }
    }
}

void icon_menu(LauncherModel *m, const LauncherTheme &th) {
    // Called on every frame; BeginPopup returns false while the menu is closed, and EndPopup may
    // only follow a true result.
    if (!ImGui::BeginPopup(kIconMenu)) return;
    const bool have_cover = g_menu_has_cover;
    if (ImGui::MenuItem(launcher_i18n_text("Icon from the cover"), nullptr, false, have_cover)) {
        int w = 0, h = 0;
        uint8_t *pixels = launcher_image_load_rgba(g_cover_path.c_str(), &w, &h);
        if (pixels) {
            icon_write(m, pixels, w, h, false);
        } else {
            notice(launcher_i18n_text(launcher_cover_state_text(LAUNCHER_COVER_NOT_A_PICTURE)));
        }
        launcher_image_free(pixels);
    }
    if (g_icon_save_card) {
        char label[128];
        std::snprintf(label, sizeof label, "%s (%s %d)", launcher_i18n_text("Icon from the game's save"),
                      launcher_i18n_text("Card"), g_icon_save_card);
        // The save icon is 16 x 16, so nearest sampling keeps its pixel edges: at 256 each source
        // pixel becomes a 16 x 16 block. The cover is scaled with nearest off.
        if (ImGui::MenuItem(label)) icon_write(m, g_icon_save_px, 16, 16, true);
    }
    ImGui::Separator();
    ImGui::TextColored(color(th.text_muted), "%s",
                       launcher_i18n_text(have_cover ? "The file is launcher-icon.ico in the game folder.\n"
                                                       "Use it in your shortcut: Properties, Change Icon."
                                                     : "No cover file in the game folder yet. A save of this\n"
                                                       "game on a memory card gives its save icon."));
    ImGui::EndPopup();
}

// The job reports its end from its worker; the frame loop then draws the
// result without waiting for input.
void wake_frame_loop(void) { launcher_platform_wake(); }

}  // namespace

void icon_write(LauncherModel *m, const uint8_t *rgba, int w, int h, bool nearest) {
    const std::string ico = user_file(m, "launcher-icon.ico");
    const std::string png = user_file(m, "launcher-icon.png");
    const bool saved = launcher_icon_write_ico(ico.c_str(), rgba, w, h, nearest ? 1 : 0) != 0;
    launcher_icon_write_png(png.c_str(), rgba, w, h, 256, nearest ? 1 : 0);
    if (saved) {
        char text[200];
        std::snprintf(text, sizeof text, "%s %s", launcher_i18n_text("Icon saved in the game folder:"),
                      "launcher-icon.ico");
        notice(text);
    } else {
        notice(launcher_i18n_text("The icon could not be saved in the game folder."));
    }
}

void corner_tools_poll(LauncherModel *m) {
    if (g_cover_tool < 0) g_cover_tool = launcher_cover_tool_available();
    // Taking the finished mark before reading the result means one download is reported once, not
    // again on every frame.
    if (launcher_cover_job_take_finished()) {
        const int result = launcher_cover_job_poll(nullptr);
        // Shows the new cover before the menu flag is refreshed and the notice is set; other
        // results leave the art as it is.
        if (result == LAUNCHER_COVER_SAVED) cover_show(m);
        g_menu_has_cover = cover_file_usable();
        notice(launcher_i18n_text(launcher_cover_state_text(result)));
    }
    const char *dir = launcher_model_user_dir(m);
    // Filled only while empty and once the user folder is known. The buttons stay disabled without
    // that folder, so a job is not started with an empty target.
    if (dir && dir[0] && g_cover_path.empty()) g_cover_path = user_file(m, "launcher-cover.jpg");
}

void draw_corner_tools(LauncherModel *m, const LauncherTheme &th, ImVec2 start, float w) {
    // Has to stay first, since it places itself by the last item, which is still the art here.
    draw_notice(th, start, w);
    const ImVec2 saved_cursor = ImGui::GetCursorScreenPos();
    const bool running = launcher_cover_job_poll(nullptr) == LAUNCHER_COVER_RUNNING;
    const char *dir = launcher_model_user_dir(m);
    const bool folder_known = dir && dir[0];

    const bool has_art = g_boxart.id != 0 || !g_artwork.files.empty();
    const bool offered = launcher_cover_fetch_offered(m->cover_url_template, has_art ? 1 : 0) != 0;
    if (offered) {
        ImGui::SetCursorScreenPos(ImVec2(start.x + w - 30.0f, start.y));
        // Needs the download tool, a known folder and no job under way, so a second click cannot
        // start another job over the running one.
        if (corner_button("##cover_fetch", g_cover_tool == 1 && !running && folder_known, kCornerGlyphDownload, &th)) {
            char serials[2][16];
            const int count = cover_serials(m, serials);
            if (count == 0) {
                notice(launcher_i18n_text(launcher_cover_state_text(LAUNCHER_COVER_NO_SERIAL)));
            } else {
                const char *list[2] = {serials[0], serials[1]};
                // Set before the start, so that even a job that ends at once can wake the loop.
                launcher_cover_job_set_notify(wake_frame_loop);
                if (launcher_cover_job_start(m->cover_url_template, list, count, g_cover_path.c_str(), nullptr,
                                             nullptr)) {
                    notice(launcher_i18n_text(launcher_cover_state_text(LAUNCHER_COVER_RUNNING)));
                }
            }
        }
        set_item_tooltip(!folder_known ? launcher_i18n_text("The game folder is not known, so a cover cannot be saved.")
                         : g_cover_tool == 1
                             ? launcher_i18n_text("Downloads this game's cover and saves it in the\n"
                                                  "game folder (launcher-cover.jpg).")
                             : launcher_i18n_text(launcher_cover_state_text(LAUNCHER_COVER_NO_TOOL)));
    }

    // Takes the top corner itself when no download is offered, else sits 36 lower. In a panel 400
    // wide both buttons start 370 from its left edge.
    ImGui::SetCursorScreenPos(ImVec2(start.x + w - 30.0f, start.y + (offered ? 36.0f : 0.0f)));
    if (corner_button("##desk_icon", folder_known, kCornerGlyphIcon, &th)) {
        // Both sources are looked up before the menu opens, because icon_menu only reads the
        // stored results.
        find_save_icon(m);
        g_menu_has_cover = cover_file_usable();
        ImGui::OpenPopup(kIconMenu);
    }
    set_item_tooltip(folder_known ? launcher_i18n_text("Makes a desktop icon file for this game, from its cover\n"
                                                       "or from the icon of its save on a memory card.")
                                  : launcher_i18n_text("The game folder is not known, so an icon cannot be saved."));
    icon_menu(m, th);
    // The buttons were placed by absolute position; restoring the cursor keeps them from shifting
    // the layout that follows.
    ImGui::SetCursorScreenPos(saved_cursor);
}
