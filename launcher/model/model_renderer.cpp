// Renderer choice: the descriptor gives renderer ids (stored in renderer_id),
// only labels (only renderer_index is stored), or neither (two built-in
// choices 0 and 1).
#include <string.h>
#include <strings.h>

#include "model/model_internal.h"
#include "model/model_options.h"

namespace {

// Ids take precedence wherever a descriptor gives both ids and labels; the labels then only supply
// the text shown.
bool has_ids(const LauncherModel *m) { return m->renderer_ids != nullptr; }
bool has_labels(const LauncherModel *m) { return m->renderer_labels != nullptr; }

const char *text_or_empty(const char *text) { return text ? text : ""; }

// Copies the id without a range check, so callers must have brought the index within
// renderer_count first.
void store_id(LauncherModel *m, int index) {
    safe_copy(m->settings.renderer_id, sizeof m->settings.renderer_id, text_or_empty(m->renderer_ids[index]));
}

// The built-in pair's labels: the profile's own, else Software and OpenGL.
const char *builtin_label(const LauncherModel *m, int index) {
    const char *const *labels = m->profile ? m->profile->renderer_labels : nullptr;
    // Only two entries are read from the profile's labels; an index other than 0 means the second.
    if (labels) return text_or_empty(labels[index == 0 ? 0 : 1]);
    return index == 0 ? "Software" : "OpenGL";
}

// Where "OpenGL" (any letter case) starts in the text, or null.
const char *find_opengl(const char *text) {
    for (const char *p = text; p && *p; ++p) {
        if (strncasecmp(p, "opengl", 6) == 0) return p;
    }
    return nullptr;
}

} // namespace

// Brings loaded settings in line with the descriptor. With ids the stored id decides and the index
// is derived from it: for ids {"sw", "gl"}, a saved "gl" with index 0 ends at index 1, so
// reordered lists keep the user's choice.
void launcher_model_apply_renderer_settings(LauncherModel *m) {
    if (!m || !m->offers_renderer) return;
    PalvoLauncherCSettings &s = m->settings;
    if (has_ids(m)) {
        int index = 0;
        if (m->renderer_count > 0 && s.renderer_id[0]) {
            for (int i = 0; i < m->renderer_count; ++i) {
                const char *id = m->renderer_ids[i];
                if (id && strcmp(id, s.renderer_id) == 0) {
                    index = i;
                    break;
                }
            }
        }
        s.renderer_index = index;
        // An unknown or empty id is overwritten with the first choice's id, so id and index agree
        // afterwards.
        safe_copy(s.renderer_id, sizeof s.renderer_id, m->renderer_count > 0 ? text_or_empty(m->renderer_ids[index]) : "");
        return;
    }
    if (has_labels(m) && m->renderer_count > 0) {
        // With labels alone a valid index is kept. Otherwise the first label containing "OpenGL",
        // in exactly that spelling, is chosen, or entry 0 when there is none.
        if (s.renderer_index >= 0 && s.renderer_index < m->renderer_count) return;
        s.renderer_index = 0;
        for (int i = 0; i < m->renderer_count; ++i) {
            const char *label = m->renderer_labels[i];
            if (label && strstr(label, "OpenGL")) {
                s.renderer_index = i;
                break;
            }
        }
        return;
    }
    s.renderer_index = s.renderer_index != 0 ? 1 : 0;
}

int launcher_model_renderer_offered(const LauncherModel *m) {
    if (!m || !m->offers_renderer) return 0;
    // An empty id list offers nothing, while missing ids still leave labels or the built-in pair.
    return has_ids(m) ? (m->renderer_count > 0 ? 1 : 0) : 1;
}

int launcher_model_renderer_count(const LauncherModel *m) {
    if (!m) return 0;
    if (has_ids(m)) return m->renderer_count > 0 ? m->renderer_count : 0;
    // Labels with a count of 0 fall back to the built-in pair; ids with a count of 0 do not.
    if (has_labels(m)) return m->renderer_count > 0 ? m->renderer_count : 2;
    return 2;
}

const char *launcher_model_renderer_label_at(const LauncherModel *m, int index) {
    if (!m) return "";
    // The built-in labels below are used only without ids and without a usable label list,
    // matching the cases in the count above.
    if (has_ids(m) || (has_labels(m) && m->renderer_count > 0)) {
        if (index < 0 || index >= m->renderer_count) return "";
        const char *label = has_labels(m) ? m->renderer_labels[index] : nullptr;
        if (label && label[0]) return label;
        // A choice without a label is shown by its id.
        return has_ids(m) ? text_or_empty(m->renderer_ids[index]) : "";
    }
    return builtin_label(m, index);
}

