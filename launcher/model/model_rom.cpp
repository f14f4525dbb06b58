// Selecting a game image: the path, the sidecar state it resets, reading the
// image (through the host or streamed from disk) and what follows from the
// verdict. Cartridge images are hashed; disc images are only measured here
// and checked by the disc set.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "core/launcher_i18n.h"
#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_rom.h"
#include "model/model_rom_internal.h"
#include "model/rom_header.h"
#include "platform/launcher_file_size.h"
#include "platform/launcher_files.h"

namespace {

const char *tr(const char *text) { return launcher_i18n_text(text); }

bool ends_with_ci(const char *text, const char *suffix) {
    size_t n = strlen(text), k = strlen(suffix);
    return n >= k && lps_streq_ci(text + n - k, suffix);
}

void fail(LauncherModel *m, const char *message) {
    m->rom_verdict = LAUNCHER_ROM_UNREADABLE;
    safe_copy(m->rom_message, sizeof m->rom_message, message);
}

void set_size_label(LauncherModel *m, uint64_t size) {
    lm_format(m->rom_size_label, sizeof m->rom_size_label, "%.2f MB (%lld Mbit)", (double)size / 1048576.0,
              (long long)(size >> 17));
}

// A host buffer: hashed where it lies.
struct BufferBytes {
    const uint8_t *data;
    size_t size;
};

int buffer_bytes(void *ctx, const uint8_t **bytes, size_t *size) {
    auto *b = static_cast<BufferBytes *>(ctx);
    *bytes = b->data;
    *size = b->size;
    return 1;
}

void identify_buffer(LauncherModel *m, const uint8_t *data, size_t size) {
    const size_t head = size < (size_t)kLmRomHeadBytes ? size : (size_t)kLmRomHeadBytes;
    const size_t skip = (size_t)lm_rom_header_skip(data, head, size);
    PalvoDigests digests;
    palvoui_digests_compute(data + skip, size - skip, &digests);
    BufferBytes b{data + skip, size - skip};
    lm_identify_digests(m, digests, lm_rom_archive_kind(data, head), LmRomBytes{buffer_bytes, &b});
}

// A file on disk: streamed through the digests; the bytes are read into
// memory only if the host asks to describe an unknown image.
struct FileBytes {
    FILE *file;
    uint64_t offset;
    uint64_t length;
    std::unique_ptr<uint8_t, decltype(&free)> data{nullptr, &free};
};

int file_bytes(void *ctx, const uint8_t **bytes, size_t *size) {
    auto *f = static_cast<FileBytes *>(ctx);
    if (!f->data) {
        if (f->length == 0 || f->length > SIZE_MAX) return 0;
        std::unique_ptr<uint8_t, decltype(&free)> data(static_cast<uint8_t *>(malloc((size_t)f->length)), &free);
        if (!data || fseek(f->file, (long)f->offset, SEEK_SET) != 0 ||
            fread(data.get(), 1, (size_t)f->length, f->file) != f->length)
            return 0;
        f->data = std::move(data);
    }
    *bytes = f->data.get();
    *size = (size_t)f->length;
    return 1;
}

// Returns false when the file could not be read to its end.
bool identify_file(LauncherModel *m, FILE *file, uint64_t size) {
    uint8_t head[kLmRomHeadBytes];
    const size_t head_len = size < sizeof head ? (size_t)size : sizeof head;
    if (fread(head, 1, head_len, file) != head_len) return false;
    const uint64_t skip = lm_rom_header_skip(head, head_len, size);
    if (fseek(file, (long)skip, SEEK_SET) != 0) return false;
    PalvoDigests digests;
    if (!palvoui_digests_of_file(file, size - skip, &digests)) return false;
    FileBytes f{file, skip, size - skip};
    lm_identify_digests(m, digests, lm_rom_archive_kind(head, head_len), LmRomBytes{file_bytes, &f});
    return true;
}

void read_through_host(LauncherModel *m) {
    uint8_t *data = nullptr;
    size_t size = 0;
    char error[1024] = {0};
    const int ok = m->read_rom(m->read_rom_user, m->rom_path, &data, &size, error, (int32_t)sizeof error);
    error[sizeof error - 1] = '\0';
    if (ok && data && size > 0) {
        set_size_label(m, size);
        identify_buffer(m, data, size);
    } else {
        fail(m, error[0] ? error : tr("This file could not be read."));
    }
    if (data) m->free_rom(m->read_rom_user, data);
}

void fail_unreadable(LauncherModel *m, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        fail(m, tr("This file could not be opened. It may have been moved or deleted."));
        return;
    }
    char message[256];
    const char *why = error == EISDIR   ? tr("it is a folder")
                      : error == EINVAL ? tr("it is not a regular file")
                                        : strerror(error);
    lm_format(message, sizeof message, tr("This file could not be read: %s."), why);
    fail(m, message);
}

