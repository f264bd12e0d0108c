/*
 * Evaluates a curve through keys sorted by time. The constructor, SetKeys and AddKey all keep that
 * order, which Evaluate's binary search depends on before it passes two neighbouring keys to
 * Hermite.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace bulwark {
namespace {

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    // Keys at the same time would otherwise cause a division by zero.
    if (dt <= 0.0f) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by `dt` to match `s`, which runs
    // from 0 to 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Both inner tangents take the chord's slope, which makes the cubic a straight line: from (0,
    // 0) to (2, 6) the slope is 3 and time 1 gives 3.
    float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Flat tangents give a smoothstep: from 0 to 1, a quarter of the way yields 0.15625.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above guarantee a key on both sides of `time`, so `next - 1` and `next` are
    // valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with an already present time goes after the existing ones.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    SortKeys();
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
    if (keys_.size() != other.keys_.size()) return false;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Keyframe& a = keys_[i];
        const Keyframe& b = other.keys_[i];
        // Exact float comparison, without tolerance.
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent)
            return false;
    }
    return true;
}

void AnimationCurve::SortKeys() {
    // Stable, so keys sharing a time keep their given order, which decides the value on each side
    // of the jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace bulwark
