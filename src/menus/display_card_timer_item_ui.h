#pragma once

#include <string>

#include "platform/component.h"
#include "platform/localization.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class Slider;
class Text;

// The opening display time row: seconds rounded to a tenth, described one frame after a change.
class DisplayCardTimerItemUI : public Component {
public:
    Weak<Text> descText;             // editor
    LocalizedString localString;     // editor: one argument slot, the bold value
    LocalizedString nothingString;   // editor: shown for a time of zero
    Weak<Slider> slider;             // editor
    RoutineHandle routine;           // the running refresh sequence, or none

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentDisplayCardTimer(float value);
    // A hook for the scene: shows the given text as the description.
    void UpdateLocal(const std::string& text);

    // The authored range: 0 to 5 seconds, free steps (the row keeps tenths).
    static void ConfigureSlider(Slider& slider);
    // A slider value as a stored time: tenths, halves to the even tenth, in single precision.
    static float RoundToTenth(float value);

private:
    Routine UpdateRoutine();

    ListenerId timerListener_;
};

}  // namespace tf
