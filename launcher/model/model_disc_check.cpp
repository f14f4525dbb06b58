// Which disc a newly selected image belongs to, the check of the selected
// disc, and the note shown under it.
#include <string.h>

#include "model/model_discs.h"
#include "model/model_internal.h"

namespace {

// Stands in for the product code when neither host nor profile can read one.
const char kBuiltinSerial[] = "PALV-00001";

// The host fills fixed fields that need not be terminated.
void copy_field(char *dst, size_t dst_size, const char *src, size_t src_size) {
    // Reading stops at the end of the source field even when the host filled it to the last byte;
    // a longer text is cut to leave room for the terminator.
    size_t n = strnlen(src, src_size);
    if (n >= dst_size) n = dst_size - 1;
    memcpy(dst, src, n);
    dst[n] = '\0';
}

const char *candidate_path(const LauncherModel *m, int index) { return launcher_model_disc_path(m, index); }

// Compares whole paths without their last extension, so "/g/a.cue" finds a disc stored as
// "/g/a.bin". A disc with no path yields no key and is passed over; the first match wins.
int match_by_key(const LauncherModel *m) {
    char rom_key[512], key[512];
    if (!lm_path_key(m->rom_path, rom_key, sizeof rom_key)) return -1;
    for (int i = 0; i < m->disc_count; ++i) {
        if (lm_path_key(candidate_path(m, i), key, sizeof key) && strcmp(key, rom_key) == 0) return i;
    }
    return -1;
}

// The one disc whose file name (without extension) is the image's; -1 when
// none or several share it.
int match_by_stem(const LauncherModel *m) {
    // Stems hold at most 127 bytes, so names that differ only after that count as equal.
    char rom_stem[128], stem[128];
    if (!lm_path_stem(m->rom_path, rom_stem, sizeof rom_stem)) return -1;
    int found = -1;
    for (int i = 0; i < m->disc_count; ++i) {
        if (!lm_path_stem(candidate_path(m, i), stem, sizeof stem) || strcmp(stem, rom_stem) != 0) continue;
        // A second disc with the same name makes the match ambiguous, and guessing could select
        // the wrong disc.
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

bool take_host_result(LauncherModel *m) {
    LauncherDiscVerifyResult r;
    // Zeroed first so that a field the host does not fill reads as 0 or as empty text.
    memset(&r, 0, sizeof r);
    // A false answer leaves disc_check untouched, and run_check goes on to the profile's verifier.
    if (!m->verify_disc(m->rom_path, &r)) return false;
    LauncherDiscCheck &c = m->disc_check;
    // The host can ask for the launcher to quit from within the check; the rest of its result is
    // still stored.
    if (r.close_launcher) {
        m->verifier_abort = 1;
        m->action = LAUNCHER_ACTION_QUIT;
    }
    copy_field(c.serial, sizeof c.serial, r.serial, sizeof r.serial);
    copy_field(c.region, sizeof c.region, r.region, sizeof r.region);
    c.region_ok = r.region_ok ? 1 : 0;
    c.verdict = r.verdict;
    c.tracks = r.tracks;
    c.tracks_flag = r.tracks_flag;
    c.sbi_state = r.sbi_state;
    c.serial_state = r.serial_state;
    copy_field(c.expected_serial, sizeof c.expected_serial, r.expected_serial, sizeof r.expected_serial);
    copy_field(c.title, sizeof c.title, r.title, sizeof r.title);
    copy_field(c.note, sizeof c.note, r.note, sizeof r.note);
    return true;
}

// The wrong-serial note; false when the disc is not refused for its serial.
bool serial_note(const LauncherModel *m, char *out, size_t size) {
    const LauncherDiscCheck &c = m->disc_check;
    // The state alone is not enough for a note: at least one of the two serials must be known,
    // otherwise there is nothing to name and the answer is false.
    if (c.serial_state != PALVO_LAUNCHER_SERIAL_NOT_THIS_BUILD) return false;
    if (c.serial[0] && c.expected_serial[0]) {
        lm_format(out, size, "This disc is %s. This build needs %s.", c.serial, c.expected_serial);
    } else if (c.serial[0]) {
        lm_format(out, size, "This disc is %s. This build is made for another disc.", c.serial);
    } else if (c.expected_serial[0]) {
        lm_format(out, size, "No serial was found on this disc. This build needs %s.", c.expected_serial);
    } else {
        return false;
    }
    return true;
}

void run_check(LauncherModel *m) {
    LauncherDiscCheck &c = m->disc_check;
    // Sources are asked in order, and the first that answers ends the check: the host, only with
    // an image selected, then the profile's verifier, which also runs without one, then the
    // defaults below.
    if (m->verify_disc && m->rom_set && take_host_result(m)) return;
    if (m->profile && m->profile->disc_verifier && m->profile->disc_verifier(m, &c)) return;
    if (!m->rom_set) {
        c.serial[0] = '\0';
        c.region[0] = '\0';
        c.region_ok = 0;
        c.verdict = PALVO_LAUNCHER_DISC_NONE;
        return;
    }
    // Neither source answered for a selected image, so it gets the built-in serial and the model's
    // region, or NTSC-U when that is empty. The verdict set here makes lm_disc_verify count it as
    // accepted.
    safe_copy(c.serial, sizeof c.serial, kBuiltinSerial);
    safe_copy(c.region, sizeof c.region, m->region && m->region[0] ? m->region : "NTSC-U");
    c.region_ok = 1;
    c.verdict = PALVO_LAUNCHER_DISC_VERIFIED;
}

} // namespace

void lm_disc_slot_match(LauncherModel *m) {
    if (!m->disc_set || m->disc_count <= 0) {
        m->disc_selected = -1;
        return;
    }
    // Also repairs the -1 left by an earlier empty set; the selection is used as an array index
    // below.
    if (m->disc_selected < 0 || m->disc_selected >= m->disc_count) m->disc_selected = 0;
    int matched = -1;
    if (m->rom_path[0]) {
        // The full path is the stronger evidence, so the bare file name is tried only when no path
        // matches, as for an image kept in another folder.
        matched = match_by_key(m);
        if (matched < 0) matched = match_by_stem(m);
    }
    if (matched >= 0) {
        m->disc_selected = matched;
    } else if (m->rom_set) {
        // An image that belongs to no known disc becomes the path of the selected disc, replacing
        // the one stored there.
        safe_copy(m->disc_paths[m->disc_selected], sizeof m->disc_paths[0], m->rom_path);
    }
    m->settings.disc_number = launcher_model_disc_number(m, m->disc_selected);
}

void lm_disc_verify(LauncherModel *m) {
    LauncherDiscCheck &c = m->disc_check;
    // Cleared before the check so that nothing from the previous disc survives a verifier that
    // sets only some fields.
    memset(&c, 0, sizeof c);
    run_check(m);
    // No verifier reports an image or header comparison of its own: a disc
    // it accepted, with or without warnings, passed both.
    const bool accepted =
        m->rom_set && (c.verdict == PALVO_LAUNCHER_DISC_VERIFIED || c.verdict == PALVO_LAUNCHER_DISC_VERIFIED_WITH_WARNINGS);
    c.image_matches = accepted ? 1 : 0;
    c.iso_header_ok = accepted ? 1 : 0;
    c.track_check_applies = m->netplay_on ? 1 : 0;
    // Unknown is reported only with netplay on and an image selected; a count of 0 or less means
    // no tracks were counted.
    c.track_count_unknown = c.track_check_applies && m->rom_set && c.tracks <= 0 ? 1 : 0;
}

void lm_disc_note_forget(LauncherModel *m) {
    // With the remembered text gone, the same note counts as new at the next reveal.
    m->disc_note_shown[0] = '\0';
    m->disc_note_frames = 0;
}

bool launcher_model_disc_serial_ok(const LauncherModel *m) {
    // Needs a serial that was read; the verdict plays no part.
    return m && m->disc_check.serial[0] && m->disc_check.serial_state != PALVO_LAUNCHER_SERIAL_NOT_THIS_BUILD;
}

bool launcher_model_disc_serial_refused(const LauncherModel *m) {
    // Not the opposite of launcher_model_disc_serial_ok: a disc with an empty serial and no
    // refusal answers false to both.
    return m && m->rom_set && m->disc_check.verdict == PALVO_LAUNCHER_DISC_FAILED &&
           m->disc_check.serial_state == PALVO_LAUNCHER_SERIAL_NOT_THIS_BUILD;
}

const char *launcher_model_disc_note(const LauncherModel *m, char *out, size_t size, bool *is_serial_note) {
    if (is_serial_note) *is_serial_note = false;
    if (!out || size == 0) return "";
    out[0] = '\0';
    if (!m || !m->rom_set) return out;
    // The serial note takes precedence; the host's own note appears only when the track check
    // applies and tracks_flag is 0.
    if (serial_note(m, out, size)) {
        if (is_serial_note) *is_serial_note = true;
        return out;
    }
    const LauncherDiscCheck &c = m->disc_check;
    if (c.track_check_applies && c.note[0] && c.tracks_flag == 0) safe_copy(out, size, c.note);
    return out;
}

bool launcher_model_disc_note_reveal(LauncherModel *m) {
    if (!m) return false;
    char note[256] = {0};
    if (!m->rom_set || !serial_note(m, note, sizeof note)) {
        // Forgetting here lets the same note be revealed again after a good disc or no disc came
        // between.
        lm_disc_note_forget(m);
        return false;
    }
    // A new note answers true on two calls in a row: the first stores the text and sets the
    // counter to 1, the second lowers it to 0, and the third answers false until the text changes.
    if (strcmp(note, m->disc_note_shown) != 0) {
        safe_copy(m->disc_note_shown, sizeof m->disc_note_shown, note);
        m->disc_note_frames = 1;
        return true;
    }
    if (m->disc_note_frames >= 1) {
        --m->disc_note_frames;
        return true;
    }
    return false;
}
