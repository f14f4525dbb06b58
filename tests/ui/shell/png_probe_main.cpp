// png_probe FILE [WxH] [X,Y=#RRGGBB[/TOLERANCE]]...
// Checks a screenshot's size and the colours of single pixels; prints every
// probe and exits 0 only when all of them hold.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "png_probe.h"

// Probes run in argument order and a failed one does not stop the rest, so a single run reports
// each mismatch. Status 1 means at least one probe missed. Status 2 means too few arguments, an
// unreadable image or a malformed probe; the last ends the run at once, after the earlier results
// were printed.
int main(int argc, char **argv) {
    if (argc < 2) {
        std::fputs("usage: png_probe FILE [WxH] [X,Y=#RRGGBB[/TOLERANCE]]...\n", stderr);
        return 2;
    }
    PngImage image;
    if (!image.load(argv[1])) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, x = 0, y = 0, tolerance = 2;
        unsigned color = 0;
        // Three conversions are enough because the tolerance is optional and keeps its preset 2. A
        // size such as 820x880 stops at the missing comma with one conversion and falls through to
        // the next form.
        if (std::sscanf(argv[i], "%d,%d=#%6x/%d", &x, &y, &color, &tolerance) >= 3) {
            const long got = image.at(x, y);
            const bool ok = png_near(got, long(color), tolerance);
            std::printf("%s %d,%d = %s, want #%06X/%d\n", ok ? "ok  " : "FAIL", x, y, png_hex(got).c_str(), color,
                        tolerance);
            failures += ok ? 0 : 1;
        } else if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2) {
            const bool ok = w == image.width && h == image.height;
            std::printf("%s size %dx%d, want %dx%d\n", ok ? "ok  " : "FAIL", image.width, image.height, w, h);
            failures += ok ? 0 : 1;
        } else {
            std::fprintf(stderr, "png_probe: cannot read the probe %s\n", argv[i]);
            return 2;
        }
    }
    return failures ? 1 : 0;
}
