#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/ColliderSet.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/RaycastHit.h"

namespace bulwark {

class Collider;
class Engine;
class Rigidbody;

// The engine's physics. Each fixed step, after the FixedUpdates: bodies move, every collider is
// placed, the overlapping pairs are found and diffed against the last step's, and the contacts
// are delivered to the live components of both objects: enters, then stays, then exits.
// Enabling a collider (or activating its object) where it overlaps reports an enter; disabling
// it (or deactivating or destroying its object) drops its pairs without an exit.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static constexpr const char* kLayersFile = "physics.json";

    void FixedStep(float dt) override;
    // Reads the layers of the content folder in use, when it changed.
    void OnSceneLoaded(Scene& scene) override;

    const LayerTable& GetLayers() const { return layers_; }
    void SetLayers(const LayerTable& layers) { layers_ = layers; }
    // Reads a layer file; on errors logs each and keeps the current table.
    bool LoadLayers(const std::string& path);

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The nearest hit along the ray. `direction` need not be of unit length; a zero, infinite or
    // NaN direction, a NaN origin and a negative or NaN maxDistance hit nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::int32_t layerMask = -1,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       std::int32_t layerMask = -1,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask = -1,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Queries see colliders where the last physics step placed them; this places them again now.
    void SyncTransforms() { colliders_.Sync(layers_); }

    // Every enabled collider with its shape where its object is now (navigation bakes from it).
    void ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& fn) const;
    size_t ColliderCount() const { return colliders_.Count(); }
    // Overlapping pairs found by the last step.
    size_t ContactCount() const { return tracker_.LastStepCount(); }

    // Called by Collider and Rigidbody as they are enabled and disabled.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

private:
    enum class Phase { Enter, Stay, Exit };

    bool Live(const Contact& c) const;
    bool ReportsStay(const Contact& c) const;
    void Deliver(const Contact& c, Phase phase);
    void DeliverTo(Collider& self, Collider& other, const Contact& c, Phase phase);
    void MoveBody(Rigidbody& b, float dt);
    bool SeesTriggers(QueryTriggerInteraction q) const;
    void LoadContentLayers();

    Engine& engine_;
    std::filesystem::path layersFrom_;

    LayerTable layers_;
    ColliderSet colliders_;
    ContactTracker tracker_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> enters_, stays_, exits_;
    Vector3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
};

}  // namespace bulwark
