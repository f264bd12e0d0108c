/*
 * Builds ground and obstacle boxes and bakes a navigation surface from them. Add the boxes first:
 * the bake happens at once, so one added later is missing until BuildNavMesh runs again.
 */
#include "support/NavTestScene.h"

#include "platform/physics/BoxCollider.h"

namespace bulwark::test {

GameObject& AddGround(Scene& scene, const Vector3& center, const Vector3& size, const char* name) {
    GameObject& go = scene.CreateObject(name);
    go.GetTransform().SetPosition(center);
    go.AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
    return go;
}

GameObject& AddObstacle(Scene& scene, const Vector3& center, const Vector3& size, const char* name) {
    GameObject& go = scene.CreateObject(name);
    go.SetLayer(kNavObstacleLayer);
    go.GetTransform().SetPosition(center);
    go.AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
    return go;
}

NavMeshSurface& AddSurfaceAndBake(Scene& scene) {
    GameObject& go = scene.CreateObject("NavMesh");
    auto& surface = go.AddComponent<NavMeshSurface>([](NavMeshSurface& s) {
        // Both fields are bit masks: 1 selects layer 0, and 1 << 9 = 512 selects the obstacle
        // layer.
        s.groundLayers = 1;
        s.obstacleLayers = 1 << kNavObstacleLayer;
    });
    surface.BuildNavMesh();
    return surface;
}

NavMeshSurface& BakeFlatFloor(Scene& scene) {
    // A box 1 high centred at y = -0.5 has its top at 0.
    AddGround(scene, {0, -0.5f, 0}, {40, 1, 40});
    return AddSurfaceAndBake(scene);
}

}  // namespace bulwark::test
