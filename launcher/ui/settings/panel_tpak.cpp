// Controller paks of the NINTENDO 64 ports: the pak kind of a port, and a
// card per Transfer Pak where the Game Boy cartridge and its battery save
// are chosen. The dashboard's "tpak" panel lays the cards out in columns.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_pak_kinds.h"
#include "model/model_save_media.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Ties a pak number used by the model to its label and to the function that draws the card's
// contents. A null body means that the kind has nothing to configure.
struct PakKind {
    int kind;
    const char *label;
    void (*body)(LauncherModel *model, const LauncherTheme *theme, int port);
};

// "None" must stay first, since pak_kind falls back to the first entry.
const PakKind kPakKinds[3] = {
    {0, "None", nullptr}, {1, "Transfer Pak", pak_body_transfer}, {2, "Rumble Pak", nullptr}};

// An unknown number gives the "None" entry, so callers can use the reference without checking it.
const PakKind &pak_kind(int kind) {
    for (const PakKind &k : kPakKinds) {
        if (k.kind == kind) return k;
    }
    return kPakKinds[0];
}

// The host offers the kinds whose bit (kind - 1) is set; "None" always.
bool kind_offered(int kind) { return kind == 0 || (launcher_model_n64_pak_options() >> (kind - 1) & 1) != 0; }

// Returns a pointer into the given path, not a copy. Both separators count, so "roms/a.gb" and
// "roms\a.gb" give "a.gb"; a path without a separator comes back whole, and one that ends in a
// separator gives an empty name.
const char *file_name_of(const char *path) {
    const char *name = path;
    for (const char *c = path; *c; ++c) {
        if (*c == '/' || *c == '\\') name = c + 1;
    }
    return name;
}

// Lets the drawing functions accept a null theme by falling back to the shared widget theme.
const LauncherTheme &theme_of(const LauncherTheme *theme) { return theme ? *theme : widget_theme(); }

// Draws shortened text at an absolute screen position. The flag selects where the cut falls, at
// the left or in the middle; the battery save name is the one that uses the middle.
void text_at(ImVec2 pos, const JnxColor &color, const char *text, float width, bool from_left) {
    char shown[256];
    if (from_left) {
        elide_left(text, width, shown, sizeof shown);
    } else {
        elide_middle(text, width, shown, sizeof shown);
    }
    ImGui::SetCursorScreenPos(pos);
    ctl_text(color, shown);
}

// Taken from the settings array itself, so the bound follows if the array grows.
constexpr int kStoredPorts = int(sizeof PalvoLauncherCSettings::tpak_rom / sizeof PalvoLauncherCSettings::tpak_rom[0]);

bool stored_port(int port) { return port >= 0 && port < kStoredPorts; }

// Opens the picker at the stored cartridge, or with no starting path for a port outside the
// settings. The callback keeps the model pointer and the port, so the model must still exist when
// it runs; a null path leaves the setting as it was.
void pick_cartridge(LauncherModel *m, int port) {
    ui_pick_file_at(m, stored_port(port) ? m->settings.tpak_rom[port] : nullptr,
                    launcher_i18n_text("Select Game Boy cartridge"), {"*.gb", "*.gbc"},
                    launcher_i18n_text("Game Boy cartridge (.gb .gbc)"), [m, port](const char *path) {
                        if (path) launcher_model_set_tpak_rom(m, port, path);
                    });
}

// Works like pick_cartridge for the battery save: a null result changes nothing, whereas the empty
// string set by "Use default" is a real value.
void pick_save(LauncherModel *m, int port) {
    ui_pick_file_at(m, stored_port(port) ? m->settings.tpak_save[port] : nullptr,
                    launcher_i18n_text("Select battery save"), {"*.srm"},
                    launcher_i18n_text("Game Boy battery save (.srm)"), [m, port](const char *path) {
                        if (path) launcher_model_set_tpak_save(m, port, path);
                    });
}

}  // namespace

