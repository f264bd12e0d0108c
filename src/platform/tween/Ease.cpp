/*
 * Computes easing curves and converts easings to and from their names. Evaluate picks a formula
 * per enumerator; many of the Out and InOut forms are built from the In form by the Out and InOut
 * helpers, while others have their own closed form. Inputs are expected in 0 to 1, and only some
 * formulas guard the ends.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/core/Mathf.h"

namespace bulwark {
namespace {

constexpr float kBack = 1.70158f;          // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

// Four parabolas with the same steepness, each shifted to its own low point. The arcs meet at 1:
// at t = 1/d the first gives 1, and the second gives 0.25 + 0.75. The later low points are 0.75,
// 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the In curve at half size, then its point reflection. With InQuad, 0.25 gives 0.125 and
// 0.75 gives 0.875.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * Mathf::PI * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The bare formula would give about 0.001 at 0, so the start is pinned.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// The max keeps the root's argument from going negative when t slightly exceeds 1.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
// Dips below zero first: t = 0.5 gives about -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
}

float OutElastic(float t) {
    // Pins both ends, since the decaying sine would still be about 0.0005 above 1 at t = 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Shared by both halves; at t = 0.5 it is -1, so each branch gives 0.5 and they join without a
    // jump.
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

float InOutBack(float t) {
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
    }
    float u = 2.0f * t - 2.0f;
    // Mirrors the first half, and both give 0.5 at the midpoint.
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
}

// Reflects an In curve through the centre: OutCubic at 0.5 is 1 - 0.125 = 0.875.
float Out(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }

// Indexed by the enumerator's value, so the order must match Ease exactly. A missing entry would
// still compile and leave an empty name at the end.
constexpr std::array<std::string_view, EaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return InQuad(t);
    // The expanded form of 1 - (1 - t)².
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return InOut(InQuad, t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(InCubic, t);
    case Ease::InOutCubic: return InOut(InCubic, t);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(InQuart, t);
    case Ease::InOutQuart: return InOut(InQuart, t);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(InQuint, t);
    case Ease::InOutQuint: return InOut(InQuint, t);
    case Ease::InExpo: return InExpo(t);
    // Without the guard the curve would end at about 0.999.
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return t <= 0.0f || t >= 1.0f ? (t <= 0.0f ? 0.0f : 1.0f) : InOut(InExpo, t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(std::max(0.0f, 1.0f - u * u)); }
    case Ease::InOutCirc: return InOut(InCirc, t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t);
    // Overshoots before settling: t = 0.5 already gives about 1.088.
    case Ease::OutBack: { float u = t - 1.0f; return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u; }
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // A value outside the enumerators eases linearly, matching the "Linear" fallback in EaseName.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("Linear");
}

bool EaseFromName(std::string_view name, Ease& out) {
    for (int i = 0; i < EaseCount; ++i) {
        // The match is exact and case-sensitive.
        if (kNames[static_cast<std::size_t>(i)] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace bulwark
