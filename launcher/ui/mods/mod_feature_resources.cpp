/*
 * Draws the file and folder slots of a mod feature and hands the paths picked for them to the mod
 * provider. A press in the drawn section and the prompt after a switch on go through the same
 * picking function, whose callback stores the path or starts an import once the pick ends. The
 * prompt chains itself: an accepted path calls it again from the next slot, so it asks for one
 * file at a time. The slots are read from the provider on each draw and not kept here between
 * frames.
 */
#include "ui/mods/mod_feature_resources.h"

#include <SDL.h>
#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "platform/launcher_open_url.h"
#include "ui/mods/mod_folder_url.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Matched byte for byte against a resource's filter, so it must stay the provider's untranslated
// text; a match changes the main button's label and the colour of a valid slot.
const char kTexturePack[] = "HD texture pack";

// The kind "file-or-directory" is no match here: it gets the file picker, and draw_resource adds a
// second button for the folder.
bool folder_kind(const char *kind) { return std::strcmp(kind, "directory") == 0 || std::strcmp(kind, "folder") == 0; }

bool starts_with(const char *text, const char *prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool has_resource_slots(const PalvoLauncherCModProvider *p) {
    return p && p->resource_count && p->resource_get && p->resource_set;
}

// A launcher sentence around a provider text, cut at a whole character: the
// line is wider than the status, which cuts it.
void status_with(LauncherModel *m, const char *format, const char *text) {
    char line[1024];
    // The format is also the translation key, so a translation of it needs the same single %s; the
    // text itself is inserted untranslated.
    std::snprintf(line, sizeof line, launcher_i18n_text(format), text);
    mod_set_status(m, line);
}

// The order of the tests decides. A required slot without a path warns, but with a status that
// starts with "Not installed" it is muted, because the prefix is tested first. The prefixes are
// compared with the provider's untranslated status.
JnxColor state_color(const PalvoLauncherCModResource &r, const LauncherTheme &th) {
    if (r.valid) return std::strcmp(r.filter, kTexturePack) == 0 ? JnxColor{0.25f, 0.80f, 0.35f, 1.0f} : th.accent2;
    if (starts_with(r.status, "Not installed") || starts_with(r.status, "No texture pack installed")) return th.text_muted;
    return r.required || r.path[0] ? th.warn : th.text_muted;
}

// Returns a pointer into path, not a copy: "/mods/hd.zip" gives "hd.zip", and a path without a
// separator comes back whole.
const char *last_component(const char *path) {
    const char *name = path;
    for (const char *p = path; *p; ++p) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    return name;
}

void open_folder(LauncherModel *m, const PalvoLauncherCModResource &r) {
    std::string url, error;
    if (!launcher_directory_url(r.path, &url, &error)) {
        status_with(m, "Could not open folder: %s", error.c_str());
        return;
    }
    // SDL keeps an old error message until it is cleared, so without this a failure that sets no
    // message would be reported with the reason of an earlier one.
    SDL_ClearError();
    if (launcher_open_url(url.c_str())) {
        status_with(m, "%s opened.", r.label);
        return;
    }
    const char *reason = SDL_GetError();
    status_with(m, "Could not open folder: %s",
                reason && reason[0] ? reason : launcher_i18n_text("The system folder opener failed."));
}

// An empty path is how a slot is cleared. The provider and its resource_set are used unchecked,
// since the section is drawn only after mod_feature_has_files found them.
void clear_selection(LauncherModel *m, const PalvoLauncherCModFeature &f, const PalvoLauncherCModResource &r) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (p->resource_set(p->user_data, f.package_id, f.id, r.key, "")) {
        status_with(m, "%s selection cleared. Changes apply on PLAY.", r.label);
    } else {
        mod_note_error(m);
    }
}

void button_after(const char *label) { mod_same_line_if_fits(mod_button_width(label)); }

void draw_resource(LauncherModel *m, const PalvoLauncherCModFeature &f, const PalvoLauncherCModResource &r,
                   const LauncherTheme &th) {
    if (r.required) {
        mod_text_wrapped(th.text, r.label);
    } else {
        char label[160];
        std::snprintf(label, sizeof label, "%s %s", r.label, launcher_i18n_text("(optional)"));
        mod_text_wrapped(th.text, label);
    }
    if (r.description[0]) mod_text_wrapped(th.text, r.description);
    mod_text_wrapped(state_color(r, th), r.status[0] ? r.status : launcher_i18n_text("Not selected"));
    if (r.path[0]) {
        mod_text(th.text_muted, last_component(r.path));
        if (ImGui::IsItemHovered()) tooltip_for_item(r.path);
    }
    const bool texture_pack = std::strcmp(r.filter, kTexturePack) == 0, folder = folder_kind(r.kind);
    const char *main = texture_pack ? "Select Texture Pack Folder"
                       : folder     ? (r.path[0] ? "Change folder" : "Select folder")
                                    : (r.path[0] ? "Change file" : "Select file");
    if (ImGui::Button(launcher_i18n_text(main))) pick_mod_feature_resource(m, f.package_id, f.id, &r, nullptr);
    // The buttons share a line as far as the pane is wide.
    if (std::strcmp(r.kind, "file-or-directory") == 0) {
        button_after(launcher_i18n_text("Select folder"));
        if (ImGui::Button(launcher_i18n_text("Select folder"))) {
            // The picker is chosen by kind, so a copy with the kind replaced asks for a folder
            // while key, path and import stay those of the slot.
            PalvoLauncherCModResource as_folder = r;
            std::snprintf(as_folder.kind, sizeof as_folder.kind, "directory");
            pick_mod_feature_resource(m, f.package_id, f.id, &as_folder, nullptr);
        }
    }
    if (!r.required && r.path[0]) {
        button_after(launcher_i18n_text("Clear selection"));
        if (ImGui::Button(launcher_i18n_text("Clear selection"))) clear_selection(m, f, r);
    }
    if (folder && r.path[0]) {
        button_after(launcher_i18n_text("Open folder"));
        if (ImGui::Button(launcher_i18n_text("Open folder"))) open_folder(m, r);
    }
    ImGui::Spacing();
}

}  // namespace

