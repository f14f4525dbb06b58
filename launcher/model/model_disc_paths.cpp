// Matching keys of game image paths. Paths are byte strings and compare
// exactly: letter case and separators are kept, only the last extension goes.
#include <string.h>

#include "model/model_discs.h"
#include "model/model_internal.h"

namespace {

const char *last_component(const char *path) {
    const char *slash = strrchr(path, '/');
    const char *backslash = strrchr(path, '\\');
    const char *sep = slash > backslash ? slash : backslash;
    return sep ? sep + 1 : path;
}

// Length of the component without its last extension; a leading dot is part
// of the name, not an extension.
size_t without_extension(const char *component) {
    const char *dot = strrchr(component, '.');
    size_t n = strlen(component);
    return dot && dot != component ? static_cast<size_t>(dot - component) : n;
}

size_t copy_prefix(const char *src, size_t n, char *out, size_t size) {
    if (n >= size) n = size - 1;
    memcpy(out, src, n);
    out[n] = '\0';
    return n;
}

} // namespace

size_t lm_path_key(const char *path, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path || !path[0]) return 0;
    size_t len = strlen(path);
    if (len > 511 || len >= size) return 0;
    const char *name = last_component(path);
    size_t n = static_cast<size_t>(name - path) + without_extension(name);
    return copy_prefix(path, n, out, size);
}

size_t lm_path_stem(const char *path, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path) return 0;
    const char *name = last_component(path);
    if (!name[0]) return 0;
    size_t n = without_extension(name);
    return copy_prefix(name, n < 127 ? n : 127, out, size);
}

const char *lm_file_part(const char *path) { return path ? last_component(path) : ""; }
