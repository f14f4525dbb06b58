/*
 * Turns the launcher's choices into a command line and an environment for the game runtime and
 * starts it detached. launch_runner checks the release files, looks for the firmware and has
 * qvds_runtime_args build the arguments. The renderer takes a separate path, through environment
 * variables that RendererEnv holds in place around the spawn. A missing release file or a failed
 * start is shown in a message box and returned as false.
 */
#include "launch_runner.h"

#include <errno.h>
#include <string.h>

#include "platform/launcher_files.h"
#include "platform/launcher_message_box.h"
#include "platform/launcher_process.h"
#include "qvds_title.h"

namespace {

// Indexed by renderer_index, so the order must match the host's renderer labels: automatic,
// software, OpenGL.
const char *const kRendererPolicies[] = {"auto", "soft", "compute"};
const char *const kFirmwareFiles[] = {"biosnds9.rom", "biosnds7.rom", "firmware.bin"};

std::string join(const char *dir, const char *name) { return std::string(dir) + "/" + name; }

// Sets the renderer variables for one start and puts them back afterwards.
struct RendererEnv {
    bool had_renderer = false;
    std::string old_renderer;
    bool set_survivors = false;

    explicit RendererEnv(int renderer_index) {
        const char *old = launcher_env_get("NDS_3D_RENDERER");
        // An unset variable and an empty one are told apart here, so the destructor knows whether
        // to restore a value or remove the variable.
        had_renderer = old != nullptr;
        if (old) old_renderer = old;
        // An index outside 0 to 2 falls back to "auto": 7 gives policy 0.
        int policy = (renderer_index >= 0 && renderer_index <= 2) ? renderer_index : 0;
        launcher_env_set("NDS_3D_RENDERER", kRendererPolicies[policy]);
        // Skipped for the software renderer (index 1). A value already in the environment wins,
        // and set_survivors stays false so that the destructor does not remove it.
        if (renderer_index != 1 && !launcher_env_get("NDS_3D_SURVIVORS")) {
            launcher_env_set("NDS_3D_SURVIVORS", "1");
            set_survivors = true;
        }
    }
    ~RendererEnv() {
        if (set_survivors) launcher_env_unset("NDS_3D_SURVIVORS");
        if (had_renderer) launcher_env_set("NDS_3D_RENDERER", old_renderer.c_str());
        else launcher_env_unset("NDS_3D_RENDERER");
    }
};

} // namespace

std::vector<std::string> qvds_runtime_args(const QvdsRuntimeOptions &o) {
    // Adaptive widescreen needs separate windows, so it overrides a stacked choice: layout 0 with
    // the mod on still gives "separate".
    const char *layout = (o.adaptive_widescreen || o.display_layout == 1) ? "separate" : "stacked";
    std::vector<std::string> args = {
        join(o.exe_dir, "nds_runner.exe"),
        join(o.exe_dir, "bios"),
        "--interactive",
        "--rom", o.game_path ? o.game_path : "",
        "--save-path", join(o.exe_dir, "saves") + "/qvds_europe.sav",
        "--config", join(o.exe_dir, "game.toml"),
        "--screen-layout", layout,
        "--adaptive-widescreen", o.adaptive_widescreen ? "top" : "none",
        "--diagnostics", o.diagnostics ? "on" : "off",
        "--supersampling", std::to_string(o.supersampling),
        "--antialiasing", std::to_string(o.antialiasing),
        "--boot", "direct",
    };
    if (o.free_firmware) {
        args.push_back("--freebios");
        args.push_back("--generated-firmware");
    }
    return args;
}

bool launch_runner(const char *exe_dir, const char *game_path, int renderer_index, const ModState *mods,
                   int supersampling, int antialiasing, int display_layout) {
    // Value-initialised, so free_firmware starts false and the firmware loop below only has to
    // raise it.
    QvdsRuntimeOptions o{};
    o.exe_dir = exe_dir ? exe_dir : ".";
    o.game_path = game_path;
    o.renderer_index = renderer_index;
    o.supersampling = supersampling;
    o.antialiasing = antialiasing;
    o.display_layout = display_layout;
    o.adaptive_widescreen = mods && mods->adaptive_widescreen;
    o.diagnostics = mods && mods->diagnostics;

    if (!launcher_path_is_regular_file(join(o.exe_dir, "nds_runner.exe").c_str()) ||
        !launcher_path_is_regular_file(join(o.exe_dir, "game.toml").c_str())) {
        launcher_message_box_error(QVDS_WINDOW_TITLE, "The release is incomplete: nds_runner.exe or game.toml is "
                                                       "missing. Re-extract the full release ZIP.");
        return false;
    }
    std::string bios = join(o.exe_dir, "bios");
    // One absent file is enough: with two of the three present, the runtime is still told to use
    // the free BIOS and generated firmware.
    for (const char *name : kFirmwareFiles) {
        if (!launcher_path_is_regular_file(join(bios.c_str(), name).c_str())) o.free_firmware = true;
    }
    // The bios folder is passed to the runtime in either case, so it is created when the files are
    // not there.
    if (o.free_firmware) launcher_make_dirs(bios.c_str());

    std::vector<std::string> args = qvds_runtime_args(o);
    std::vector<const char *> argv;
    // These pointers lead into the strings of args, which must stay alive and unchanged until argv
    // is last used, in the failure message below.
    for (const std::string &a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    int error = 0;
    bool started;
    {
        // The inner block ends the object's life right after the spawn, so the launcher's own
        // environment is restored before a failure is reported.
        RendererEnv env(renderer_index);
        started = launcher_spawn_detached(argv.data(), o.exe_dir, &error);
    }
    if (!started) {
        launcher_message_box_error(QVDS_WINDOW_TITLE, qvds_runtime_start_failure(argv[0], error).c_str());
        return false;
    }
    return true;
}

std::string qvds_runtime_start_failure(const char *runtime, int error) {
    std::string text = std::string("The game runtime ") + runtime + " could not be started: " + strerror(error);
    // The runtime is a file (checked before), so a missing file is the
    // interpreter its first line names.
    if (error == ENOENT) text += " (the interpreter named on its first line is missing)";
    return text + ".";
}
