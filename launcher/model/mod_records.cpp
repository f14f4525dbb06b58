/*
 * Reads mod records through a provider's optional callbacks and makes them fit to use before a
 * caller sees them. The getters share one path: read_record zeroes the caller's buffer, checks
 * that the callback exists, runs it with the provider's user_data and hands a filled record to the
 * mod_seal overload for its type. A missing provider, a missing callback and a refused read all
 * end in 0 and a zeroed record. The text accessors at the end use fallbacks instead, so even a
 * null provider yields a non-empty string.
 */
#include "model/mod_records.h"

#include <cstring>

#include "core/utf8_cut.h"

namespace {

const char kFailed[] = "The mod operation failed.";

// Covers the whole array rather than the first count entries, since count is the provider's number
// and is still unchecked while the loop runs. It is then forced into 0 to 8, so -3 becomes 0 and
// 12 becomes 8, and a loop up to count stays inside links.
void seal_links(PalvoLauncherCModAuthorLink (&links)[8], int32_t &count) {
    for (PalvoLauncherCModAuthorLink &link : links) {
        utf8_seal(link.name);
        utf8_seal(link.url);
    }
    if (count < 0) count = 0;
    if (count > 8) count = 8;
}

// Clears the record, lets the slot fill it and seals what came back.
template <typename Record, typename Call> int read_record(Record *out, bool slot_present, Call call) {
    // With no buffer there is nothing to fill, so a null out returns before the memset and the
    // callback is not run.
    if (!out) return 0;
    std::memset(out, 0, sizeof *out);
    // The lambdas dereference the provider without a check of their own, so this return must stay
    // ahead of call().
    if (!slot_present) return 0;
    if (!call()) {
        // A callback that reports failure may already have written some fields, so the record is
        // wiped again to keep the all-zero result.
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    // The overload is picked by Record, so a new record type needs its own mod_seal before it can
    // be read through here.
    mod_seal(out);
    return 1;
}

}  // namespace

// The overloads do not check the pointer for null; read_record has done so by then, and other
// callers must too. A text field added to a record needs a line in its overload, or it goes
// unsealed.
void mod_seal(PalvoLauncherCModPackage *r) {
    utf8_seal(r->id);
    utf8_seal(r->version);
    utf8_seal(r->title);
    utf8_seal(r->author);
    seal_links(r->author_links, r->author_link_count);
    utf8_seal(r->description);
    utf8_seal(r->license);
    utf8_seal(r->source_label);
    utf8_seal(r->source_url);
    utf8_seal(r->status);
}

void mod_seal(PalvoLauncherCModFeature *r) {
    utf8_seal(r->id);
    utf8_seal(r->package_id);
    utf8_seal(r->version);
    utf8_seal(r->package_title);
    utf8_seal(r->title);
    utf8_seal(r->author);
    seal_links(r->author_links, r->author_link_count);
    utf8_seal(r->description);
    utf8_seal(r->source_label);
    utf8_seal(r->source_url);
    utf8_seal(r->category);
    utf8_seal(r->status);
}

void mod_seal(PalvoLauncherCModOption *r) {
    utf8_seal(r->key);
    utf8_seal(r->label);
    utf8_seal(r->description);
    utf8_seal(r->group);
    utf8_seal(r->value);
    utf8_seal(r->default_value);
}

void mod_seal(PalvoLauncherCModChoice *r) {
    utf8_seal(r->value);
    utf8_seal(r->label);
}

void mod_seal(PalvoLauncherCModVersion *r) { utf8_seal(r->version); }

void mod_seal(PalvoLauncherCModResource *r) {
    utf8_seal(r->key);
    utf8_seal(r->label);
    utf8_seal(r->description);
    utf8_seal(r->path);
    utf8_seal(r->status);
    utf8_seal(r->patterns);
    utf8_seal(r->filter);
    utf8_seal(r->kind);
}

void mod_seal(PalvoLauncherCModIssue *r) {
    utf8_seal(r->subject);
    utf8_seal(r->message);
    utf8_seal(r->involved_first);
    utf8_seal(r->involved_second);
}

// p is tested before package_get is looked at, so a null provider counts as a missing slot. The
// index is passed on as given, which leaves refusing a bad one to the callback.
int mod_get_package(const PalvoLauncherCModProvider *p, int index, PalvoLauncherCModPackage *out) {
    return read_record(out, p && p->package_get, [&] { return p->package_get(p->user_data, index, out); });
}

int mod_get_feature(const PalvoLauncherCModProvider *p, int index, PalvoLauncherCModFeature *out) {
    return read_record(out, p && p->feature_get, [&] { return p->feature_get(p->user_data, index, out); });
}

int mod_get_package_option(const PalvoLauncherCModProvider *p, const char *package_id, int index,
                           PalvoLauncherCModOption *out) {
    return read_record(out, p && p->package_option_get,
                       [&] { return p->package_option_get(p->user_data, package_id, index, out); });
}

int mod_get_feature_option(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id,
                           int index, PalvoLauncherCModOption *out) {
    return read_record(out, p && p->feature_option_get,
                       [&] { return p->feature_option_get(p->user_data, package_id, feature_id, index, out); });
}

int mod_get_package_choice(const PalvoLauncherCModProvider *p, const char *package_id, const char *option_key,
                           int index, PalvoLauncherCModChoice *out) {
    return read_record(out, p && p->package_option_choice, [&] {
        return p->package_option_choice(p->user_data, package_id, option_key, index, out);
    });
}

int mod_get_feature_choice(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id,
                           const char *option_key, int index, PalvoLauncherCModChoice *out) {
    return read_record(out, p && p->feature_option_choice, [&] {
        return p->feature_option_choice(p->user_data, package_id, feature_id, option_key, index, out);
    });
}

int mod_get_version(const PalvoLauncherCModProvider *p, const char *package_id, int index,
                    PalvoLauncherCModVersion *out) {
    return read_record(out, p && p->package_version_get,
                       [&] { return p->package_version_get(p->user_data, package_id, index, out); });
}

int mod_get_resource(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id, int index,
                     PalvoLauncherCModResource *out) {
    return read_record(out, p && p->resource_get,
                       [&] { return p->resource_get(p->user_data, package_id, feature_id, index, out); });
}

int mod_get_validation(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id, int index,
                       PalvoLauncherCModIssue *out) {
    return read_record(out, p && p->validation_get,
                       [&] { return p->validation_get(p->user_data, package_id, feature_id, index, out); });
}

int mod_get_load_error(const PalvoLauncherCModProvider *p, int index, PalvoLauncherCModIssue *out) {
    return read_record(out, p && p->load_error_get, [&] { return p->load_error_get(p->user_data, index, out); });
}

const char *mod_package_extension(const PalvoLauncherCModProvider *p) {
    return p && p->package_extension && p->package_extension[0] ? p->package_extension : ".duderu";
}

const char *mod_package_description(const PalvoLauncherCModProvider *p) {
    return p && p->package_description && p->package_description[0] ? p->package_description
                                                                      : "PSXPalvo mod package (.duderu)";
}

// The provider's text is returned as it came, neither copied nor sealed, unlike the record fields.
const char *mod_last_error_text(const PalvoLauncherCModProvider *p) {
    const char *text = p && p->last_error ? p->last_error(p->user_data) : nullptr;
    return text && text[0] ? text : kFailed;
}
