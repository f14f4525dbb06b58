// The three digests of one input at once, spread over as many lanes as the
// processor gives this process, at most three: with three or more cores,
// CRC-32, SHA-256 and SHA-1 each have a lane; with two, one lane does SHA-1
// and CRC-32 and the other SHA-256; with one, the caller does all three. A
// lane with two digests takes the input a piece at a time, so the second
// reads the piece from the cache. A file streams through a ring of pieces,
// each read by whichever lane needs it first. The ring lets the lanes drift
// apart by several milliseconds of work, so a lane the scheduler sets aside
// for a moment on a busy machine does not stall the others at once. The file
// is read, not mapped: on the machines measured, copying a page from the page
// cache cost a fraction of what the first touch of a mapped page did.
#include "media/palvoui_digests.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "media/palvoui_checksum.h"
#include "platform/launcher_buffer.h"
#include "platform/platform_process.h"

namespace {

constexpr uint64_t kParallelMin = 1u << 20;  // below this, threads cost more than they save
constexpr size_t kPiece = 256u << 10;        // one piece of every digest's work, read from the cache
constexpr int kSlots = 64;                   // the ring: 16 MiB

enum : unsigned { kCrc = 1, kSha1 = 2, kSha256 = 4 };

// Each digest on a cache line of its own: the lanes update them at once.
struct Hashers {
    alignas(64) uint32_t crc = 0;
    alignas(64) PalvoSha1 sha1;
    alignas(64) PalvoSha256 sha256;

    Hashers() {
        palvoui_sha1_init(&sha1);
        palvoui_sha256_init(&sha256);
    }
    void update(unsigned tasks, const uint8_t *p, size_t n) {
        if (tasks & kSha256) palvoui_sha256_update(&sha256, p, n);
        if (tasks & kSha1) palvoui_sha1_update(&sha1, p, n);
        if (tasks & kCrc) crc = palvoui_crc32_update(crc, p, n);
    }
    void finish(PalvoDigests *out) {
        out->crc32 = crc;
        palvoui_sha1_final(&sha1, out->sha1);
        palvoui_sha256_final(&sha256, out->sha256);
    }
};

// Which digests each lane does: lane 0 on the caller's thread, the others on
// threads of their own.
struct Plan {
    unsigned lane[3] = {kCrc | kSha1 | kSha256, 0, 0};
    int lanes = 1;
};

Plan plan_for(int cores) {
    Plan p;
    if (cores >= 3) {
        p.lane[0] = kCrc;
        p.lane[1] = kSha256;
        p.lane[2] = kSha1;
        p.lanes = 3;
    } else if (cores == 2) {
        p.lane[0] = kSha1 | kCrc;
        p.lane[1] = kSha256;
        p.lanes = 2;
    }
    return p;
}

// Starts `fn` on a thread; an empty thread when the system refuses one, and
// the caller then does that work itself.
template <typename Fn>
std::thread try_start(Fn fn) {
    try {
        return std::thread(fn);
    } catch (...) {  // no thread or no memory for one
        return std::thread();
    }
}

// Something changed: a piece was read or hashed, or the work stopped.
// Waiting is a short spin first (the other side is usually a piece away),
// then sleep.
struct Signal {
    std::atomic<uint64_t> generation{0};
    std::atomic<int> sleepers{0};
    std::mutex lock;
    std::condition_variable changed;

    void bump() {
        generation.fetch_add(1);
        if (sleepers.load() > 0) {
            std::lock_guard<std::mutex> hold(lock);
            changed.notify_all();
        }
    }
    void wait_past(uint64_t seen) {
        for (int i = 0; i < 64; i++) {
            if (generation.load() != seen) return;
            std::this_thread::yield();
        }
        sleepers.fetch_add(1);
        {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return generation.load() != seen; });
        }
        sleepers.fetch_sub(1);
    }
};

