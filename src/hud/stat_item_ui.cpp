#include "hud/stat_item_ui.h"

#include <cmath>

#include "platform/text.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {
constexpr float kValueDelay = 0.45f;     // seconds the value shows "0" before counting
constexpr float kValueDuration = 1.5f;   // seconds of counting
}  // namespace

float EaseOutCircular(float start, float end, float x) {
    const float fromEnd = x - 1.0f;
    return start + (end - start) * std::sqrt(1.0f - fromEnd * fromEnd);
}

void StatItemUI::Inflate(const std::string& titleText, int target, const std::string& before,
                         const std::string& after) {
    if (title) title->text = titleText;
    if (value) value->text = std::to_string(0);
    StopRoutine(routineRef);
    routineRef = StartRoutine(RoutineValue(target, before, after));
}

// The value shown is the curve at the time before the frame's step, so the last one falls just
// short of the target; the whole-number format shows the target all the same.
Routine StatItemUI::RoutineValue(int target, std::string before, std::string after) {
    float elapsed = 0.0f;
    co_await WaitForSeconds(kValueDelay);
    while (elapsed + kCountTolerance < kValueDuration) {
        co_await EndOfFrame();
        const float counted = EaseOutCircular(0.0f, static_cast<float>(target), elapsed / kValueDuration);
        elapsed += world().deltaTime();
        if (value) value->text = before + FormatF0(counted) + after;
    }
}

}  // namespace tf
