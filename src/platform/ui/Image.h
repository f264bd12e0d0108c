#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace bulwark {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (by name) tinted by its colour. A filled image shows only `fillAmount` of itself.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    std::int32_t fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void Reflect(FieldSet& f);

    float FillAmount() const { return fillAmount; }
    // Kept within [0, 1].
    void SetFillAmount(float amount);
};

}  // namespace bulwark