// Offers the pak kinds as a combo. The pushed id does not contain the port, so several pickers in
// one window need separate id scopes from their callers.
void pak_kind_picker(LauncherModel *m, int port, float width) {
    if (!m) return;
    ImGui::PushID("pak");
    const int current = launcher_model_n64_pak_kind(m, port);
    ImGui::SetNextItemWidth(width);
    // The preview comes from the stored kind alone, so a kind the host does not offer can still be
    // displayed here although it is missing from the list.
    if (ImGui::BeginCombo("##pakkind", launcher_i18n_text(pak_kind(current).label))) {
        for (const PakKind &k : kPakKinds) {
            if (!kind_offered(k.kind)) continue;
            if (ImGui::Selectable(launcher_i18n_text(k.label), k.kind == current))
                launcher_model_set_n64_pak_kind(m, port, k.kind);
            // Opens the list with keyboard or gamepad focus on the present choice.
            if (k.kind == current) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

// Lays the card out by absolute offsets from its top left corner: the pak picture on the left, and
// on the right the cartridge, its two text lines and the buttons. The battery save goes beneath,
// and only when a cartridge is chosen.
void pak_body_transfer(LauncherModel *m, const LauncherTheme *theme, int port) {
    if (!m || port < 0 || port > 3) return;
    const LauncherTheme &th = theme_of(theme);
    // Must be read before anything is drawn, because the positions below are measured from it and
    // the cursor moves with each item.
    const ImVec2 top = ImGui::GetCursorScreenPos();
    // The body's width d; the text column right of the picture is d - 100.
    const float d = std::min(ImGui::GetContentRegionAvail().x, 420.0f);
    // A body 420 wide leaves 320 for the column. At 150 the difference would be 50, so the minimum
    // of 80 applies and the column reaches past the body's width.
    const float t = std::max(80.0f, d - 100.0f);
    image_fit(g_tpak, 88.0f, 112.0f);
    // Picture width plus gap make 100, the same amount that was taken off the body's width above.
    const float x = top.x + 88.0f + 12.0f;
    const char *rom = m->settings.tpak_rom[port];
    const bool has_rom = rom[0] != '\0';
    const bool inspected = m->tpak_inspected[port] != 0;
    const LauncherTpakInfo &info = m->tpak_info[port];

    const int colour = info.cart_kind;
    // The kind indexes g_cart only when the cartridge was inspected, a path is set and the number
    // lies in 1..4. Everything else uses entry 0, which also keeps stray numbers from reaching the
    // array.
    const LauncherTexture &cart = inspected && has_rom && colour >= 1 && colour <= 4 ? g_cart[colour] : g_cart[0];
    ImGui::SetCursorScreenPos(ImVec2(x, top.y));
    image_fit(cart, 28.0f, 28.0f);

    const float line_h = ImGui::GetTextLineHeight();
    // The 32 covers the 28-wide cartridge picture and a gap of 4; the texts give up the same 32 of
    // their width.
    const ImVec2 first(x + 32.0f, top.y);
    const ImVec2 second(x + 32.0f, top.y + line_h + 2.0f);
    if (!has_rom) {
        text_at(first, th.text_muted, launcher_i18n_text("Empty"), t - 32.0f, true);
        text_at(second, th.text_muted, launcher_i18n_text("No cartridge"), t - 32.0f, true);
    } else {
        // The title read from the cartridge is preferred. Before inspection, or if the title is
        // empty, the file name stands in for it.
        text_at(first, th.text, inspected && info.cart_title[0] ? info.cart_title : file_name_of(rom), t - 32.0f, true);
        char save[192];
        // The id is shown just together with a title. A title alone is shown by itself, and
        // without one the line says that there is no save data, even if an id is present.
        if (inspected && info.save_title[0] && info.save_id[0]) {
            std::snprintf(save, sizeof save, "%s  \xC2\xB7  ID %s", info.save_title, info.save_id);
        } else if (inspected && info.save_title[0]) {
            std::snprintf(save, sizeof save, "%s", info.save_title);
        } else {
            std::snprintf(save, sizeof save, "%s", launcher_i18n_text("No save data"));
        }
        text_at(second, th.text_muted, save, t - 32.0f, true);
    }

    ImGui::SetCursorScreenPos(ImVec2(x, top.y + 48.0f));
    // Buttons lower than a frame centre their label themselves.
    if (ctl_button("##cart", launcher_i18n_text(has_rom ? "Change cartridge..." : "Insert cartridge..."), ImVec2(t, 28.0f)))
        pick_cartridge(m, port);
    // Without a cartridge there is nothing to remove and no save to choose, so the card ends below
    // the 112-high picture. The empty Dummy is needed because moving the cursor does not by itself
    // enlarge the ImGui window; an item at the new place does.
    if (!has_rom) {
        ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + 112.0f + 10.0f));
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
        return;
    }
    ImGui::SetCursorScreenPos(ImVec2(x, top.y + 80.0f));
    // The kind is set to 1 after the clear so that the port still holds a Transfer Pak, now empty.
    // With another kind the card would vanish, since cards are drawn for kind 1 alone. The path
    // was tested earlier, so the save rows below still appear in this frame.
    if (ctl_button("##remove", launcher_i18n_text("Remove"), ImVec2(t, 26.0f))) {
        launcher_model_clear_tpak(m, port);
        launcher_model_set_n64_pak_kind(m, port, 1);
    }
    ImGui::SetCursorScreenPos(ImVec2(top.x, top.y + 112.0f + 8.0f));
    const float w = d;
    ctl_text(th.text_muted, launcher_i18n_text("Battery save"));
    const char *save = m->settings.tpak_save[port];
    // An empty save path is a valid setting that leaves the choice of file to the runtime.
    text_at(ImGui::GetCursorScreenPos(), th.text, save[0] ? file_name_of(save) : launcher_i18n_text("Default (runtime chooses)"),
            w, false);
    // Two buttons and one gap fill the body: with a width of 420 and a gap of 8, each gets 206.
    const float half = (w - th.space_sm) * 0.5f;
    if (ctl_button("##save", launcher_i18n_text("Browse save..."), ImVec2(half, 26.0f))) pick_save(m, port);
    ImGui::SameLine(0.0f, th.space_sm);
    if (ctl_button("##default_save", launcher_i18n_text("Use default"), ImVec2(half, 26.0f)))
        launcher_model_set_tpak_save(m, port, "");
}

// Draws one port's card inside an outer container of the given width, and nothing for a port whose
// kind is not 1. The inner region carries the border and grows with its contents.
void draw_pak_card(LauncherModel *m, const LauncherTheme *theme, int port, float width) {
    if (!m) return;
    const int kind = launcher_model_n64_pak_kind(m, port);
    if (kind != 1) return;
    const PakKind &k = pak_kind(kind);
    // Both ids contain the port, so that cards side by side do not share one child window.
    // NavFlattened lets keyboard and gamepad movement cross from card to card.
    char id[16];
    std::snprintf(id, sizeof id, "pk%d", port);
    begin_container(id, ImVec2(width, 0.0f), kChildAutoResizeY, ImGuiWindowFlags_NavFlattened);
    std::snprintf(id, sizeof id, "pak%d", port);
    // The contents are skipped if the region reports that it is not visible, but both EndChild
    // calls must run regardless, one for the region and one for the container.
    if (begin_child_region(id, ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, ImGuiWindowFlags_NavFlattened)) {
        char heading[96];
        std::snprintf(heading, sizeof heading, "%s %d - %s", launcher_i18n_text("PLAYER"), port + 1,
                      launcher_i18n_text(k.label));
        // Raises just the ASCII letters a to z. The bytes of accented or non-Latin letters in
        // UTF-8 lie outside that range, so translated headings stay intact.
        for (char *c = heading; *c; ++c) {
            if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
        }
        eyebrow_tracked(heading);
        if (k.body) k.body(m, theme, port);
    }
    ImGui::EndChild();
    ImGui::EndChild();
}

// Collects the ports that hold a Transfer Pak, then lays their cards out in as many columns as
// fit. If there are none, nothing is drawn.
void panel_tpak_draw(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme_of(theme);
    int ports[4], n = 0;
    const int count = launcher_model_pak_ports(m);
    // The test on n keeps the list within its four entries, whatever port count the model reports.
    for (int q = 0; q < count && n < 4; ++q) {
        if (launcher_model_n64_pak_kind(m, q) == 1) ports[n++] = q;
    }
    if (n == 0) return;
    const float gap = th.space_md;
    const float avail = ImGui::GetContentRegionAvail().x;
    // Counts how many cards of at least 300 fit. The extra gap makes up for the last card having
    // none after it: 940 of room with a gap of 12 gives 952 / 312, so 3 columns. The clamp ensures
    // at least one column and no more than there are cards.
    const int columns = std::clamp(int((avail + gap) / (300.0f + gap)), 1, n);
    // Shares out what the gaps leave: 940 less two gaps of 12, divided by 3, is about 305 per
    // card.
    float card = (avail - float(columns - 1) * gap) / float(columns);
    if (card < 1.0f) card = avail;
    for (int i = 0; i < n; ++i) {
        // A card that does not start a row continues on the same line. One that does start a row
        // gets a vertical gap above it, except for the very first.
        if (i % columns != 0) {
            ImGui::SameLine(0.0f, gap);
        } else if (i > 0) {
            ImGui::Dummy(ImVec2(0.0f, gap));
        }
        draw_pak_card(m, theme, ports[i], card);
    }
}
