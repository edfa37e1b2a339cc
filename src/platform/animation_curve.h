#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tf {

// One key of a curve: tangents are slopes (value per second) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A float → float curve set in the editor: cubic Hermite between neighbouring keys, constant
// before the first key and after the last. No keys evaluates to 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through the two keys (both tangents are the line's slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth S from one key to the other: flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Keys stay sorted by time; a key at a time already keyed goes after it, which makes a step.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

    float Evaluate(float time) const;

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace tf
