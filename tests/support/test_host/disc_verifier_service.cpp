// The host's disc verifier, offered by a [verifier] section: an image whose
// SHA-1 is one of its "sha1" lines (repeatable) is the game's, from "region"
// (else the descriptor's region) with serial "serial", its region accepted
// and its subchannel data complete; any other image is not the game.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host_services.h"
#include "media/palvoui_checksum.h"

namespace {

struct Verifier {
    std::vector<std::string> digests;
    std::string serial, region;
};

// The verifier's callback carries no user data.
Verifier g_verifier;

std::string sha1_of(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    PalvoSha1 ctx;
    palvoui_sha1_init(&ctx);
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) palvoui_sha1_update(&ctx, buf, uint64_t(in.gcount()));
    uint8_t digest[20];
    palvoui_sha1_final(&ctx, digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

int32_t verify_disc(const char *path, LauncherDiscVerifyResult *out) {
    const std::string digest = sha1_of(path);
    bool known = false;
    for (const std::string &d : g_verifier.digests) known = known || (!digest.empty() && d == digest);
    if (!known) {
        out->verdict = 3;
        return 1;
    }
    std::snprintf(out->serial, sizeof out->serial, "%s", g_verifier.serial.c_str());
    std::snprintf(out->region, sizeof out->region, "%s", g_verifier.region.c_str());
    out->region_ok = 1;
    out->verdict = 1;
    out->sbi_state = 2;
    return 1;
}

bool line(void *, const std::string &key, const std::string &value, std::string *error) {
    if (key == "sha1") g_verifier.digests.push_back(value);
    else if (key == "serial") g_verifier.serial = value;
    else if (key == "region") g_verifier.region = value;
    else {
        *error = "no verifier line " + key;
        return false;
    }
    return true;
}

void plug(void *, PalvoLauncherCGameDescriptor *d) {
    if (g_verifier.region.empty() && d->region) g_verifier.region = d->region;
    d->verify_disc = verify_disc;
}

}  // namespace

extern const HostService kDiscVerifier = {
    "verifier", [] { return static_cast<void *>(&g_verifier); }, line, plug, nullptr, nullptr, [](void *) {}, nullptr,
};
