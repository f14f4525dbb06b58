/*
 * Works out which files the mods of a room still need from the local player, and turns a list of
 * needed files into readable labels. Both entry points cut a separator-joined string into pieces,
 * copy each into a fixed buffer and ask the mod provider for the resources of that package and
 * feature. The first starts from the service's plan, the second from a text handed in. The label
 * list is shared static state, emptied at the start of each call that uses it.
 */
#include "ui/netplay/lobby_mod_files.h"

#include <cstring>

#include "model/launcher_model.h"
#include "netplay/netplay_text.h"
#include "ui/mods/mod_records.h"
#include "ui/netplay/lobby_dialogs.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/imgui_nav.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

namespace {

bool has_resources(const PalvoLauncherCModProvider *p) { return p && p->resource_count && p->resource_get; }

// Calls take(piece, length) for every non-empty piece of text between
// separators.
template <typename Take>
void each_piece(const char *text, char separator, Take take) {
    // Null text is walked as an empty one, so callers need no check of their own.
    const char *c = text ? text : "";
    while (*c) {
        const char *end = std::strchr(c, separator);
        const size_t n = end ? size_t(end - c) : std::strlen(c);
        if (n > 0) take(c, n);
        // Steps over the separator only where there was one, so the last piece ends on the
        // terminator and not past it. "a,,b" gives "a" and "b".
        c += n + (end ? 1 : 0);
    }
}

// Copies a piece into a terminated buffer; false when it does not fit.
template <size_t N>
bool piece_text(char (&out)[N], const char *piece, size_t n) {
    // The terminator needs a byte too: a 256-byte buffer takes pieces of up to 255 bytes. A longer
    // one is refused whole, since a cut id would name something else.
    if (n >= N) return false;
    std::memcpy(out, piece, n);
    out[n] = '\0';
    return true;
}

// The labels one call of lobby_files_labels has collected; kept between
// calls only to spare allocations.
struct LabelText {
    char text[256];
};
std::vector<LabelText> s_labels;

void collect_label(const char *label) {
    for (const LabelText &l : s_labels) {
        if (std::strcmp(l.text, label) == 0) return;
    }
    s_labels.emplace_back();
    np_text_copy(s_labels.back().text, sizeof s_labels.back().text, label);
}

}  // namespace

void lobby_local_missing_files(const LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np,
                               std::vector<LobbyMissingFile> *list) {
    if (!list) return;
    list->clear();
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!has_resources(p) || !np || !np->plan_count || !np->plan_get) return;
    const int plans = np->plan_count(np->user_data);
    for (int i = 0; i < plans; ++i) {
        PalvoLauncherCNetplayPlanEntry entry;
        // Cleared for each entry, so a field the service leaves alone reads as zero or empty and
        // not as the previous entry's value.
        std::memset(&entry, 0, sizeof entry);
        if (!np->plan_get(np->user_data, i, &entry)) continue;
        np_seal(&entry);
        if (!entry.installed || !entry.needed_files[0]) continue;
        each_piece(entry.needed_files, ',', [&](const char *piece, size_t length) {
            char feature[sizeof entry.needed_files];
            // Leaves the lambda, not the function: this piece is skipped and the walk goes on with
            // the next.
            if (!piece_text(feature, piece, length)) return;
            const int n = p->resource_count(p->user_data, entry.id, feature);
            for (int r = 0; r < n; ++r) {
                PalvoLauncherCModResource resource;
                if (!mod_get_resource(p, entry.id, feature, r, &resource)) continue;
                if (!resource.required || resource.valid) continue;
                bool seen = false;
                // Compared by label across all packages, so two mods asking for the same file give
                // one row, kept under the first in plan order.
                for (const LobbyMissingFile &e : *list) seen = seen || std::strcmp(e.resource.label, resource.label) == 0;
                if (seen) continue;
                list->emplace_back();
                LobbyMissingFile &f = list->back();
                np_text_copy(f.package_id, sizeof f.package_id, entry.id);
                np_text_copy(f.feature_id, sizeof f.feature_id, feature);
                np_text_copy(f.package_title, sizeof f.package_title, entry.title);
                f.resource = resource;
            }
        });
    }
}

const char *lobby_files_labels(const LauncherModel *m, const char *needed, char *out, size_t capacity) {
    if (!out || capacity == 0) return out;
    out[0] = '\0';
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    s_labels.clear();
    each_piece(needed, ';', [&](const char *piece, size_t length) {
        const char *slash = static_cast<const char *>(std::memchr(piece, '/', length));
        if (!slash) return;
        char package[256], feature[256];
        // For "pack/feat" the slash is at 4 and the length 9: the package gets 4 bytes, the
        // feature 9 - 4 - 1 = 4.
        if (!piece_text(package, piece, size_t(slash - piece)) ||
            !piece_text(feature, slash + 1, length - size_t(slash - piece) - 1)) {
            return;
        }
        bool found = false;
        if (has_resources(p)) {
            const int n = p->resource_count(p->user_data, package, feature);
            for (int r = 0; r < n; ++r) {
                PalvoLauncherCModResource res;
                if (mod_get_resource(p, package, feature, r, &res) && res.required) {
                    collect_label(res.label);
                    found = true;
                }
            }
        }
        // Also reached without a usable provider; the reader then sees feature ids.
        if (!found) collect_label(feature);
    });
    for (const LabelText &l : s_labels) {
        const size_t used = std::strlen(out);
        // Stops once only the terminator's byte is left.
        if (used + 1 >= capacity) break;
        np_text_printf(out + used, capacity - used, "%s%s", used ? ", " : "", l.text);
    }
    return out;
}
