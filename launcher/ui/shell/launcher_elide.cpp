// Left eliding: the end of a text is what tells paths apart, so the start
// gives way to "…".
#include <cstring>

#include "ui/shell/launcher_widgets.h"
#include "ui/shell/utf8_cut.h"

namespace {

const char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

void elide_left(const char *text, float max_width, char *out, size_t out_size) {
    if (!out || out_size == 0) return;
    if (!text) text = "";
    if (ImGui::CalcTextSize(text).x <= max_width) {
        utf8_copy(out, out_size, text);
        return;
    }
    const size_t length = std::strlen(text);
    char work[320];
    const size_t room = sizeof work - sizeof kEllipsis;  // bytes left for the text after "…"
    std::memcpy(work, kEllipsis, sizeof kEllipsis - 1);
    for (size_t k = 1; k < length; ++k) {
        if (continuation(text[k])) continue;
        const size_t n = utf8_fit(text + k, length - k, room);
        std::memcpy(work + sizeof kEllipsis - 1, text + k, n);
        work[sizeof kEllipsis - 1 + n] = '\0';
        if (ImGui::CalcTextSize(work).x <= max_width) {
            utf8_copy(out, out_size, work);
            return;
        }
    }
    utf8_copy(out, out_size, kEllipsis);
}