// A file streamed through a ring of pieces. Every lane hashes every piece in
// order; the piece a lane needs next is read by the first lane that gets
// there, so the reading falls to whichever lane has the least hashing to do.
// A slot is read again only once every lane is done with the piece in it.
struct Stream {
    int fd = -1;
    uint64_t offset = 0, length = 0, pieces = 0;
    uint8_t *mem = nullptr;
    size_t slots = kSlots;  // of the ring, at most kSlots
    std::atomic<uint64_t> ready[kSlots] = {};  // 1 + the piece the slot holds, 0 none
    std::atomic<uint64_t> claimed{0};          // pieces read or being read
    std::atomic<uint64_t> consumed[3] = {};     // pieces each lane is done with
    std::atomic<int> lanes{0};                 // set before the lanes start
    std::atomic<bool> started{false}, failed{false};
    int error = 0;  // of the failed read; written before `failed`
    Signal signal;

    size_t at(uint64_t piece) const { return (size_t)(piece % slots); }
    uint8_t *slot(uint64_t piece) { return mem + at(piece) * kPiece; }
    bool slot_free(uint64_t piece) {
        if (piece < slots) return true;
        for (int k = 0; k < lanes.load(); k++)
            if (consumed[k].load(std::memory_order_acquire) + slots <= piece) return false;
        return true;
    }
};

// Reads n bytes at offset; false with *error set (0 when the file ended).
bool read_at(int fd, uint8_t *p, size_t n, uint64_t offset, int *error) {
    while (n > 0) {
        const ssize_t got = pread(fd, p, n, (off_t)offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            *error = got < 0 ? errno : 0;
            return false;
        }
        p += got;
        n -= (size_t)got;
        offset += (uint64_t)got;
    }
    return true;
}

struct Progress {
    PalvoDigestsProgress fn;
    void *context;
    uint64_t length;
    void report(uint64_t done) const {
        if (fn) fn(context, done, length);
    }
};

// One lane's walk over the stream: returns false when a read failed.
bool stream_lane(Stream &s, int k, unsigned tasks, Hashers &h, const Progress *progress) {
    for (uint64_t i = 0; i < s.pieces; i++) {
        const uint64_t at = i * kPiece;
        const size_t n = (size_t)std::min<uint64_t>(s.length - at, kPiece);
        for (;;) {
            const uint64_t seen = s.signal.generation.load();
            if (s.failed.load()) return false;
            if (s.ready[s.at(i)].load(std::memory_order_acquire) == i + 1) break;
            uint64_t next = s.claimed.load();
            if (next == i && s.slot_free(i) && s.claimed.compare_exchange_strong(next, i + 1)) {
                int error = 0;
                if (!read_at(s.fd, s.slot(i), n, s.offset + at, &error)) {
                    s.error = error;
                    s.failed.store(true);
                    s.signal.bump();
                    return false;
                }
                s.ready[s.at(i)].store(i + 1, std::memory_order_release);
                s.signal.bump();
                break;
            }
            s.signal.wait_past(seen);
        }
        h.update(tasks, s.slot(i), n);
        s.consumed[k].store(i + 1, std::memory_order_release);
        s.signal.bump();
        if (progress) {
            uint64_t least = i + 1;
            for (int j = 0; j < s.lanes.load(); j++) least = std::min<uint64_t>(least, s.consumed[j].load());
            progress->report(std::min<uint64_t>(s.length, least * kPiece));
        }
    }
    return true;
}

bool stream_parallel(Stream &s, Hashers &h, const Plan &plan, const Progress &progress) {
    std::thread helpers[3];
    unsigned caller = plan.lane[0];
    int lanes = 1;
    for (int k = 1; k < plan.lanes; k++) {
        const unsigned tasks = plan.lane[k];
        const int index = lanes;
        std::thread t = try_start([&s, &h, index, tasks] {
            while (!s.started.load()) {
                const uint64_t seen = s.signal.generation.load();
                if (s.started.load()) break;
                s.signal.wait_past(seen);
            }
            stream_lane(s, index, tasks, h, nullptr);
        });
        if (t.joinable()) {
            helpers[lanes++] = std::move(t);
        } else {
            caller |= tasks;
        }
    }
    s.lanes.store(lanes);
    s.started.store(true);
    s.signal.bump();
    const bool ok = stream_lane(s, 0, caller, h, &progress);
    for (std::thread &t : helpers)
        if (t.joinable()) t.join();
    return ok && !s.failed.load();
}

