#pragma once

#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace tf {

// A value in [minValue, maxValue], whole numbers only when asked (rounded half to even). Every
// change of the range or the value keeps the value inside; listeners hear of a change only when
// the value actually moves.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // A value that is not a number is ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    // The value the point stands for along the slider's rect, in its direction.
    void SetValueFromScreenPoint(glm::vec2 screenPoint);

    void OnTap(glm::vec2 screenPoint) override;

    // The value `value` becomes in this slider's range and step.
    float ClampValue(float value) const;

private:
    void Set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

// Nearest whole number, halves to the even neighbour, whatever the floating-point mode.
float RoundHalfToEven(float value);

}  // namespace tf
