// The registry of browse specs for text options: a list in insertion order,
// one per process, touched only on the UI thread.
#include "ui/mods/mod_text_paths.h"

#include <cstring>
#include <list>
#include <new>

#include "core/api/palvo_launcher_api.h"

namespace {

// The size counts the terminator, so an id has at most 95 bytes.
constexpr size_t kIdSize = 96;
// Limits new entries only; an entry already in a full list can still be replaced.
constexpr size_t kMaxEntries = 128;
constexpr int32_t kMaxPatterns = 8;

// The entry owns copies of its ids and spec. The provider is only an address to compare and is not
// followed through the entry.
struct TextPathEntry {
    const PalvoLauncherCModProvider *provider;
    char package_id[kIdSize];
    char feature_id[kIdSize];
    char option_key[kIdSize];
    PalvoLauncherCModTextPath spec;
};

std::list<TextPathEntry> &paths() {
    static std::list<TextPathEntry> list;
    return list;
}

// Reads no more than kIdSize bytes, also when the id is longer.
bool fits_id(const char *id) { return strnlen(id, kIdSize) < kIdSize; }

// The feature id must not be null here; both callers turn null into "" first. An empty one is
// valid and stands for an option of the package itself, while the package id and the option key
// may not be empty.
bool valid_key(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
               const char *option_key) {
    return provider && package_id && package_id[0] && fits_id(package_id) && option_key && option_key[0] &&
           fits_id(option_key) && fits_id(feature_id);
}

bool terminated(const char *field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// The count is checked before the loop uses it as a bound. A count of 0 is valid, and patterns
// past the count are not looked at.
bool valid_spec(const PalvoLauncherCModTextPath &spec) {
    if (spec.count < 0 || spec.count > kMaxPatterns) return false;
    if (!terminated(spec.label, sizeof spec.label)) return false;
    for (int32_t i = 0; i < spec.count; ++i) {
        if (!spec.patterns[i][0] || !terminated(spec.patterns[i], sizeof spec.patterns[i])) return false;
    }
    return true;
}

// All four parts must match, the provider by address and the ids by content; list.end() means no
// entry.
std::list<TextPathEntry>::iterator find(const PalvoLauncherCModProvider *provider, const char *package_id,
                                        const char *feature_id, const char *option_key) {
    std::list<TextPathEntry> &list = paths();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->provider == provider && std::strcmp(it->package_id, package_id) == 0 &&
            std::strcmp(it->feature_id, feature_id) == 0 && std::strcmp(it->option_key, option_key) == 0) {
            return it;
        }
    }
    return list.end();
}

}  // namespace

// Adds an entry, replaces its spec, or removes it when spec is null. Removing one that is not
// there also returns 1. A bad key, a bad spec, a full list or a failed allocation returns 0 and
// leaves the list as it was.
extern "C" int palvo_launcher_register_mod_text_path_v1(const PalvoLauncherCModProvider *provider,
                                                        const char *package_id, const char *feature_id,
                                                        const char *option_key, const PalvoLauncherCModTextPath *spec) {
    if (!feature_id) feature_id = "";
    if (!valid_key(provider, package_id, feature_id, option_key)) return 0;
    if (spec && !valid_spec(*spec)) return 0;
    std::list<TextPathEntry> &list = paths();
    const auto it = find(provider, package_id, feature_id, option_key);
    if (!spec) {
        if (it != list.end()) list.erase(it);
        return 1;
    }
    // Comes before the size check, so that replacing a spec works with all 128 places taken.
    if (it != list.end()) {
        it->spec = *spec;
        return 1;
    }
    if (list.size() >= kMaxEntries) return 0;
    TextPathEntry entry;
    std::memset(&entry, 0, sizeof entry);
    entry.provider = provider;
    // valid_key has shown that each id fits with its terminator, so these copies stay inside the
    // arrays.
    std::memcpy(entry.package_id, package_id, std::strlen(package_id) + 1);
    std::memcpy(entry.feature_id, feature_id, std::strlen(feature_id) + 1);
    std::memcpy(entry.option_key, option_key, std::strlen(option_key) + 1);
    entry.spec = *spec;
    // The exception is caught here because callers of a C interface cannot be expected to handle
    // it.
    try {
        list.push_back(entry);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return 1;
}

// Clears out first, so each failure leaves an empty spec there. With a null out it only tests
// whether the entry exists.
extern "C" int palvo_launcher_get_mod_text_path_v1(const PalvoLauncherCModProvider *provider, const char *package_id,
                                                   const char *feature_id, const char *option_key,
                                                   PalvoLauncherCModTextPath *out) {
    if (out) std::memset(out, 0, sizeof *out);
    if (!feature_id) feature_id = "";
    if (!valid_key(provider, package_id, feature_id, option_key)) return 0;
    const auto it = find(provider, package_id, feature_id, option_key);
    if (it == paths().end()) return 0;
    if (out) *out = it->spec;
    return 1;
}

// Entries are matched by the provider's address, so any left behind would apply to a later
// provider placed at the same address.
extern "C" void palvo_launcher_unregister_mod_text_paths(const PalvoLauncherCModProvider *provider) {
    paths().remove_if([provider](const TextPathEntry &entry) { return entry.provider == provider; });
}

int launcher_mod_text_path_set(const PalvoLauncherCModProvider *provider, const char *package_id,
                               const char *feature_id, const char *option_key, const char *value) {
    if (!provider || !package_id || !option_key || !value) return 0;
    // The longest value taken is 127 bytes; a longer one is refused, not cut.
    if (strnlen(value, 128) >= 128) return 0;
    if (feature_id && feature_id[0]) {
        return provider->feature_set_option &&
                       provider->feature_set_option(provider->user_data, package_id, feature_id, option_key, value)
                   ? 1
                   : 0;
    }
    return provider->package_set_option &&
                   provider->package_set_option(provider->user_data, package_id, option_key, value)
               ? 1
               : 0;
}
