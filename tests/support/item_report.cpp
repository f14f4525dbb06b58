#include "item_report.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "drawn_text.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

std::vector<AddedItem> s_items;
// Items without an id (texts, images, spacing), for the cut-text finder.
std::vector<AddedItem> s_plain;
int s_frame = -1;
int s_in_selectable = 0;  // ImGui::Selectable calls under way
int s_in_radio = 0;       // ImGui::RadioButton calls under way
bool s_start_row = false;  // an InvisibleButton of the START FROM list under way
bool s_choice_box = false;  // a combo under way whose box is still to be added
int s_in_field = 0;         // text field calls under way
int s_in_number = 0;        // number field calls under way (they call the library's text field)

// A text the frame shortened to fit: where the library drew it with its
// ellipsis (placed), or the text the kit made for a window to draw.
struct Shortened {
    const ImGuiWindow *window;
    std::string text, whole;  // as shown, and before it was shortened
    ImRect rect;
    bool placed;
    bool path;  // cut at its start or middle, as a path or file name is by design
};
std::vector<Shortened> s_shortened;

// A frame may be laid out more than once; the last pass is shown. A window
// run of its own has a context of its own (maybe where the last one was),
// whose frames count from 0 again: a pass is told by its context, frame and
// time, and what is read from it is kept for its generation alone.
const ImGuiContext *s_context = nullptr;
double s_time = -1.0;
unsigned s_generation = 0;

void begin_pass_if_new() {
    ImGuiContext *g = GImGui;
    if (!g || (g == s_context && g->FrameCount == s_frame && g->Time == s_time)) return;
    s_context = g;
    s_frame = g->FrameCount;
    s_time = g->Time;
    ++s_generation;
    s_items.clear();
    s_plain.clear();
    s_shortened.clear();
}

// A tab of the library's tab bar (the bar holds it before it is added), or
// a button of the kit's tab rows.
bool is_tab(const ImGuiContext &g, ImGuiID id) {
    if (g.CurrentTabBar && ImGui::TabBarFindTabByID(g.CurrentTabBar, id)) return true;
    const ImGuiWindow *w = g.CurrentWindow;
    return w->IDStack.Size > 0 && id == ImHashStr("##tab", 0, w->IDStack.back());
}

// The launcher's navigation glue hands every control the library adds to
// its watcher.
void watch(const ImRect &bb, ImGuiID id, int flags) {
    ImGuiContext *g = GImGui;
    if (!g || !g->CurrentWindow) return;
    begin_pass_if_new();
    ImGuiWindow *w = g->CurrentWindow;
    if (id == 0) {
        s_plain.push_back({0, bb, w->ClipRect, w, false});
        return;
    }
    const ImGuiItemFlags item_flags = g->CurrentItemFlags | flags;
    const bool navigable =
        !(item_flags & (ImGuiItemFlags_Disabled | ImGuiItemFlags_NoNav)) && w->DC.NavLayerCurrent == ImGuiNavLayer_Main;
    AddedItem item{id, bb, w->ClipRect, w, navigable};
    item.tab = is_tab(*g, id) || s_in_radio > 0;
    item.row = s_in_selectable > 0;
    if (item.row) {
        const ImGuiID table = g->CurrentTable ? g->CurrentTable->ID : 0;
        item.list = ImHashData(&table, sizeof table, w->ID);
    } else if (s_start_row) {
        item.row = true;
        item.list = ImHashStr("START FROM", 0, w->ID);
    }
    // The box is the first item a combo adds; its list's rows come after.
    item.choice_box = s_choice_box;
    s_choice_box = false;
    item.in_table = g->CurrentTable != nullptr;
    // A field's text box is the item that takes typed text; its step
    // buttons are not.
    item.field = s_in_field > 0 && s_in_number == 0 && (flags & ImGuiItemFlags_Inputable);
    s_items.push_back(item);
}

const bool s_watching = (nav_watch_items(watch), true);

// The text as drawn_text() and control_text() hold it: no spaces, every
// character outside ASCII a "?".
std::string drawn_form(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        if (c < 0x80) out += char(c);
        else if ((c & 0xC0u) != 0x80u) out += '?';
    }
    return out;
}

void note_shortened(const char *text, const std::string &shown, bool path) {
    ImGuiContext *g = GImGui;
    if (!g || !g->CurrentWindow || !text || shown == text) return;
    begin_pass_if_new();
    s_shortened.push_back({g->CurrentWindow, shown, text, ImRect(), false, path});
}

}  // namespace

// The launcher's calls into the library and the kit that the link sends here
// (palvo_report_items): each does what it did, and is noted.
extern "C" bool __real__ZN5ImGui10SelectableEPKcbiRK6ImVec2(const char *label, bool selected, int flags,
                                                           const ImVec2 &size);
