#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/global_datas.h"
#include "platform/game_object.h"
#include "platform/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_scene.h"
#include "platform/world.h"

namespace tf::test {

inline constexpr float kFrame = 0.02f;
inline constexpr int kEnglish = 0;
inline constexpr int kFrench = 1;

// The custom-game options panel, hidden until a test shows it: the settings object, a canvas,
// and rows built under the panel with their real widgets.
class OptionRowsScene {
public:
    OptionRowsScene() {
        world.localization().AddTable(MenuStrings());
        GameObject& settings = world.CreateObject("GlobalDatas");
        settings.tag = GlobalDatas::kTag;
        datas = &settings.AddComponent<GlobalDatas>();
        panel = &widgets.Rect("Options", nullptr, {0, 0}, {540, 960}).gameObject();
        panel->SetActive(false);
    }

    // A row of the panel; rows stack downwards from the top, 100 units each.
    GameObject& Row(const std::string& name) {
        const float top = 860.0f - 100.0f * static_cast<float>(panel->childCount());
        return widgets.Rect(name, panel, {0, top}, {540, 100}).gameObject();
    }
    Text& Label(GameObject& row) { return widgets.Rect("Desc", &row, {0, 0}, {540, 50}).gameObject().AddComponent<Text>(); }
    // A slider along the upper half of the row, 400 units long from x = 100.
    Slider& SliderOf(GameObject& row) {
        GameObject& object = widgets.Rect("Slider", &row, {100, 50}, {400, 50}).gameObject();
        object.AddComponent<Image>();
        return object.AddComponent<Slider>();
    }
    Toggle& ToggleOf(GameObject& row) {
        GameObject& object = widgets.Rect("Toggle", &row, {0, 50}, {50, 50}).gameObject();
        object.AddComponent<Image>();
        return object.AddComponent<Toggle>();
    }
    // A row that another row shows and hides; it starts hidden, as authored.
    LayoutElement& DependentRow(const std::string& name) {
        GameObject& row = Row(name);
        row.SetActive(false);
        return row.AddComponent<LayoutElement>();
    }

    // The screen point of a slider at `fraction` of its length, in the row's upper half.
    static glm::vec2 SliderPoint(const Slider& slider, float fraction) {
        const Rect area = ScreenRectOf(slider.gameObject());
        return {area.x + area.width * fraction, area.y + area.height * 0.5f};
    }

    void Show() { panel->SetActive(true); }
    void Hide() { panel->SetActive(false); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    World world{7};
    WidgetScene widgets{world};
    GlobalDatas* datas = nullptr;
    GameObject* panel = nullptr;

private:
    static StringTable MenuStrings() {
        return {"menus",
                {{"very_easy", {"Very easy", "Très facile", "Muy fácil"}},
                 {"easy", {"Easy", "Facile", "Fácil"}},
                 {"normal", {"Normal", "Normal", "Normal"}},
                 {"medium", {"Medium", "Moyen", "Medio"}},
                 {"hard", {"Hard", "Difficile", "Difícil"}},
                 {"display_time", {"Cards shown for {0} s", "Cartes montrées {0} s", "Cartas visibles {0} s"}},
                 {"no_display", {"Cards are not shown", "Cartes non montrées", "Cartas no visibles"}}}};
    }
};

}  // namespace tf::test
