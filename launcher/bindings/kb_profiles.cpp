// Saving, loading, renaming and deleting keyboard profiles, and which
// profile a player's keys equal.
#include "bindings/kb_profiles.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bindings/binds_file.h"
#include "bindings/kb_profiles_file.h"
#include "bindings/kb_profiles_folder.h"
#include "core/launcher_save_notice.h"
#include "platform/launcher_files.h"

namespace {

// Room for the largest key set the engine accepts, 32 buttons x 2 slots = 64 values. kbp_usable
// caps both factors, so a local array of this size holds the keys of any adapter that passed it.
enum { kMaxKeys = TOX_KBP_MAX_BUTTONS * TOX_KBP_MAX_SLOTS };

// Stamped into each remembered in-use answer. Raising it makes all of them stale at once, without
// touching the records.
int s_generation = 1;

// One remembered answer of tox_kbp_in_use with everything it was worked out from. An empty answer
// is remembered as well and means that no profile equals the keys.
struct InUse {
    bool valid;
    int generation;
    unsigned hash;
    char adapter[24];
    char folder[kKbpPathMax];
    char binds[kKbpPathMax];
    char answer[TOX_KBP_NAME_MAX + 1];
};
// One record per player, indexed directly by the player number; the cap of 8 in valid_player keeps
// that index in range.
InUse s_use[8];

// An adapter may report more than 8 players, but player numbers from 8 up are refused because
// s_use has no record for them.
bool valid_player(const ToxKbpAdapter *a, int player) {
    const int limit = a->players < 8 ? a->players : 8;
    return player >= 0 && player < limit;
}

bool usable(const ToxKbpAdapter *a, int player) { return kbp_usable(a) && valid_player(a, player); }

bool is_default_name(const char *name) { return name && binds_lower(name) == "default"; }

// Fills keys button by button: with two slots, button 3's alternate key lands at index 3 * 2 + 1 =
// 7.
void current_keys(const ToxKbpAdapter *a, const char *binds, int player, int *keys) {
    for (int b = 0; b < a->buttons; ++b)
        for (int s = 0; s < a->slots; ++s) keys[b * a->slots + s] = a->get(a, binds, player, b, s);
}

// The adapter's own test decides when it has one; otherwise one key that differs from its default
// is enough for false.
bool keys_are_default(const ToxKbpAdapter *a, const char *binds, int player) {
    if (a->is_default) return a->is_default(a, binds, player) != 0;
    for (int b = 0; b < a->buttons; ++b)
        for (int s = 0; s < a->slots; ++s)
            if (a->def(a, player, b, s) != a->get(a, binds, player, b, s)) return false;
    return true;
}

bool generic_read(const ToxKbpAdapter *a, int player, const char *path, int *keys) {
    std::string text;
    return binds_file_read(path, &text) == BINDS_READ_OK && kbp_generic_parse(a, player, text, keys);
}

// Reads the file into the player through the adapter's own reader, else the
// generic one; true when the keys were taken.
bool load_into(const ToxKbpAdapter *a, const char *binds, int player, const char *path) {
    if (a->load_file) return a->load_file(a, binds, player, path) != 0;
    int keys[kMaxKeys];
    // Parsing goes into a local array first, so an unreadable file returns here before apply and
    // the player's keys stay as they were.
    if (!generic_read(a, player, path, keys)) return false;
    a->apply(a, binds, player, keys);
    return true;
}

// Compares without changing the player's keys; a file that cannot be read or parsed counts as no
// match.
bool file_matches(const ToxKbpAdapter *a, const char *binds, int player, const char *path) {
    if (a->matches_file) return a->matches_file(a, binds, player, path) != 0;
    int stored[kMaxKeys], now[kMaxKeys];
    if (!generic_read(a, player, path, stored)) return false;
    current_keys(a, binds, player, now);
    // Only the first buttons x slots values are filled and the rest of both arrays is
    // uninitialised, so the comparison must stop there.
    return memcmp(stored, now, sizeof(int) * size_t(a->buttons * a->slots)) == 0;
}

// The profile's bytes go to a temporary sibling, flushed to disk, then over
// the target in one rename: a save cut short leaves the old profile whole.
bool write_profile(const ToxKbpAdapter *a, const char *binds, int player, const std::string &target) {
    if (!a->save_file) {
        int keys[kMaxKeys];
        current_keys(a, binds, player, keys);
        const std::string text = kbp_generic_format(a, keys);
        if (launcher_file_replace(target.c_str(), text.data(), text.size())) return true;
        launcher_save_failed(target.c_str(), errno);
        return false;
    }
    const std::string temporary = target + ".tmp";
    if (a->save_file(a, binds, player, temporary.c_str()) && rename(temporary.c_str(), target.c_str()) == 0) return true;
    // Reported before the temporary is removed, because the removal could overwrite errno.
    launcher_save_failed(target.c_str(), errno);
    launcher_file_remove(temporary.c_str());
    return false;
}

// A rename that never replaces a file: on a folder that tells names apart by
// letter case, "keys" and "Keys" may both exist.
int rename_keeping(const std::string &from, const std::string &to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TOX_KBP_OK;
    if (errno == EEXIST) return TOX_KBP_EXISTS;
    // EINVAL and ENOSYS mean that the flag or the call is not supported, which the link below can
    // work around; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return TOX_KBP_FAILED;
    // File systems without that rename: a hard link fails on an existing name too.
    if (link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? TOX_KBP_EXISTS : TOX_KBP_FAILED;
    // If the old name cannot be removed, the new link is taken back, so that the profile does not
    // stay listed under both names.
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return TOX_KBP_FAILED;
    }
    return TOX_KBP_OK;
}

// Strictly less leaves room for the closing zero: a 24-byte field takes at most 23 characters.
bool fits(const char *text, size_t size) { return text && strlen(text) < size; }

} // namespace