// No cartridge image comes near this size; a file beyond it is refused
// before any of it is read.
constexpr uint64_t kLargestCartridgeImage = 1ull << 30;
// Images at least this large are hashed on the job worker so the window
// keeps drawing; smaller ones take a few milliseconds here.
constexpr uint64_t kHashOnWorkerFrom = 8ull << 20;

void refuse_oversized(LauncherModel *m, uint64_t size) {
    char message[384];
    lm_format(message, sizeof message,
              tr("This file is %.2f GB, far larger than any %s of this console, so it was not read. Select the "
                 "game's %s file."),
              (double)size / 1073741824.0, launcher_model_media_noun(m), launcher_model_media_noun(m));
    safe_copy(m->rom_message, sizeof m->rom_message, message);
    m->rom_verdict = LAUNCHER_ROM_NONE;
}

// Hands the open image to the job worker. False when no job can start now;
// the file is then still the caller's.
bool start_identify_job(LauncherModel *m, FILE *file, uint64_t size) {
    if (m->job_busy || lm_job_record_in_use(m)) return false;
    lm_job_prepare(m, kJobIdentify, m->rom_path);
    g_prep_job.identify.file = file;
    g_prep_job.identify.size = size;
    char title[128], status[256];
    lm_format(title, sizeof title, tr("Checking the %s"), launcher_model_media_noun(m));
    lm_format(status, sizeof status, tr("Reading %s…"), m->rom_file_name);
    lm_job_mark_busy(m, title, status);
    if (lm_job_launch_thread(m)) return true;
    // Identified in place instead; the file stays the caller's.
    g_prep_job.identify.file = nullptr;
    m->error_text[0] = '\0';
    m->job_title[0] = '\0';
    return false;
}

// True when the image went to the job worker; its verdict follows when the
// job ends.
bool read_from_disk(LauncherModel *m, bool may_hash_on_worker) {
    FILE *file = launcher_file_open_read(m->rom_path);
    if (!file) {
        fail_unreadable(m, errno);
        return false;
    }
    const int64_t size = launcher_file_size(file);
    if (size < 0) {
        fail_unreadable(m, errno);
    } else if ((uint64_t)size > kLargestCartridgeImage) {
        refuse_oversized(m, (uint64_t)size);
    } else if (size > 0) {
        set_size_label(m, (uint64_t)size);
        if (may_hash_on_worker && (uint64_t)size >= kHashOnWorkerFrom) {
            if (start_identify_job(m, file, (uint64_t)size)) return true;
            // A check of the image chosen before still reads; this one
            // follows it rather than hold up the window here.
            if (lm_job_identifying(m)) {
                m->rom_check_waiting = 1;
                fclose(file);
                return true;
            }
        }
        if (!identify_file(m, file, (uint64_t)size)) fail(m, tr("This file could not be read."));
    } else {
        fail(m, tr("This file is empty."));
    }
    fclose(file);
    return false;
}

void measure_disc(LauncherModel *m) {
    FILE *file = launcher_file_open_read(m->rom_path);
    if (!file) return;
    const int64_t size = launcher_file_size(file);
    if (size >= 0) set_size_label(m, (uint64_t)size);
    fclose(file);
}

// A subchannel file belongs to the selected disc image instead of replacing it.
void pair_sbi(LauncherModel *m, const char *sbi_path) {
    m->error_text[0] = '\0';
    if (!m->rom_set || !m->pair_sbi) {
        safe_copy(m->error_text, sizeof m->error_text,
                  tr("Select a supported disc first, then select its matching SBI file."));
        return;
    }
    char paired[512] = {0};
    if (m->pair_sbi(m->rom_path, sbi_path, paired, (int32_t)sizeof paired, m->error_text,
                    (int32_t)sizeof m->error_text)) {
        paired[sizeof paired - 1] = '\0';
        launcher_model_set_rom(m, paired);
    }
    m->error_text[sizeof m->error_text - 1] = '\0';
}

void clear_identification(LauncherModel *m) {
    m->rom_sha1_hex[0] = '\0';
    m->rom_patch_cache_path[0] = '\0';
    m->rom_patch_cache_sha1[0] = '\0';
    m->rom_size_label[0] = '\0';
    m->rom_crc_pin_ok = m->rom_sha256_pin_ok = m->rom_sha1_pin_ok = 0;
    m->rom_verdict = LAUNCHER_ROM_NONE;
    m->rom_sha256_hex[0] = '\0';
    m->rom_crc32_hex[0] = '\0';
    m->rom_identified_as[0] = '\0';
    m->rom_message[0] = '\0';
}

