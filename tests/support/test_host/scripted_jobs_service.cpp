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
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "host_services.h"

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

int32_t run_steps(const Job &job, char *out, int32_t cap, PalvoLauncherCProgressFn progress, void *handle) {
    for (const Step &s : job.steps) {
        if (progress) progress(handle, s.fraction, s.text.c_str());
        // Bounded: a script that never takes its screenshot ends the job.
        for (int i = 0; i < 3000 && !s.wait_for.empty() && access(s.wait_for.c_str(), F_OK) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (out && cap > 0) std::snprintf(out, size_t(cap), "%s", job.output.c_str());
    return job.output.empty() ? 0 : 1;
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

}  // namespace

extern const HostService kScriptedJobs = {
    "jobs", [] { return static_cast<void *>(g_jobs); }, job_line, plug, nullptr, nullptr, [](void *) {},
};
