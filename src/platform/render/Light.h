#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

enum class LightType { Directional, Point, Spot };

// A light of the scene. A directional light shines along its object's forward (+z) from
// infinitely far; point and spot lights shine from the object's position out to `range`.
// Data only for now; the window's renderer lights the scene with it.
class Light : public Component {
public:
    LightType lightType = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // full cone angle of a spot light, degrees
    bool shadows = true;

    void Reflect(FieldSet& f);
};

}  // namespace bulwark
