/*
 * Passes a light's settings by name to a FieldSet and registers the component; the lightType names
 * follow LightType's declared order.
 */
#include "platform/render/Light.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void Light::Reflect(FieldSet& f) {
    f.Enum("lightType", lightType, {"Directional", "Point", "Spot"});
    f.Field("color", color);
    f.Field("intensity", intensity);
    f.Field("range", range);
    f.Field("spotAngle", spotAngle);
    f.Field("shadows", shadows);
}

BULWARK_COMPONENT(Light)

}  // namespace bulwark