extern "C" bool __wrap__ZN5ImGui10SelectableEPKcbiRK6ImVec2(const char *label, bool selected, int flags,
                                                           const ImVec2 &size) {
    ++s_in_selectable;
    const bool pressed = __real__ZN5ImGui10SelectableEPKcbiRK6ImVec2(label, selected, flags, size);
    --s_in_selectable;
    return pressed;
}

extern "C" bool __real__ZN5ImGui11RadioButtonEPKcb(const char *label, bool active);
extern "C" bool __wrap__ZN5ImGui11RadioButtonEPKcb(const char *label, bool active) {
    ++s_in_radio;
    const bool pressed = __real__ZN5ImGui11RadioButtonEPKcb(label, active);
    --s_in_radio;
    return pressed;
}

// The START FROM list's rows are invisible buttons the kit draws as cards:
// "##power_on" and "##start" (under the entry's path; "##start<N>" too).
extern "C" bool __real__ZN5ImGui15InvisibleButtonEPKcRK6ImVec2i(const char *id, const ImVec2 &size, int flags);
extern "C" bool __wrap__ZN5ImGui15InvisibleButtonEPKcRK6ImVec2i(const char *id, const ImVec2 &size, int flags) {
    s_start_row = id && (std::strcmp(id, "##power_on") == 0 ||
                         (std::strncmp(id, "##start", 7) == 0 && (id[7] == '\0' || (id[7] >= '0' && id[7] <= '9'))));
    const bool pressed = __real__ZN5ImGui15InvisibleButtonEPKcRK6ImVec2i(id, size, flags);
    s_start_row = false;
    return pressed;
}

extern "C" bool __real__ZN5ImGui10BeginComboEPKcS1_i(const char *label, const char *preview, int flags);
extern "C" bool __wrap__ZN5ImGui10BeginComboEPKcS1_i(const char *label, const char *preview, int flags) {
    s_choice_box = true;
    const bool open = __real__ZN5ImGui10BeginComboEPKcS1_i(label, preview, flags);
    s_choice_box = false;
    return open;
}

extern "C" bool __real__ZN5ImGui5ComboEPKcPiPFbPviPS1_ES3_ii(const char *label, int *current,
                                                          bool (*items)(void *, int, const char **), void *data,
                                                          int count, int height);
extern "C" bool __wrap__ZN5ImGui5ComboEPKcPiPFbPviPS1_ES3_ii(const char *label, int *current,
                                                          bool (*items)(void *, int, const char **), void *data,
                                                          int count, int height) {
    s_choice_box = true;
    const bool changed = __real__ZN5ImGui5ComboEPKcPiPFbPviPS1_ES3_ii(label, current, items, data, count, height);
    s_choice_box = false;
    return changed;
}

// Text and number fields, as the launcher calls them (the library's own
// calls inside them stay its own).
extern "C" bool __real__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char *label, char *buf, size_t size, int flags, ImGuiInputTextCallback callback, void *data);
extern "C" bool __wrap__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char *label, char *buf, size_t size, int flags, ImGuiInputTextCallback callback, void *data) {
    // A read-only field takes no typed text.
    const int typed = (flags & ImGuiInputTextFlags_ReadOnly) ? 0 : 1;
    s_in_field += typed;
    const bool changed =
        __real__ZN5ImGui9InputTextEPKcPcmiPFiP26ImGuiInputTextCallbackDataEPv(label, buf, size, flags, callback, data);
    s_in_field -= typed;
    return changed;
}

extern "C" bool __real__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char *label, const char *hint, char *buf, size_t size, int flags, ImGuiInputTextCallback callback,
    void *data);
extern "C" bool __wrap__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
    const char *label, const char *hint, char *buf, size_t size, int flags, ImGuiInputTextCallback callback,
    void *data) {
    const int typed = (flags & ImGuiInputTextFlags_ReadOnly) ? 0 : 1;
    s_in_field += typed;
    const bool changed = __real__ZN5ImGui17InputTextWithHintEPKcS1_PcmiPFiP26ImGuiInputTextCallbackDataEPv(
        label, hint, buf, size, flags, callback, data);
    s_in_field -= typed;
    return changed;
}

extern "C" bool __real__ZN5ImGui11InputScalarEPKciPvPKvS4_S1_i(const char *label, int type, void *value,
                                                             const void *step, const void *fast, const char *format,
                                                             int flags);
extern "C" bool __wrap__ZN5ImGui11InputScalarEPKciPvPKvS4_S1_i(const char *label, int type, void *value,
                                                             const void *step, const void *fast, const char *format,
                                                             int flags) {
    // A number field keeps a value of its range, whatever is typed: no
    // field whose typed text the walk checks.
    ++s_in_number;
    const bool changed = __real__ZN5ImGui11InputScalarEPKciPvPKvS4_S1_i(label, type, value, step, fast, format, flags);
    --s_in_number;
    return changed;
}

