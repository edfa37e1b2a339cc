#pragma once

#include <string>

#include "data/enums.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class LayoutElement;
class Slider;
class Text;

// The card display row: face down or face up, and the display-time row that only matters while
// cards start face down.
class DisplayCardModeItemUI : public Component {
public:
    Weak<Text> descText;          // editor
    Weak<Slider> slider;          // editor
    Weak<LayoutElement> option1;  // editor: the dependent row, hidden in the scene

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentDisplayCardMode(float value);
    void OptionsDependance(float value);
    void UpdateDescText();

    // The authored range: Hide_Default and Visible, whole numbers.
    static void ConfigureSlider(Slider& slider);

private:
    void CheckForDisplayOption();
    std::string GetStringForDisplayCardModeName(DisplayCard displayCard) const;

    ListenerId modeListener_;
    ListenerId dependanceListener_;
};

}  // namespace tf
