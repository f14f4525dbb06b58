// The artwork folder of a disc and the gallery the game panel shows of it.
#include "ui/shell/launcher_cover_gallery.h"

#include <dirent.h>
#include <imgui.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "platform/files/launcher_files.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/kit/imgui_nav.h"

ArtworkGallery g_artwork;

namespace {

// A folder of tens of thousands of files is listed only this far.
const size_t kListMax = 16384;
// Decodes a frame may start while it looks for a picture that loads.
const int kDecodesPerFrame = 2;

// Changes ASCII letters only and so does not depend on the locale; other bytes pass through.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string lower_text(std::string s) {
    for (char &c : s) c = lower(c);
    return s;
}

std::string file_name_of(const std::string &path) {
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// The extension is compared without regard to case, so "Front.JPG" passes. A name that is nothing
// but an extension, such as ".png", does not.
bool picture_name(const char *name) {
    const char *dot = std::strrchr(name, '.');
    if (!dot || dot == name) return false;
    const std::string ext = lower_text(dot);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga";
}

// Rank first, then the path in byte order, which makes the gallery order independent of the order
// readdir delivers.
bool gallery_before(const std::pair<int, std::string> &a, const std::pair<int, std::string> &b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

// Stops at one character, so a root of "/" is not reduced to an empty path.
std::string without_trailing_separators(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

std::string artwork_base(const LauncherModel *m) {
    // A configured artwork folder is used as it stands; only the fallback is built from the assets
    // folder, where "/opt/game/" becomes "/opt/game/artwork".
    if (m->artwork_dir && m->artwork_dir[0]) return m->artwork_dir;
    std::string assets = asset("");
    char normal[4096];
    if (launcher_absolute_path(assets.c_str(), normal, sizeof normal)) assets = normal;
    return without_trailing_separators(assets) + "/artwork";
}

void free_textures(ArtworkGallery *g) {
    for (LauncherTexture &t : g->textures) launcher_texture_free(&t);
}

// The arrows wrap around, so distance does too: with 10 pictures, 1 and 9 are 2 apart, not 8. Both
// indexes must be below n.
size_t ring_distance(size_t a, size_t b, size_t n) {
    const size_t d = a > b ? a - b : b - a;
    return std::min(d, n - d);
}

// Keeps at most kGalleryResident pictures decoded: the one farthest from the
// current picture goes first.
void evict_far_textures(ArtworkGallery *g) {
    const size_t n = g->textures.size();
    for (;;) {
        // far == n stands for no candidate found yet.
        size_t loaded = 0, far = n;
        for (size_t i = 0; i < n; ++i) {
            if (!g->textures[i].id) continue;
            ++loaded;
            // The current picture is never a candidate, so the caller can go on using its texture.
            // On equal distance the lower index is kept, because the comparison is strict.
            if (i != g->index && (far == n || ring_distance(i, g->index, n) > ring_distance(far, g->index, n)))
                far = i;
        }
        // Each pass frees one texture and counts again, until the limit holds. A freed entry stays
        // in the list with id 0 and is decoded again when shown.
        if (loaded <= launcher_artwork::kGalleryResident || far == n) return;
        launcher_texture_free(&g->textures[far]);
    }
}

// The current picture, decoded on demand; a file that does not decode leaves
// the gallery. Null when none could be decoded within this frame's budget.
const LauncherTexture *current_picture(ArtworkGallery *g) {
    // After a failed decode the next file moves into the same index, so the loop simply tries
    // again. Two bad files in a row use up the frame's budget and the search goes on in the next
    // frame.
    for (int tries = 0; !g->files.empty() && tries < kDecodesPerFrame; ++tries) {
        // Removing the last file leaves the index one past the end; it wraps to the first picture.
        if (g->index >= g->files.size()) g->index = 0;
        LauncherTexture &t = g->textures[g->index];
        if (t.id) return &t;
        t = launcher_texture_load(g->files[g->index].c_str());
        if (t.id) {
            evict_far_textures(g);
            return &g->textures[g->index];
        }
        launcher_texture_free(&t);
        // Files and textures are parallel, so both lose the entry at the same index.
        g->files.erase(g->files.begin() + long(g->index));
        g->textures.erase(g->textures.begin() + long(g->index));
    }
    if (g->index >= g->files.size()) g->index = 0;
    return nullptr;
}

ImVec2 fit(const LauncherTexture &t, float w, float h) {
    if (t.width <= 0 || t.height <= 0 || w <= 0.0f || h <= 0.0f) return ImVec2(0, 0);
    // The smaller ratio keeps the whole picture inside: 600 x 800 in 300 x 200 scales by 0.25 to
    // 150 x 200. Small pictures are scaled up the same way.
    const float s = std::min(w / float(t.width), h / float(t.height));
    return ImVec2(float(t.width) * s, float(t.height) * s);
}

void draw_fitted(const LauncherTexture &t, float w, float h, const char *button_id) {
    const ImVec2 size = fit(t, w, h);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (w - size.x) / 2.0f));
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddImage(ImTextureID(uintptr_t(t.id)), p, ImVec2(p.x + size.x, p.y + size.y));
    // The image drawn above is no item of its own; this button gives it a clickable area, which
    // the caller then queries as the last item. ImGui does not accept a zero size here, hence the
    // minimum of 1.
    ImGui::InvisibleButton(button_id, ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)));
    nav_ring_last_item();
}

