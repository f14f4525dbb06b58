// The three digests of one input at once. SHA-256 and SHA-1 each get a
// thread of their own and CRC-32 runs on the caller's thread, so a large
// image costs about as long as its slowest digest. Files stream through a
// ring of chunks: the caller reads the next chunk while the threads hash the
// ones before it, and every digest sees the same bytes.
#include "media/palvoui_digests.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "media/palvoui_checksum.h"

namespace {

constexpr uint64_t kParallelMin = 1u << 20;  // below this, threads cost more than they save
constexpr size_t kChunk = 1u << 20;
constexpr int kSlots = 8;

struct Hashers {
    uint32_t crc = 0;
    PalvoSha1 sha1;
    PalvoSha256 sha256;

    Hashers() {
        palvoui_sha1_init(&sha1);
        palvoui_sha256_init(&sha256);
    }
    void update_all(const uint8_t *p, uint64_t n) {
        crc = palvoui_crc32_update(crc, p, n);
        palvoui_sha1_update(&sha1, p, n);
        palvoui_sha256_update(&sha256, p, n);
    }
    void finish(PalvoDigests *out) {
        out->crc32 = crc;
        palvoui_sha1_final(&sha1, out->sha1);
        palvoui_sha256_final(&sha256, out->sha256);
    }
};

// Starts `fn` on a thread; an empty thread when the system refuses one, and
// the caller then does the work itself.
template <typename Fn>
std::thread try_start(Fn fn) {
    try {
        return std::thread(fn);
    } catch (...) {  // no thread or no memory for one
        return std::thread();
    }
}

// Chunks published by the reader; a slot is reused once every worker thread
// is done with it.
struct Ring {
    uint8_t *mem = nullptr;
    size_t len[kSlots] = {};
    int pending[kSlots] = {};
    uint64_t published = 0;
    bool done = false;
    std::mutex lock;
    std::condition_variable changed;

    uint8_t *slot(uint64_t i) { return mem + (size_t)(i % kSlots) * kChunk; }
};

template <typename HashFn>
void ring_worker(Ring &ring, HashFn hash) {
    for (uint64_t i = 0;; i++) {
        size_t n;
        {
            std::unique_lock<std::mutex> hold(ring.lock);
            ring.changed.wait(hold, [&] { return ring.published > i || ring.done; });
            if (ring.published <= i) return;
            n = ring.len[i % kSlots];
        }
        hash(ring.slot(i), n);
        {
            std::lock_guard<std::mutex> hold(ring.lock);
            ring.pending[i % kSlots]--;
        }
        ring.changed.notify_all();
    }
}

struct Progress {
    PalvoDigestsProgress fn;
    void *context;
    uint64_t length;
    void report(uint64_t left) const {
        if (fn) fn(context, length - left, length);
    }
};

bool stream_serial(FILE *file, uint64_t length, uint8_t *buf, size_t cap, Hashers &h, const Progress &progress) {
    while (length > 0) {
        size_t n = (size_t)std::min<uint64_t>(length, cap);
        if (fread(buf, 1, n, file) != n) return false;
        h.update_all(buf, n);
        length -= n;
        progress.report(length);
    }
    return true;
}

bool stream_parallel(FILE *file, uint64_t length, Ring &ring, Hashers &h, const Progress &progress) {
    std::thread t256 = try_start([&] {
        ring_worker(ring, [&](const uint8_t *p, size_t n) { palvoui_sha256_update(&h.sha256, p, n); });
    });
    std::thread t1 = try_start([&] {
        ring_worker(ring, [&](const uint8_t *p, size_t n) { palvoui_sha1_update(&h.sha1, p, n); });
    });
    const int workers = (t256.joinable() ? 1 : 0) + (t1.joinable() ? 1 : 0);
    bool ok = true;
    for (uint64_t i = 0; length > 0; i++) {
        const int s = (int)(i % kSlots);
        {
            std::unique_lock<std::mutex> hold(ring.lock);
            ring.changed.wait(hold, [&] { return ring.pending[s] == 0; });
        }
        size_t n = (size_t)std::min<uint64_t>(length, kChunk);
        uint8_t *p = ring.slot(i);
        if (fread(p, 1, n, file) != n) {
            ok = false;
            break;
        }
        {
            std::lock_guard<std::mutex> hold(ring.lock);
            ring.len[s] = n;
            ring.pending[s] = workers;
            ring.published = i + 1;
        }
        ring.changed.notify_all();
        h.crc = palvoui_crc32_update(h.crc, p, n);
        if (!t256.joinable()) palvoui_sha256_update(&h.sha256, p, n);
        if (!t1.joinable()) palvoui_sha1_update(&h.sha1, p, n);
        length -= n;
        progress.report(length);
    }
    {
        std::lock_guard<std::mutex> hold(ring.lock);
        ring.done = true;
    }
    ring.changed.notify_all();
    if (t256.joinable()) t256.join();
    if (t1.joinable()) t1.join();
    return ok;
}

}  // namespace

extern "C" void palvoui_digests_compute(const void *bytes, uint64_t size, PalvoDigests *out) {
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    Hashers h;
    if (size < kParallelMin) {
        h.update_all(p, size);
        h.finish(out);
        return;
    }
    std::thread t256 = try_start([&] { palvoui_sha256_update(&h.sha256, p, size); });
    std::thread t1 = try_start([&] { palvoui_sha1_update(&h.sha1, p, size); });
    h.crc = palvoui_crc32_update(0, p, size);
    if (t256.joinable())
        t256.join();
    else
        palvoui_sha256_update(&h.sha256, p, size);
    if (t1.joinable())
        t1.join();
    else
        palvoui_sha1_update(&h.sha1, p, size);
    h.finish(out);
}

extern "C" int palvoui_digests_of_file(FILE *file, uint64_t length, PalvoDigests *out) {
    return palvoui_digests_of_file_progress(file, length, out, nullptr, nullptr);
}

extern "C" int palvoui_digests_of_file_progress(FILE *file, uint64_t length, PalvoDigests *out,
                                                PalvoDigestsProgress progress_fn, void *context) {
    if (!file) return 0;
    const Progress progress{progress_fn, context, length};
    Hashers h;
    bool ok;
    if (length > kParallelMin) {
        std::unique_ptr<uint8_t[]> mem(new (std::nothrow) uint8_t[kChunk * kSlots]);
        if (mem) {
            Ring ring;
            ring.mem = mem.get();
            ok = stream_parallel(file, length, ring, h, progress);
            if (ok) h.finish(out);
            return ok;
        }
    }
    uint8_t buf[64 * 1024];
    ok = stream_serial(file, length, buf, sizeof buf, h, progress);
    if (ok) h.finish(out);
    return ok;
}
