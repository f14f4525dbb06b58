/*
 * Writes launcher choices into the settings record inside the model, bringing each value into
 * range or into a storable form first. Most setters do nothing when the model is null or the host
 * does not offer the feature, while the folder and player name setters ask only for a model.
 * Folders are refused whole when too long, whereas free text is trimmed or stripped and then cut
 * to fit. The name cleaner needs no model, so other code can apply the same rule to a name that is
 * not stored here.
 */
#include "model/model_content_options.h"

#include <string.h>

#include "core/utf8_cut.h"
#include "model/model_internal.h"

namespace {

bool solar_offered(const LauncherModel *m) { return m && m->offers_solar_sensor; }

void set_folder(LauncherModel *m, char *field, size_t size, const char *folder) {
    if (!folder) folder = "";
    // On refusal the field keeps its earlier folder, because a shortened path would name a
    // different place. The size includes the terminator, so a 512-byte field takes 511 bytes.
    if (lm_path_fits(m, folder, size)) safe_copy(field, size, folder);
}

// The text without leading and trailing blanks and tabs, cut at a whole
// character.
void set_trimmed(char *field, size_t size, const char *text) {
    if (!text) text = "";
    while (*text == ' ' || *text == '\t') ++text;
    // Blanks at the end are dropped by shortening the count, as the text itself is const; the
    // count is taken after the leading blanks are skipped, so neither end uses up room in the
    // copy.
    size_t n = strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    char copy[64];
    if (n >= sizeof copy) n = sizeof copy - 1;
    memcpy(copy, text, n);
    copy[n] = '\0';
    utf8_copy(field, size, copy);
}

// Bytes of a control character or line break at p (C0, DEL, C1 and the
// Unicode line and paragraph separators), else 0.
size_t control_length(const unsigned char *p) {
    // Each later byte is read only when the one before it matched, so a sequence cut off by the
    // terminator is not read past. The terminator itself would count as a control character, which
    // is why the caller tests for it first. C2 85 gives 2 and E2 80 A8 gives 3.
    if (p[0] < 0x20 || p[0] == 0x7F) return 1;
    if (p[0] == 0xC2 && p[1] >= 0x80 && p[1] <= 0x9F) return 2;
    if (p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9)) return 3;
    return 0;
}

} // namespace

void launcher_model_toggle_msu1(LauncherModel *m) {
    if (m && m->offers_msu1) m->settings.msu1_enabled = m->settings.msu1_enabled ? 0 : 1;
}

void launcher_model_set_msu1_dir(LauncherModel *m, const char *folder) {
    if (m) set_folder(m, m->settings.msu1_dir, sizeof m->settings.msu1_dir, folder);
}

void launcher_model_toggle_hdpack(LauncherModel *m) {
    if (m && (m->offers_hd_pack || m->offers_hd_texture_pack)) {
        m->settings.hdpack_enabled = m->settings.hdpack_enabled ? 0 : 1;
    }
}

void launcher_model_set_hdpack_dir(LauncherModel *m, const char *folder) {
    if (m) set_folder(m, m->settings.hdpack_dir, sizeof m->settings.hdpack_dir, folder);
}

void launcher_model_set_solar_source(LauncherModel *m, int source) {
    // Stored as 0 or 1, so 5 becomes 1.
    if (solar_offered(m)) m->settings.solar_source = source ? 1 : 0;
}

void launcher_model_set_solar_manual_step(LauncherModel *m, int step) {
    // Out-of-range steps move to the nearest end: 12 is stored as 8, -1 as 0.
    if (solar_offered(m)) m->settings.solar_manual_step = lm_clamp(step, 0, 8);
}

void launcher_model_set_solar_full_sun(LauncherModel *m, int value) {
    if (solar_offered(m)) m->settings.solar_full_sun = lm_clamp(value, 300, 1200);
}

void launcher_model_set_solar_zip(LauncherModel *m, const char *text) {
    if (solar_offered(m)) set_trimmed(m->settings.solar_zip, sizeof m->settings.solar_zip, text);
}

void launcher_model_set_solar_country(LauncherModel *m, const char *text) {
    if (solar_offered(m)) set_trimmed(m->settings.solar_country, sizeof m->settings.solar_country, text);
}

void launcher_model_clean_player_name(const char *name, char *out, unsigned long size) {
    if (!out || size == 0) return;
    char clean[256];
    size_t n = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(name ? name : "");
    // Removed characters do not count towards the 255 bytes, and nothing takes their place: "A",
    // tab, "B" becomes "AB".
    while (*p && n < sizeof clean - 1) {
        const size_t skip = control_length(p);
        if (skip) {
            p += skip;
            continue;
        }
        clean[n++] = char(*p++);
    }
    clean[n] = '\0';
    // The output is written only after the whole name has been read, so name and out may be the
    // same buffer.
    utf8_copy(out, size, clean);
}

void launcher_model_set_identity_name(LauncherModel *m, const char *name) {
    if (m) launcher_model_clean_player_name(name, m->settings.identity_name, sizeof m->settings.identity_name);
}
