// The host's background jobs, scripted by the [jobs] section: for a job
// named J, "J_step = fraction|text|file" (repeatable) reports the fraction
// and text, then waits until the file exists (a screenshot the UI script
// takes); "J_output = text" is its answer; "J = 1" offers the job with
// neither. Offering a job also sets the flag that goes with it (a [descriptor]
// line still decides):
//   prepare    disc preparation with progress; prepare_uses_selected_media
//   rebuild    rebuild after preparation; rebuild_after_prepare
//   toolchain  build tools that are not installed yet, whose install answers
//              "mode M zip Z" with success; toolchain_required
// A job without output fails. The callbacks carry no user data, so the
// scripts live in this file.
//
// The frames follow the job: while a model job runs, a frame ends only once
// the job has started and waits for a screenshot not taken yet, or has
// ended. A script's count of frames after a screenshot thus meets the next
// step however slow the worker.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host_services.h"
#include "model/launcher_model.h"
#include "model/model_rom.h"

namespace {

struct Step {
    float fraction = 0.0f;
    std::string text, wait_for;
};

struct Job {
    bool offered = false;
    std::vector<Step> steps;
    std::string output;
};

enum { kPrepare, kRebuild, kToolchain, kJobCount };
Job g_jobs[kJobCount];

// Where the job on the launcher's worker stands, for the frame hook.
std::mutex g_lock;
int g_entered = 0, g_ended = 0;
std::string g_waits_for;    // the step's file the running job waits for; empty while it moves on
int g_ended_when_idle = 0;  // the frame hook's: g_ended when no model job ran

void note_waits_for(const std::string &file) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_waits_for = file;
}

int32_t run_steps(const Job &job, char *out, int32_t cap, PalvoLauncherCProgressFn progress, void *handle) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        ++g_entered;
    }
    for (const Step &s : job.steps) {
        if (progress) progress(handle, s.fraction, s.text.c_str());
        note_waits_for(s.wait_for);
        // Bounded: a script that never takes its screenshot ends the job.
        for (int i = 0; i < 3000 && !s.wait_for.empty() && access(s.wait_for.c_str(), F_OK) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        note_waits_for("");
    }
    if (out && cap > 0) std::snprintf(out, size_t(cap), "%s", job.output.c_str());
    std::lock_guard<std::mutex> lock(g_lock);
    ++g_ended;
    return job.output.empty() ? 0 : 1;
}

// Whether the running job stands still until the script acts: it waits for
// a screenshot not taken yet, or it has ended.
bool job_settled() {
    return g_ended > g_ended_when_idle ||
           (g_entered > g_ended_when_idle && !g_waits_for.empty() && access(g_waits_for.c_str(), F_OK) != 0);
}

void frame(void *, LauncherModel *model, int32_t phase) {
    bool offered = false;
    for (const Job &job : g_jobs) offered = offered || job.offered;
    if (phase != 1 || !offered) return;
    static bool gave_up = false;  // a job that is none of these: frames go on
    std::unique_lock<std::mutex> lock(g_lock);
    if (!model->job_busy || launcher_model_rom_checking(model)) {
        g_ended_when_idle = g_ended;
        gave_up = false;
        return;
    }
    // Bounded, as the job's own waits are.
    for (int waited = 0; !gave_up && !job_settled(); waited += 5) {
        gave_up = waited >= 30000;
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lock.lock();
    }
}

int32_t prepare(const char *, char *out, int32_t cap, char *, int32_t, PalvoLauncherCProgressFn progress, void *job) {
    return run_steps(g_jobs[kPrepare], out, cap, progress, job);
}

int32_t rebuild(const char *, char *out, int32_t cap, char *, int32_t, PalvoLauncherCProgressFn progress, void *job) {
    return run_steps(g_jobs[kRebuild], out, cap, progress, job);
}

int32_t toolchain_missing(void) { return 0; }

int32_t install_toolchain(int32_t mode, const char *zip, char *message, int32_t cap, PalvoLauncherCProgressFn progress,
                          void *job) {
    run_steps(g_jobs[kToolchain], nullptr, 0, progress, job);
    if (message && cap > 0) std::snprintf(message, size_t(cap), "mode %d zip %s", mode, zip ? zip : "(none)");
    return 1;
}

struct JobKind {
    const char *name;
    void (*plug)(PalvoLauncherCGameDescriptor *d);
};

const JobKind kJobKinds[kJobCount] = {
    {"prepare",
     [](PalvoLauncherCGameDescriptor *d) {
         d->prepare_disc_progress = prepare;
         d->prepare_uses_selected_media = 1;
     }},
    {"rebuild",
     [](PalvoLauncherCGameDescriptor *d) {
         d->rebuild = rebuild;
         d->rebuild_after_prepare = 1;
     }},
    {"toolchain",
     [](PalvoLauncherCGameDescriptor *d) {
         d->toolchain_required = 1;
         d->toolchain_probe = toolchain_missing;
         d->toolchain_ensure = install_toolchain;
     }},
};

bool parse_step(const std::string &value, Step *step) {
    const size_t a = value.find('|');
    const size_t b = a == std::string::npos ? std::string::npos : value.find('|', a + 1);
    const std::string fraction = value.substr(0, a);
    char *end = nullptr;
    step->fraction = std::strtof(fraction.c_str(), &end);
    if (fraction.empty() || *end != '\0') return false;
    if (a != std::string::npos) step->text = value.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    if (b != std::string::npos) step->wait_for = value.substr(b + 1);
    return true;
}

bool job_line(void *, const std::string &key, const std::string &value, std::string *error) {
    for (int i = 0; i < kJobCount; ++i) {
        const std::string name = kJobKinds[i].name;
        if (key.compare(0, name.size(), name) != 0) continue;
        Job &job = g_jobs[i];
        const std::string rest = key.substr(name.size());
        if (rest.empty() && (value == "0" || value == "1")) {
            job.offered = value == "1";
            return true;
        }
        if (rest == "_output") {
            job.offered = true;
            job.output = value;
            return true;
        }
        Step step;
        if (rest == "_step" && parse_step(value, &step)) {
            job.offered = true;
            job.steps.push_back(step);
            return true;
        }
    }
    *error = "no job line " + key + " = " + value;
    return false;
}

void plug(void *, PalvoLauncherCGameDescriptor *d) {
    for (int i = 0; i < kJobCount; ++i) {
        if (g_jobs[i].offered) kJobKinds[i].plug(d);
    }
}

// The jobs started so far, on the launcher's worker.
std::string acts(void *) {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_entered ? "jobs started " + std::to_string(g_entered) + "\n" : std::string();
}

}  // namespace

extern const HostService kScriptedJobs = {
    "jobs", [] { return static_cast<void *>(g_jobs); }, job_line, plug, frame, nullptr, [](void *) {}, acts,
};