extern "C" bool __real__ZN5ImGui8InputIntEPKcPiiii(const char *label, int *value, int step, int fast, int flags);
extern "C" bool __wrap__ZN5ImGui8InputIntEPKcPiiii(const char *label, int *value, int step, int fast, int flags) {
    ++s_in_number;
    const bool changed = __real__ZN5ImGui8InputIntEPKcPiiii(label, value, step, fast, flags);
    --s_in_number;
    return changed;
}

extern "C" bool __real__ZN5ImGui10InputFloatEPKcPfffS1_i(const char *label, float *value, float step, float fast,
                                                       const char *format, int flags);
extern "C" bool __wrap__ZN5ImGui10InputFloatEPKcPfffS1_i(const char *label, float *value, float step, float fast,
                                                       const char *format, int flags) {
    ++s_in_number;
    const bool changed = __real__ZN5ImGui10InputFloatEPKcPfffS1_i(label, value, step, fast, format, flags);
    --s_in_number;
    return changed;
}

extern "C" void __real__Z10elide_leftPKcfPcm(const char *text, float width, char *out, size_t size);
extern "C" void __wrap__Z10elide_leftPKcfPcm(const char *text, float width, char *out, size_t size) {
    __real__Z10elide_leftPKcfPcm(text, width, out, size);
    if (out && size > 0) note_shortened(text, out, true);
}

extern "C" void __real__Z12elide_middlePKcfPcm(const char *text, float width, char *out, size_t size);
extern "C" void __wrap__Z12elide_middlePKcfPcm(const char *text, float width, char *out, size_t size) {
    __real__Z12elide_middlePKcfPcm(text, width, out, size);
    if (out && size > 0) note_shortened(text, out, true);
}

extern "C" std::string __real__Z11elide_rightB5cxx11PKcfS0_(const char *text, float width, const char *ellipsis);
extern "C" std::string __wrap__Z11elide_rightB5cxx11PKcfS0_(const char *text, float width, const char *ellipsis) {
    std::string shown = __real__Z11elide_rightB5cxx11PKcfS0_(text, width, ellipsis);
    note_shortened(text, shown, false);
    return shown;
}

extern "C" void __real__ZN5ImGui18RenderTextEllipsisEP10ImDrawListRK6ImVec2S4_ffPKcS6_PS3_(
    ImDrawList *list, const ImVec2 &min, const ImVec2 &max, float clip_max_x, float ellipsis_max_x, const char *text,
    const char *text_end, const ImVec2 *text_size);
extern "C" void __wrap__ZN5ImGui18RenderTextEllipsisEP10ImDrawListRK6ImVec2S4_ffPKcS6_PS3_(
    ImDrawList *list, const ImVec2 &min, const ImVec2 &max, float clip_max_x, float ellipsis_max_x, const char *text,
    const char *text_end, const ImVec2 *text_size) {
    // As the library decides: a text wider than its place ends in "...".
    const ImVec2 size = text_size ? *text_size : ImGui::CalcTextSize(text, text_end, false, 0.0f);
    ImGuiContext *g = GImGui;
    if (g && g->CurrentWindow && size.x > max.x - min.x) {
        begin_pass_if_new();
        const std::string whole(text, text_end ? text_end : text + std::strlen(text));
        s_shortened.push_back({g->CurrentWindow, whole, whole, ImRect(min, max), true, false});
    }
    __real__ZN5ImGui18RenderTextEllipsisEP10ImDrawListRK6ImVec2S4_ffPKcS6_PS3_(list, min, max, clip_max_x,
                                                                             ellipsis_max_x, text, text_end, text_size);
}

const std::vector<AddedItem> &frame_items() { return s_items; }

const std::vector<AddedItem> &frame_plain_items() { return s_plain; }

// Where glyphs were cut at a side: quads whose texture corners lie within a
// glyph of the font, narrower than it, as the library leaves a glyph it
// clipped to a rectangle.
std::string cut_glyphs() {
    std::string cut;
    const ImDrawData *data = ImGui::GetDrawData();
    const ImFont *font = ImGui::GetIO().Fonts->Fonts.Size > 0 ? ImGui::GetIO().Fonts->Fonts[0] : nullptr;
    if (!data || !font) return cut;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImVector<ImDrawVert> &v = data->CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            const ImVec2 a = v[i].uv, c = v[i + 2].uv;
            // A glyph's quad runs from its top left corner, in texture and on
            // the screen alike; a picture turned or flipped is none.
            if (c.x <= a.x || c.y <= a.y || v[i + 2].pos.x <= v[i].pos.x || v[i + 2].pos.y <= v[i].pos.y) continue;
            if (v[i + 1].uv.y != a.y || v[i + 3].uv.x != a.x) continue;
            bool whole = false, part = false;
            for (const ImFontGlyph &g : font->Glyphs) {
                if (!g.Visible) continue;
                if (a.x == g.U0 && a.y == g.V0 && c.x == g.U1 && c.y == g.V1) {
                    whole = true;
                    break;
                }
                // Cut at a side; a glyph cut at the top or bottom is a line
                // scrolled half out of view.
                if (a.x >= g.U0 && c.x <= g.U1 && a.y >= g.V0 && c.y <= g.V1) part = part || a.x != g.U0 || c.x != g.U1;
            }
            if (part && !whole) {
                cut += std::string(data->CmdLists[l]->_OwnerName ? data->CmdLists[l]->_OwnerName : "?") + " at " +
                       std::to_string(int(v[i].pos.x)) + "," + std::to_string(int(v[i].pos.y)) + "; ";
            }
            if (part || whole) i += 3;
        }
    }
    return cut;
}

