#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"

namespace bulwark::test {

// Small navigation scenes built from real colliders: ground boxes whose top is at the given
// height, obstacle boxes standing on it, and the surface that bakes them.
inline constexpr int kNavObstacleLayer = 9;

GameObject& AddGround(Scene& scene, const Vector3& center, const Vector3& size, const char* name = "Ground");
GameObject& AddObstacle(Scene& scene, const Vector3& center, const Vector3& size, const char* name = "Wall");
// Ground on the Default layer, obstacles on kNavObstacleLayer, baked at once.
NavMeshSurface& AddSurfaceAndBake(Scene& scene);
// A flat 40 x 40 floor with its top at y = 0, centred on the origin, baked.
NavMeshSurface& BakeFlatFloor(Scene& scene);

}  // namespace bulwark::test
