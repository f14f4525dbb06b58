// The ImGui renderer in a headless ImGui context: window sizes per display,
// hover and click, the steppers, Back and Resume, the text field, the status
// clock and the toast.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "drawn_text.h"
#include "overlay_fixture.h"
#include "runtime_ui_internal.h"

namespace {

enum { kKeyEnter = 1, kKeyEscape = 2 };

struct Gui {
    ImGuiContext *context;
    Gui(float w, float h, float dt = 1.0f / 60) {
        context = ImGui::CreateContext();
        ImGuiIO &io = ImGui::GetIO();
        io.DisplaySize = ImVec2(w, h);
        io.DeltaTime = dt;
        io.IniFilename = nullptr;
        io.KeyMap[ImGuiKey_Enter] = kKeyEnter;
        io.KeyMap[ImGuiKey_Escape] = kKeyEscape;
        unsigned char *pixels = nullptr;
        int tw = 0, th = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
    }
    ~Gui() { ImGui::DestroyContext(context); }
    void frame(PalvoRuntimeUi *ui) {
        ImGui::NewFrame();
        palvo_runtime_ui_render_imgui(ui);
        ImGui::Render();
    }
    void key(PalvoRuntimeUi *ui, int index) {
        ImGui::GetIO().KeysDown[index] = true;
        frame(ui);
        ImGui::GetIO().KeysDown[index] = false;
        frame(ui);
    }
    void click(PalvoRuntimeUi *ui, ImVec2 at) {
        ImGuiIO &io = ImGui::GetIO();
        io.MousePos = at;
        frame(ui);
        io.MouseDown[0] = true;
        frame(ui);
        io.MouseDown[0] = false;
        frame(ui);
    }
    // The window whose name is the given one, or the child of the menu
    // window with that id.
    static ImGuiWindow *window(const char *name) {
        for (ImGuiWindow *w : GImGui->Windows) {
            std::string n = w->Name;
            if (w->Active && (n == name || n.find(std::string("/") + name + "_") != std::string::npos)) return w;
        }
        return nullptr;
    }
    // Moves the pointer down a column until `reached` holds; false when it never does.
    template <typename F>
    bool sweep(PalvoRuntimeUi *ui, const ImGuiWindow *over, float x_fraction, F reached) {
        for (float y = over->Pos.y + 2; y < over->Pos.y + over->Size.y; y += 3) {
            ImGui::GetIO().MousePos = ImVec2(over->Pos.x + over->Size.x * x_fraction, y);
            frame(ui);
            if (reached()) return true;
        }
        return false;
    }
};


}  // namespace

TEST(ImGuiRender, WindowFollowsTheDisplay) {
    struct SizeCase {
        float w, h;
        bool touch;
        float window_w, window_h, sections_w;  // 0: one pane
    };
    const SizeCase cases[] = {
        {1280, 720, false, 780, 672, 190},   {3840, 2160, false, 2340, 2016, 570},
        {800, 600, false, 752, 552, 190},    {600, 800, false, 552, 680, 0},
        {1920, 1080, true, 1866, 1026, 373.2f}, {800, 600, true, 760, 560, 0},
    };
    for (const SizeCase &c : cases) {
        Gui gui(c.w, c.h);
        FakeRuntime rt;
        PalvoRuntimeUi *ui = standard_menu(rt, c.touch ? PALVO_RUNTIME_UI_LAYOUT_TOUCH : 0);
        palvo_runtime_ui_open(ui);
        gui.frame(ui);
        ImGuiWindow *menu = Gui::window("##palvo-runtime-ui");
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(menu->Size.x, c.window_w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(menu->Size.y, c.window_h) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(menu->Pos.x, (c.w - c.window_w) / 2);
        ImGuiWindow *sections = Gui::window("##sections");
        if (c.sections_w > 0) {
            ASSERT_NE(sections, nullptr);
            EXPECT_NEAR(sections->Size.x, c.sections_w, 1.0f);  // child sizes are whole pixels
            EXPECT_NE(Gui::window("##items"), nullptr);
        } else {
            EXPECT_EQ(sections, nullptr);
            EXPECT_NE(Gui::window("##content"), nullptr);
        }
        palvo_runtime_ui_destroy(ui);
    }
}

TEST(ImGuiRender, HoverFollowsThePointerAndAClickActs) {
    Gui gui(1280, 720);
    FakeRuntime rt;
    rt.values = {{"display.widescreen_hud", 0}};
    PalvoRuntimeUi *ui = standard_menu(rt);
    palvo_runtime_ui_open(ui);
    gui.frame(ui);
    ImGuiWindow *sections = Gui::window("##sections");
    ASSERT_NE(sections, nullptr);
    // Hovering another section makes it current but keeps the section list.
    ASSERT_TRUE(gui.sweep(ui, sections, 0.5f, [&] { return palvo_runtime_ui_view_selected_row(ui) == 2; }));
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 4u);
    char title[32];
    palvo_runtime_ui_page_title(ui, title, sizeof title);
    EXPECT_STREQ(title, "Audio");
    ImVec2 audio = ImGui::GetIO().MousePos;
    ASSERT_TRUE(gui.sweep(ui, sections, 0.5f, [&] { return palvo_runtime_ui_view_selected_row(ui) == 0; }) ||
                palvo_runtime_ui_view_selected_row(ui) == 0);

    // Over the items the hovered row becomes the selected row of the page.
    ImGuiWindow *items = Gui::window("##items");
    ASSERT_TRUE(gui.sweep(ui, items, 0.3f, [&] { return palvo_runtime_ui_view_selected_row(ui) == 3; }));
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 6u);  // on the Display page now
    gui.click(ui, ImGui::GetIO().MousePos);
    EXPECT_EQ(rt.log, (std::vector<std::string>{"open 1", "set display.widescreen_hud=1", "saved"}));

    gui.click(ui, audio);  // a click in the two-pane list also only makes it current
    palvo_runtime_ui_page_title(ui, title, sizeof title);
    EXPECT_STREQ(title, "Audio");
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 2u);
    palvo_runtime_ui_destroy(ui);
}