const char *launcher_model_renderer_label(const LauncherModel *m) {
    if (!m) return "";
    const int index = m->settings.renderer_index;
    if (has_labels(m) && !has_ids(m) && m->renderer_count > 0) {
        // With labels alone a stale index shows the nearest entry; with ids it gives an empty
        // label.
        return launcher_model_renderer_label_at(m, lm_clamp(index, 0, m->renderer_count - 1));
    }
    return launcher_model_renderer_label_at(m, index);
}

const char *launcher_model_renderer_id(const LauncherModel *m) { return m ? m->settings.renderer_id : ""; }

const char *launcher_model_renderer_note(const LauncherModel *m) { return m ? m->renderer_notes : nullptr; }

void launcher_model_set_renderer(LauncherModel *m, int index) {
    if (!m || !m->offers_renderer) return;
    PalvoLauncherCSettings &s = m->settings;
    if (m->renderer_count > 0 && (has_ids(m) || has_labels(m))) {
        s.renderer_index = lm_clamp(index, 0, m->renderer_count - 1);
        if (has_ids(m)) {
            store_id(m, s.renderer_index);
        } else {
            // Without ids the index alone is the choice, so an id left from another descriptor is
            // cleared.
            s.renderer_id[0] = '\0';
        }
        return;
    }
    s.renderer_index = index <= 0 ? 0 : 1;
    s.renderer_id[0] = '\0';
}

void launcher_model_set_renderer_id(LauncherModel *m, const char *id) {
    if (!m || !m->offers_renderer || !has_ids(m) || !id || !id[0]) return;
    for (int i = 0; i < m->renderer_count; ++i) {
        // Null entries are skipped, and an id that matches nothing leaves the current renderer
        // selected.
        if (m->renderer_ids[i] && strcmp(m->renderer_ids[i], id) == 0) {
            m->settings.renderer_index = i;
            store_id(m, i);
            return;
        }
    }
}

void launcher_model_toggle_renderer(LauncherModel *m) {
    if (!m) return;
    PalvoLauncherCSettings &s = m->settings;
    if ((has_ids(m) || has_labels(m)) && m->renderer_count > 0) {
        // Clamping first keeps a stale index usable: with 3 choices, 7 counts as 2 and moves to 0.
        const int current = lm_clamp(s.renderer_index, 0, m->renderer_count - 1);
        s.renderer_index = (current + 1) % m->renderer_count;
        if (has_ids(m)) store_id(m, s.renderer_index);
        return;
    }
    s.renderer_index = s.renderer_index == 0 ? 1 : 0;
}

// A choice named "OpenGL ..." wins over one that only mentions OpenGL, such
// as "Automatic (OpenGL preferred)", which may still draw in software.
int launcher_model_opengl_renderer_index(const LauncherModel *m) {
    if (!m) return -1;
    // Remembers the first choice that merely mentions OpenGL while the search goes on. For
    // "Automatic (OpenGL preferred)", "Software", "OpenGL 3" this becomes 0, yet the function
    // returns 2.
    int mentioned = -1;
    const int count = launcher_model_renderer_count(m);
    for (int i = 0; i < count; ++i) {
        // Both label and id are searched, so a choice labelled "Hardware" with the id "opengl" is
        // found too.
        const char *texts[2] = {launcher_model_renderer_label_at(m, i),
                                has_ids(m) && i < m->renderer_count ? m->renderer_ids[i] : nullptr};
        for (const char *text : texts) {
            const char *at = find_opengl(text);
            // A missing id makes both pointers null and therefore equal; the second test keeps
            // that from counting as a match.
            if (at == text && at) return i;
            if (at && mentioned < 0) mentioned = i;
        }
    }
    return mentioned;
}

void launcher_model_select_opengl_renderer(LauncherModel *m) {
    const int index = launcher_model_opengl_renderer_index(m);
    // -1 also stands for a null model, so the lines below need no check of their own.
    if (index < 0) return;
    m->settings.renderer_index = index;
    if (has_ids(m) && index < m->renderer_count) {
        store_id(m, index);
    } else {
        m->settings.renderer_id[0] = '\0';
    }
}

int launcher_model_render_pipeline_offered(const LauncherModel *m) {
    // Depends on the second choice, index 1, being selected, so changing the renderer can show or
    // hide this option.
    return m && m->offers_render_pipeline && m->settings.renderer_index == 1 ? 1 : 0;
}

int launcher_model_render_pipeline_children_enabled(const LauncherModel *m) {
    // The dependent options need the render thread switched on as well as the pipeline itself on
    // offer.
    return launcher_model_render_pipeline_offered(m) && m->settings.render_thread ? 1 : 0;
}

void launcher_model_toggle_automatic_quality(LauncherModel *m) {
    if (m && m->offers_automatic_quality) m->settings.automatic_quality = m->settings.automatic_quality ? 0 : 1;
}
