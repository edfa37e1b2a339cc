#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class Slider;
class Text;

// The number of players row: solo or two players taking turns at one device.
class NumberPlayerItemUI : public Component {
public:
    Weak<Text> descText;  // editor
    Weak<Slider> slider;  // editor

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentPlayerNumber(float value);
    void UpdateDescText();

    // The authored range: 1 to 2 players, whole numbers.
    static void ConfigureSlider(Slider& slider);

private:
    std::string GetStringForNumberPlayer(int playerNumber) const;

    ListenerId playerNumberListener_;
};

}  // namespace tf
