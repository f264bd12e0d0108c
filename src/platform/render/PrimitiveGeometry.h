#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace bulwark {

struct MeshVertex {
    float position[3];
    float normal[3];
};

// Triangles of one primitive shape, counter-clockwise seen from outside.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// The built-in shapes at the sizes MeshRenderer documents.
MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

}  // namespace bulwark
