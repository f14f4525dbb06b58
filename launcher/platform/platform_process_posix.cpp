// POSIX: paths are UTF-8 byte strings handed unchanged to the system.
#include "platform/platform_process.h"

#include <sched.h>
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

// The processors the scheduler lets this process use (taskset, cgroups'
// cpusets), not all the machine has.
int launcher_platform_cpu_count(void) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}
