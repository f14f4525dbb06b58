// Selecting a game image: the path, the sidecar state it resets, reading the
// image (through the host or streamed from disk) and what follows from the
// verdict. Cartridge images are hashed; disc images are only measured here
// and checked by the disc set.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>

#include "core/launcher_i18n.h"
#include "model/model_internal.h"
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

void read_from_disk(LauncherModel *m) {
    FILE *file = launcher_file_open_read(m->rom_path);
    if (!file) {
        // A folder, a FIFO or a device is there but is no file to read.
        const bool not_a_file = errno == EISDIR || errno == EINVAL;
        fail(m, tr(not_a_file ? "This file could not be read."
                              : "This file could not be opened. It may have been moved or deleted."));
        return;
    }
    const int64_t size = launcher_file_size(file);
    if (size < 0) {
        fail(m, tr("This file could not be read."));
    } else if (size > 0) {
        set_size_label(m, (uint64_t)size);
        if (!identify_file(m, file, (uint64_t)size)) fail(m, tr("This file could not be read."));
    }
    fclose(file);
    if (m->rom_verdict == LAUNCHER_ROM_NONE) fail(m, tr("This file is empty."));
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

}  // namespace

void launcher_model_set_rom(LauncherModel *m, const char *path) {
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
    m->error_text[0] = '\0';
    lm_disc_note_forget(m);
    m->rom_set = chosen[0] ? 1 : 0;
    safe_copy(m->rom_path, sizeof m->rom_path, chosen);
    clear_identification(m);
    const char *slash = strrchr(m->rom_path, '/'), *backslash = strrchr(m->rom_path, '\\');
    const char *base = slash > backslash ? slash : backslash;
    safe_copy(m->rom_file_name, sizeof m->rom_file_name,
              !m->rom_set ? tr("(none)") : (base ? base + 1 : m->rom_path));

    const bool disc_image = m->profile && (m->profile->disc_based == 1 || lps_streq_ci(m->profile->id, "ps2"));
    if (m->rom_set) {
        if (disc_image)
            measure_disc(m);
        else if (m->read_rom && m->free_rom)
            read_through_host(m);
        else
            read_from_disk(m);
    }
    if (!m->rom_size_label[0]) safe_copy(m->rom_size_label, sizeof m->rom_size_label, "--");

    if (m->disc_set) lm_disc_slot_match(m);
    if (lm_disc_based(m)) lm_disc_verify(m);
    m->disc_refused_by_setup = keep_refusal && m->disc_check.verdict == 3;
    ask_host_to_accept(m);
    m->msu1_patch_offer = m->msu1_patch_path && m->msu1_patch_path[0] && m->rom_set && m->rom_crc_pin_ok &&
                          !m->msu1_patch_declined;
    if (m->bios_required && m->bios_inspect_ex) launcher_model_refresh_bios_status(m);
}
