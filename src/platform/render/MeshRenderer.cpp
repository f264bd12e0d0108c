/*
 * Names the fields of a mesh renderer and its materials for a FieldSet, and gives access to a
 * first material that is created on demand.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/Reflection.h"

namespace bulwark {

Material& MeshRenderer::GetMaterial() {
    // Keeps front() valid, since calling it on an empty vector is undefined.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void Material::Reflect(FieldSet& f) {
    f.Field("color", color);
    f.Field("shader", shader);
}

void MeshRenderer::Reflect(FieldSet& f) {
    f.Enum("mesh", mesh, {"None", "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"});
    f.Field("meshFile", meshFile);
    f.Field("materials", materials);
    f.Field("castShadows", castShadows);
}

BULWARK_COMPONENT(MeshRenderer)

}  // namespace bulwark
