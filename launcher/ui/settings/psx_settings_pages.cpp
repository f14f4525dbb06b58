/*
 * Builds the PlayStation settings pages as a table of cards that mix the launcher's own control
 * rows with options read from the mod provider. The page function picks the column count and the
 * cards, the card function fills one card, and the runtime row function looks up the page's
 * feature and selects the options that belong there. Options with a group heading of their own
 * skip the fixed cards and get a cell each per heading after them. The provider is asked again on
 * each draw, so no feature or option record is kept here between frames.
 */
#include "ui/settings/psx_settings_pages.h"

#include <cstring>
#include <initializer_list>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_gates.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/psx_presets.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char *const kRuntimePackage = "psx.runtime.settings";
// The index is the page number. Each string is also the feature id looked up in kRuntimePackage,
// so a changed name finds no options.
const char *const kPages[] = {"general", "display", "pgxp"};
// Rows follow kPages. The names are compared as text in psx_settings_card and also serve as child
// region ids. Just the third entry of a row may be null, because the page draws the first two
// without a test.
const char *const kCards[3][3] = {
    {"System", "Audio", "Input"},
    {"Display", "Image", "Effects"},
    {"PGXP", "PGXP CPU", nullptr},
};

bool starts_with(const char *text, const char *prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool one_of(const char *text, std::initializer_list<const char *> values) {
    for (const char *v : values) {
        if (std::strcmp(text, v) == 0) return true;
    }
    return false;
}

// An option's own group heading: a group other than the feature's category
// and title.
const char *own_heading(const PalvoLauncherCModFeature &f, const PalvoLauncherCModOption &o) {
    // An empty group, or one that repeats the category or title, counts as no heading. The result
    // is o.group itself and not a copy, so use it while o is still in scope.
    if (!o.group[0] || std::strcmp(o.group, f.category) == 0 || std::strcmp(o.group, f.title) == 0) return nullptr;
    return o.group;
}

void heading(const char *text) { eyebrow_tracked(launcher_i18n_text(text)); }

// Changes ASCII letters alone. The bytes of a multi-byte UTF-8 character lie outside a to z and
// pass through as they are, so translated text stays valid.
std::string upper(const char *text) {
    std::string s = text;
    for (char &c : s) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return s;
}

void tuning_header(LauncherModel *m, const char *page, const char *card) {
    // A counting pass without drawing comes first, so that no collapsible header appears above an
    // empty body.
    if (psx_runtime_rows(m, page, card, nullptr, false) <= 0) return;
    if (ImGui::CollapsingHeader(launcher_i18n_text("PGXP tuning"), ImGuiTreeNodeFlags_DefaultOpen)) {
        psx_runtime_rows(m, page, card, nullptr, true);
    }
}

void preset_row(LauncherModel *m, const LauncherTheme &th) {
    const bool available = psx_preset_available(m);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(launcher_i18n_text("Picture preset"));
    ImGui::SameLine();
    // Without an available preset the state reads "Custom" and both buttons below are greyed.
    ImGui::TextDisabled("%s", launcher_i18n_text(available ? psx_current_preset(m) : "Custom"));
    ImGui::BeginDisabled(!available);
    if (ImGui::Button(launcher_i18n_text("Faithful"))) psx_apply_preset(m, false);
    ImGui::SameLine(0.0f, th.space_sm);
    if (ImGui::Button(launcher_i18n_text("Best"))) psx_apply_preset(m, true);
    ImGui::EndDisabled();
    settings_tooltip_wrapped(
        "Faithful: native resolution, 4:3, original geometry, nearest filtering and PS1 dithering.\nBest: high "
        "resolution, corrected geometry/textures and higher-quality filtering. More GPU work; hardware may limit "
        "resolution.\nBoth use 4:3 and keep original game timing and motion. A preset sets only the settings this "
        "game offers. Audio, bindings, cards and game-specific tuning are retained. Applies next launch; explicit "
        "command-line and environment overrides still win.",
        360.0f, false);
    ImGui::Spacing();
}

}  // namespace

// The first matching test wins, so the order matters. "video.pgxp_" keys go to "PGXP tuning" when
// the pgxp feature exists and fall through to "Display" when it does not. A key that no test knows
// ends in "Effects".
const char *psx_option_card(const char *feature_id, const char *key, bool has_pgxp_feature) {
    if (std::strcmp(feature_id, "pgxp") == 0) return "PGXP";
    if (starts_with(key, "video.pgxp_") && has_pgxp_feature) return "PGXP tuning";
    if (starts_with(key, "audio.")) return "Audio";
    if (starts_with(key, "controller.")) return "Input";
    if (one_of(key, {"video.geometry_correction", "video.perspective_texturing"})) return "Picture";
    // Reached just when there is no pgxp feature, since the earlier test on the same prefix has
    // taken the other case.
    if (starts_with(key, "video.pgxp_")) return "Display";
    if (one_of(key, {"video.fast_boot", "video.bios_hle", "video.low_latency_input"}) || starts_with(key, "runtime.") ||
        starts_with(key, "memcard.")) {
        return "System";
    }
    if (one_of(key, {"video.fov_scale", "video.texture_lod", "video.anisotropic_filtering",
                     "video.fmv_chroma_smoothing", "video.accurate_blending", "video.dithering"})) {
        return "Image";
    }
    return "Effects";
}

