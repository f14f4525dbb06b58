// The patched-ROM cache: the chosen patch applied to the verified image just
// before launch, into a file named after the image's and the patch's SHA-1.
// The image is streamed: the source is read as the patch needs it and the
// patched bytes are hashed and written a window at a time, so neither is
// held whole.
#include "model/model_launch_media.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utf8_cut.h"
#include "media/ips_patch.h"
#include "media/palvoui_checksum.h"
#include "media/patch_stream.h"
#include "model/launcher_model.h"
#include "model/model_internal.h"
#include "model/model_rom.h"
#include "model/model_rom_patch.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_file_size.h"

namespace {

int fail(LauncherModel *m, const char *message) {
    safe_copy(m->rom_patch_status, sizeof m->rom_patch_status, message);
    return 0;
}

std::string sha1_hex(const uint8_t digest[20]) {
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

// Where the patched image goes while it is made. Its digests are always
// taken; besides, it is either compared with the cache file already there,
// or written to the new one (or to nothing, when it has no name).
struct PatchedImage {
    PalvoSha1 sha1;
    uint32_t crc = 0;
    uint64_t size = 0;
    int existing = -1;  // compare with this file
    bool same = true;   // every byte so far equals the existing file's
    std::vector<uint8_t> theirs;
    LauncherFileWriter *writer = nullptr;

    PatchedImage() { palvoui_sha1_init(&sha1); }

    static int write(void *context, const uint8_t *bytes, size_t n) {
        auto *o = static_cast<PatchedImage *>(context);
        palvoui_sha1_update(&o->sha1, bytes, n);
        o->crc = palvoui_crc32_update(o->crc, bytes, n);
        if (o->existing >= 0 && o->same) {
            o->theirs.resize(n);
            o->same = pread(o->existing, o->theirs.data(), n, (off_t)o->size) == (ssize_t)n &&
                      memcmp(o->theirs.data(), bytes, n) == 0;
        }
        // A failed write is remembered by the writer; the image is still
        // made to the end, so a refused patch is told as such.
        if (o->writer) launcher_file_writer_write(o->writer, bytes, n);
        o->size += n;
        return 1;
    }
    static int read_back(void *context, uint64_t offset, uint8_t *out, size_t n) {
        auto *o = static_cast<PatchedImage *>(context);
        if (o->writer) return launcher_file_writer_read_back(o->writer, offset, out, n);
        // What was made so far is the existing file's, as long as it matched.
        return o->existing >= 0 && o->same && pread(o->existing, out, n, (off_t)offset) == (ssize_t)n;
    }
    int make(const PalvoPatchSource &source, const uint8_t *patch, size_t patch_size) {
        const PalvoPatchSink sink{this, nullptr, write, read_back};
        return rom_patch_stream(&source, patch, patch_size, &sink, kLauncherPatchFileMax);
    }
};

struct OpenFile {
    FILE *f = nullptr;
    ~OpenFile() {
        if (f) fclose(f);
    }
};

struct Patch {
    uint8_t *data = nullptr;
    size_t size = 0;
    ~Patch() { free(data); }
};

} // namespace

int launcher_model_prepare_rom_patch(LauncherModel *m) {
    if (!m) return 1;
    PalvoLauncherCSettings &s = m->settings;
    m->rom_patch_cache_path[0] = '\0';
    m->rom_patch_cache_sha1[0] = '\0';
    if (!m->offers_rom_patch || !s.rom_patch_enabled) {
        utf8_copy(s.rom_patch_source, sizeof s.rom_patch_source, m->rom_path);
        s.rom_patch_output_sha1[0] = '\0';
        s.rom_patch_output_crc32[0] = '\0';
        return 1;
    }
    if (!launcher_model_rom_verified(m) || !m->rom_sha1_hex[0])
        return fail(m, "The source ROM must verify before applying a patch.");
    if (!s.rom_patch_path[0] || !m->rom_patch_cache_dir || !m->rom_patch_cache_dir[0])
        return fail(m, "Patch file or cache directory is unavailable.");

    Patch patch;
    OpenFile rom;
    rom.f = launcher_file_open_read(m->rom_path);
    const int64_t rom_size = rom.f ? launcher_file_size(rom.f) : -1;
    if (rom_size < 0 || (uint64_t)rom_size > kLauncherPatchFileMax ||
        !lm_read_whole_file(s.rom_patch_path, &patch.data, &patch.size))
        return fail(m, "Could not read the source ROM or patch file.");
    const PalvoPatchSource source{nullptr, fileno(rom.f), (uint64_t)rom_size};

    uint8_t digest[20];
    palvoui_sha1_compute(patch.data, patch.size, digest);
    const std::string patch_sha1 = sha1_hex(digest);
    char cache[512];
    const bool named = launcher_rom_patch_cache_name(m->rom_patch_cache_dir, m->rom_path, m->rom_sha1_hex,
                                                     patch_sha1.c_str(), cache, sizeof cache) != 0;

    // A cache file that already holds these bytes is used as it is: the
    // image is made once to compare with it. Anything else is replaced
    // through a temporary sibling and a rename, so a launch never sees a
    // half-written cache.
    std::unique_ptr<PatchedImage> image(new PatchedImage);
    bool kept = false;
    LauncherFileWriter writer;
    struct stat st;
    if (named && stat(cache, &st) == 0 && S_ISREG(st.st_mode)) {
        image->existing = open(cache, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int made =
            image->existing >= 0 ? image->make(source, patch.data, patch.size) : PALVO_PATCH_STREAM_SINK_FAILED;
        if (image->existing >= 0) close(image->existing);
        if (made == PALVO_PATCH_STREAM_REFUSED)
            return fail(m, "Patch rejected: wrong source, invalid data, or checksum failure.");
        if (made == PALVO_PATCH_STREAM_SOURCE_FAILED) return fail(m, "Could not read the source ROM or patch file.");
        kept = made == PALVO_PATCH_STREAM_OK && image->same && (uint64_t)st.st_size == image->size;
        if (!kept) image.reset(new PatchedImage);
    }
    if (!kept) {
        if (named && launcher_file_writer_open(&writer, cache)) image->writer = &writer;
        const int made = image->make(source, patch.data, patch.size);
        if (made != PALVO_PATCH_STREAM_OK) launcher_file_writer_abandon(&writer);
        if (made == PALVO_PATCH_STREAM_REFUSED)
            return fail(m, "Patch rejected: wrong source, invalid data, or checksum failure.");
        if (made == PALVO_PATCH_STREAM_SOURCE_FAILED) return fail(m, "Could not read the source ROM or patch file.");
        if (made != PALVO_PATCH_STREAM_OK) return fail(m, "Could not write the patched-ROM cache.");
    }

    palvoui_sha1_final(&image->sha1, digest);
    const std::string output_sha1 = sha1_hex(digest);
    if (m->rom_patch_sha1 && m->rom_patch_sha1[0] && output_sha1 != m->rom_patch_sha1) {
        launcher_file_writer_abandon(&writer);
        return fail(m, "This executable was built for a different patch release.");
    }
    lm_format(s.rom_patch_output_crc32, sizeof s.rom_patch_output_crc32, "%08x", image->crc);
    if (!named) return fail(m, "The patched-ROM cache path is too long.");
    if (!kept) {
        if (!image->writer || writer.error) {
            launcher_file_writer_abandon(&writer);
            return fail(m, "Could not write the patched-ROM cache.");
        }
        if (!launcher_file_writer_commit(&writer, true)) return fail(m, "Could not publish the patched-ROM cache.");
    }

    safe_copy(m->rom_patch_cache_path, sizeof m->rom_patch_cache_path, cache);
    safe_copy(m->rom_patch_cache_sha1, sizeof m->rom_patch_cache_sha1, output_sha1.c_str());
    safe_copy(s.rom_patch_output_sha1, sizeof s.rom_patch_output_sha1, output_sha1.c_str());
    safe_copy(s.rom_patch_source, sizeof s.rom_patch_source, m->rom_path);
    safe_copy(m->rom_patch_status, sizeof m->rom_patch_status, "Patch prepared and checksum-verified.");
    return 1;
}
