/*
 * Reads records one at a time through the provider's function slots and makes their texts fit to
 * use as C strings. Each getter hands read_record the test for its slot and a lambda that makes
 * the call; read_record clears the record, runs the lambda and seals the result with the mod_seal
 * overload for its type. A null provider, an empty slot or a refused call gives 0 and a zeroed
 * record. The functions at the end return plain texts instead, with a fixed one where the provider
 * gives none.
 */
#include "ui/mods/mod_records.h"

#include <cstring>

#include "ui/shell/utf8_cut.h"

namespace {

// Stands in when the provider has no last_error slot, or when that slot returns null or an empty
// text.
const char kFailed[] = "The mod operation failed.";

// N comes from the array itself, so each field is checked against its own size; passing a pointer
// would not compile. A field that already holds a terminator is left as it is.
template <size_t N> void seal_text(char (&field)[N]) {
    if (std::memchr(field, '\0', N)) return;
    // The limit is N - 1 so that the terminator still has a byte: in a full field of 8 bytes, at
    // most 7 are asked for.
    field[utf8_fit(field, N, N - 1)] = '\0';
}

// All eight links are sealed whatever the count says, so a link past the count is also a valid
// string.
void seal_links(PalvoLauncherCModAuthorLink (&links)[8], int32_t &count) {
    for (PalvoLauncherCModAuthorLink &link : links) {
        seal_text(link.name);
        seal_text(link.url);
    }
    // A count of -3 becomes 0 and one of 12 becomes 8, so a loop up to the count stays inside the
    // array.
    if (count < 0) count = 0;
    if (count > 8) count = 8;
}

// Clears the record, lets the slot fill it and seals what came back.
template <typename Record, typename Call> int read_record(Record *out, bool slot_present, Call call) {
    // A null record is refused before anything is written or called.
    if (!out) return 0;
    // A slot that fills only some of the fields leaves the others zero, which reads as empty
    // texts.
    std::memset(out, 0, sizeof *out);
    // The lambda follows the provider pointer without a test of its own, so it must not run when
    // the slot is absent.
    if (!slot_present) return 0;
    if (!call()) {
        // A slot may have written part of the record before it refused, so the record is cleared
        // again.
        std::memset(out, 0, sizeof *out);
        return 0;
    }
    // The overload is chosen by the record's type; a new record type needs a mod_seal of its own
    // before it can be read here.
    mod_seal(out);
    return 1;
}

}  // namespace

// The fields are named one by one, so a text field added to the record has to be added here too,
// or it reaches the UI unsealed. The same holds for the other overloads.
void mod_seal(PalvoLauncherCModPackage *r) {
    seal_text(r->id);
    seal_text(r->version);
    seal_text(r->title);
    seal_text(r->author);
    seal_links(r->author_links, r->author_link_count);
    seal_text(r->description);
    seal_text(r->license);
    seal_text(r->source_label);
    seal_text(r->source_url);
    seal_text(r->status);
}

void mod_seal(PalvoLauncherCModFeature *r) {
    seal_text(r->id);
    seal_text(r->package_id);
    seal_text(r->version);
    seal_text(r->package_title);
    seal_text(r->title);
    seal_text(r->author);
    seal_links(r->author_links, r->author_link_count);
    seal_text(r->description);
    seal_text(r->source_label);
    seal_text(r->source_url);
    seal_text(r->category);
    seal_text(r->status);
}

void mod_seal(PalvoLauncherCModOption *r) {
    seal_text(r->key);
    seal_text(r->label);
    seal_text(r->description);
    seal_text(r->group);
    seal_text(r->value);
    seal_text(r->default_value);
}

void mod_seal(PalvoLauncherCModChoice *r) {
    seal_text(r->value);
    seal_text(r->label);
}

void mod_seal(PalvoLauncherCModVersion *r) { seal_text(r->version); }

void mod_seal(PalvoLauncherCModResource *r) {
    seal_text(r->key);
    seal_text(r->label);
    seal_text(r->description);
    seal_text(r->path);
    seal_text(r->status);
    seal_text(r->patterns);
    seal_text(r->filter);
    seal_text(r->kind);
}

void mod_seal(PalvoLauncherCModIssue *r) {
    seal_text(r->subject);
    seal_text(r->message);
    seal_text(r->involved_first);
    seal_text(r->involved_second);
}

// The slot is tested while the arguments are evaluated, before the lambda can run. The lambda
// captures by reference, which holds because read_record calls it before returning. The index goes
// to the provider unchecked.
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

// Both ids go to the provider as they came, null included.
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

// The result is the provider's own string or a literal, so the caller does not own it.
const char *mod_package_extension(const PalvoLauncherCModProvider *p) {
    return p && p->package_extension && p->package_extension[0] ? p->package_extension : ".duderu";
}

const char *mod_package_description(const PalvoLauncherCModProvider *p) {
    return p && p->package_description && p->package_description[0] ? p->package_description
                                                                      : "PSXPalvo mod package (.duderu)";
}

const char *mod_last_error_text(const PalvoLauncherCModProvider *p) {
    // The provider's text is passed on without a copy or a seal.
    const char *text = p && p->last_error ? p->last_error(p->user_data) : nullptr;
    return text && text[0] ? text : kFailed;
}
