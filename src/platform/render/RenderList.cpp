/*
 * Gathers what one frame draws into flat lists. Collect empties the lists, walks the active scene
 * and then the persistent one from their roots, and multiplies transforms on the way down so that
 * each instance carries its world matrix. Walk sorts components by exact type, and AddMesh files
 * renderers by primitive, blending and shadow casting. After the walk, Collect joins the casters
 * and non-casters and orders the canvases. Blended instances stay in walk order until
 * SortSeeThrough is called with an eye position, so that call belongs after Collect.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <typeinfo>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"

namespace bulwark {

// An empty shader name counts as opaque, just like "Standard".
bool IsSeeThrough(const Material& material) { return !material.shader.empty() && material.shader != "Standard"; }

// Clearing a vector keeps its capacity, so later frames refill the same storage. The sun must go
// back to null as well, because Walk takes a light only while none is set.
void RenderList::Clear() {
    for (auto& batch : meshes) {
        batch.opaque.clear();
        batch.opaqueCasters = 0;
        batch.seeThrough.clear();
    }
    for (auto& list : opaqueNonCasters_) list.clear();
    billboards.clear();
    canvases.clear();
    worldCanvases.clear();
    sun = nullptr;
    camera = nullptr;
}

void RenderList::Collect(Engine& engine) {
    Clear();
    if (CameraSystem* cameras = engine.FindSystem<CameraSystem>()) camera = cameras->Main();
    const Matrix4 identity;
    if (engine.HasActiveScene()) {
        Scene& scene = engine.ActiveScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) Walk(scene.Root(i), identity);
    }
    Scene& persistent = engine.PersistentScene();
    for (size_t i = 0; i < persistent.RootCount(); ++i) Walk(persistent.Root(i), identity);
    for (size_t m = 0; m < kPrimitiveCount; ++m) {
        MeshBatch& batch = meshes[m];
        // The count has to be taken before the insert: 3 casters and 2 non-casters give
        // opaqueCasters 3 and an opaque list of 5, whose first 3 are the shadow pass's prefix.
        batch.opaqueCasters = batch.opaque.size();
        batch.opaque.insert(batch.opaque.end(), opaqueNonCasters_[m].begin(), opaqueNonCasters_[m].end());
    }
    // The stable sort leaves canvases of equal sortingOrder in walk order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Panels in the world too: an enemy's damage numbers are drawn over its health bar.
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(), [](const WorldCanvas& a, const WorldCanvas& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
}

void RenderList::Walk(const GameObject& obj, const Matrix4& parent) {
    // Returning here skips the children too, so a whole inactive branch costs one test.
    if (!obj.ActiveInHierarchy()) return;
    const Transform& t = obj.GetTransform();
    const Matrix4 world = parent * Matrix4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        const Component& c = obj.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        // typeid first: it is one comparison, and most components are none of these.
        const std::type_info& type = typeid(c);
        // The match is on the exact type: a class derived from MeshRenderer would not be drawn by
        // this branch.
        if (type == typeid(MeshRenderer)) {
            AddMesh(static_cast<const MeshRenderer&>(c), world);
        } else if (type == typeid(ParticleSystem)) {
            const auto& system = static_cast<const ParticleSystem&>(c);
            const float softness = system.texture == "smoke" ? 1.0f : 0.0f;
            for (const Particle& p : system.Particles()) {
                Vector3 at = system.WorldPosition(p);
                billboards.push_back({{at.x, at.y, at.z}, p.size, {p.color.r, p.color.g, p.color.b, p.color.a}, softness});
            }
        } else if (type == typeid(Light)) {
            const auto& light = static_cast<const Light&>(c);
            // The first light in walk order wins, so one in the active scene goes before one in
            // the persistent scene.
            if (!sun && light.lightType == LightType::Directional) sun = &light;
        } else if (type == typeid(Canvas)) {
            auto& canvas = const_cast<Canvas&>(static_cast<const Canvas&>(c));
            // Nested canvases are drawn as part of their root's walk.
            if (!canvas.IsRootCanvas()) continue;
            if (canvas.IsWorldSpace())
                worldCanvases.push_back({&canvas, world});
            else
                canvases.push_back(&canvas);
        }
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i) Walk(obj.Child(i), world);
}

void RenderList::AddMesh(const MeshRenderer& renderer, const Matrix4& world) {
    // Mesh files are not read yet: their objects keep the primitive as a stand-in shape.
    if (renderer.mesh == PrimitiveMesh::None || renderer.materials.empty()) return;
    // The enum value is the array index, and the arrays end at Plane, so a shape added after Plane
    // needs kPrimitiveCount raised with it.
    const auto index = static_cast<size_t>(renderer.mesh);
    const Material& material = renderer.materials.front();
    MeshInstance instance{world, {material.color.r, material.color.g, material.color.b, material.color.a}};
    if (IsSeeThrough(material)) {
        // A blended instance with zero alpha would leave no mark and is dropped; opaque materials
        // are kept whatever their alpha.
        if (material.color.a > 0) meshes[index].seeThrough.push_back(instance);
    } else if (renderer.castShadows) {
        meshes[index].opaque.push_back(instance);
    } else {
        opaqueNonCasters_[index].push_back(instance);
    }
}

void RenderList::SortSeeThrough(const Vector3& eye) {
    for (auto& batch : meshes)
        std::sort(batch.seeThrough.begin(), batch.seeThrough.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            // Squared lengths give the same order without a root: distances 3 and 5 compare as 9
            // and 25, and the 25 is drawn first so that the nearer one blends over it.
            return (a.model.Translation() - eye).SqrMagnitude() > (b.model.Translation() - eye).SqrMagnitude();
        });
}

std::size_t RenderList::InstanceCount() const {
    std::size_t n = billboards.size();
    for (const auto& batch : meshes) n += batch.opaque.size() + batch.seeThrough.size();
    return n;
}

}  // namespace bulwark