// Scans the provider's features and uses out as the scratch record for each candidate. After a
// false result it may hold some other feature, so callers must test the result before reading it.
bool psx_feature(const LauncherModel *m, const char *package_id, const char *feature_id,
                 PalvoLauncherCModFeature *out) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get) return false;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        if (mod_get_feature(p, i, out) && std::strcmp(out->package_id, package_id) == 0 &&
            std::strcmp(out->id, feature_id) == 0) {
            return true;
        }
    }
    return false;
}

// The same answer decides whether the PGXP tab is offered and where "video.pgxp_" options go, so
// those options move to the Display card when the tab is absent.
bool psx_has_pgxp_page(const LauncherModel *m) {
    PalvoLauncherCModFeature f;
    return psx_feature(m, kRuntimePackage, "pgxp", &f);
}

// Counting and drawing share one selection, so a count of zero means that drawing would show no
// rows. A missing provider, callback or feature gives 0 before any ImGui state is pushed.
int psx_runtime_rows(LauncherModel *m, const char *page, const char *card, const char *wanted_heading, bool draw) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    PalvoLauncherCModFeature f;
    if (!p || !p->feature_option_get || !psx_feature(m, kRuntimePackage, page, &f)) return 0;
    const bool pgxp = psx_has_pgxp_page(m);
    if (draw) {
        mod_push_id(f.package_id);
        mod_push_id(f.id);
        // The rows stay visible but greyed while the model does not allow mods to be opened.
        ImGui::BeginDisabled(!launcher_model_can_open_mods(m));
    }
    int matched = 0;
    for (int i = 0; i < f.option_count; ++i) {
        PalvoLauncherCModOption o;
        if (!mod_get_feature_option(p, f.package_id, f.id, i, &o)) continue;
        const char *own = own_heading(f, o);
        // A wanted heading takes precedence over the card. In card mode an option with its own
        // heading is left out, which keeps it from showing both in a card and in its heading's
        // cell.
        const bool match = wanted_heading ? own && std::strcmp(own, wanted_heading) == 0
                                          : card && !own && std::strcmp(psx_option_card(f.id, o.key, pgxp), card) == 0;
        if (!match) continue;
        ++matched;
        if (draw) draw_mod_feature_option(m, &f, &o);
    }
    if (draw) {
        ImGui::EndDisabled();
        ImGui::PopID();
        ImGui::PopID();
    }
    return matched;
}

std::vector<std::string> psx_page_headings(const LauncherModel *m, const char *page) {
    std::vector<std::string> headings;
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    PalvoLauncherCModFeature f;
    if (!p || !p->feature_option_get || !psx_feature(m, kRuntimePackage, page, &f)) return headings;
    for (int i = 0; i < f.option_count; ++i) {
        PalvoLauncherCModOption o;
        if (!mod_get_feature_option(p, f.package_id, f.id, i, &o)) continue;
        const char *own = own_heading(f, o);
        if (!own) continue;
        bool seen = false;
        for (const std::string &h : headings) seen = seen || h == own;
        // Copies the text, because own belongs to the option record of this loop pass. Groups A,
        // B, A give the headings A, B.
        if (!seen) headings.push_back(own);
    }
    return headings;
}

void psx_package_group(LauncherModel *m, const char *package_id) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get || !p->feature_option_get) return;
    const LauncherTheme &th = widget_theme();
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature f;
        if (!mod_get_feature(p, i, &f) || std::strcmp(f.package_id, package_id) != 0) continue;
        // The header and checkbox below use the fixed ids "group" and "##enabled", so the package
        // and feature ids must scope them or the features would share widget state.
        mod_push_id(f.package_id);
        mod_push_id(f.id);
        if (mod_collapsing_header("group", launcher_i18n_text(f.title[0] ? f.title : f.id),
                                  ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::BeginDisabled(!launcher_model_can_open_mods(m));
            const bool pgxp = std::strcmp(package_id, "psx.enhancement.pgxp") == 0;
            row_label_right(pgxp ? "CPU/culling add-on" : "Enabled", &th, ImGui::GetFrameHeight());
            bool on = f.enabled != 0;
            if (ImGui::Checkbox("##enabled", &on)) change_mod_feature(m, &f, on);
            if (pgxp) {
                settings_tooltip("The visual vertex and texture corrections work independently. This add-on also "
                                 "enables its saved CPU propagation and precise-culling options. Precise culling can "
                                 "change game math.");
            }
            // An inner disabled scope for the options alone. The checkbox stays outside it,
            // otherwise a feature that is off could not be switched on again.
            ImGui::BeginDisabled(!f.enabled);
            for (int k = 0; k < f.option_count; ++k) {
                PalvoLauncherCModOption o;
                if (mod_get_feature_option(p, f.package_id, f.id, k, &o)) draw_mod_feature_option(m, &f, &o);
            }
            ImGui::EndDisabled();
            ImGui::EndDisabled();
        }
        if (f.status[0] && tooltip_item_hovered()) {
            tooltip_for_item(f.status);
        }
        ImGui::PopID();
        ImGui::PopID();
    }
}

