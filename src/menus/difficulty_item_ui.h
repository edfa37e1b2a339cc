#pragma once

#include <string>

#include "data/enums.h"
#include "platform/component.h"
#include "platform/localization.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class Slider;
class Text;

// The difficulty row: a slider over the five difficulties and the chosen one's localized text.
class DifficultyItemUI : public Component {
public:
    Weak<Text> descText;            // editor
    Weak<Slider> difficultySlider;  // editor

    // Difficulty
    LocalizedString localeVeryEasy;
    LocalizedString localeEasy;
    LocalizedString localeNormal;
    LocalizedString localeMedium;
    LocalizedString localeHard;

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentDifficulty(float value);
    void UpdateDescText();

    // The authored range: one whole-number step per difficulty, VeryEasy to Hard.
    static void ConfigureSlider(Slider& slider);

private:
    std::string GetStringForDifficultyName(DifficultyName difficultyName) const;

    ListenerId difficultyListener_;
};

}  // namespace tf