TEST(ImGuiRender, TextFieldCommitsOnEnterOnlyAndEndsOnEscape) {
    Gui gui(1280, 720);
    PalvoRuntimeUiItem items[] = {item_of("name", "Profile", PALVO_RUNTIME_UI_TEXT)};
    FakeRuntime rt;
    rt.texts["name"] = "Ada";
    PalvoRuntimeUiDesc desc = rt.desc(items, 1);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "Profile");
    palvo_runtime_ui_handle_input(ui, kAccept, 1, 0);
    ASSERT_EQ(palvo_runtime_ui_wants_text_input(ui), 1);
    gui.frame(ui);
    gui.frame(ui);
    gui.key(ui, kKeyEscape);
    EXPECT_EQ(palvo_runtime_ui_wants_text_input(ui), 0);
    EXPECT_EQ(rt.log, (std::vector<std::string>{"open 1"}));

    palvo_runtime_ui_handle_input(ui, kAccept, 1, 0);
    gui.frame(ui);
    gui.frame(ui);
    ImGui::GetIO().AddInputCharactersUTF8("Grace");  // replaces the selected text
    gui.frame(ui);
    gui.key(ui, kKeyEnter);
    gui.frame(ui);
    EXPECT_EQ(palvo_runtime_ui_wants_text_input(ui), 0);
    EXPECT_EQ(rt.log, (std::vector<std::string>{"open 1", "text name=Grace", "saved"}));
    EXPECT_STREQ(ui->status, "Saved");
    palvo_runtime_ui_destroy(ui);
}

TEST(ImGuiRender, StatusCountsDownInRealTime) {
    // "Saved" stays 90 sixtieths of a second at any frame rate.
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        Gui gui(1280, 720, 1.0f / fps);
        FakeRuntime rt;
        rt.values = {{"display.widescreen_hud", 0}};
        PalvoRuntimeUi *ui = standard_menu(rt);
        palvo_runtime_ui_open_section(ui, "Display");
        for (int i = 0; i < 3; ++i) palvo_runtime_ui_handle_input(ui, kDown, 1, 0);
        palvo_runtime_ui_handle_input(ui, kRight, 1, 0);
        ASSERT_EQ(ui->status_timer, 90);
        int frames = 0;
        while (ui->status_timer > 0 && frames < 1000) {
            gui.frame(ui);
            ++frames;
        }
        EXPECT_NEAR(frames / fps, 1.5f, 1.5f / fps) << fps;
        palvo_runtime_ui_destroy(ui);
    }
}

