// Disc set accessors and the operations that choose discs and their paths.
#include <stdio.h>
#include <string.h>

#include "model/model_discs.h"
#include "model/model_internal.h"
#include "platform/files/launcher_files.h"

namespace {

// Covers a null model, a missing set and an index out of range; the accessors below index the
// arrays only after it holds.
bool in_set(const LauncherModel *m, int index) { return m && m->disc_set && index >= 0 && index < m->disc_count; }

const char *suggested_path(const LauncherModel *m, int index) {
    const char *p = m->disc_set[index].path;
    return p ? p : "";
}

bool ends_with_sbi(const char *path) {
    size_t n = strlen(path);
    // The length test keeps the suffix pointer from starting before the text; ".SBI" matches too.
    return n >= 4 && lps_streq_ci(path + n - 4, ".sbi");
}

void select_rom_of_disc(LauncherModel *m, int index) {
    launcher_model_set_rom(m, launcher_model_disc_path(m, index));
}

// Pairs a subchannel file with the disc through the host; true when the host
// answered with the path to keep.
bool pair_sbi(LauncherModel *m, int index, const char *sbi_path) {
    const char *disc = launcher_model_disc_path(m, index);
    // The subchannel file is matched against a disc image, so the disc needs a path first.
    if (!disc[0] || !m->pair_sbi) {
        safe_copy(m->error_text, sizeof m->error_text, "Select a supported disc first, then select its matching SBI file.");
        return false;
    }
    char paired[512] = {0};
    // The host writes its reason into error_text, and a refusal leaves the disc's path as it was.
    if (!m->pair_sbi(disc, sbi_path, paired, sizeof paired, m->error_text, sizeof m->error_text)) return false;
    // Both buffers were filled by the host, so their last byte is set to zero before they are read
    // as text.
    paired[sizeof paired - 1] = '\0';
    m->error_text[sizeof m->error_text - 1] = '\0';
    safe_copy(m->disc_paths[index], sizeof m->disc_paths[index], paired);
    return true;
}

} // namespace

bool lm_file_opens(const char *path) {
    FILE *f = launcher_file_open_read(path);
    if (!f) return false;
    fclose(f);
    return true;
}

bool lm_path_fits(LauncherModel *m, const char *path, size_t capacity) {
    // The capacity counts the terminator: 512 admits 511 bytes, the figure named in the message. A
    // null path passes.
    if (!path || strlen(path) < capacity) return true;
    lm_format(m->error_text, sizeof m->error_text, "The path is too long (at most %zu bytes).", capacity - 1);
    return false;
}

int launcher_model_disc_count(const LauncherModel *m) { return m ? m->disc_count : 0; }

int launcher_model_disc_selected(const LauncherModel *m) {
    if (!m || m->disc_count <= 0) return -1;
    return lm_clamp(m->disc_selected, 0, m->disc_count - 1);
}

int launcher_model_disc_number(const LauncherModel *m, int index) {
    if (!in_set(m, index)) return 0;
    int number = m->disc_set[index].number;
    // Without a positive number from the host, a disc is numbered by position, so index 0 is disc
    // 1.
    return number > 0 ? number : index + 1;
}

const char *launcher_model_disc_label(LauncherModel *m, int index) {
    if (!in_set(m, index)) return "";
    const char *label = m->disc_set[index].label;
    if (label && label[0]) return label;
    // The text is built in a buffer of the model, one per disc, so the returned pointer outlives
    // the call; this is why the model is not const here.
    lm_format(m->disc_labels[index], sizeof m->disc_labels[index], "Disc %d", launcher_model_disc_number(m, index));
    return m->disc_labels[index];
}

const char *launcher_model_disc_path(const LauncherModel *m, int index) {
    if (!in_set(m, index)) return "";
    // A path stored in the model wins over the host's suggestion; clearing it brings the
    // suggestion back.
    return m->disc_paths[index][0] ? m->disc_paths[index] : suggested_path(m, index);
}

const char *launcher_model_disc_suggested_name(const LauncherModel *m, int index) {
    if (!in_set(m, index)) return "";
    return lm_file_part(suggested_path(m, index));
}

bool launcher_model_disc_ready(const LauncherModel *m, int index) {
    // Opens the file on every call, so counting the ready discs touches the disk once per disc.
    return in_set(m, index) && lm_file_opens(launcher_model_disc_path(m, index));
}

int launcher_model_discs_ready_count(const LauncherModel *m) {
    int ready = 0;
    for (int i = 0; i < launcher_model_disc_count(m); ++i) ready += launcher_model_disc_ready(m, i) ? 1 : 0;
    return ready;
}

void launcher_model_select_disc(LauncherModel *m, int index) {
    if (!in_set(m, index) || index == m->disc_selected) return;
    if (m->start_offered && m->start_selected >= 0 && m->start_selected < m->start_count) {
        const LauncherStartEntry &e = m->start_entries[m->start_selected];
        // A start entry tied to another disc cannot stay selected; entries of kind 2 or without a
        // disc number do.
        if (e.kind == 1 && e.disc > 0 && launcher_model_disc_number(m, index) != e.disc) m->start_selected = -1;
    }
    m->disc_selected = index;
    select_rom_of_disc(m, index);
}

int launcher_model_select_start(LauncherModel *m, int index) {
    if (!m) return index;
    // Limits the count to the array size before the index is compared with it.
    int count = lm_clamp(m->start_count, 0, static_cast<int>(kLauncherStartEntryMax));
    if (!m->start_offered || index < 0 || index >= count) {
        m->start_selected = -1;
        return index;
    }
    const LauncherStartEntry &e = m->start_entries[index];
    if (e.kind != 1 && e.kind != 2) {
        // The index is returned unchanged even when refused; start_selected tells whether the
        // entry was taken.
        m->start_selected = -1;
        return index;
    }
    if (e.kind == 1 && e.disc > 0) {
        for (int i = 0; i < m->disc_count; ++i) {
            if (launcher_model_disc_number(m, i) == e.disc) launcher_model_select_disc(m, i);
        }
    }
    m->settings.record_replay = 0;
    // Set last because launcher_model_select_disc may clear start_selected when the previous entry
    // belonged to another disc.
    m->start_selected = index;
    return index;
}

void launcher_model_set_disc_path(LauncherModel *m, int index, const char *path) {
    if (!in_set(m, index)) return;
    if (!path) path = "";
    // A subchannel file is not stored as the disc's path; the host turns it into the path to keep.
    if (ends_with_sbi(path)) {
        if (!pair_sbi(m, index, path)) return;
    } else {
        if (!lm_path_fits(m, path, sizeof m->disc_paths[index])) return;
        safe_copy(m->disc_paths[index], sizeof m->disc_paths[index], path);
    }
    // Reached only when a path was stored; a refused path returns earlier and leaves the current
    // image alone.
    if (index == m->disc_selected) select_rom_of_disc(m, index);
}
