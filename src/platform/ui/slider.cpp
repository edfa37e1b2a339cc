/*
 * Maps between a value, its 0..1 share of the range and a point on the screen. Taps and normalized
 * values become plain values, and these pass through Set, which alone changes the stored value and
 * notifies. Changing the range or the whole-number mode sends the current value through it again.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tf {
float RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float rest = value - floor;
    if (rest < 0.5f) return floor;
    if (rest > 0.5f) return floor + 1.0f;
    // The floor is taken when even: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Avoids dividing zero by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) return;
    const float t = std::clamp(normalized, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::SetValueFromScreenPoint(glm::vec2 screenPoint) {
    const Rect area = ScreenRectOf(gameObject());
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? area.width : area.height;
    if (length <= 0.0f) return;
    float t = horizontal ? (screenPoint.x - area.x) / length : (screenPoint.y - area.y) / length;
    // With the area at x 100 and 200 wide, a point at 150 gives 0.25, or 0.75 from right to left.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnTap(glm::vec2 screenPoint) {
    if (IsInteractable()) SetValueFromScreenPoint(screenPoint);
}

float Slider::ClampValue(float value) const {
    // The limits may be set in reverse, and std::clamp needs low <= high.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers_) clamped = RoundHalfToEven(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    const float clamped = ClampValue(value);
    if (clamped == value_) return;
    // Stored before notifying, so listeners that read value() see the new one.
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

}  // namespace tf
