// The cover download as one background job per process: the UI thread
// starts, polls and takes the finished notice; one worker thread per job does
// the fetch and the file work, and stores its result under the lock when it
// ends. The worker is joined, never detached, so a closing window can stop it
// and clean up after it.
#include <stdio.h>
#include <string.h>

#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "desktop/launcher_cover.h"
#include "platform/files/launcher_files.h"

namespace {

enum JobState { kJobIdle, kJobRunning, kJobDone };

struct CoverJob {
    char url_template[400];
    char serials[4][16];
    int serial_count;
    char dest_path[1025];
    CoverFetchFn fetch;
    void *fetch_user;
    char found_serial[16];
    int result;
    JobState state;
    int finished;
};

CoverJob g_cover_job;
std::mutex g_cover_lock;
std::atomic<bool> g_cover_stop{false};
std::atomic<void (*)(void)> g_cover_notify{nullptr};

// A worker still running, or done and not yet joined, when the process ends
// is stopped and joined rather than left to end the process abnormally.
struct CoverThread {
    std::thread thread;
    ~CoverThread() {
        g_cover_stop.store(true);
        if (thread.joinable()) thread.join();
    }
};
CoverThread g_cover_worker;

void cover_thread_main() {
    // Start refuses while this runs, so the inputs are not written meanwhile.
    CoverJob &job = g_cover_job;
    const char *serials[4];
    for (int i = 0; i < job.serial_count; ++i) serials[i] = job.serials[i];
    char found[16] = {};
    const int result = launcher_cover_fetch_sync(job.url_template, serials, job.serial_count, job.dest_path,
                                                 job.fetch, job.fetch_user, found);
    {
        std::lock_guard<std::mutex> lock(g_cover_lock);
        job.result = result;
        memcpy(job.found_serial, found, sizeof found);
        job.state = kJobDone;
        job.finished = 1;
    }
    if (void (*notify)(void) = g_cover_notify.load()) notify();
}

}  // namespace

const std::atomic<bool> *launcher_cover_stop_flag(void) { return &g_cover_stop; }

void launcher_cover_job_set_notify(void (*notify)(void)) { g_cover_notify.store(notify); }

int launcher_cover_job_start(const char *url_template, const char *const *serials, int serial_count,
                             const char *dest_path, CoverFetchFn fetch, void *user) {
    if (!dest_path || !*dest_path || strlen(dest_path) > 1024) return 0;
    std::lock_guard<std::mutex> lock(g_cover_lock);
    CoverJob &job = g_cover_job;
    if (job.state == kJobRunning) return 0;
    // A finished worker has stored its result and only returns now.
    if (g_cover_worker.thread.joinable()) g_cover_worker.thread.join();
    job.serial_count = 0;
    for (int i = 0; serials && i < serial_count && job.serial_count < 4; ++i) {
        char normal[16];
        if (!serials[i] || !launcher_cover_serial(serials[i], normal)) continue;
        bool seen = false;
        for (int k = 0; k < job.serial_count; ++k) seen = seen || strcmp(job.serials[k], normal) == 0;
        if (!seen) memcpy(job.serials[job.serial_count++], normal, sizeof normal);
    }
    const size_t template_length = url_template ? strlen(url_template) : 0;
    if (template_length >= sizeof job.url_template) {
        job.url_template[0] = '\0';
    } else {
        memcpy(job.url_template, url_template ? url_template : "", template_length + 1);
    }
    snprintf(job.dest_path, sizeof job.dest_path, "%s", dest_path);
    memset(job.found_serial, 0, sizeof job.found_serial);
    job.finished = 0;
    job.fetch = fetch ? fetch : launcher_cover_fetch_curl;
    job.fetch_user = user;
    job.result = LAUNCHER_COVER_NO_NETWORK;
    job.state = kJobRunning;
    try {
        g_cover_worker.thread = std::thread(cover_thread_main);
    } catch (const std::system_error &) {
        job.state = kJobIdle;
        return 0;
    }
    return 1;
}

int launcher_cover_job_poll(char *serial_used) {
    std::lock_guard<std::mutex> lock(g_cover_lock);
    if (serial_used) serial_used[0] = '\0';
    const CoverJob &job = g_cover_job;
    if (job.state == kJobIdle) return LAUNCHER_COVER_IDLE;
    if (job.state == kJobRunning) return LAUNCHER_COVER_RUNNING;
    if (serial_used) memcpy(serial_used, job.found_serial, sizeof job.found_serial);
    return job.result;
}

int launcher_cover_job_take_finished(void) {
    std::lock_guard<std::mutex> lock(g_cover_lock);
    if (!g_cover_job.finished) return 0;
    g_cover_job.finished = 0;
    return 1;
}

void launcher_cover_job_shutdown(void) {
    g_cover_stop.store(true);
    std::thread worker;
    std::string dest;
    {
        std::lock_guard<std::mutex> lock(g_cover_lock);
        worker = std::move(g_cover_worker.thread);
        dest = g_cover_job.dest_path;
    }
    // The worker takes the lock to store its result, so it is joined with
    // the lock released.
    if (worker.joinable()) worker.join();
    if (!dest.empty()) launcher_file_remove((dest + ".part").c_str());
    {
        std::lock_guard<std::mutex> lock(g_cover_lock);
        g_cover_job.state = kJobIdle;
        g_cover_job.finished = 0;
    }
    g_cover_stop.store(false);
}
