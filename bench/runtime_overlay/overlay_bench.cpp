// The example runtime's menu drawn by the software renderer, and frame blend,
// each next to the same work done with pixman: the same rectangles filled
// and blended through pixman's compositing, and the blend as a copy plus a
// half-transparent composite of the previous frame.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <utility>
#include <vector>

extern "C" {
#include "overlay_demo.h"
}
#include "runtime_canvas.h"

namespace {

constexpr int kW = 1920, kH = 1080;

struct Demo {
    OverlayDemo demo;
    Demo() {
        overlay_demo_init(&demo, 0);
        overlay_demo_show(&demo);
    }
    ~Demo() { overlay_demo_free(&demo); }
};

// Opaque rectangles of one colour are filled together; a translucent one is
// composited over the frame at once.
struct PixmanTarget {
    pixman_image_t *image;
    std::vector<pixman_box32_t> boxes;
    // Meaningful only while boxes holds something; the starting 0 is never painted, because flush
    // returns early on an empty list.
    uint32_t color = 0;

    void flush() {
        if (boxes.empty()) return;
        // Times 257 widens 8 bits to pixman's 16 without loss at the ends: 0xFF becomes 0xFFFF,
        // 0x80 becomes 0x8080.
        pixman_color_t c = {uint16_t((color >> 16 & 0xFF) * 257), uint16_t((color >> 8 & 0xFF) * 257),
                            uint16_t((color & 0xFF) * 257), 0xFFFF};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, image, &c, int(boxes.size()), boxes.data());
        boxes.clear();
    }
};

void pixman_fill(void *target, int x, int y, int w, int h, uint32_t rgb, int alpha) {
    auto *t = static_cast<PixmanTarget *>(target);
    if (alpha >= 255) {
        // Flush before the colour is overwritten, since flush paints the waiting boxes with the
        // stored one.
        if (rgb != t->color) t->flush();
        t->color = rgb;
        // A pixman box holds two corners, the second exclusive, hence x + w and y + h.
        t->boxes.push_back(pixman_box32_t{x, y, x + w, y + h});
        return;
    }
    // Opaque boxes still waiting were drawn earlier, so they must reach the image before anything
    // is blended over them.
    t->flush();
    // PIXMAN_OP_OVER expects colour already multiplied by alpha. With v = 200 and alpha = 128 this
    // gives 200 * 128 * 257 / 255 = 25800, next to an alpha of 32896.
    auto premultiplied = [alpha](uint32_t v) { return uint16_t(v * uint32_t(alpha) * 257 / 255); };
    pixman_color_t c = {premultiplied(rgb >> 16 & 0xFF), premultiplied(rgb >> 8 & 0xFF), premultiplied(rgb & 0xFF),
                        uint16_t(alpha * 257)};
    pixman_image_t *solid = pixman_image_create_solid_fill(&c);
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, t->image, 0, 0, 0, 0, x, y, w, h);
    pixman_image_unref(solid);
}

void BM_MenuSoftware(benchmark::State &state) {
    Demo d;
    std::vector<uint32_t> frame(size_t(kW) * kH, 0xFFFFFFFFu);
    for (auto _ : state) {
        palvo_runtime_ui_render_argb8888(d.demo.ui, frame.data(), kW, kH, kW * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MenuSoftware)->Unit(benchmark::kMicrosecond);

void BM_MenuPixman(benchmark::State &state) {
    Demo d;
    std::vector<uint32_t> frame(size_t(kW) * kH, 0xFFFFFFFFu);
    // The image draws straight into frame's memory, so the vector must outlive it and must not be
    // resized.
    PixmanTarget target{pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, frame.data(), kW * 4), {}};
    RuntimeCanvas canvas{&target, kW, kH, pixman_fill};
    for (auto _ : state) {
        runtime_render_menu(d.demo.ui, canvas);
        // The last run of opaque boxes is still waiting when the menu returns; without this it
        // would slip into the next iteration.
        target.flush();
        benchmark::ClobberMemory();
    }
    pixman_image_unref(target.image);
}
BENCHMARK(BM_MenuPixman)->Unit(benchmark::kMicrosecond);

// Pixel 1 becomes 0xFF9E3779 in a and its inverse 0xFF61C886 in b, so the two frames differ at
// every pixel while both stay opaque. b must be at least as long as a.
void fill_frames(std::vector<uint32_t> &a, std::vector<uint32_t> &b) {
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        b[i] = ~a[i] | 0xFF000000u;
    }
}

void BM_FrameBlend(benchmark::State &state) {
    std::vector<uint32_t> a(size_t(kW) * kH), b(a.size());
    fill_frames(a, b);
    PalvoFrameBlend *blend = palvo_frame_blend_create();
    bool odd = false;
    for (auto _ : state) {
        std::vector<uint32_t> &frame = odd ? a : b;
        palvo_frame_blend_apply(blend, frame.data(), kW, kH, kW * 4);
        odd = !odd;
        benchmark::ClobberMemory();
    }
    palvo_frame_blend_destroy(blend);
}
BENCHMARK(BM_FrameBlend)->Unit(benchmark::kMicrosecond);

void BM_FrameBlendPixman(benchmark::State &state) {
    // history starts as zeros, which is transparent black, so the first composite leaves its frame
    // unchanged.
    std::vector<uint32_t> a(size_t(kW) * kH), b(a.size()), history(a.size()), spare(a.size());
    fill_frames(a, b);
    auto image = [](std::vector<uint32_t> &px) {
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, px.data(), kW * 4);
    };
    pixman_image_t *frames[2] = {image(a), image(b)};
    pixman_image_t *kept = image(history), *next = image(spare);
    // Only the mask's alpha counts: 0x8080 is 128/255, so a previous 200 over a current 100 gives
    // about 150.
    pixman_color_t half = {0, 0, 0, 0x8080};
    pixman_image_t *mask = pixman_image_create_solid_fill(&half);
    bool odd = false;
    for (auto _ : state) {
        pixman_image_t *frame = frames[odd];
        // Keep the frame as it came, then lay the previous one over it at half.
        pixman_image_composite32(PIXMAN_OP_SRC, frame, nullptr, next, 0, 0, 0, 0, 0, 0, kW, kH);
        // This overwrites the frame itself, so when it comes round again it carries the earlier
        // blend.
        pixman_image_composite32(PIXMAN_OP_OVER, kept, mask, frame, 0, 0, 0, 0, 0, 0, kW, kH);
        // Swapping the pointers makes the fresh copy the history and frees the older buffer for
        // the next copy.
        std::swap(kept, next);
        odd = !odd;
        benchmark::ClobberMemory();
    }
    for (pixman_image_t *i : {frames[0], frames[1], kept, next, mask}) pixman_image_unref(i);
}
BENCHMARK(BM_FrameBlendPixman)->Unit(benchmark::kMicrosecond);

void BM_FlashGuard(benchmark::State &state) {
    std::vector<uint32_t> white(size_t(kW) * kH, 0xFFFFFFFFu), black(white.size(), 0xFF000000u);
    PalvoFlashGuard *guard = palvo_flash_guard_create();
    std::vector<uint32_t> frame;
    bool odd = false;
    for (auto _ : state) {
        // Copied anew each time because the guard is handed this buffer to work on; the copy is
        // part of the measured time.
        frame = odd ? white : black;  // limited on every frame once the flashing reversed
        palvo_flash_guard_apply(guard, frame.data(), kW, kH, kW * 4);
        odd = !odd;
    }
    palvo_flash_guard_destroy(guard);
}
BENCHMARK(BM_FlashGuard)->Unit(benchmark::kMicrosecond);

}  // namespace