TEST(ImGuiRender, ClosedMenuShowsOnlyTheToast) {
    Gui gui(1280, 720);
    FakeRuntime rt;
    PalvoRuntimeUi *ui = standard_menu(rt);
    palvo_runtime_ui_set_toast(ui, "Saved state", "Slot 1");
    gui.frame(ui);
    gui.frame(ui);  // a window sized to its contents is placed once it has a size
    EXPECT_EQ(Gui::window("##palvo-runtime-ui"), nullptr);
    ImGuiWindow *toast = Gui::window("##palvo-runtime-ui-toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->Pos.y, 24.0f);
    EXPECT_NEAR(toast->Pos.x + toast->Size.x / 2, 640.0f, 0.5f);  // placed on whole pixels
    EXPECT_EQ(ImGui::GetBackgroundDrawList()->VtxBuffer.Size, 0);

    palvo_runtime_ui_open(ui);
    gui.frame(ui);
    EXPECT_NE(Gui::window("##palvo-runtime-ui"), nullptr);
    const ImDrawList *backdrop = ImGui::GetBackgroundDrawList();
    ASSERT_GT(backdrop->VtxBuffer.Size, 0);
    EXPECT_EQ(backdrop->VtxBuffer[0].col >> IM_COL32_A_SHIFT, 150u);  // 255 x 0.5882353, rounded

    palvo_runtime_ui_set_toast(ui, nullptr, nullptr);
    palvo_runtime_ui_close(ui);
    gui.frame(ui);
    EXPECT_EQ(Gui::window("##palvo-runtime-ui-toast"), nullptr);
    palvo_runtime_ui_destroy(ui);
}

TEST(ImGuiRender, SteppersBackAndResumeAct) {
    // Pressed as a keyboard or pad user would: the library activates the
    // widget by its id in the next frame.
    auto press = [](Gui &gui, PalvoRuntimeUi *ui, const char *window, std::initializer_list<int> scopes,
                    const char *label) {
        ImGuiWindow *w = Gui::window(window);
        ASSERT_NE(w, nullptr) << window;
        ImGuiID id = w->ID;
        for (int scope : scopes) id = ImHashData(&scope, sizeof scope, id);
        ImGui::ActivateItem(ImHashStr(label, 0, id));
        gui.frame(ui);
        gui.frame(ui);
    };
    {
        Gui gui(1280, 720);
        FakeRuntime rt;
        rt.values = {{"audio.enabled", 1}, {"audio.volume", 50}};
        PalvoRuntimeUi *ui = standard_menu(rt);
        palvo_runtime_ui_open_section(ui, "Audio");
        gui.frame(ui);
        press(gui, ui, "##items", {1}, "+");
        press(gui, ui, "##items", {1}, "-");
        press(gui, ui, "##items", {1}, "-");
        EXPECT_EQ(rt.log, (std::vector<std::string>{"open 1", "set audio.volume=55", "saved", "set audio.volume=50",
                                                    "saved", "set audio.volume=45", "saved"}));
        rt.log.clear();
        press(gui, ui, "##palvo-runtime-ui", {}, "Resume");
        EXPECT_EQ(palvo_runtime_ui_is_open(ui), 0);
        EXPECT_EQ(rt.log, (std::vector<std::string>{"open 0"}));
        palvo_runtime_ui_destroy(ui);
    }
    {
        // One pane: "< Back" leaves the page for the section list.
        Gui gui(600, 800);
        FakeRuntime rt;
        PalvoRuntimeUi *ui = standard_menu(rt);
        palvo_runtime_ui_open_section(ui, "Audio");
        gui.frame(ui);
        ASSERT_EQ(palvo_runtime_ui_view_row_count(ui), 2u);
        press(gui, ui, "##content", {}, "< Back");
        EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 4u);  // the four sections
        palvo_runtime_ui_destroy(ui);
    }
}

// Section and folder names come from the runtime: they are drawn whole, "##"
// and "###" included, and rows keep ids of their own, so two names that
// would read as one id are still two rows.
TEST(ImGuiRender, RuntimeNamesAreDrawnWholeAndRowsKeepTheirOwnIds) {
    for (bool two_panes : {true, false}) {
        Gui gui(two_panes ? 1280 : 600, 800);
        FakeRuntime rt;
        const PalvoRuntimeUiItem items[] = {
            toggle("a", "Audio##Hidden/Pads###deep"), toggle("b", "Video###same"), toggle("c", "Extras###same")};
        PalvoRuntimeUiDesc desc = rt.desc(items, 3);
        PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
        ASSERT_NE(ui, nullptr);
        palvo_runtime_ui_open(ui);
        gui.frame(ui);
        for (const char *name : {"Audio##Hidden", "Video###same", "Extras###same"}) {
            EXPECT_TRUE(drew(name)) << name << " in " << drawn_text();
        }
        // Hovering each section row in turn makes each current.
        ImGuiWindow *list = Gui::window(two_panes ? "##sections" : "##content");
        ASSERT_NE(list, nullptr);
        for (uint64_t want : {2u, 1u}) {
            EXPECT_TRUE(gui.sweep(ui, list, 0.5f, [&] { return palvo_runtime_ui_view_selected_row(ui) == want; }))
                << want;
        }
        if (!two_panes) {
            palvo_runtime_ui_enter_section(ui, 0);
        } else {
            EXPECT_TRUE(gui.sweep(ui, list, 0.5f, [&] { return palvo_runtime_ui_view_selected_row(ui) == 0; }));
        }
        gui.frame(ui);
        EXPECT_TRUE(drew("Pads###deep")) << drawn_text();
        palvo_runtime_ui_destroy(ui);
    }
}