unsigned tox_kbp_keys_hash(const ToxKbpAdapter *a, const char *binds, int player) {
    unsigned hash = 0x811c9dc5u;
    if (!kbp_usable(a)) return hash;
    for (int b = 0; b < a->buttons; ++b) {
        for (int s = 0; s < a->slots; ++s) {
            const unsigned key = unsigned(a->get(a, binds, player, b, s));
            // Low byte first by shifting, so the result does not depend on the machine's byte
            // order.
            for (int byte = 0; byte < 4; ++byte) hash = (hash ^ ((key >> (8 * byte)) & 0xffu)) * 16777619u;
        }
    }
    return hash;
}

// An existing profile is found in any letter case and keeps its spelling: saving "keys" with
// overwrite set, where only "Keys" exists, rewrites Keys.ini instead of adding a second file.
int tox_kbp_save_as(const ToxKbpAdapter *a, const char *folder, const char *name, const char *binds, int player,
                    int overwrite) {
    if (int check = tox_kbp_check_name(name)) return check;
    if (!usable(a, player) || !folder || !*folder) return TOX_KBP_FAILED;
    const std::vector<std::string> names = kbp_files(folder);
    std::string target;
    const int found = kbp_find(names, name);
    if (found >= 0 && !overwrite) return TOX_KBP_EXISTS;
    // The test for found < 0 must come first, as it guards the index into names. Only a new name
    // needs the folder made; a name found in the listing shows that it exists.
    if (found < 0 || !kbp_path(folder, names[size_t(found)], &target)) {
        if (!kbp_path(folder, name, &target)) return TOX_KBP_FAILED;
        launcher_make_dirs(folder);
    }
    if (!write_profile(a, binds, player, target)) return TOX_KBP_FAILED;
    ++s_generation;
    return TOX_KBP_OK;
}

int tox_kbp_load(const ToxKbpAdapter *a, const char *folder, const char *name, const char *binds, int player) {
    if (!usable(a, player)) return TOX_KBP_FAILED;
    // Handled before the name check, which would answer "reserved", and without looking at the
    // folder, since this layout is no file.
    if (is_default_name(name)) {
        if (a->reset) {
            a->reset(a, binds, player);
        } else {
            int keys[kMaxKeys];
            for (int b = 0; b < a->buttons; ++b)
                for (int s = 0; s < a->slots; ++s) keys[b * a->slots + s] = a->def(a, player, b, s);
            a->apply(a, binds, player, keys);
        }
        ++s_generation;
        // Neither reset nor apply returns a result, so the keys are read back and success means
        // the player now really has the defaults.
        return keys_are_default(a, binds, player) ? TOX_KBP_OK : TOX_KBP_FAILED;
    }
    // The reserved name was dealt with above, so any non-zero answer here means an invalid one.
    if (tox_kbp_check_name(name) != 0) return TOX_KBP_INVALID_NAME;
    const std::vector<std::string> names = kbp_files(folder);
    const int found = kbp_find(names, name);
    std::string path;
    if (found < 0 || !kbp_path(folder, names[size_t(found)], &path)) return TOX_KBP_NOT_FOUND;
    const bool loaded = load_into(a, binds, player, path.c_str());
    ++s_generation;
    return loaded ? TOX_KBP_OK : TOX_KBP_UNREADABLE;
}

// Returns 1 for success, unlike the result codes of its neighbours, where 0 is success.
int tox_kbp_load_file(const ToxKbpAdapter *a, const char *binds, int player, const char *path) {
    if (!usable(a, player) || !path || !*path) return 0;
    const bool loaded = load_into(a, binds, player, path);
    ++s_generation;
    return loaded ? 1 : 0;
}

