/*
 * Keeps a painted background in an off-screen target and repaints it only when the request's key
 * or the pixel size changes. A request is stored while the frame is built, and the draw call uses
 * it once the frame's draw data exists. Each frame has to ask again, because frame begin drops the
 * request. Request, target and painted key are shared statics, and drawing needs the GL context
 * current.
 */
#include "ui/shell/kit/launcher_background_layer.h"

#include <GL/gl.h>
#include <imgui_impl_opengl3.h>

#include "media/palvoui_checksum.h"
#include "platform/launcher_render_target.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

struct Request {
    BackgroundPaint paint = nullptr;
    ImVec2 pos, size;
    float args[4] = {};
    uint32_t key = 0;
};

bool s_enabled = false;
bool s_broken = false;  // the driver refused the off-screen picture: paint in place
bool s_requested = false;
Request s_request;
LauncherRenderTarget s_target{};
// Key of the picture now in the target; 0 matches no request, as request keys are never 0.
uint32_t s_painted_key = 0;

template <typename T>
uint32_t add(uint32_t crc, const T &value) {
    return palvoui_crc32_update(crc, &value, sizeof value);
}

// The layer's own draw data, laid out like the frame's.
void paint_into(ImDrawList *list, ImDrawData *data, const ImDrawData *frame) {
    list->_ResetForNewFrame();
    // Set after the reset, which loads the shared initial flags over whatever was there.
    list->Flags = ImGui::GetBackgroundDrawList()->Flags;
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    const Request &r = s_request;
    list->PushClipRect(r.pos, ImVec2(r.pos.x + r.size.x, r.pos.y + r.size.y), false);
    r.paint(list, r.pos, r.size, r.args);
    data->Valid = true;
    data->CmdListsCount = 1;
    // Read only after paint has run, since that call fills the buffers.
    data->TotalVtxCount = list->VtxBuffer.Size;
    data->TotalIdxCount = list->IdxBuffer.Size;
    data->DisplayPos = frame->DisplayPos;
    data->DisplaySize = frame->DisplaySize;
    data->FramebufferScale = frame->FramebufferScale;
}

void clear(const float rgba[4]) {
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

bool shell_background_layer(BackgroundPaint paint, ImVec2 pos, ImVec2 size, const float *args, int arg_count) {
    // False tells the caller to paint in place; four is the size of Request::args.
    if (!s_enabled || s_broken || !paint || arg_count < 0 || arg_count > 4) return false;
    Request r;
    r.paint = paint;
    r.pos = pos;
    r.size = size;
    for (int i = 0; i < arg_count; ++i) r.args[i] = args[i];
    uint32_t key = add(0u, paint);
    key = add(key, pos);
    key = add(key, size);
    // All four slots are hashed; unused ones stay zero, so they add no chance differences.
    key = palvoui_crc32_update(key, r.args, sizeof r.args);
    key = add(key, g_th);
    if (g_th) {
        // The colours are hashed besides the pointer, so a theme edited in place also brings a
        // repaint.
        key = add(key, g_th->background);
        key = add(key, g_th->background2);
        key = add(key, g_th->accent);
    }
    // 0 is what shell_background_layer_key returns for no request, so a checksum of 0 becomes 1.
    r.key = key ? key : 1u;
    s_request = r;
    s_requested = true;
    return true;
}

void shell_background_layer_enable(bool enabled) {
    s_enabled = enabled;
    // Switching the layer on or off also gives a refused target another try.
    s_broken = false;
    s_requested = false;
}

void shell_background_layer_frame_begin(void) { s_requested = false; }

uint32_t shell_background_layer_key(void) { return s_requested ? s_request.key : 0u; }

bool shell_background_layer_draw(const ImDrawData *frame, const float clear_rgba[4]) {
    if (!s_requested || !frame) return false;
    // Pixels, not display units: 1280 wide at scale 1.5 gives a target 1920 wide.
    const int width = int(frame->DisplaySize.x * frame->FramebufferScale.x);
    const int height = int(frame->DisplaySize.y * frame->FramebufferScale.y);
    ImDrawList list(ImGui::GetDrawListSharedData());
    ImDrawList *lists[1] = {&list};
    ImDrawData data;
    data.CmdLists = lists;
    const bool fresh = s_target.framebuffer && s_target.width == width && s_target.height == height &&
                       s_painted_key == s_request.key;
    if (!fresh) {
        if (launcher_render_target_ensure(&s_target, width, height)) {
            paint_into(&list, &data, frame);
            launcher_render_target_bind(&s_target);
            glViewport(0, 0, width, height);
            clear(clear_rgba);
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            launcher_render_target_bind(nullptr);
            s_painted_key = s_request.key;
        } else {
            // Painted into this frame once more; later frames paint it in place.
            s_broken = true;
            clear(clear_rgba);
            // The caller was already told the layer would paint, so this frame has to be painted
            // here or it would have no background.
            paint_into(&list, &data, frame);
            ImGui_ImplOpenGL3_RenderDrawData(&data);
            return true;
        }
    }
    launcher_render_target_copy_to_window(&s_target);
    return true;
}

void shell_background_layer_free(void) {
    launcher_render_target_free(&s_target);
    // Forgetting the key makes the next draw repaint, as the picture went with the target.
    s_painted_key = 0;
    s_requested = false;
}
