/*
 * Turns a scene's colliders into bake geometry and hands it to the NavigationSystem. Enabling the
 * surface only leaves a request there, which the system's EnsureNavMesh later answers by calling
 * BuildNavMesh; disabling withdraws a request still waiting but leaves a finished mesh in place.
 * BuildNavMesh can also be called directly. It bakes what CollectGeometry gathers, using this
 * surface's settings.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bulwark {

namespace {

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. Mask 5 has bits 0 and 2 set, so it accepts layers 0 and 2 and refuses layer
// 1.
bool OnLayers(std::int32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0;
}

void AddShape(NavBakeGeometry& geometry, const WorldShape& shape, NavBakeGeometry::Kind kind) {
    switch (shape.kind) {
        case WorldShape::Kind::Box: geometry.AddBox(shape.center, shape.axes, shape.halfSize, kind); break;
        case WorldShape::Kind::Sphere: geometry.AddSphere(shape.center, shape.radius, kind); break;
        case WorldShape::Kind::Capsule: geometry.AddCapsule(shape.p0, shape.p1, shape.radius, kind); break;
    }
}

}  // namespace

void NavMeshSurface::Reflect(FieldSet& f) {
    f.Field("agentRadius", settings.agentRadius, FieldRange::Between(0, NavBakeSettings::kMaxAgentSize));
    f.Field("agentHeight", settings.agentHeight, FieldRange{0, NavBakeSettings::kMaxAgentSize, true});
    f.Field("agentClimb", settings.agentClimb, FieldRange::Between(0, NavBakeSettings::kMaxAgentSize));
    f.Field("agentSlope", settings.agentSlope, FieldRange::Between(0, 89.9));
    f.Field("cellSize", settings.cellSize, FieldRange::Between(NavBakeSettings::kMinCellSize, NavBakeSettings::kMaxCellSize));
    f.Field("cellHeight", settings.cellHeight, FieldRange::Between(NavBakeSettings::kMinCellSize, NavBakeSettings::kMaxCellSize));
    f.Field("minRegionArea", settings.minRegionArea, FieldRange::Between(0, NavBakeSettings::kMaxArea));
    f.Field("maxEdgeLength", settings.maxEdgeLength, FieldRange::Between(0, NavBakeSettings::kMaxLength));
    f.Field("maxEdgeError", settings.maxEdgeError, FieldRange{0, NavBakeSettings::kMaxCellsCount, true});
    f.Field("detailSampleDistance", settings.detailSampleDistance, FieldRange::Between(0, NavBakeSettings::kMaxCellsCount));
    f.Field("detailSampleMaxError", settings.detailSampleMaxError, FieldRange::Between(0, NavBakeSettings::kMaxCellsCount));
    f.Field("groundLayers", groundLayers);
    f.Field("obstacleLayers", obstacleLayers);
    f.Field("childrenOnly", childrenOnly);
}

void NavMeshSurface::OnEnable() { GetScene().GetEngine().System<NavigationSystem>().RequestBake(*this); }

void NavMeshSurface::OnDisable() {
    if (auto* nav = GetScene().GetEngine().FindSystem<NavigationSystem>()) nav->CancelBake(*this);
}

// Its own request is cancelled first: the bake places agents again, and looking up their
// destinations calls EnsureNavMesh, which would otherwise find the request and bake a second time.
NavStatus NavMeshSurface::BuildNavMesh() {
    NavigationSystem& nav = GetScene().GetEngine().System<NavigationSystem>();
    nav.CancelBake(*this);
    return nav.Bake(CollectGeometry(), settings);
}

NavBakeGeometry NavMeshSurface::CollectGeometry() const {
    // Walks the hierarchy rather than the physics world's list, so a bake during a scene's
    // activation also sees the colliders whose objects have not been enabled yet.
    NavBakeGeometry geometry;
    auto collect = [&](const GameObject& root) {
        for (Collider* c : root.GetComponentsInChildren<Collider>()) {
            const GameObject& go = c->GetGameObject();
            if (c->isTrigger || !c->Enabled() || go.GetComponent<Rigidbody>() || go.GetComponent<NavMeshAgent>())
                continue;
            // Obstacle layers are tested first, so they win when both masks match. With the
            // default masks 1 and 0, a collider on layer 0 becomes ground and one on layer 3 adds
            // nothing.
            if (OnLayers(obstacleLayers, go.Layer()))
                AddShape(geometry, c->ComputeWorldShape(), NavBakeGeometry::Kind::Obstacle);
            else if (OnLayers(groundLayers, go.Layer()))
                AddShape(geometry, c->ComputeWorldShape(), NavBakeGeometry::Kind::Ground);
        }
    };
    // Both branches append to the same geometry through the lambda's reference capture; when no
    // collider qualifies, it is returned empty and the bake's status tells the outcome.
    if (childrenOnly) {
        collect(GetGameObject());
    } else {
        Scene& scene = GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) collect(scene.Root(i));
    }
    return geometry;
}

BULWARK_COMPONENT(NavMeshSurface)

}  // namespace bulwark
