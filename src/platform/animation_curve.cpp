/*
 * Holds keys sorted by time and samples a smooth value between them. The constructors sort their
 * input and AddKey inserts in place, so Evaluate can find its segment by binary search. Evaluate
 * deals with the flat ends itself and passes the two keys around any inner time to Hermite.
 * Linear, EaseInOut and Constant build two-key curves that differ only in values and tangents.
 */
#include "platform/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

// Blends two keys with the cubic Hermite basis; the caller must pass keys at different times.
// Tangents are slopes per second while u runs from 0 to 1, hence the factor dt. With flat
// tangents, keys (0, 0) and (2, 10) at time 1 give u = 0.5, h01 = 0.5 and the value 5.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    const float u = (time - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Two keys at one time have no slope; 0 avoids the division and leaves a step.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false everywhere, so it must not reach the segment search.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    // With both ends handled, the search below finds neither the first key nor the end, so next -
    // 1 and next are both valid.
    if (time >= keys_.back().time) return keys_.back().value;
    Keyframe probe;
    probe.time = time;
    // The first key strictly later than time; the one before it starts the segment, so dt > 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, EarlierKey);
    return Hermite(*(next - 1), *next, time);
}

// A stable sort keeps keys of equal time in the order given, which fixes the direction of a step.
void AnimationCurve::SortKeys() { std::stable_sort(keys_.begin(), keys_.end(), EarlierKey); }

}  // namespace tf
