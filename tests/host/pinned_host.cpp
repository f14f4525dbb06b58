// This build's game host with one change for the window tests: the expected
// dump is the SHA-1 given in QVDS_PINNED_SHA1, so a fixture image verifies
// and Play is offered. Everything else (the mod provider, its settings file,
// the runtime's command line) is the host's own.
#include <stdio.h>
#include <stdlib.h>

#include "qvds_host.h"

int main(int argc, char **argv) {
    static QvdsHost host;
    if (!qvds_host_init(&host, argc > 0 ? argv[0] : nullptr)) return 2;
    static const char *pinned[1];
    pinned[0] = getenv("QVDS_PINNED_SHA1");
    if (pinned[0]) host.descriptor.rom_sha1 = pinned;
    const int result = qvds_host_run_window(&host);
    printf("[pinned-host] window result %d\n", result);
    fflush(stdout);
    return qvds_host_finish(&host, result);
}