int tox_kbp_rename(const char *folder, const char *old_name, const char *new_name) {
    if (is_default_name(old_name)) return TOX_KBP_RESERVED_NAME;
    if (int check = tox_kbp_check_name(new_name)) return check;
    if (tox_kbp_check_name(old_name) != 0) return TOX_KBP_INVALID_NAME;
    if (!folder || !*folder) return TOX_KBP_NOT_FOUND;
    const std::vector<std::string> names = kbp_files(folder);
    const int found = kbp_find(names, old_name);
    std::string old_path, new_path;
    if (found < 0 || !kbp_path(folder, names[size_t(found)], &old_path)) return TOX_KBP_NOT_FOUND;
    // A change of letter case only, "keys" to "Keys", skips this test, since the search would find
    // the profile itself. Any other new name clashes even with a file that differs from it just in
    // case.
    if (binds_lower(new_name) != binds_lower(old_name) && kbp_find(names, new_name) >= 0) return TOX_KBP_EXISTS;
    if (!kbp_path(folder, new_name, &new_path)) return TOX_KBP_FAILED;
    // The same path must end here: a rename that refuses existing names would report the profile
    // as its own obstacle.
    if (new_path == old_path) return TOX_KBP_OK;
    const int result = rename_keeping(old_path, new_path);
    if (result == TOX_KBP_OK) ++s_generation;
    // A taken name is an ordinary answer for the caller; only a real failure raises the save
    // notice.
    if (result == TOX_KBP_FAILED) launcher_save_failed(new_path.c_str(), errno);
    return result;
}

int tox_kbp_delete(const char *folder, const char *name) {
    if (is_default_name(name)) return TOX_KBP_RESERVED_NAME;
    if (tox_kbp_check_name(name) != 0) return TOX_KBP_INVALID_NAME;
    const std::vector<std::string> names = kbp_files(folder);
    const int found = kbp_find(names, name);
    std::string path;
    if (found < 0 || !kbp_path(folder, names[size_t(found)], &path)) return TOX_KBP_NOT_FOUND;
    const bool removed = unlink(path.c_str()) == 0;
    if (!removed) launcher_save_failed(path.c_str(), errno);
    ++s_generation;
    return removed ? TOX_KBP_OK : TOX_KBP_FAILED;
}

// Changed keys are noticed through their hash, but a changed profile file is not, so this is
// needed after files were altered by other means than the functions above.
void tox_kbp_invalidate(void) { ++s_generation; }

// The key hash is taken on each call, and the folder is read only when the hash, generation,
// adapter, folder or binding file differs from the player's record.
int tox_kbp_in_use(const ToxKbpAdapter *a, const char *folder, const char *binds, int player, char *out,
                   size_t size) {
    if (out && size) out[0] = '\0';
    if (!kbp_usable(a) || !valid_player(a, player)) return 0;
    if (!folder) folder = "";
    if (!binds) binds = "";
    const unsigned hash = tox_kbp_keys_hash(a, binds, player);
    InUse &use = s_use[player];
    // Texts too long for the record are never answered from it.
    const bool cacheable = fits(a->id, sizeof use.adapter) && fits(folder, sizeof use.folder) &&
                           fits(binds, sizeof use.binds);
    const bool hit = cacheable && use.valid && use.generation == s_generation && use.hash == hash &&
                     strcmp(use.adapter, a->id) == 0 && strcmp(use.folder, folder) == 0 &&
                     strcmp(use.binds, binds) == 0;
    if (!hit) {
        std::string answer;
        if (keys_are_default(a, binds, player)) {
            answer = "Default";
        } else {
            std::string path;
            // The names come sorted, so when two files hold the same keys the first in that order
            // is the answer.
            for (const std::string &name : kbp_files(folder)) {
                if (kbp_path(folder, name, &path) && file_matches(a, binds, player, path.c_str())) {
                    answer = name;
                    break;
                }
            }
        }
        use = InUse{};
        // With texts too long for the record it stays invalid, so the next call searches again;
        // its answer field still serves the return below.
        use.valid = cacheable;
        use.generation = s_generation;
        use.hash = hash;
        if (cacheable) {
            snprintf(use.adapter, sizeof use.adapter, "%s", a->id);
            snprintf(use.folder, sizeof use.folder, "%s", folder);
            snprintf(use.binds, sizeof use.binds, "%s", binds);
        }
        snprintf(use.answer, sizeof use.answer, "%s", answer.c_str());
    }
    if (out && size) snprintf(out, size, "%s", use.answer);
    return use.answer[0] ? 1 : 0;
}