void pick_mod_feature_resource(LauncherModel *m, const char *package_id, const char *feature_id,
                               const PalvoLauncherCModResource *r, ModResourceDone done) {
    if (!m || !r || !m->mod_provider || !m->mod_provider->resource_set) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    // The result comes through a callback, which must not depend on r: draw_mod_feature_files
    // passes a record local to its loop. The strings are therefore copied, while m and p are held
    // as pointers and must outlive the pick.
    const std::string package(package_id ? package_id : ""), feature(feature_id ? feature_id : ""), key(r->key),
        label(r->label);
    const bool import = r->import && p->resource_import;
    PickDone on_done = [m, p, package, feature, key, label, import, done](const char *path) {
        bool accepted = false;
        if (path && import) {
            // An import is only started here, so accepted stays false for it and a chained prompt
            // does not go on to the next slot.
            launcher_model_import_mod_resource(m, package.c_str(), feature.c_str(), key.c_str(), path);
        } else if (path) {
            accepted = p->resource_set(p->user_data, package.c_str(), feature.c_str(), key.c_str(), path) != 0;
            if (accepted) {
                status_with(m, "%s verified. Changes apply on PLAY.", label.c_str());
            } else {
                mod_note_error(m);
            }
        }
        // The buttons of the Files section pass no callback, so done may be empty.
        if (done) done(path, accepted);
    };
    if (folder_kind(r->kind)) {
        ui_pick_folder_at(m, r->path, r->label, std::move(on_done));
    } else {
        ui_pick_file_at(m, r->path, r->label, mod_split_patterns(r->patterns), r->filter[0] ? r->filter : nullptr,
                        std::move(on_done));
    }
}

void prompt_missing_mod_resources(LauncherModel *m, const char *package_id, const char *feature_id, int start) {
    if (!m || !has_resource_slots(m->mod_provider)) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    const int end = p->resource_count(p->user_data, package_id, feature_id);
    for (int i = start < 0 ? 0 : start; i < end; ++i) {
        PalvoLauncherCModResource r;
        if (!mod_get_resource(p, package_id, feature_id, i, &r)) continue;
        // Example with slot 0 filled, 1 and 3 required and empty, 2 optional: the first call asks
        // for 1, and its accepted path leads to a call from 2, which passes over 2 and asks for 3.
        if (!r.required || r.path[0]) continue;
        const std::string package(package_id), feature(feature_id), label(r.label);
        pick_mod_feature_resource(m, package_id, feature_id, &r,
                                  [m, package, feature, label, i](const char *path, bool accepted) {
                                      if (accepted) {
                                          prompt_missing_mod_resources(m, package.c_str(), feature.c_str(), i + 1);
                                      } else if (!path) {
                                          // A refused path gets no message here, because the pick
                                          // has already noted the provider's error.
                                          status_with(m, "%s not selected. Select it under Files before PLAY.",
                                                      label.c_str());
                                      }
                                  });
        return;
    }
}

void change_mod_feature(LauncherModel *m, const PalvoLauncherCModFeature *f, bool enabled) {
    if (!m || !f) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    // feature_enable stands last, so the provider is called only when mods may be opened and the
    // feature is listed; failing one of those tests takes the same error path as a refusal.
    const bool switched = p && p->feature_enable && launcher_model_can_open_mods(m) &&
                          launcher_mod_feature_listed(p, f) &&
                          p->feature_enable(p->user_data, f->package_id, f->id, enabled ? 1 : 0);
    if (!switched) {
        mod_note_error(m);
    } else if (enabled) {
        prompt_missing_mod_resources(m, f->package_id, f->id, 0);
    }
    mod_refresh_bios(m);
}

bool mod_feature_has_files(const LauncherModel *m, const PalvoLauncherCModFeature *f) {
    if (!m || !f || !has_resource_slots(m->mod_provider)) return false;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    return p->resource_count(p->user_data, f->package_id, f->id) > 0;
}

void draw_mod_feature_files(LauncherModel *m, const PalvoLauncherCModFeature *f, const LauncherTheme &th) {
    if (!mod_feature_has_files(m, f)) return;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    const int count = p->resource_count(p->user_data, f->package_id, f->id);
    ImGui::Spacing();
    mod_separator();
    ImGui::Spacing();
    mod_text(th.accent, launcher_i18n_text("Files"));
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModResource r;
        // Skipped before the id is pushed, which keeps pushes and pops paired. The key as id keeps
        // apart the equally labelled buttons of several slots.
        if (!mod_get_resource(p, f->package_id, f->id, i, &r)) continue;
        mod_push_id(r.key);
        draw_resource(m, *f, r, th);
        ImGui::PopID();
    }
}