void psx_settings_card(LauncherModel *m, const LauncherTheme *theme, const char *card) {
    // The region grows with its rows. An unknown card name leaves it empty.
    begin_child_region(card, ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    if (!std::strcmp(card, "System")) {
        heading("SYSTEM");
        draw_system_file_rows(m, theme);
        psx_runtime_rows(m, "general", "System", nullptr, true);
        psx_package_group(m, "psx.feature.rewind");
    } else if (!std::strcmp(card, "Audio")) {
        draw_audio_controls(m, theme);
        psx_runtime_rows(m, "general", "Audio", nullptr, true);
        psx_package_group(m, "psx.enhancement.enhanced-audio");
    } else if (!std::strcmp(card, "Input")) {
        draw_input_controls(m, theme);
        psx_runtime_rows(m, "general", "Input", nullptr, true);
    } else if (!std::strcmp(card, "Display")) {
        draw_display_controls(m, theme);
        // Has rows just when psx_option_card answers "Display", which needs the pgxp feature to be
        // absent. With the feature present, the PGXP card draws these options through its own
        // tuning header.
        tuning_header(m, "display", "Display");
    } else if (!std::strcmp(card, "Image")) {
        heading("IMAGE QUALITY");
        psx_package_group(m, "psx.enhancement.image-filtering");
        psx_runtime_rows(m, "display", "Image", nullptr, true);
    } else if (!std::strcmp(card, "Effects")) {
        heading("EFFECTS AND PRESENTATION");
        psx_runtime_rows(m, "display", "Effects", nullptr, true);
        psx_package_group(m, "psx.enhancement.crt-filter");
    } else if (!std::strcmp(card, "PGXP")) {
        heading("PGXP");
        psx_runtime_rows(m, "pgxp", "PGXP", nullptr, true);
        // These options belong to the "display" feature although they are shown on the PGXP page,
        // hence the different page name.
        tuning_header(m, "display", "PGXP tuning");
    } else if (!std::strcmp(card, "PGXP CPU")) {
        heading("PGXP CPU AND CULLING");
        psx_package_group(m, "psx.enhancement.pgxp");
    }
    // ImGui wants EndChild for each begun child, whether or not it is visible.
    ImGui::EndChild();
}

void draw_psx_settings_page(LauncherModel *m, const LauncherTheme *theme, int page) {
    if (page < 0 || page > 2) return;
    const char *name = kPages[page];
    if (page == 1) preset_row(m, *theme);
    const float width = ImGui::GetContentRegionAvail().x;
    // A width of 1500 gives three columns, 1000 gives two and 800 gives one.
    const int columns = width >= 1500.0f ? 3 : (width >= 840.0f ? 2 : 1);
    const std::vector<std::string> headings = psx_page_headings(m, name);
    // Switches the row helpers to their card layout. It is cleared after the table block, even
    // when the table does not begin, so that other panels keep the normal layout.
    g_psx_compact_settings = true;
    if (table_begin("psx_settings_groups", columns, ImGuiTableFlags_SizingStretchSame)) {
        const char *const *cards = kCards[page];
        ImGui::TableNextColumn();
        psx_settings_card(m, theme, cards[0]);
        // Three columns give each card its own cell. With two, the third card is stacked under the
        // second in the right cell. With one, the second sits under the first and the third starts
        // a new row.
        if (columns > 1) ImGui::TableNextColumn();
        psx_settings_card(m, theme, cards[1]);
        if (cards[2]) {
            if (columns != 2) ImGui::TableNextColumn();
            psx_settings_card(m, theme, cards[2]);
        }
        ImGui::PushID(name);
        for (size_t i = 0; i < headings.size(); ++i) {
            const std::string &h = headings[i];
            // Continues after the last card's cell and wraps to a new row when the columns are
            // used up. On a page of two cards in three columns, the first heading fills the third
            // cell.
            ImGui::TableNextColumn();
            // A heading comes from the provider: it names no widget.
            ImGui::PushID(int(i));
            begin_child_region("heading", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
            // Translation comes before the capitals because the lookup needs the heading as the
            // provider wrote it. The row selection below also compares that untranslated text.
            eyebrow_tracked(upper(launcher_i18n_text(h.c_str())).c_str());
            psx_runtime_rows(m, name, nullptr, h.c_str(), true);
            ImGui::EndChild();
            ImGui::PopID();
        }
        ImGui::PopID();
        ImGui::EndTable();
    }
    g_psx_compact_settings = false;
}