void print_control_report(const char *tag, int frame) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    for (const AddedItem &item : s_items) {
        // The library's implicit window is never shown.
        if (!item.window->Active || item.window->Hidden) continue;
        std::string text;
        for (const DrawnGlyph &gl : glyphs) {
            if (item.rect.Contains(gl.centre) && item.clip.Contains(gl.centre)) text += gl.c;
        }
        std::printf("%sframe %d control %08X at %.0f,%.0f size %.0f,%.0f clip %.0f,%.0f,%.0f,%.0f in %s text %s\n", tag,
                    frame, item.id, double(item.rect.Min.x), double(item.rect.Min.y), double(item.rect.GetWidth()),
                    double(item.rect.GetHeight()), double(item.clip.Min.x), double(item.clip.Min.y),
                    double(item.clip.Max.x), double(item.clip.Max.y), item.window->Name, text.c_str());
    }
    const std::string cut = cut_glyphs();
    std::printf("%sframe %d cut text %s\n", tag, frame, cut.empty() ? "none" : cut.c_str());
    const ImGuiContext &g = *GImGui;
    if (g.NavId != 0 && !g.NavDisableHighlight) {
        std::printf("%sframe %d focus %08X\n", tag, frame, g.NavId);
    } else {
        std::printf("%sframe %d focus none\n", tag, frame);
    }
}