void draw_popup(const LauncherTexture *picture) {
    // g_artwork.open is the request, set by a click on the picture. The popup is opened once for
    // it, and the modal's own close control clears the same flag.
    if (g_artwork.open && !ImGui::IsPopupOpen("Cover gallery")) ImGui::OpenPopup("Cover gallery");
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    dialog_place(ImVec2(display.x * 0.8f, display.y * 0.85f));
    if (!ImGui::BeginPopupModal("Cover gallery", &g_artwork.open, kPlacedDialogFlags)) return;
    const LauncherTexture &t = picture ? *picture : g_boxart;
    const float frame = ImGui::GetFrameHeightWithSpacing();
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // Two rows are held back below the picture for the Close button.
    draw_fitted(t, avail.x, std::max(1.0f, avail.y - 2.0f * frame), "##large_cover");
    if (ImGui::Button(launcher_i18n_text("Close")) || nav_cancel_popup()) {
        g_artwork.open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

}  // namespace

namespace launcher_artwork {

bool key_valid(const std::string &key) {
    if (key.empty() || key.size() > 64 || key[0] == '.' || key.find("..") != std::string::npos) return false;
    for (const char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

int rank(const std::string &path) {
    const std::string name = lower_text(file_name_of(path));
    // The first match decides, so "front_disc.png" ranks 0 and not 2.
    if (name.find("front") != std::string::npos) return 0;
    if (name.find("back") != std::string::npos) return 1;
    if (name.find("disc") != std::string::npos) return 2;
    return 3;
}

std::vector<std::string> scan(const std::string &base, const std::string &key) {
    std::vector<std::string> kept;
    // Checked before the key becomes part of a path, since a serial read from a disc must not lead
    // out of the base folder.
    if (!key_valid(key)) return kept;
    char folder[4096];
    if (!launcher_absolute_path((base + "/" + key).c_str(), folder, sizeof folder)) return kept;
    DIR *dir = opendir(folder);
    if (!dir) return kept;
    // Names first (cheap), in gallery order; then only as many files are
    // looked at as the gallery keeps.
    std::vector<std::pair<int, std::string>> names;
    size_t listed = 0;
    while (const struct dirent *e = readdir(dir)) {
        // Counts every directory entry, not just pictures, so a huge folder cannot hold up the
        // frame for long.
        if (++listed > kListMax) break;
        if (!picture_name(e->d_name)) continue;
        const std::string path = std::string(folder) + "/" + e->d_name;
        names.emplace_back(rank(path), path);
    }
    closedir(dir);
    // Sorted before the limit is applied, so front covers are kept even when the folder holds more
    // files than the gallery takes.
    std::sort(names.begin(), names.end(), gallery_before);
    for (const auto &entry : names) {
        if (kept.size() >= kGalleryMax) break;
        struct stat st;
        // lstat describes a link itself rather than its target, which is what lets links be
        // refused. Skipped files do not count towards the limit.
        if (lstat(entry.second.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) continue;
        if (st.st_size > kPictureFileMax) continue;
        kept.push_back(entry.second);
    }
    return kept;
}

}  // namespace launcher_artwork

void cover_gallery_refresh(LauncherModel *m) {
    if (!m) return;
    // The length is bounded because the serial may fill its array without a terminator.
    const std::string wanted(m->disc_check.serial, strnlen(m->disc_check.serial, sizeof m->disc_check.serial));
    // Makes the call cheap enough for every draw. It also means the folder is not read again while
    // the serial stays the same, and an empty serial matches the initial empty key.
    if (wanted == g_artwork.key) return;
    // Resets the key as well, so it has to come before the new key is stored.
    cover_gallery_free();
    g_artwork.key = wanted;
    g_artwork.files = launcher_artwork::scan(artwork_base(m), wanted);
    g_artwork.textures.assign(g_artwork.files.size(), LauncherTexture{0, 0, 0});
}

void cover_gallery_free(void) {
    // The textures go first; resetting the struct would lose their ids.
    free_textures(&g_artwork);
    g_artwork = ArtworkGallery{};
}

void draw_cover_gallery(LauncherModel *m, float w, float h) {
    cover_gallery_refresh(m);
    // May remove files that do not decode, so the count is taken only afterwards.
    const LauncherTexture *picture = current_picture(&g_artwork);
    const size_t count = g_artwork.files.size();
    if (count == 0 && !g_boxart.id) {
        // The line under the placeholder stays within the art's height.
        hero_boxart_centered(LauncherTexture{0, 0, 0}, std::max(1.0f, h - ImGui::GetTextLineHeightWithSpacing()), w);
        ImGui::TextDisabled("%s", launcher_i18n_text("No readable cover images in this folder."));
        return;
    }
    // The inner choice yields a temporary, so the result is a copy, which the const reference
    // keeps alive to the end of the function. Id 0 means the picture is still to be decoded.
    const LauncherTexture &shown = count == 0 ? g_boxart : (picture ? *picture : LauncherTexture{0, 0, 0});
    const float left = ImGui::GetCursorPosX();
    const float top = ImGui::GetCursorPosY();
    const float m_side = count >= 2 ? ImGui::GetFrameHeight() + 4.0f : 0.0f;
    // The counter under the picture stays within the art's height.
    if (count >= 2) h = std::max(1.0f, h - ImGui::GetTextLineHeightWithSpacing());
    ImGui::SetCursorPosX(left + m_side);
    if (shown.id) {
        draw_fitted(shown, w - 2.0f * m_side, h, "##enlarge_cover");
        if (ImGui::IsItemClicked()) g_artwork.open = true;
        if (ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text("Click to enlarge"));
    } else {
        // Being decoded: the frame keeps the picture's place.
        hero_boxart_centered(shown, h, w - 2.0f * m_side);
    }
    // Kept because the arrows move the cursor to mid height; the counter and whatever follows
    // continue from here.
    const float bottom = ImGui::GetCursorPosY();
    if (count >= 2) {
        const float mid = top + h / 2.0f - ImGui::GetFrameHeight() / 2.0f;
        ImGui::SetCursorPos(ImVec2(left, mid));
        // Adding count first avoids unsigned wraparound: with 5 pictures, index 0 goes to (0 + 4)
        // % 5 = 4.
        if (ImGui::ArrowButton("##cover_previous", ImGuiDir_Left)) g_artwork.index = (g_artwork.index + count - 1) % count;
        ImGui::SetCursorPos(ImVec2(left + w - ImGui::GetFrameHeight(), mid));
        if (ImGui::ArrowButton("##cover_next", ImGuiDir_Right)) g_artwork.index = (g_artwork.index + 1) % count;
        ImGui::SetCursorPos(ImVec2(left, bottom));
        ImGui::TextDisabled("%u / %u", unsigned(g_artwork.index + 1), unsigned(count));
    } else {
        ImGui::SetCursorPos(ImVec2(left, bottom));
    }
    draw_popup(count == 0 ? nullptr : picture);
}