bool stream_serial(int fd, uint64_t offset, uint64_t length, Hashers &h, const Progress &progress, int *error) {
    uint8_t buf[64 * 1024];
    for (uint64_t done = 0; done < length;) {
        const size_t n = (size_t)std::min<uint64_t>(length - done, sizeof buf);
        if (!read_at(fd, buf, n, offset + done, error)) return false;
        h.update(kCrc | kSha1 | kSha256, buf, n);
        done += n;
        progress.report(done);
    }
    return true;
}

}  // namespace

extern "C" void palvoui_digests_compute(const void *bytes, uint64_t size, PalvoDigests *out) {
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    Hashers h;
    const Plan plan = size < kParallelMin ? Plan{} : plan_for(launcher_platform_cpu_count());
    // Each lane walks the whole buffer a piece at a time, so the digests it
    // does read each piece while it is in the cache.
    auto lane = [&h, p, size](unsigned tasks) {
        for (uint64_t done = 0; done < size; done += kPiece)
            h.update(tasks, p + done, (size_t)std::min<uint64_t>(size - done, kPiece));
    };
    std::thread helpers[3];
    unsigned caller = plan.lane[0];
    for (int k = 1; k < plan.lanes; k++) {
        const unsigned tasks = plan.lane[k];
        helpers[k] = try_start([&lane, tasks] { lane(tasks); });
        if (!helpers[k].joinable()) caller |= tasks;
    }
    lane(caller);
    for (std::thread &t : helpers)
        if (t.joinable()) t.join();
    h.finish(out);
}

extern "C" int palvoui_digests_of_file(FILE *file, uint64_t length, PalvoDigests *out) {
    return palvoui_digests_of_file_progress(file, length, out, nullptr, nullptr, nullptr);
}

extern "C" int palvoui_digests_of_file_progress(FILE *file, uint64_t length, PalvoDigests *out,
                                                PalvoDigestsProgress progress_fn, void *context, int *error) {
    int failure = 0;
    if (!error) error = &failure;
    *error = 0;
    if (!file) return 0;
    // The bytes are read past the stream's buffer, from its position on.
    const off_t start = ftello(file);
    const int fd = fileno(file);
    if (start < 0 || fd < 0) {
        *error = errno ? errno : EBADF;
        return 0;
    }
    const Progress progress{progress_fn, context, length};
    Hashers h;
    bool ok;
    const Plan plan = length < kParallelMin ? Plan{} : plan_for(launcher_platform_cpu_count());
    // A file no larger than the ring needs no more of it.
    const size_t ring = (size_t)std::min<uint64_t>(kPiece * kSlots, (length + kPiece - 1) / kPiece * kPiece);
    uint8_t *mem = length < kParallelMin ? nullptr : launcher_buffer_alloc(ring);
    if (mem) {
        Stream s;
        s.fd = fd;
        s.offset = (uint64_t)start;
        s.length = length;
        s.pieces = (length + kPiece - 1) / kPiece;
        s.mem = mem;
        s.slots = ring / kPiece;
        ok = stream_parallel(s, h, plan, progress);
        if (!ok) *error = s.error;
        launcher_buffer_free(mem, ring);
    } else {
        ok = stream_serial(fd, (uint64_t)start, length, h, progress, error);
    }
    if (!ok) return 0;
    fseeko(file, start + (off_t)length, SEEK_SET);
    h.finish(out);
    return 1;
}
