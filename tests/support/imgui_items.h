// Pressing a widget of a headless frame by its identifier, without knowing
// where it was drawn: the library activates it when the next frame draws it.
#ifndef PALVO_TEST_IMGUI_ITEMS_H
#define PALVO_TEST_IMGUI_ITEMS_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <initializer_list>

#include "ui/shell/kit/imgui_nav.h"

// One ID scope: a text, as PushID(text) or a label, or a number, as PushID(n);
// whole() is a text hashed with every byte and its terminator, as the
// launcher scopes texts from outside (mod_push_id).
struct ImguiIdPart {
    ImguiIdPart(const char *text) : text(text) {}
    ImguiIdPart(int number) : number(number) {}
    static ImguiIdPart whole(const char *text) {
        ImguiIdPart part(text);
        part.every_byte = true;
        return part;
    }
    const char *text = nullptr;
    int number = 0;
    bool every_byte = false;
};

// The ID scope a window's items are made in: a region the launcher's
// glue began gives them its own identity, any other window its id.
inline ImGuiID imgui_scope_of(const ImGuiWindow *w) {
    const ImGuiID identity = nav_region_identity(w);
    return identity ? identity : w->ID;
}

// The identifier of an item drawn in the window `window` (its full name)
// under the ID scopes of `path`, the item's own label last.
inline ImGuiID imgui_item_id(const char *window, std::initializer_list<ImguiIdPart> path) {
    ImGuiWindow *w = ImGui::FindWindowByName(window);
    if (!w) return 0;
    ImGuiID id = imgui_scope_of(w);
    for (const ImguiIdPart &part : path) {
        if (part.every_byte)
            id = ImHashData(part.text, std::strlen(part.text) + 1, id);
        else
            id = part.text ? ImHashStr(part.text, 0, id) : ImHashData(&part.number, sizeof part.number, id);
    }
    return id;
}

// Queues a press of that item; false when the window was never drawn.
inline bool imgui_activate(const char *window, std::initializer_list<ImguiIdPart> path) {
    const ImGuiID id = imgui_item_id(window, path);
    if (id) ImGui::ActivateItem(id);
    return id != 0;
}

inline bool imgui_popup_open(const char *name) {
    for (const ImGuiPopupData &p : GImGui->OpenPopupStack) {
        if (p.Window && std::strcmp(p.Window->Name, name) == 0) return true;
    }
    return false;
}

#endif
