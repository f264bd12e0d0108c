#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"

namespace bulwark {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Light;

inline constexpr std::size_t kPrimitiveCount = static_cast<std::size_t>(PrimitiveMesh::Plane) + 1;

// One drawn copy of a primitive: where it is and its colour (what the instanced draw reads).
struct MeshInstance {
    Matrix4 model;
    float color[4];
};

// One camera-facing particle.
struct BillboardInstance {
    float position[3];
    float size;
    float color[4];
    float softness;  // 0: a crisp spark, 1: a soft puff of smoke
};

// The instances of one primitive: shadow casters first, so the shadow pass draws a prefix.
struct MeshBatch {
    std::vector<MeshInstance> opaque;
    std::size_t opaqueCasters = 0;
    std::vector<MeshInstance> seeThrough;  // sorted far to near before drawing
};

// What one frame draws, gathered from the loaded scenes in one walk of their active objects:
// every enabled MeshRenderer (grouped by primitive and by opaque or blended material), every
// live particle, the first enabled directional light and the root canvases.
class RenderList {
public:
    std::array<MeshBatch, kPrimitiveCount> meshes;
    std::vector<BillboardInstance> billboards;
    std::vector<Canvas*> canvases;  // screen canvases by sorting order, lowest first
    struct WorldCanvas {
        Canvas* canvas;
        Matrix4 world;  // canvas units to world
    };
    std::vector<WorldCanvas> worldCanvases;  // by sorting order, lowest first
    const Light* sun = nullptr;
    Camera* camera = nullptr;

    void Collect(Engine& engine);
    // Orders each blended batch far to near as seen from `eye`.
    void SortSeeThrough(const Vector3& eye);
    std::size_t InstanceCount() const;

private:
    void Clear();
    void Walk(const GameObject& obj, const Matrix4& parent);
    void AddMesh(const MeshRenderer& renderer, const Matrix4& world);

    // Instances that cast no shadow wait here until the walk ends, then go after the casters.
    std::array<std::vector<MeshInstance>, kPrimitiveCount> opaqueNonCasters_;
};

// Whether a material is drawn blended by its alpha ("Standard" is opaque, every other shader
// such as "SeeThrough" blends).
bool IsSeeThrough(const Material& material);

}  // namespace bulwark
