#include "ui/shell/launcher_footer_layout.h"

#include <cstddef>
#include <vector>

namespace {

float fitted(const FooterItem &item, float avail) { return item.width < avail ? item.width : avail; }

}  // namespace

int footer_flow(const FooterItem *items, int n, float avail, FooterPlace *out) {
    if (n <= 0) return 0;
    // starts[k] is the first control of the k-th row counted from the
    // bottom; that row ends where the row below begins.
    std::vector<int> starts;
    float used = 0.0f;
    int end = n;
    for (int i = n - 1; i >= 0; --i) {
        const float w = fitted(items[i], avail);
        const bool first_on_row = end == i + 1;
        if (!first_on_row && used + w + items[i].gap_after > avail) {
            starts.push_back(i + 1);
            end = i + 1;
            used = w;
        } else {
            used += first_on_row ? w : w + items[i].gap_after;
        }
    }
    starts.push_back(0);
    const int rows = int(starts.size());
    for (int k = 0; k < rows; ++k) {
        const int first = starts[std::size_t(k)];
        const int last = k == 0 ? n : starts[std::size_t(k - 1)];
        const int row = rows - 1 - k;
        // Left-aligned controls from the left edge, right-aligned ones up to
        // the right edge, each in its order.
        float x = 0.0f;
        for (int i = first; i < last && !items[i].right; ++i) {
            out[i] = {x, fitted(items[i], avail), row};
            x += out[i].width + items[i].gap_after;
        }
        float right = avail;
        for (int i = last - 1; i >= first && items[i].right; --i) {
            if (i < last - 1) right -= items[i].gap_after;
            const float w = fitted(items[i], avail);
            right -= w;
            out[i] = {right, w, row};
        }
    }
    return rows;
}

float footer_rows_height(int rows) {
    if (rows < 1) rows = 1;
    return kFooterTop + float(rows) * kFooterRowHeight + float(rows - 1) * kFooterRowGap + kFooterBottom;
}