namespace {

// The region around a window, if it is a child window: a popup's parent is
// the window that opened it.
const ImGuiWindow *around(const ImGuiWindow *w) {
    return (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr;
}

bool under_root(const ImGuiWindow *w, const char *root) {
    return w && w->RootWindow && std::strcmp(w->RootWindow->Name, root) == 0;
}

const ImGuiWindow *list_window(const ImDrawList *list) {
    return list->_OwnerName ? ImGui::FindWindowByName(list->_OwnerName) : nullptr;
}

// A window, or one around it, that the player scrolls sideways: text past
// its edge is reached by scrolling.
bool scrolls_sideways(const ImGuiWindow *w) {
    for (; w; w = around(w)) {
        if ((w->Flags & ImGuiWindowFlags_HorizontalScrollbar) && w->ScrollMax.x > 0.0f) return true;
        if (w->ScrollbarX) return true;
    }
    return false;
}

// Whether x lies on a left or right edge of the window, of a region around
// it or of the screen.
bool on_window_edge(const ImGuiWindow *w, float x) {
    if (std::fabs(x) <= 1.0f || std::fabs(x - ImGui::GetIO().DisplaySize.x) <= 1.0f) return true;
    for (; w; w = around(w)) {
        if (std::fabs(x - w->InnerClipRect.Min.x) <= 1.0f || std::fabs(x - w->InnerClipRect.Max.x) <= 1.0f) return true;
    }
    return false;
}

// Whether x lies on a left or right edge of a column of a table the window
// drew this frame, on a line through y inside the table.
bool on_column_edge(const ImGuiWindow *w, float x, float y) {
    ImGuiContext &g = *GImGui;
    for (int i = 0; i < g.Tables.GetMapSize(); ++i) {
        const ImGuiTable *t = g.Tables.TryGetMapData(i);
        if (!t || t->LastFrameActive < g.FrameCount - 1 || (t->InnerWindow != w && t->OuterWindow != w)) continue;
        if (y < t->OuterRect.Min.y || y > t->OuterRect.Max.y) continue;
        for (int n = 0; n < t->ColumnsCount; ++n) {
            const ImGuiTableColumn &c = t->Columns[n];
            if (!c.IsVisibleX) continue;
            if (std::fabs(x - c.ClipRect.Min.x) <= 1.0f || std::fabs(x - c.ClipRect.Max.x) <= 1.0f) return true;
        }
    }
    return false;
}

bool scrolls_up_and_down(const ImGuiWindow *w) {
    const bool no_way = (w->Flags & ImGuiWindowFlags_NoScrollbar) && (w->Flags & ImGuiWindowFlags_NoScrollWithMouse);
    return w->ScrollMax.y > 0.5f && !no_way;
}

// Whether y lies on a top or bottom edge of the window, of a region around
// it or of the screen (the root window's then) that keeps the rest of the
// text from the player: no window with that edge scrolls up and down.
bool on_fixed_edge(const ImGuiWindow *w, float y) {
    bool edge = false, scrolls = false;
    if (std::fabs(y) <= 1.0f || std::fabs(y - ImGui::GetIO().DisplaySize.y) <= 1.0f) {
        edge = true;
        scrolls = scrolls_up_and_down(w->RootWindow);
    }
    for (; w; w = around(w)) {
        if (std::fabs(y - w->InnerClipRect.Min.y) > 1.0f && std::fabs(y - w->InnerClipRect.Max.y) > 1.0f) continue;
        edge = true;
        scrolls = scrolls || scrolls_up_and_down(w);
    }
    return edge && !scrolls;
}

// The part of the screen a window shows: its clip rectangle within those of
// the regions around it (as Begin set it: a window's clip rectangle once the
// frame is over is whatever its last drawing pushed).
ImRect sight_of(const ImGuiWindow *w) {
    ImRect sight = w->InnerClipRect;
    for (const ImGuiWindow *p = around(w); p; p = around(p)) sight.ClipWithFull(p->InnerClipRect);
    return sight;
}

struct GlyphQuad {
    ImVec2 min, max;  // on the screen
    char c;           // '?' outside ASCII
};

// The glyphs of every font of the frame, by their texture's top left corner.
struct FontGlyphs {
    std::map<std::pair<float, float>, const ImFontGlyph *> by_corner;
    std::vector<const ImFontGlyph *> all;
};

// Rebuilt only when a font's glyphs moved or changed (the atlas takes new
// characters as they are first shown): built anew each frame, the map
// would cost a walk more than all else it reads.
const FontGlyphs &font_glyphs() {
    static FontGlyphs s_glyphs;
    static unsigned s_built = 0;
    static ImU32 s_key = 0;
    if (s_built == s_generation) return s_glyphs;
    s_built = s_generation;
    ImU32 key = 0;
    for (const ImFont *font : ImGui::GetIO().Fonts->Fonts) {
        const void *at = font->Glyphs.Data;
        key = ImHashData(&at, sizeof at, key);
        key = ImHashData(font->Glyphs.Data, size_t(font->Glyphs.Size) * sizeof(ImFontGlyph), key);
    }
    if (key == s_key && !s_glyphs.all.empty()) return s_glyphs;
    s_key = key;
    s_glyphs = FontGlyphs{};
    for (const ImFont *font : ImGui::GetIO().Fonts->Fonts) {
        for (const ImFontGlyph &g : font->Glyphs)
            if (g.Visible) s_glyphs.by_corner[{g.U0, g.V0}] = &g;
    }
    for (const auto &entry : s_glyphs.by_corner) s_glyphs.all.push_back(entry.second);
    return s_glyphs;
}

// Every font glyph a draw list drew, whole or clipped, and where the clip
// rectangle of its command cut one: the library's clipping leaves part of
// the glyph, a scissor only crosses it.
struct ListGlyphs {
    std::vector<GlyphQuad> whole, partial;
    struct Cut {
        GlyphQuad quad;
        bool top_or_bottom;
        float edge;  // x of a side, y of a top or bottom
    };
    std::vector<Cut> cuts;
    std::vector<ImRect> clips;  // the clip rectangle of each glyph of whole
};

ListGlyphs read_list_glyphs(const ImDrawList *list);

// Each list read once a frame, for every check that asks.
const ListGlyphs &list_glyphs(const ImDrawList *list) {
    static std::map<const ImDrawList *, ListGlyphs> s_lists;
    static unsigned s_read = 0;
    if (s_read != s_generation) {
        s_read = s_generation;
        s_lists.clear();
    }
    const auto known = s_lists.find(list);
    if (known != s_lists.end()) return known->second;
    return s_lists.emplace(list, read_list_glyphs(list)).first->second;
}

ListGlyphs read_list_glyphs(const ImDrawList *list) {
    ListGlyphs out;
    const ImGuiIO &io = ImGui::GetIO();
    const FontGlyphs &fonts = font_glyphs();
    const ImVector<ImDrawVert> &v = list->VtxBuffer;
    const ImVector<ImDrawIdx> &idx = list->IdxBuffer;
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
        if (cmd.UserCallback || cmd.TextureId != io.Fonts->TexID) continue;
        const ImVec4 clip = cmd.ClipRect;
        // Every shape is made of triangles; a glyph is a quad of two.
        for (unsigned k = 0; k + 5 < cmd.ElemCount; k += 3) {
            auto at = [&](unsigned j) { return int(idx[int(cmd.IdxOffset + k + j)] + cmd.VtxOffset); };
            const int base = at(0);
            if (base + 3 >= v.Size || at(1) != base + 1 || at(2) != base + 2 || at(3) != base || at(4) != base + 2 ||
                at(5) != base + 3)
                continue;
            k += 3;
            const ImVec2 a = v[base].uv, c = v[base + 2].uv;
            if (a.x == c.x || a.y == c.y || v[base + 1].uv.y != a.y || v[base + 3].uv.x != a.x) continue;
            GlyphQuad q{v[base].pos, v[base + 2].pos, '?'};
            const auto hit = fonts.by_corner.find({a.x, a.y});
            if (hit != fonts.by_corner.end() && hit->second->U1 == c.x && hit->second->V1 == c.y) {
                if (hit->second->Codepoint < 0x80) q.c = char(hit->second->Codepoint);
                out.whole.push_back(q);
                out.clips.push_back(ImRect(clip.x, clip.y, clip.z, clip.w));
                // Crossing a side of the command's rectangle on a line that
                // lies within it, or its top or bottom within its sides.
                const bool in_rows = q.max.y > clip.y + 1.0f && q.min.y < clip.w - 1.0f;
                const bool in_columns = q.max.x > clip.x + 1.0f && q.min.x < clip.z - 1.0f;
                if (in_rows && q.min.x < clip.x - 1.0f && q.max.x > clip.x) out.cuts.push_back({q, false, clip.x});
                else if (in_rows && q.max.x > clip.z + 1.0f && q.min.x < clip.z) out.cuts.push_back({q, false, clip.z});
                if (in_columns && q.min.y < clip.y - 1.0f && q.max.y > clip.y) out.cuts.push_back({q, true, clip.y});
                else if (in_columns && q.max.y > clip.w + 1.0f && q.min.y < clip.w) out.cuts.push_back({q, true, clip.w});
                continue;
            }
            for (const ImFontGlyph *g : fonts.all) {
                if (a.x < g->U0 || c.x > g->U1 || a.y < g->V0 || c.y > g->V1) continue;
                if (g->Codepoint < 0x80) q.c = char(g->Codepoint);
                out.partial.push_back(q);
                if (a.x != g->U0) out.cuts.push_back({q, false, q.min.x});
                else if (c.x != g->U1) out.cuts.push_back({q, false, q.max.x});
                if (a.y != g->V0) out.cuts.push_back({q, true, q.min.y});
                else if (c.y != g->V1) out.cuts.push_back({q, true, q.max.y});
                break;
            }
        }
    }
    return out;
}

// The characters the list drew on the line through y, left to right.
std::string line_text(const ListGlyphs &glyphs, float y) {
    std::vector<std::pair<float, char>> line;
    auto add = [&](const GlyphQuad &q) {
        if (y >= q.min.y && y <= q.max.y) line.push_back({q.min.x, q.c});
    };
    for (const GlyphQuad &q : glyphs.whole) add(q);
    for (const GlyphQuad &q : glyphs.partial) add(q);
    std::sort(line.begin(), line.end());
    std::string text;
    for (const auto &g : line) text += g.second;
    return text;
}

// The windows of other roots than root drawn after root's first window:
// what lies over root's windows.
std::vector<const ImGuiWindow *> windows_over(const char *root) {
    std::vector<const ImGuiWindow *> over;
    const ImDrawData *data = ImGui::GetDrawData();
    bool after = false;
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        const ImGuiWindow *w = list_window(data->CmdLists[l]);
        if (!w || !w->Active) continue;
        if (under_root(w, root)) after = true;
        else if (after) over.push_back(w);
    }
    return over;
}

