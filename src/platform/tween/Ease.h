#pragma once

#include <string_view>

namespace bulwark {

// The standard easing functions. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1]; Back and Elastic leave [0, 1] on the way.
float Evaluate(Ease ease, float t);

// Names in value order (for content files and logs).
std::string_view EaseName(Ease ease);
// False when the name is not an easing; `out` is then left alone.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace bulwark
