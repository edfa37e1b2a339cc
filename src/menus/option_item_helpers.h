#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/ui/layout_element.h"

namespace tf {

// What every option row shows for a value outside its option.
inline constexpr std::string_view kUnknownOptionText = "Unknow";

// A slider's float as an option value: truncated toward zero, never clamped to the option. A
// value past the integer range (only a direct call can pass one) saturates instead of overflowing.
inline int TruncateSliderValue(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Shows the dependent row exactly when its condition holds, however often it is asked.
inline void SetDependentRowShown(const Weak<LayoutElement>& row, bool shown) {
    if (LayoutElement* element = row.Get()) element->gameObject().SetActive(shown);
}

}  // namespace tf
