#pragma once

#include <vector>

namespace bulwark {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent holds the previous key's value up to the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve through keyframes, cubic Hermite between neighbours, clamped to the first and last
// key outside their range. An empty curve evaluates to 0. Tweens use it as an easing: it maps
// elapsed share (0..1) to progress.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; returns the index of the new key.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }

    bool operator==(const AnimationCurve& other) const;

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace bulwark
