#include "ui/shell/root/launcher_fonts.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "netplay/emoji_display.h"
#include "netplay/palvo_emoji.h"
#include "platform/files/launcher_files.h"
#include "ui/netplay/emoji_glyphs.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Font glyphs are 16-bit here: the emoji ranges above U+FFFF cannot be
// loaded, so emoji come only as sprites on private-use code points.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};
const ImWchar kSymbolRanges[] = {0x2000, 0x206F, 0x2190, 0x21FF, 0x2300, 0x23FF, 0x2460, 0x24FF,
                                 0x25A0, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0x2B00, 0x2BFF, 0};

bool s_logged = false;

bool readable(const std::string &path) {
    if (path.empty()) return false;
    FILE *f = launcher_file_open_read(path.c_str());
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string first_present(const std::string &preferred, const std::string &fallback) {
    return readable(preferred) ? preferred : fallback;
}

// An atlas built ahead of the first frame, and what it was built for.
struct Prepared {
    std::unique_ptr<ImFontAtlas> atlas;
    std::thread worker;
    float font_size = 0.0f;
    float density = 0.0f;
    ShellFontPaths paths;
    std::vector<ImWchar> fallback_ranges;  // the noted glyphs it holds
    uint32_t glyphs_version = 0;
    bool built = false;
    bool taken = false;  // the GUI context uses it
};

Prepared s_prepared;
// The density of the taken atlas until the first build at it is skipped.
float s_prepared_density = -1.0f;
uint32_t s_prepared_glyphs = 0;
bool s_prepared_built = false;
// The ranges of the last build on the UI thread: the atlas reads them while
// it builds.
std::vector<ImWchar> s_fallback_ranges;

// The fallback font's file, read once: it is large, and every build that
// needs a new glyph merges it again. Read by the worker or, after joining
// it, by the UI thread.
std::vector<unsigned char> s_fallback_data;
std::string s_fallback_path;

bool load_fallback(const std::string &path) {
    if (path.empty()) return false;
    if (s_fallback_path == path) return !s_fallback_data.empty();
    s_fallback_path = path;
    s_fallback_data.clear();
    FILE *f = launcher_file_open_read(path.c_str());
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) s_fallback_data.insert(s_fallback_data.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) s_fallback_data.clear();
    return !s_fallback_data.empty();
}

float density_of(float ui_scale) { return ui_scale > 0.0f ? ui_scale : 1.0f; }

bool same_paths(const ShellFontPaths &a, const ShellFontPaths &b) {
    return a.main == b.main && a.japanese == b.japanese && a.symbols == b.symbols;
}

ImVec4 v4(JnxColor c) { return ImVec4(c.r, c.g, c.b, c.a); }

}  // namespace

void shell_style_from_theme(const LauncherTheme *t, ImGuiStyle *out) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowPadding = ImVec2(t->space_lg, t->space_lg);
    style.WindowRounding = style.ChildRounding = t->radius_lg;
    style.FramePadding = style.ItemSpacing = ImVec2(t->space_md, t->space_sm);
    style.FrameRounding = style.GrabRounding = t->radius_sm;
    style.ChildBorderSize = style.FrameBorderSize = 1.0f;
    ImVec4 *c = style.Colors;
    c[ImGuiCol_Text] = v4(t->text);
    c[ImGuiCol_TextDisabled] = v4(t->text_muted);
    c[ImGuiCol_WindowBg] = v4(t->background);
    c[ImGuiCol_ChildBg] = c[ImGuiCol_PopupBg] = c[ImGuiCol_ScrollbarBg] = v4(t->panel);
    c[ImGuiCol_Border] = c[ImGuiCol_Separator] = c[ImGuiCol_ScrollbarGrab] = v4(t->border);
    c[ImGuiCol_FrameBg] = c[ImGuiCol_Button] = v4(t->control);
    for (ImGuiCol i : {ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_ScrollbarGrabHovered,
                       ImGuiCol_ButtonHovered, ImGuiCol_Header, ImGuiCol_HeaderHovered}) {
        c[i] = v4(t->control_hovered);
    }
    c[ImGuiCol_CheckMark] = c[ImGuiCol_ButtonActive] = c[ImGuiCol_HeaderActive] = v4(t->accent);
    // This library version has no text-link colour; the navigation highlight
    // is its focus cursor.
    c[ImGuiCol_NavHighlight] = v4(t->focus_ring);
    *out = style;
}

namespace {

// Adds the fonts and the sprites' glyphs and builds. Returns the main font,
// null when none could be built. Sprites come only on the UI thread.
ImFont *build_atlas(ImFontAtlas *atlas, float font_size, float density, const ShellFontPaths &paths,
                    const std::vector<ImWchar> &fallback_ranges, bool with_sprites, bool *built) {
    atlas->Clear();
    // The glyphs are rasterised at the pixel density and drawn scaled back,
    // so text stays sharp on a scaled window.
    const float size = font_size;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 2;
    cfg.SizePixels = size * density;

    ImFont *main = nullptr;
    if (readable(paths.main)) main = atlas->AddFontFromFileTTF(paths.main.c_str(), size * density, &cfg, kRanges);
    if (!main) main = atlas->AddFontDefault(&cfg);

    // Only the glyphs noted so far: the font covers tens of thousands.
    if (fallback_ranges.size() > 1 && load_fallback(paths.japanese)) {
        ImFontConfig merge = cfg;
        merge.MergeMode = true;
        merge.FontDataOwnedByAtlas = false;
        atlas->AddFontFromMemoryTTF(s_fallback_data.data(), int(s_fallback_data.size()), size * density, &merge,
                                    fallback_ranges.data());
    }
    if (readable(paths.symbols)) {
        ImFontConfig merge = cfg;
        merge.MergeMode = true;
        merge.PixelSnapH = true;
        atlas->AddFontFromFileTTF(paths.symbols.c_str(), size * density, &merge, kSymbolRanges);
    }

    bool any_glyph = false;
    // Sprites are rendered at the same density as the glyphs around them.
    if (with_sprites) any_glyph = emoji_glyphs_reserve(atlas, main, size * density);
    *built = atlas->Build();
    if (*built && any_glyph) emoji_glyphs_fill(atlas);
    return main;
}

}  // namespace

