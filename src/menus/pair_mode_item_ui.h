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

// The pair mode row: two identical pictures or a picture and its word, and the word-language row
// that only matters for the latter.
class PairModeItemUI : public Component {
public:
    Weak<Text> descText;          // editor
    Weak<Slider> slider;          // editor
    Weak<LayoutElement> option1;  // editor: the dependent row, hidden in the scene

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentPairMode(float value);
    void OptionsDependance(float value);
    void UpdateDescText();

    // The authored range: ImageToImage_Default and ImageToText, whole numbers.
    static void ConfigureSlider(Slider& slider);

private:
    void CheckForDisplayOption();
    std::string GetStringForDisplayCardModeName(PairMode pairMode) const;

    ListenerId pairModeListener_;
    ListenerId dependanceListener_;
};

}  // namespace tf
