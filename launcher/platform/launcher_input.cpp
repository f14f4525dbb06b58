/*
 * Keeps game controllers open through SDL2 and reports them to the UI, one row per pad.
 * launcher_input_poll walks SDL's device list, answers from the s_seen cache where it can, opens
 * new pads into s_open and closes those that left the list. The rest and button queries look pads
 * up in s_open, so they know a pad only after a poll has opened it. Ids are raised by one on the
 * way out and lowered again on the way in. Neither table has a lock.
 */
#include "platform/launcher_input.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Also sizes the listed array in launcher_input_poll, where capacity is cut to it so that
// listed[count] stays in range.
constexpr int kMaxPads = 8;

struct OpenPad {
    // A free slot is marked by a null pad, not by this field: 0 is a valid SDL id.
    SDL_JoystickID instance;
    SDL_GameController *pad;
    int gyro_enabled;
};

OpenPad s_open[kMaxPads];

// What SDL says of a plugged-in joystick, looked up once: whether it is a
// game controller, its name and GUID take a search of every mapping SDL
// knows, far too slow for every frame.
struct SeenDevice {
    SDL_JoystickID instance = -1;
    bool controller = false;
    char name[64] = "";
    char guid[40] = "";
};

std::vector<SeenDevice> s_seen;

// A pad given a new mapping is looked up again.
void forget_device(SDL_JoystickID instance) {
    for (SeenDevice &d : s_seen) {
        // The poll skips negative ids, so -1 matches no device and the next poll asks SDL again.
        if (d.instance == instance) d.instance = -1;
    }
}

// Copies the cached entry into now, or builds one from SDL for an unknown instance. As now
// replaces s_seen after the poll, unplugged devices drop out of the cache. The reference points
// into now and holds until that vector reallocates.
const SeenDevice &seen_device(int device_index, SDL_JoystickID instance, std::vector<SeenDevice> *now) {
    for (const SeenDevice &d : s_seen) {
        if (d.instance == instance) {
            now->push_back(d);
            return now->back();
        }
    }
    SeenDevice d;
    d.instance = instance;
    d.controller = SDL_IsGameController(device_index) == SDL_TRUE;
    // Joysticks that are not controllers are cached too, with empty strings, so they also cost one
    // lookup.
    if (d.controller) {
        const char *name = SDL_GameControllerNameForIndex(device_index);
        std::snprintf(d.name, sizeof d.name, "%s", name && *name ? name : "Gamepad");
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_index), d.guid, sizeof d.guid);
    }
    now->push_back(d);
    return now->back();
}

OpenPad *find_open(SDL_JoystickID instance) {
    for (OpenPad &entry : s_open) {
        if (entry.pad && entry.instance == instance) return &entry;
    }
    return nullptr;
}

void close_entry(OpenPad &entry) {
    if (!entry.pad) return;
    if (entry.gyro_enabled) SDL_GameControllerSetSensorEnabled(entry.pad, SDL_SENSOR_GYRO, SDL_FALSE);
    SDL_GameControllerClose(entry.pad);
    entry = OpenPad{0, nullptr, 0};
}

// Returns the pad's entry, opening it into the first free slot if needed. The row must already
// hold id, name and GUID for the log line. After a null result the pad is still unopened, so the
// next poll tries again.
OpenPad *open_pad(int device_index, SDL_JoystickID instance, const LauncherGamepadInfo &row) {
    OpenPad *entry = find_open(instance);
    if (entry) return entry;
    for (OpenPad &slot : s_open) {
        if (slot.pad) continue;
        SDL_GameController *pad = SDL_GameControllerOpen(device_index);
        if (!pad) return nullptr;
        slot = OpenPad{instance, pad, 0};
        char *mapping = SDL_GameControllerMapping(pad);
        std::fprintf(stderr, "[launcher] gamepad opened: id=%u name=\"%s\" guid=%s mapping=\"%s\"\n", row.instance_id,
                     row.name[0] ? row.name : "Gamepad", row.guid[0] ? row.guid : "unknown", mapping ? mapping : "");
        // SDL allocates the mapping string and leaves it to the caller to free.
        if (mapping) SDL_free(mapping);
        return &slot;
    }
    return nullptr;  // every entry is taken: listed, not opened
}

// Changes the sensor's state only when it differs from what is wanted. The row's zeroed gyro
// fields are written only after a successful reading, so gyro_valid stays 0 otherwise.
void update_gyro(OpenPad *entry, bool wanted, LauncherGamepadInfo &row) {
    if (!entry || !entry->pad) return;
    if (!wanted) {
        if (entry->gyro_enabled) {
            SDL_GameControllerSetSensorEnabled(entry->pad, SDL_SENSOR_GYRO, SDL_FALSE);
            entry->gyro_enabled = 0;
        }
        return;
    }
    if (!entry->gyro_enabled && SDL_GameControllerHasSensor(entry->pad, SDL_SENSOR_GYRO) &&
        SDL_GameControllerSetSensorEnabled(entry->pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0) {
        entry->gyro_enabled = 1;
    }
    if (!entry->gyro_enabled) return;
    float data[3] = {0, 0, 0};
    if (SDL_GameControllerGetSensorData(entry->pad, SDL_SENSOR_GYRO, data, 3) == 0) {
        row.gyro_valid = 1;
        row.gyro = data[2];
    }
}

}  // namespace

