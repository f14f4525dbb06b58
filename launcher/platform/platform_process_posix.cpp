// POSIX: paths are UTF-8 byte strings handed unchanged to the system.
#include "platform/platform_process.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

unsigned launcher_platform_code_page(void) { return 65001u; }

int launcher_platform_current_dir(char *out, size_t size) {
    if (!out || size == 0) return 0;
    if (!getcwd(out, size)) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

// Linux keeps a nice value per thread, and threads inherit it when started.
void launcher_platform_background_thread(void) {
    (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5);
}
