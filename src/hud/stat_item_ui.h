#pragma once

#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace tf {

class Text;

// Every counted number of the results: ease-out circular from `start` to `end`, `x` in 0..1.
// It rises fast and flattens towards the end.
float EaseOutCircular(float start, float end, float x);

// How far short of its duration a count may stop: sums of frame times fall a hair short.
inline constexpr float kCountTolerance = 1e-5f;

// One statistic line of a results block: a title and a value counted up from 0.
class StatItemUI : public Component {
public:
    Text* title = nullptr;  // editor
    Text* value = nullptr;  // editor; rich text, so the unit can carry a size tag
    RoutineHandle routineRef;

    void Inflate(const std::string& titleText, int target, const std::string& before, const std::string& after);

private:
    Routine RoutineValue(int target, std::string before, std::string after);
};

}  // namespace tf