int launcher_input_poll(LauncherGamepadInfo *rows, int capacity, uint8_t gyro_wanted) {
    if (!rows || capacity < 1) return 0;
    if (capacity > kMaxPads) capacity = kMaxPads;
    std::memset(rows, 0, sizeof(LauncherGamepadInfo) * size_t(capacity));

    SDL_JoystickID listed[kMaxPads];
    int count = 0;
    const int devices = SDL_NumJoysticks();
    std::vector<SeenDevice> now;
    now.reserve(size_t(devices > 0 ? devices : 0));
    for (int i = 0; i < devices; ++i) {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
        if (instance < 0) continue;
        const SeenDevice &device = seen_device(i, instance, &now);
        // Tested after the lookup, so that devices skipped here stay in the cache as well.
        if (!device.controller || count >= capacity) continue;
        LauncherGamepadInfo &row = rows[count];
        row.instance_id = uint32_t(instance) + 1;
        std::memcpy(row.name, device.name, sizeof row.name);
        std::memcpy(row.guid, device.guid, sizeof row.guid);
        update_gyro(open_pad(i, instance, row), gyro_wanted != 0, row);
        listed[count++] = instance;
    }
    s_seen.swap(now);

    // Closing follows the loop, so an unplugged pad still holds its slot while new ones open: with
    // eight open and one swapped, the new pad is listed now and opened by the next poll.
    for (OpenPad &entry : s_open) {
        if (!entry.pad) continue;
        bool still_listed = false;
        for (int i = 0; i < count; ++i) still_listed = still_listed || listed[i] == entry.instance;
        if (!still_listed) close_entry(entry);
    }
    return count;
}

int launcher_input_gamepad_at_rest(uint32_t instance_id) {
    if (instance_id == 0) return 1;
    const OpenPad *entry = find_open(SDL_JoystickID(instance_id - 1));
    if (!entry) return 1;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (SDL_GameControllerGetButton(entry->pad, SDL_GameControllerButton(b))) return 0;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const Sint16 v = SDL_GameControllerGetAxis(entry->pad, SDL_GameControllerAxis(a));
        // 7999 still counts as rest, 8000 does not.
        if (v < -7999 || v > 7999) return 0;
    }
    return 1;
}

uint32_t launcher_input_gamepad_button_mask(uint32_t instance_id) {
    if (instance_id == 0) return 0;
    const OpenPad *entry = find_open(SDL_JoystickID(instance_id - 1));
    if (!entry) return 0;
    uint32_t mask = 0;
    // SDL2 numbers buttons 0..20 as SDL3 does; SDL3's extra buttons 21..25
    // do not exist here and read as released.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 26; ++b) {
        if (SDL_GameControllerGetButton(entry->pad, SDL_GameControllerButton(b))) mask |= 1u << b;
    }
    return mask;
}

void launcher_input_shutdown(void) {
    for (OpenPad &entry : s_open) close_entry(entry);
    s_seen.clear();
}

int launcher_input_scancode_from_sdl2(int scancode) {
    // SDL2's codes 258..286 (media, application-control and system keys)
    // moved in SDL3; 0..257 and 287..290 are the same in both.
    static const short kFrom258[29] = {
        267, 268, 269, 262, 127, 272,  // next, previous, stop, play, mute, media select
        0,   0,   0,   0,              // www, mail, calculator, computer
        280, 281, 282, 283, 284, 285, 286,  // AC search .. AC bookmarks
        0,   0,   0,   0,   0,   0,    // brightness, display switch, keyboard illumination
        270, 258, 0,   0,              // eject, sleep, app1, app2
        266, 265,                      // rewind, fast forward
    };
    // 282 (sleep) takes entry 24 and becomes 258, which lies in the range itself: a second pass
    // would make it 267.
    if (scancode >= 258 && scancode <= 286) return kFrom258[scancode - 258];
    return scancode;
}

// Edits the event in place, so it must run once per event. Device-added events pass unchanged,
// because their which is a device index and not an instance id.
void launcher_input_translate_event(SDL_Event *event) {
    if (!event) return;
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event->key.keysym.scancode = SDL_Scancode(launcher_input_scancode_from_sdl2(event->key.keysym.scancode));
        break;
    case SDL_CONTROLLERAXISMOTION: event->caxis.which += 1; break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: event->cbutton.which += 1; break;
    case SDL_CONTROLLERDEVICEREMOVED: event->cdevice.which += 1; break;
    case SDL_CONTROLLERDEVICEREMAPPED:
        // The cache is keyed by SDL's own ids, so this comes before the shift.
        forget_device(event->cdevice.which);
        event->cdevice.which += 1;
        break;
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP: event->ctouchpad.which += 1; break;
    case SDL_CONTROLLERSENSORUPDATE: event->csensor.which += 1; break;
    case SDL_JOYAXISMOTION: event->jaxis.which += 1; break;
    case SDL_JOYBALLMOTION: event->jball.which += 1; break;
    case SDL_JOYHATMOTION: event->jhat.which += 1; break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: event->jbutton.which += 1; break;
    case SDL_JOYDEVICEREMOVED: event->jdevice.which += 1; break;
    default: break;
    }
}
