#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

class FieldSet;

// Bakes the scene's navmesh from its static solid colliders: those on `groundLayers` are
// walked on where flat enough, those on `obstacleLayers` are walked around (an object on both
// counts as an obstacle). Triggers, colliders with a Rigidbody and navigation agents are never
// baked. Enabling the surface asks for a bake, which runs when the mesh is first needed.
class NavMeshSurface : public Component {
public:
    NavBakeSettings settings;
    std::int32_t groundLayers = 1;    // the Default layer
    std::int32_t obstacleLayers = 0;
    bool childrenOnly = false;        // only this object and its children, not the whole scene

    void Reflect(FieldSet& f);
    void OnEnable() override;
    void OnDisable() override;

    // Bakes now and puts every agent on the new mesh.
    NavStatus BuildNavMesh();
    NavBakeGeometry CollectGeometry() const;
};

}  // namespace bulwark