bool overlaps(const ImRect &a, const ImRect &b) {
    return ImMin(a.Max.x, b.Max.x) - ImMax(a.Min.x, b.Min.x) > 1.0f &&
           ImMin(a.Max.y, b.Max.y) - ImMax(a.Min.y, b.Min.y) > 1.0f;
}

}  // namespace

std::string control_text(const AddedItem &item) {
    static unsigned s_read = 0;
    static std::map<const ImGuiWindow *, std::vector<GlyphQuad>> s_glyphs;
    static std::vector<DrawnGlyph> s_all;
    static bool s_all_read = false;
    if (s_read != s_generation) {
        s_read = s_generation;
        s_glyphs.clear();
        s_all_read = false;
    }
    auto known = s_glyphs.find(item.window);
    if (known == s_glyphs.end()) {
        std::vector<GlyphQuad> quads;
        const ImDrawData *data = ImGui::GetDrawData();
        for (int l = 0; data && l < data->CmdListsCount; ++l) {
            if (data->CmdLists[l] != item.window->DrawList) continue;
            const ListGlyphs &glyphs = list_glyphs(data->CmdLists[l]);
            quads = glyphs.whole;
            quads.insert(quads.end(), glyphs.partial.begin(), glyphs.partial.end());
        }
        known = s_glyphs.emplace(item.window, std::move(quads)).first;
    }
    std::string text;
    for (const GlyphQuad &q : known->second) {
        const ImVec2 centre((q.min.x + q.max.x) * 0.5f, (q.min.y + q.max.y) * 0.5f);
        if (item.rect.Contains(centre) && item.clip.Contains(centre)) text += q.c;
    }
    if (!text.empty()) return text;
    // A label drawn over the control from another draw list (the footer's
    // PLAY).
    if (!s_all_read) s_all = drawn_glyphs(), s_all_read = true;
    for (const DrawnGlyph &g : s_all)
        if (item.rect.Contains(g.centre) && item.clip.Contains(g.centre)) text += g.c;
    return text;
}

