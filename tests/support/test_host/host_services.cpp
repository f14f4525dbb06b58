#include "host_services.h"

extern const HostService kScriptedJobs, kDiscVerifier, kFakeMods, kFakeNetplay, kFakeCards, kFakePaks, kFakeSystem;

namespace {

// A new service is one file defining its HostService and one row here.
const HostService *const kServices[] = {&kScriptedJobs, &kDiscVerifier, &kFakeMods, &kFakeNetplay, &kFakeCards,
                                        &kFakePaks,     &kFakeSystem};

}  // namespace

const HostService *host_service(const std::string &section) {
    for (const HostService *service : kServices) {
        if (section == service->section) return service;
    }
    return nullptr;
}