ShellFontPaths shell_font_paths(void) {
    // Lato is the text font; DejaVu Sans, copied beside the launcher at build
    // time, covers the symbol ranges where Noto's symbols are not shipped.
    ShellFontPaths fonts;
    fonts.main = asset("assets/fonts/LatoLatin-Regular.ttf");
    // Chinese, Japanese and Korean glyphs: Droid Sans Fallback, copied beside
    // the launcher like Lato, where no Japanese subset is shipped.
    fonts.japanese =
        first_present(asset("assets/fonts/NotoSansJP-Subset.ttf"), asset("assets/fonts/DroidSansFallbackFull.ttf"));
    fonts.symbols =
        first_present(asset("assets/fonts/NotoSansSymbols2-Regular.ttf"), asset("assets/fonts/DejaVuSans.ttf"));
    return fonts;
}

bool shell_apply_scale(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths) {
    ImGuiIO &io = ImGui::GetIO();
    ImFontAtlas *atlas = io.Fonts;
    const float density = density_of(ui_scale);
    // The renderer makes its font texture with its other objects on its
    // first new frame, and would make another beside one made here. (A
    // build forgets the texture's id.)
    const bool renderer_has_texture = atlas->TexID != nullptr;
    bool built = false;
    ImFont *main = nullptr;
    if (s_prepared_density == density && !g_emoji_atlas_dirty && s_prepared_glyphs == text_glyphs_version()) {
        built = s_prepared_built;
        main = atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
        // The atlas made ahead holds no sprites, but later ones are made at
        // its size.
        emoji_sprites_resize(int(theme->font_size * density + 0.5f));
    } else {
        s_fallback_ranges = text_glyph_ranges();
        main = build_atlas(atlas, theme->font_size, density, paths, s_fallback_ranges, true, &built);
    }
    s_prepared_density = -1.0f;
    g_emoji_atlas_dirty = false;
    if (!s_logged) {
        s_logged = true;
        std::fprintf(stderr, "[tox] color emoji backend: %s; flags: %s\n", palvo_emoji_backend_name(),
                     palvo_emoji_flags_available() ? "bundled sheet" : "provider");
    }
    io.FontGlobalScale = 1.0f / density;
    if (renderer_has_texture) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    shell_style_from_theme(theme, &ImGui::GetStyle());
    return built && main;
}

void shell_fonts_prepare(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths) {
    shell_fonts_release();
    if (!theme || !g_emoji_sprites.empty()) return;
    Prepared &p = s_prepared;
    p.atlas.reset(new ImFontAtlas());
    p.font_size = theme->font_size;
    p.density = density_of(ui_scale);
    p.paths = paths;
    p.fallback_ranges = text_glyph_ranges();
    p.glyphs_version = text_glyphs_version();
    p.built = false;
    try {
        p.worker = std::thread([] {
            Prepared &q = s_prepared;
            build_atlas(q.atlas.get(), q.font_size, q.density, q.paths, q.fallback_ranges, false, &q.built);
            // The renderer uploads the atlas as RGBA: converted here, off the
            // window's thread.
            unsigned char *pixels = nullptr;
            int width = 0, height = 0;
            if (q.built) q.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
        });
    } catch (...) {  // no thread: the first frame builds as it always could
        p.atlas.reset();
    }
}

void shell_fonts_prepare_if_glyphs_changed(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths) {
    const Prepared &p = s_prepared;
    if (p.atlas && !p.taken && p.glyphs_version != text_glyphs_version()) shell_fonts_prepare(theme, ui_scale, paths);
}

ImFontAtlas *shell_fonts_take_prepared(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths) {
    Prepared &p = s_prepared;
    if (p.worker.joinable()) p.worker.join();
    if (!p.atlas || p.taken) return nullptr;
    if (!theme || p.font_size != theme->font_size || p.density != density_of(ui_scale) || !same_paths(p.paths, paths) ||
        !g_emoji_sprites.empty() || p.glyphs_version != text_glyphs_version()) {
        p.atlas.reset();
        return nullptr;
    }
    p.taken = true;
    s_prepared_density = p.density;
    s_prepared_glyphs = p.glyphs_version;
    s_prepared_built = p.built;
    return p.atlas.get();
}

void shell_fonts_drop_build_data(void) {
    ImFontAtlas *atlas = ImGui::GetIO().Fonts;
    if (!atlas || !atlas->TexID || atlas->Locked) return;
    if (!atlas->TexPixelsAlpha8 && !atlas->TexPixelsRGBA32 && atlas->ConfigData.empty()) return;
    atlas->ClearTexData();
    atlas->ClearInputData();
}

void shell_fonts_release(void) {
    Prepared &p = s_prepared;
    if (p.worker.joinable()) p.worker.join();
    // A context that shared it left it locked as of its last frame.
    if (p.atlas) p.atlas->Locked = false;
    p.atlas.reset();
    p.taken = false;
    s_prepared_density = -1.0f;
}
