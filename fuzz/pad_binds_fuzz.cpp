// The per-pad input.ini of every console layout: any input reads without
// harm, nothing written needs healing, and what is written reads back as the
// same layouts and pads (whose order may change).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "bindings/tox_pad_store.h"

namespace {

const ToxPadSpec *const kSpecs[] = {&kPsxPadSpec, &kSnesPadSpec, &kN64PadSpec, &kToxGbaPadSpec};

bool same_layout(const char (*a)[TOX_PAD_SOURCE_MAX + 1], const char (*b)[TOX_PAD_SOURCE_MAX + 1]) {
    for (int i = 0; i < TOX_PAD_MAX_KEYS; ++i)
        if (strcmp(a[i], b[i]) != 0) return false;
    return true;
}

bool same_pad(const ToxPadKnown &a, const ToxPadKnown &b) {
    return strcmp(a.name, b.name) == 0 && a.name_custom == b.name_custom && a.deadzone == b.deadzone &&
           same_layout(a.mapping, b.mapping);
}

void check_same(ToxPadStore &a, ToxPadStore &b) {
    if (!same_layout(a.mapping, b.mapping)) abort();
    int used_a = 0, used_b = 0;
    for (const ToxPadKnown &k : a.known) {
        if (!k.used) continue;
        ++used_a;
        const ToxPadKnown *other = tox_pad_find(&b, k.guid);
        if (!other || !same_pad(k, *other)) abort();
    }
    for (const ToxPadKnown &k : b.known) used_b += k.used;
    if (used_a != used_b) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const ToxPadSpec *spec = kSpecs[data[0] % 4];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    auto first = std::make_unique<ToxPadStore>();
    auto second = std::make_unique<ToxPadStore>();
    first->spec = second->spec = spec;
    tox_pad_load_text(first.get(), &text);
    tox_pad_heal_all(first.get());
    const std::string written = tox_pad_format(*first, text);
    tox_pad_load_text(second.get(), &written);
    if (tox_pad_heal_all(second.get())) abort();
    if (!tox_pad_has_probe(spec, written)) abort();
    check_same(*first, *second);
    // The runtime's lines stay: writing again keeps the file as it is.
    auto third = std::make_unique<ToxPadStore>();
    third->spec = spec;
    const std::string again = tox_pad_format(*second, written);
    tox_pad_load_text(third.get(), &again);
    check_same(*second, *third);
    if (tox_pad_format(*third, again) != again) abort();
    return 0;
}
