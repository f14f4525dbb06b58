// The driver is found the way the window's own context will find it: GLX on
// a second connection to the X server asks for the screen's configurations,
// which loads and starts the driver. Loading it is most of a window's start
// under a software renderer (LLVM's relocations), and SDL's own start talks
// to the server meanwhile. The window's connection then only adds a
// reference. Both libraries are opened at run time, so nothing is linked
// that SDL does not bring already.
#include "platform/launcher_gl_preload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using OpenDisplayFn = void *(*)(const char *);
using CloseDisplayFn = int (*)(void *);
using DefaultScreenFn = int (*)(void *);
using FreeFn = int (*)(void *);
using GetConfigsFn = void *(*)(void *, int, int *);

struct Preload {
    std::thread thread;
    void *x11 = nullptr;
    void *gl = nullptr;
    void *display = nullptr;
    CloseDisplayFn close_display = nullptr;
};
Preload s_preload;

// SDL2 opens X11 windows unless told otherwise.
bool x11_windows() {
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver || std::strcmp(driver, "x11") == 0;
}

void load(Preload &p) {
    p.x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    p.gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!p.x11 || !p.gl) return;
    const auto open_display = reinterpret_cast<OpenDisplayFn>(dlsym(p.x11, "XOpenDisplay"));
    const auto default_screen = reinterpret_cast<DefaultScreenFn>(dlsym(p.x11, "XDefaultScreen"));
    const auto x_free = reinterpret_cast<FreeFn>(dlsym(p.x11, "XFree"));
    const auto get_configs = reinterpret_cast<GetConfigsFn>(dlsym(p.gl, "glXGetFBConfigs"));
    p.close_display = reinterpret_cast<CloseDisplayFn>(dlsym(p.x11, "XCloseDisplay"));
    if (!open_display || !default_screen || !x_free || !get_configs || !p.close_display) return;
    p.display = open_display(nullptr);
    if (!p.display) return;
    int count = 0;
    if (void *configs = get_configs(p.display, default_screen(p.display), &count)) x_free(configs);
}

}  // namespace

void launcher_gl_preload_start(void) {
    Preload &p = s_preload;
    if (p.thread.joinable() || !x11_windows()) return;
    try {
        p.thread = std::thread([] { load(s_preload); });
    } catch (...) {  // no thread: the window loads the driver itself
    }
}

void launcher_gl_preload_finish(void) {
    Preload &p = s_preload;
    if (p.thread.joinable()) p.thread.join();
    if (p.display && p.close_display) p.close_display(p.display);
    if (p.gl) dlclose(p.gl);
    if (p.x11) dlclose(p.x11);
    p.display = p.gl = p.x11 = nullptr;
    p.close_display = nullptr;
}