void ask_host_to_accept(LauncherModel *m) {
    if (!m->rom_accepted) return;
    if (!m->rom_set || m->rom_verdict != LAUNCHER_ROM_VERIFIED) {
        m->rom_accepted(nullptr);
        return;
    }
    if (!m->rom_accepted(m->rom_path)) {
        fail(m, tr("The selected file could not be read again."));
        m->rom_accepted(nullptr);
    }
}

// What follows from the verdict: the host's veto, remembering the image, the
// MSU-1 offer and the firmware status.
void after_verdict(LauncherModel *m) {
    ask_host_to_accept(m);
    // In a window the player sees at once when the choice cannot be kept.
    if (m->remember_image_at_once) lm_persist_cart_rom(m);
    m->msu1_patch_offer = m->msu1_patch_path && m->msu1_patch_path[0] && m->rom_set && m->rom_crc_pin_ok &&
                          !m->msu1_patch_declined;
    if (m->bios_required && m->bios_inspect_ex) launcher_model_refresh_bios_status(m);
}

}  // namespace

void lm_set_rom(LauncherModel *m, const char *path, bool may_hash_on_worker) {
    if (!m) return;
    if (m->lock_rom_path && !(path && strcmp(path, m->rom_path) == 0)) return;
    if (!path) path = "";
    if (strlen(path) >= sizeof m->rom_path) {
        lm_format(m->error_text, sizeof m->error_text, tr("The path is too long (at most %zu bytes)."),
                  sizeof m->rom_path - 1);
        return;
    }
    if (ends_with_ci(path, ".sbi")) {
        pair_sbi(m, path);
        return;
    }
    // The path may point into the model itself (a disc slot, rom_path).
    char chosen[sizeof m->rom_path];
    safe_copy(chosen, sizeof chosen, path);

    const bool keep_refusal = m->disc_refused_by_setup && m->rom_set && strcmp(chosen, m->rom_path) == 0;
    m->rom_check_waiting = 0;
    m->error_text[0] = '\0';
    lm_disc_note_forget(m);
    m->rom_set = chosen[0] ? 1 : 0;
    safe_copy(m->rom_path, sizeof m->rom_path, chosen);
    clear_identification(m);
    safe_copy(m->rom_file_name, sizeof m->rom_file_name,
              !m->rom_set ? tr("(none)") : launcher_path_file_name(m->rom_path));

    const bool disc_image = m->profile && (m->profile->disc_based == 1 || lps_streq_ci(m->profile->id, "ps2"));
    bool on_worker = false;
    if (m->rom_set) {
        if (disc_image)
            measure_disc(m);
        else if (m->read_rom && m->free_rom)
            read_through_host(m);
        else
            on_worker = read_from_disk(m, may_hash_on_worker);
    }
    if (!m->rom_size_label[0]) safe_copy(m->rom_size_label, sizeof m->rom_size_label, "--");

    if (m->disc_set) lm_disc_slot_match(m);
    if (lm_disc_based(m)) lm_disc_verify(m);
    m->disc_refused_by_setup = keep_refusal && m->disc_check.verdict == 3;
    if (!on_worker) after_verdict(m);
}

void launcher_model_set_rom(LauncherModel *m, const char *path) { lm_set_rom(m, path, true); }

void launcher_model_remember_image_at_once(LauncherModel *m) {
    if (!m) return;
    m->remember_image_at_once = 1;
    if (!launcher_model_rom_checking(m)) lm_persist_cart_rom(m);
}

int launcher_model_rom_checking(const LauncherModel *m) {
    if (!m || !m->rom_set) return 0;
    return m->rom_check_waiting || lm_job_identifying_path(m, m->rom_path) ? 1 : 0;
}

void lm_rom_identify_finished(LauncherModel *m, const char *source, const PrepJobIdentify &job, bool read_ok) {
    // Another image chosen while the job ran: the result belongs to an image
    // no longer shown.
    if (!m->rom_set || strcmp(m->rom_path, source) != 0) {
        if (job.file) fclose(job.file);
        // The image chosen while it ran has its turn now.
        if (m->rom_set && m->rom_check_waiting) lm_set_rom(m, m->rom_path, true);
        return;
    }
    m->rom_check_waiting = 0;
    if (read_ok && job.file) {
        FileBytes f{job.file, job.skip, job.size - job.skip};
        lm_identify_digests(m, job.digests, lm_rom_archive_kind(job.head, job.head_len),
                            LmRomBytes{file_bytes, &f});
    } else if (job.error) {
        fail_unreadable(m, job.error);
    } else {
        fail(m, tr("This file could not be read."));
    }
    if (job.file) fclose(job.file);
    after_verdict(m);
}