std::vector<CutText> cut_texts(const char *root) {
    std::vector<CutText> cut;
    const ImDrawData *data = ImGui::GetDrawData();
    if (!data || !root) return cut;
    std::map<const ImGuiWindow *, const ListGlyphs *> by_window;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        const ImGuiWindow *w = list_window(list);
        if (!w || !w->Active || !under_root(w, root)) continue;
        const bool sideways = scrolls_sideways(w);
        const ListGlyphs &glyphs = *(by_window[w] = &list_glyphs(list));
        for (const ListGlyphs::Cut &c : glyphs.cuts) {
            const float y = (c.quad.min.y + c.quad.max.y) * 0.5f;
            const bool cut_at_side = on_column_edge(w, c.edge, y) || (!sideways && on_window_edge(w, c.edge));
            if (c.top_or_bottom ? !on_fixed_edge(w, c.edge) : !cut_at_side) continue;
            const ImVec2 at = c.top_or_bottom ? ImVec2(c.quad.min.x, c.edge) : ImVec2(c.edge, y);
            cut.push_back({w->Name, at, line_text(glyphs, y), 0, ""});
        }
    }
    // Texts laid out past a side, whose glyphs there were not drawn: the
    // first line of such an item as its window drew it.
    const float line = ImGui::GetTextLineHeight();
    for (const AddedItem &item : s_plain) {
        const ImGuiWindow *w = item.window;
        const auto glyphs = by_window.find(w);
        if (glyphs == by_window.end() || w->Hidden || scrolls_sideways(w)) continue;
        const ImRect sight = sight_of(w);
        const bool left = item.rect.Min.x < sight.Min.x - 1.0f, right = item.rect.Max.x > sight.Max.x + 1.0f;
        if (!left && !right) continue;
        // Only rows in sight count, and only texts: a region's spacing or
        // separator may run past its edge.
        const float y = item.rect.Min.y + 0.5f * ImMin(line, item.rect.GetHeight());
        if (y <= sight.Min.y || y >= sight.Max.y) continue;
        std::string text;
        for (const GlyphQuad &q : glyphs->second->whole) {
            const ImVec2 centre((q.min.x + q.max.x) * 0.5f, (q.min.y + q.max.y) * 0.5f);
            if (item.rect.Contains(centre) && y >= q.min.y && y <= q.max.y) text += q.c;
        }
        if (text.empty()) continue;
        cut.push_back({w->Name, ImVec2(right ? sight.Max.x : sight.Min.x, item.rect.Min.y), text, 0, ""});
    }
    return cut;
}

std::vector<CutText> shortened_labels(const char *root) {
    std::vector<CutText> found;
    std::set<ImGuiID> named;
    for (const Shortened &s : s_shortened) {
        if (!under_root(s.window, root)) continue;
        const std::string form = drawn_form(s.text);
        bool labelled = false;
        for (const AddedItem &item : s_items) {
            if (!item.window->Active || item.window->Hidden || named.count(item.id)) continue;
            ImRect shown = item.rect;
            shown.ClipWithFull(item.clip);
            if (shown.GetWidth() <= 0.0f || shown.GetHeight() <= 0.0f) continue;
            bool label = false;
            std::string text;
            if (s.placed) {
                label = under_root(item.window, root) && shown.Contains(s.rect.GetCenter());
                if (label) text = control_text(item);
            } else if (item.window == s.window && !form.empty()) {
                text = control_text(item);
                // "…" alone is a label only when it is all the control shows.
                label = form.find_first_not_of('?') == std::string::npos ? text == form
                                                                         : text.find(form) != std::string::npos;
            }
            if (!label) continue;
            named.insert(item.id);
            labelled = true;
            found.push_back({item.window->Name, item.rect.Min, text + " (shortened from " + drawn_form(s.whole) + ")",
                             item.id, drawn_form(s.whole), item.in_table});
        }
        // A text that is no control's label, as drawn where the player reads it.
        if (labelled || s.placed || s.path || form.find_first_not_of('?') == std::string::npos) continue;
        const std::vector<DrawnGlyph> glyphs = drawn_glyphs(s.window->Name);
        std::string all;
        for (const DrawnGlyph &g : glyphs) all += g.c;
        const std::string ascii = form.substr(0, form.find('?'));
        const size_t at = ascii.empty() ? std::string::npos : all.find(ascii);
        if (at == std::string::npos || glyphs[at].clipped) continue;
        found.push_back({s.window->Name, glyphs[at].centre, form + " (shortened from " + drawn_form(s.whole) + ")", 0, ""});
    }
    return found;
}

