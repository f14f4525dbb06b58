/*
 * Converts between the text of a pad mapping file and a ToxPadStore, leaving disk access to the
 * caller. Loading starts from the spec's defaults, then applies the lines in order, giving a slot
 * to each pad it meets. Healing is a separate step for after the load and reports whether the file
 * needs rewriting. Formatting makes the mapping sections anew from the store and copies the other
 * lines of the old text, so reader and writer must agree on section names, key names and the word
 * "none".
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "bindings/binds_file.h"
#include "bindings/tox_pad_store.h"
#include "core/utf8_cut.h"

namespace {

const size_t kSectionMax = 95;
const size_t kKeyCompareMax = 31;
const int kMinComputedWidth = 11; // strlen("name_custom")

// Cuts by bytes and fills the rest with zeros, so the result is terminated and no old text
// remains. size must be at least 1, or size - 1 wraps around.
void copy_bytes(char *dst, size_t size, const std::string &src) {
    size_t n = std::min(src.size(), size - 1);
    memcpy(dst, src.data(), n);
    memset(dst + n, 0, size - n);
}

// A missing table or a null entry reads as "", meaning unbound. i must lie below the spec's key
// count.
const char *spec_default(const ToxPadSpec *spec, int i) {
    const char *d = spec->defaults ? spec->defaults[i] : nullptr;
    return d ? d : "";
}

int clamp_percent(long v) { return v < 0 ? 0 : v > 100 ? 100 : static_cast<int>(v); }

// "[name]" on a line as the reader sees it: true with the name, lower case.
bool section_of(const std::string &raw, std::string *name) {
    std::string line = binds_trim(binds_line_view(raw));
    if (line.empty() || line[0] != '[') return false;
    // Text after "]" is ignored, and without a "]" the rest of the line is the name: "[Mapping] x"
    // and "[Mapping" both give "mapping".
    size_t close = line.find(']');
    std::string inner = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    *name = binds_lower(inner.substr(0, kSectionMax));
    return true;
}

// These are the sections tox_pad_format drops from the old text and writes anew. One that is
// loaded but not listed here would be copied and written again at each save.
bool owned_section(const std::string &name) {
    return name == "mapping" || name.compare(0, 8, "mapping.") == 0 || name == "gamepads";
}

// "key = source" into one entry of a layout; unknown keys change nothing.
void parse_mapping_line(const ToxPadSpec *spec, char (*layout)[TOX_PAD_SOURCE_MAX + 1], const std::string &key,
                        const std::string &value) {
    // Only the key from the file is lowered, so the names in spec->keys must be lower case
    // already.
    std::string k = binds_lower(key.substr(0, kKeyCompareMax));
    int count = tox_pad_key_count(spec);
    for (int i = 0; i < count; ++i) {
        if (k != spec->keys[i]) continue;
        // Several listed sources: only the first is kept.
        std::string v = value.substr(0, TOX_PAD_SOURCE_MAX);
        // Cut at the comma before trimming, so "None , b" becomes "none" and unbinds the key.
        v = binds_lower(binds_trim(v.substr(0, v.find(','))));
        if (v == "none" || v == "disabled") v.clear();
        // Overwrites what an earlier line set, so the last line for a key counts.
        copy_bytes(layout[i], sizeof layout[i], v);
        return;
    }
}

// Text without a leading number gives 0, and strtol stops at its limits, so an oversized deadzone
// ends up as 100 after clamping.
long parse_int(const std::string &value) { return strtol(value.c_str(), nullptr, 10); }

// Resets a direction that is bound to another direction's default source while that other one
// still uses it. With "up" and "down" both on down's default, "up" gets its own back. A full swap
// of the two is left alone, as neither is on its default.
bool heal_once(const ToxPadSpec *spec, char (*layout)[TOX_PAD_SOURCE_MAX + 1]) {
    int count = tox_pad_key_count(spec);
    int first = spec->first_cardinal < 0 ? 0 : spec->first_cardinal;
    // Capped at the key count, so a spec cannot lead the loops past the layout.
    int end = std::min(first + spec->cardinal_count, count);
    bool changed = false;
    for (int i = first; i < end; ++i) {
        if (!layout[i][0] || strcmp(layout[i], spec_default(spec, i)) == 0) continue;
        for (int j = first; j < end; ++j) {
            if (j == i || strcmp(spec_default(spec, j), layout[i]) != 0) continue;
            if (strcmp(layout[j], spec_default(spec, j)) != 0) continue;
            copy_bytes(layout[i], sizeof layout[i], spec_default(spec, i));
            changed = true;
            break;
        }
    }
    return changed;
}

// A direction put back can uncover another one bound to its source, so the
// passes go on until the layout is settled; each pass settles one at least.
bool heal_layout(const ToxPadSpec *spec, char (*layout)[TOX_PAD_SOURCE_MAX + 1]) {
    // Example: "up" on down's default, "down" on left's, "left" on its own. The first pass resets
    // only "down"; that makes "up" a clash, which the second pass resets, and the third finds
    // nothing.
    bool changed = false;
    while (heal_once(spec, layout)) changed = true;
    return changed;
}

int key_width(const ToxPadSpec *spec) {
    if (spec->key_width >= 1) return spec->key_width;
    int width = kMinComputedWidth;
    for (int i = 0; i < tox_pad_key_count(spec); ++i) width = std::max(width, static_cast<int>(strlen(spec->keys[i])));
    return width;
}

void append_layout(std::string &out, const ToxPadSpec *spec, int width,
                   const char (*layout)[TOX_PAD_SOURCE_MAX + 1]) {
    for (int i = 0; i < tox_pad_key_count(spec); ++i) {
        out += spec->keys[i];
        // A key longer than the column gets no padding; without the max a negative count would
        // become a huge size.
        out.append(static_cast<size_t>(std::max(0, width - static_cast<int>(strlen(spec->keys[i])))), ' ');
        out += " = ";
        // Written as "none" because parse_mapping_line turns that word back into an empty entry.
        out += layout[i][0] ? layout[i] : "none";
        out += '\n';
    }
}

void append_number(std::string &out, int width, const char *key, int value) {
    // Holds the line whole for widths up to 56: the width, " = ", three digits, the newline and
    // the terminator.
    char line[64];
    snprintf(line, sizeof line, "%-*s = %d\n", width, key, value);
    out += line;
}

} // namespace

// The cap matches the size of the mapping arrays, and 0 for a null spec or key table turns the
// loops over keys into no-ops.
int tox_pad_key_count(const ToxPadSpec *spec) {
    if (!spec || !spec->keys || spec->count <= 0) return 0;
    return std::min(spec->count, static_cast<int>(TOX_PAD_MAX_KEYS));
}

bool tox_pad_guid_ok(const char *guid) {
    if (!guid || !*guid || *guid == '#' || *guid == ';' || *guid == '[') return false;
    for (const char *p = guid; *p; ++p) {
        // Unsigned, so bytes of 0x80 and above are not taken for control characters.
        unsigned char c = static_cast<unsigned char>(*p);
        // "=" would end the key early in [gamepads], and "]" would end the [mapping.GUID] header
        // early, so another GUID would be read back.
        if (c <= 0x20 || c == 0x7F || c == '=' || c == ']') return false;
    }
    return true;
}

std::string tox_pad_clean_name(const char *name) {
    std::string clean = binds_trim(binds_clean_text(name));
    char cut[TOX_PAD_NAME_MAX + 1];
    utf8_copy(cut, sizeof cut, clean.c_str());
    // Trimmed again because the cut can leave a blank at the end.
    return binds_trim(cut);
}

// The match is exact, including case; GUIDs loaded from a file have been lowered.
ToxPadKnown *tox_pad_find(ToxPadStore *store, const char *guid) {
    if (!guid || !*guid) return nullptr;
    for (ToxPadKnown &k : store->known)
        if (k.used && strcmp(k.guid, guid) == 0) return &k;
    return nullptr;
}

// Returns the pad's slot, taking a free one when it is new. Null means an unusable GUID or no slot
// left.
ToxPadKnown *tox_pad_alloc(ToxPadStore *store, const char *guid) {
    if (!tox_pad_guid_ok(guid)) return nullptr;
    // Compare as it would be stored.
    char stored[TOX_PAD_GUID_MAX + 1];
    copy_bytes(stored, sizeof stored, guid);
    if (ToxPadKnown *k = tox_pad_find(store, stored)) return k;
    for (ToxPadKnown &k : store->known) {
        if (k.used) continue;
        k = ToxPadKnown{};
        k.used = 1;
        k.deadzone = store->spec->default_deadzone;
        memcpy(k.guid, stored, sizeof stored);
        for (int i = 0; i < tox_pad_key_count(store->spec); ++i) {
            // A new pad copies the general layout as it is now, with the spec's default for
            // unbound keys. During a load that is only what [mapping] has supplied so far.
            const char *from = store->mapping[i][0] ? store->mapping[i] : spec_default(store->spec, i);
            copy_bytes(k.mapping[i], sizeof k.mapping[i], from);
        }
        return &k;
    }
    return nullptr;
}

void tox_pad_load_text(ToxPadStore *store, const std::string *text) {
    const ToxPadSpec *spec = store->spec;
    for (int i = 0; i < TOX_PAD_MAX_KEYS; ++i)
        copy_bytes(store->mapping[i], sizeof store->mapping[i], i < tox_pad_key_count(spec) ? spec_default(spec, i) : "");
    for (ToxPadKnown &k : store->known) k = ToxPadKnown{};
    if (!text) return;

    std::string section;
    for (const std::string &line : binds_file_entries(*text)) {
        if (section_of(line, &section)) {
            // The header alone is enough to remember a pad; "[mapping.]" without a GUID is passed
            // over.
            if (section.size() > 8 && section.compare(0, 8, "mapping.") == 0)
                tox_pad_alloc(store, section.substr(8, TOX_PAD_GUID_MAX).c_str());
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = binds_trim(line.substr(0, eq));
        std::string value = binds_trim(line.substr(eq + 1));
        if (section == "mapping") {
            parse_mapping_line(spec, store->mapping, key, value);
        } else if (section.size() > 8 && section.compare(0, 8, "mapping.") == 0) {
            // Null when the header's GUID was refused or the slots ran out; the section's lines
            // are then dropped.
            ToxPadKnown *k = tox_pad_find(store, section.substr(8, TOX_PAD_GUID_MAX).c_str());
            if (!k) continue;
            std::string lowered = binds_lower(key.substr(0, kKeyCompareMax));
            if (lowered == "deadzone") {
                k->deadzone = clamp_percent(parse_int(value));
            } else if (lowered == "name_custom") {
                k->name_custom = parse_int(value) != 0 ? 1 : 0;
            } else if (lowered == "name") {
                // Fills an empty name only, while [gamepads] overwrites, so the name given there
                // wins in either order.
                if (!k->name[0]) copy_bytes(k->name, sizeof k->name, tox_pad_clean_name(value.c_str()));
            } else {
                parse_mapping_line(spec, k->mapping, key, value);
            }
        } else if (section == "gamepads") {
            // Lowered to match the GUIDs from section headers, which section_of lowers; otherwise
            // one pad could take two slots.
            ToxPadKnown *k = tox_pad_alloc(store, binds_lower(key.substr(0, TOX_PAD_GUID_MAX)).c_str());
            if (k) copy_bytes(k->name, sizeof k->name, tox_pad_clean_name(value.c_str()));
        }
    }
}

bool tox_pad_heal_all(ToxPadStore *store) {
    bool changed = heal_layout(store->spec, store->mapping);
    for (ToxPadKnown &k : store->known)
        if (k.used && heal_layout(store->spec, k.mapping)) changed = true;
    return changed;
}

bool tox_pad_has_probe(const ToxPadSpec *spec, const std::string &text) {
    // A spec without probes has no older layout to detect, so its files count as current.
    if (!spec->upgrade_probes) return true;
    for (const std::string &raw : binds_file_lines(text)) {
        size_t start = 0;
        while (start < raw.size() && binds_is_space(raw[start])) ++start;
        // A probe matches the start of a line after its blanks. On a blank line start equals the
        // size, which compare still accepts.
        for (const char *const *probe = spec->upgrade_probes; *probe; ++probe)
            if (raw.compare(start, strlen(*probe), *probe) == 0) return true;
    }
    return false;
}

std::string tox_pad_format(const ToxPadStore &store, const std::string &old_text) {
    const ToxPadSpec *spec = store.spec;
    const int width = key_width(spec);
    std::string out;
    // Starts false, so lines above the first header are kept.
    bool skipping = false, kept_any = false;
    size_t start = 0;
    while (start < old_text.size()) {
        size_t lf = old_text.find('\n', start);
        size_t end = lf == std::string::npos ? old_text.size() : lf;
        std::string line = old_text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are not carried over.
        if (line.empty()) continue;
        std::string name;
        // The state holds until the next header, so comments inside a rewritten section go with
        // it.
        if (section_of(line, &name)) skipping = owned_section(name);
        if (skipping) continue;
        out += line;
        out += '\n';
        kept_any = true;
    }
    // After the first save the seed's own lines are among those kept, which stops it from being
    // added twice.
    if (!kept_any && spec->seed) out += spec->seed;

    bool any_named = false;
    for (const ToxPadKnown &k : store.known) any_named = any_named || (k.used && k.name[0]);
    if (any_named) {
        out += "[gamepads]\n";
        for (const ToxPadKnown &k : store.known) {
            if (!k.used || !k.name[0]) continue;
            out += k.guid;
            out += " = ";
            out += k.name;
            out += '\n';
        }
        out += '\n';
    }
    out += "[mapping]\n";
    append_layout(out, spec, width, store.mapping);
    out += '\n';
    // Each pad lists all its keys, unbound ones as "none", so reading it back does not depend on
    // the layout tox_pad_alloc copied in.
    for (const ToxPadKnown &k : store.known) {
        if (!k.used) continue;
        out += "[mapping.";
        out += k.guid;
        out += "]\n";
        append_number(out, width, "deadzone", clamp_percent(k.deadzone));
        append_number(out, width, "name_custom", k.name_custom ? 1 : 0);
        append_layout(out, spec, width, k.mapping);
        out += '\n';
    }
    return out;
}
