// Rewind, loading and deadzone options, and the walk over a cycle's labels
// that the settings rows size their buttons with.
#include <stdio.h>
#include <string.h>

#include "core/utf8_cut.h"
#include "model/model_internal.h"
#include "model/model_options.h"

namespace {

// Steps the rewind, loading and deadzone settings on the model and formats some of them as text.
// The rewind cycles and their labels look values up in the same tables, so both agree on which
// values are listed. Those labels sit in static buffers that the next call overwrites, so the walk
// over a cycle copies each label before it steps on.
const int kRewindDepths[] = {50, 100, 150, 200};
const int kRewindIntervals[] = {1, 4, 8, 12, 15, 30};

template <int N> int position(const int (&values)[N], int value) {
    for (int i = 0; i < N; ++i) {
        if (values[i] == value) return i;
    }
    return -1;
}

// Next in the sequence, or `other` for a value outside it.
template <int N> int next_in(const int (&values)[N], int value, int other) {
    const int at = position(values, value);
    return at < 0 ? other : values[(at + 1) % N];
}

LauncherModel s_cycle_probe;
char s_cycle_labels[64][64];

} // namespace

void launcher_model_toggle_rewind_enabled(LauncherModel *m) {
    if (m && m->offers_rewind) m->settings.rewind_enabled = m->settings.rewind_enabled ? 0 : 1;
}

void launcher_model_cycle_rewind_depth(LauncherModel *m) {
    if (m && m->offers_rewind) m->settings.rewind_depth = next_in(kRewindDepths, m->settings.rewind_depth, 100);
}

const char *launcher_model_rewind_depth_label(const LauncherModel *m) {
    static char label[16];
    // An unlisted depth shows as 50, and the cycle sends it to 100, the step after 50, so label
    // and next step agree.
    const int depth = m && position(kRewindDepths, m->settings.rewind_depth) >= 0 ? m->settings.rewind_depth : 50;
    snprintf(label, sizeof label, "%d", depth);
    return label;
}

void launcher_model_cycle_rewind_interval(LauncherModel *m) {
    if (m && m->offers_rewind) {
        m->settings.rewind_interval = next_in(kRewindIntervals, m->settings.rewind_interval, 30);
    }
}

const char *launcher_model_rewind_interval_label(const LauncherModel *m) {
    static char label[16];
    // Same pairing as for the depth: an unlisted interval shows as 15 and cycles to 30.
    const int frames =
        m && position(kRewindIntervals, m->settings.rewind_interval) >= 0 ? m->settings.rewind_interval : 15;
    snprintf(label, sizeof label, "%d", frames);
    return label;
}

void launcher_model_toggle_skip_fmv(LauncherModel *m) {
    if (m) m->settings.skip_fmv = m->settings.skip_fmv ? 0 : 1;
}

int launcher_model_toggle_turbo_loads(LauncherModel *m) {
    if (!m) return 0;
    m->settings.turbo_loads = m->settings.turbo_loads ? 0 : 1;
    return m->settings.turbo_loads;
}

int launcher_model_cycle_deadzone_pct(LauncherModel *m) {
    if (!m) return 0;
    const int d = lm_clamp(m->settings.deadzone[0], 0, 50);
    // Integer division rounds down to a multiple of 5 before the step: 12 gives 10 + 5 = 15, while
    // 50 gives 55 and wraps to 0.
    int next = d / 5 * 5 + 5;
    if (next > 50) next = 0;
    m->settings.deadzone[0] = next;
    m->settings.deadzone[1] = next;
    return next;
}

const char *launcher_model_deadzone_pct_label(const LauncherModel *m) {
    static char label[8];
    snprintf(label, sizeof label, "%d%%", m ? lm_clamp(m->settings.deadzone[0], 0, 50) : 0);
    return label;
}

// Walks until a label repeats or 64 are stored. With the rewind depth at 150 it visits 150, 200,
// 50 and 100, then returns 4; a cycle that changes nothing yields one label.
int launcher_model_each_cycle_label(const LauncherModel *m, LauncherCycleFn cycle, LauncherLabelFn label,
                                    LauncherLabelVisitor visitor, void *user) {
    if (!m || !cycle || !label || !visitor) return 0;
    // A flat copy: the cycle steps the copy's settings, but pointers inside it still lead to the
    // caller's data.
    memcpy(&s_cycle_probe, m, sizeof s_cycle_probe);
    int count = 0;
    for (;;) {
        const char *text = label(&s_cycle_probe);
        utf8_copy(s_cycle_labels[count], sizeof s_cycle_labels[count], text ? text : "");
        visitor(s_cycle_labels[count], user);
        ++count;
        if (count == 64) break;
        cycle(&s_cycle_probe);
        const char *next = label(&s_cycle_probe);
        char cut[64];
        // Cut like the stored labels, or the repeat of a label too long for its slot would go
        // unnoticed.
        utf8_copy(cut, sizeof cut, next ? next : "");
        bool seen = false;
        for (int i = 0; i < count && !seen; ++i) seen = strcmp(s_cycle_labels[i], cut) == 0;
        if (seen) break;
    }
    return count;
}