namespace {

// The other rows of the list whose row the focus is on (the row itself, or
// a control drawn in it), as the frame drew them, and the whole texts the
// row shows shortened: the focus tooltip of such a text may stand over
// those rows.
struct FocusedRowList {
    std::vector<ImRect> other_rows;
    std::set<std::string> names;
};

FocusedRowList focused_row_list(const char *root) {
    FocusedRowList out;
    const ImGuiContext &g = *GImGui;
    if (g.NavId == 0) return out;
    const AddedItem *focus = nullptr;
    for (const AddedItem &item : s_items)
        if (item.id == g.NavId && item.window->Active) focus = &item;
    if (!focus) return out;
    const ImVec2 centre = focus->rect.GetCenter();
    const AddedItem *row = nullptr;
    for (const AddedItem &item : s_items)
        if (item.row && item.window == focus->window && item.rect.Contains(centre)) row = &item;
    if (!row) return out;
    for (const AddedItem &item : s_items) {
        if (!item.row || item.list != row->list || item.window != row->window || item.id == row->id) continue;
        ImRect drawn = item.rect;
        drawn.ClipWithFull(item.clip);
        if (drawn.GetWidth() > 0.0f && drawn.GetHeight() > 0.0f) out.other_rows.push_back(drawn);
    }
    // Read back from the draw lists, a text holds its ASCII characters only.
    for (const CutText &c : shortened_labels(root)) {
        if (c.control != row->id && c.control != focus->id) continue;
        std::string ascii = c.whole;
        ascii.erase(std::remove(ascii.begin(), ascii.end(), '?'), ascii.end());
        out.names.insert(ascii);
    }
    return out;
}

// What a window drew, spaces aside.
std::string window_text(const ImGuiWindow *w) {
    std::string text;
    for (const DrawnGlyph &glyph : drawn_glyphs(w->Name)) text += glyph.c;
    return text;
}

}  // namespace

std::vector<CutText> covered_texts(const char *root) {
    std::vector<CutText> covered;
    const ImDrawData *data = ImGui::GetDrawData();
    if (!data || !root) return covered;
    const std::vector<const ImGuiWindow *> over = windows_over(root);
    if (over.empty()) return covered;
    std::set<std::string> lines;
    // The tooltips that show the focused row's own name: measured against
    // that row's list as drawn, they may cover its other rows.
    const FocusedRowList rows = focused_row_list(root);
    std::set<const ImGuiWindow *> row_names;
    for (const ImGuiWindow *cover : over)
        if ((cover->Flags & ImGuiWindowFlags_Tooltip) && !rows.names.empty() && rows.names.count(window_text(cover)))
            row_names.insert(cover);
    auto over_other_rows = [&](const ImVec2 &at) {
        for (const ImRect &r : rows.other_rows)
            if (r.Contains(at)) return true;
        return false;
    };
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        const ImGuiWindow *w = list_window(list);
        if (!w || !w->Active || !under_root(w, root)) continue;
        const ListGlyphs &glyphs = list_glyphs(list);
        for (size_t i = 0; i < glyphs.whole.size(); ++i) {
            const GlyphQuad &q = glyphs.whole[i];
            const ImVec2 centre((q.min.x + q.max.x) * 0.5f, (q.min.y + q.max.y) * 0.5f);
            // A glyph its clip left out of sight is no text the player sees.
            if (!glyphs.clips[i].Contains(centre)) continue;
            for (const ImGuiWindow *cover : over) {
                if (!cover->Rect().Contains(centre)) continue;
                if (row_names.count(cover) && over_other_rows(centre)) continue;
                const std::string text = line_text(glyphs, centre.y);
                const std::string where = std::string(w->Name) + " under " + cover->RootWindow->Name;
                if (lines.insert(where + "|" + text).second) covered.push_back({where, q.min, text, 0, ""});
                break;
            }
        }
    }
    return covered;
}

std::string covering_window(const char *root, const ImRect &rect, const char *except) {
    for (const ImGuiWindow *cover : windows_over(root)) {
        if (except && std::strcmp(cover->RootWindow->Name, except) == 0) continue;
        if (overlaps(cover->Rect(), rect)) return cover->RootWindow->Name;
    }
    return "";
}
