/*
 * Holds the settings of a sprite image and exposes them by name to reflection, on top of those of
 * Graphic.
 */
#include "platform/ui/Image.h"

#include "platform/content/Reflection.h"
#include "platform/core/Mathf.h"

namespace bulwark {

void Image::Reflect(FieldSet& f) {
    Graphic::Reflect(f);
    f.Field("sprite", sprite);
    // The names stand in the order of the enumerators; keep both in step.
    f.Enum("imageType", imageType, {"Simple", "Sliced", "Tiled", "Filled"});
    f.Enum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    f.Field("fillOrigin", fillOrigin);
    f.Field("fillClockwise", fillClockwise);
    f.Field("fillAmount", fillAmount);
    f.Field("preserveAspect", preserveAspect);
}

// 1.3 becomes 1, and -0.2 becomes 0.
void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

BULWARK_COMPONENT(Image)

}  // namespace bulwark
