#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// The built-in shapes, each of unit size about the object's origin (a box 1 wide, a sphere 1
// across, a cylinder, capsule and cone 1 across and 2 tall along y, a plane 10 x 10 facing up).
enum class PrimitiveMesh { None, Box, Sphere, Cylinder, Capsule, Cone, Plane };

// How a mesh looks. The colour's alpha is how opaque it is; "SeeThrough" and other blended
// shaders use it, "Standard" draws opaque.
struct Material {
    Color color = Color::White();
    std::string shader = "Standard";

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    void Reflect(FieldSet& f);
};

// What an object looks like: a primitive or a mesh file, with one material per sub-mesh.
// Data only for now; the window's renderer draws it.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::string meshFile;  // when set, drawn instead of the primitive
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    void Reflect(FieldSet& f);

    // The first material (made when the list is empty), as the tweens of a colour expect.
    Material& GetMaterial();
    Color GetColor() const { return materials.empty() ? Color::White() : materials.front().color; }
    void SetColor(const Color& color) { GetMaterial().color = color; }
    bool UsesMeshFile() const { return !meshFile.empty(); }
};

}  // namespace bulwark
