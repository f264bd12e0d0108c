/*
 * Steps the physics and answers ray and sphere queries over one shared set of colliders. FixedStep
 * moves the bodies, syncs the colliders, collects the overlapping pairs in the tracker and
 * delivers the differences as enter, stay and exit callbacks. Colliders and bodies are held by
 * plain pointer and not owned. Contacts name colliders by slot and serial, so one that a handler
 * removes is noticed before it is used again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace bulwark {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A layer outside 0..31 counts as layer 0. Passed on as it is, MeetMask would return 0 for it, and
// the body would meet no layer.
int LayerOf(const GameObject& obj) { return LayerTable::IsLayer(obj.Layer()) ? obj.Layer() : 0; }

// The unit direction of a query, or nothing for a ray that cannot go anywhere.
std::optional<Vector3> QueryDirection(const Vector3& origin, const Vector3& direction, float maxDistance) {
    // The negated comparison also rejects a NaN distance, while infinity passes as an unlimited
    // ray.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0)) return std::nullopt;
    // Computed in double because float squares overflow early: a component of 1e20 squares to
    // 1e40, past the float range. A direction of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    const double len = std::sqrt(static_cast<double>(direction.x) * direction.x +
                                 static_cast<double>(direction.y) * direction.y +
                                 static_cast<double>(direction.z) * direction.z);
    if (len < 1e-6) return std::nullopt;
    return Vector3{static_cast<float>(direction.x / len), static_cast<float>(direction.y / len),
                   static_cast<float>(direction.z / len)};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) { LoadContentLayers(); }

void PhysicsWorld::OnSceneLoaded(Scene&) { LoadContentLayers(); }

void PhysicsWorld::LoadContentLayers() {
    const ContentLibrary* content = engine_.FindSystem<ContentLibrary>();
    std::filesystem::path dir = content ? content->Directory() : EngineContentDirectory();
    // An unchanged folder is not read again, so a scene load keeps a table set through LoadLayers
    // in the meantime.
    if (dir == layersFrom_) return;
    // Remembered before the file is read, so a faulty file is logged once and not at each scene
    // load.
    layersFrom_ = dir;
    if (dir.empty()) return;  // no content folder: every layer meets every other
    const std::filesystem::path path = dir / kLayersFile;
    std::error_code ec;
    // A content folder without the file keeps every layer meeting every other.
    if (std::filesystem::exists(path, ec)) LoadLayers(path.string());
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world must not call back into it.
    colliders_.ForEach([](Collider& c) { c.world_ = nullptr; });
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// All or nothing: a single error leaves the current table in place, even though the parser may
// have filled part of a new one.
bool PhysicsWorld::LoadLayers(const std::string& path) {
    LayerTable::LoadResult loaded = LayerTable::LoadFile(path);
    if (!loaded.Ok()) {
        for (const std::string& e : loaded.errors) Log::Error("Physics layers: " + e);
        return false;
    }
    layers_ = loaded.table;
    return true;
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    // A collider that already belongs to a world keeps its slot; adding it twice would leave the
    // first slot without an owner to free it.
    if (c.world_) return;
    c.slot_ = colliders_.Add(c);
    c.world_ = this;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    colliders_.Remove(c.slot_);
    c.world_ = nullptr;
    c.slot_ = UINT32_MAX;
}

void PhysicsWorld::Register(Rigidbody& b) {
    // A body listed twice would be moved twice in one step.
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& fn) const {
    colliders_.ForEach([&](Collider& c) { fn(c, c.ComputeWorldShape()); });
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    // Bodies move before the sync, so the contacts are found at this step's positions.
    for (size_t i = 0; i < bodies_.size(); ++i) MoveBody(*bodies_[i], dt);
    colliders_.Sync(layers_);
    tracker_.BeginStep();
    colliders_.FindContacts(tracker_);
    tracker_.Diff(enters_, stays_, exits_);
    // The three lists are complete before the first handler runs. A pair that changed kind is in
    // both enters and exits, so it gets the new kind's enter before the old kind's exit.
    for (const Contact& c : enters_) Deliver(c, Phase::Enter);
    // Only pairs that reported stays when found are listed (a range with thousands of kept
    // pairs costs nothing here); one switched off since then is skipped.
    for (const Contact& c : stays_)
        if (ReportsStay(c)) Deliver(c, Phase::Stay);
    for (const Contact& c : exits_) Deliver(c, Phase::Exit);
}

// Updates the velocity first and moves by the new one. With gravity -10 and dt 0.02, a body
// starting from rest reaches -0.2 and moves -0.004 in its first step.
void PhysicsWorld::MoveBody(Rigidbody& b, float dt) {
    // Cleared up front so that the early returns below leave a body that did not move with a step
    // velocity of zero.
    b.stepVelocity_ = Vector3::Zero();
    if (b.isKinematic) {
        // Dropped, so that acceleration gathered while kinematic does not act all at once when the
        // body is freed.
        b.acceleration_ = Vector3::Zero();
        return;
    }
    if (b.resting_) {
        // The serial is checked along with the slot, so another collider in that slot does not
        // pass for the support.
        if (colliders_.IsCurrent(b.restSlot_, b.restSerial_)) return;
        b.resting_ = false;  // what it rested on is gone
    }
    Vector3 accel = b.acceleration_;
    if (b.useGravity) accel += gravity_;
    b.acceleration_ = Vector3::Zero();
    b.velocity_ += accel * dt;
    // Dividing keeps the factor between 0 and 1, so even strong drag cannot reverse the motion.
    // Drag 5 with dt 0.02 gives 1 / 1.1, about 0.91.
    if (b.drag > 0) b.velocity_ *= 1.0f / (1.0f + b.drag * dt);
    // Kept apart because a hit zeroes velocity_ below, before the contact handlers ask how fast
    // the body arrived.
    b.stepVelocity_ = b.velocity_;
    const Vector3 delta = b.velocity_ * dt;
    // A non-finite step is not applied, as it would spoil the position for good.
    if (delta.SqrMagnitude() == 0 || !Finite(delta)) return;

    Transform& t = b.GetTransform();
    std::vector<WorldShape> shapes;
    for (Collider* c : b.GetGameObject().GetComponents<Collider>())
        if (c->IsRegistered() && !c->isTrigger) shapes.push_back(c->ComputeWorldShape());
    const GameObject& self = b.GetGameObject();
    const auto hit = colliders_.Sweep(shapes, delta, layers_.MeetMask(LayerOf(self)), &self);
    if (!hit) {
        t.SetPosition(t.Position() + delta);
        return;
    }
    // Stops at the hit without sliding or bouncing: a step of -0.4 with fraction 0.25 moves the
    // body by -0.1 and the rest is lost.
    t.SetPosition(t.Position() + delta * hit->fraction);
    b.velocity_ = Vector3::Zero();
    b.resting_ = true;
    b.restSlot_ = hit->slot;
    b.restSerial_ = hit->serial;
}

// --- contacts -----------------------------------------------------------------------------

bool PhysicsWorld::ReportsStay(const Contact& c) const {
    // A pair that is no longer live answers true without touching its colliders; Deliver then
    // drops it.
    return !Live(c) || (colliders_.At(c.slotA)->reportsStays && colliders_.At(c.slotB)->reportsStays);
}

bool PhysicsWorld::Live(const Contact& c) const {
    return colliders_.IsCurrent(c.slotA, c.SerialA()) && colliders_.IsCurrent(c.slotB, c.SerialB());
}

void PhysicsWorld::Deliver(const Contact& c, Phase phase) {
    // A pair whose collider went away since it was found is dropped without a word.
    if (!Live(c)) return;
    Collider& a = *colliders_.At(c.slotA);
    Collider& b = *colliders_.At(c.slotB);
    DeliverTo(a, b, c, phase);
    // Checked again because the handlers on the first side may have removed either collider.
    if (Live(c)) DeliverTo(b, a, c, phase);
}

void PhysicsWorld::DeliverTo(Collider& self, Collider& other, const Contact& c, Phase phase) {
    GameObject& obj = self.GetGameObject();
    const std::uint32_t hook = c.kind == ContactKind::Trigger ? kHookTriggers : kHookCollisions;
    // Leaves before building the Collision when no component of the object wants this kind of
    // contact.
    if (!(obj.ContactHooks() & hook)) return;
    Collision collision;
    if (c.kind == ContactKind::Collision) {
        collision.collider = &other;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.GetGameObject();
        // Each side gets the opposite sign: a body falling at -5 onto a floor without a body sees
        // -5, and the floor sees 5.
        if (phase == Phase::Enter) {
            const Rigidbody* mine = self.AttachedRigidbody();
            collision.relativeVelocity = (mine ? mine->StepVelocity() : Vector3::Zero()) -
                                         (collision.rigidbody ? collision.rigidbody->StepVelocity() : Vector3::Zero());
        }
    }
    // Components added by a handler take part; the walk stops once either collider is gone.
    for (size_t i = 0; i < obj.ComponentCount() && Live(c); ++i) {
        Component& comp = obj.ComponentAt(i);
        // Tested right before each call, so a component that an earlier handler disabled is
        // skipped.
        if (!(comp.Hooks() & hook) || !comp.IsActiveAndEnabled()) continue;
        if (c.kind == ContactKind::Trigger) {
            switch (phase) {
                case Phase::Enter: comp.OnTriggerEnter(other); break;
                case Phase::Stay: comp.OnTriggerStay(other); break;
                case Phase::Exit: comp.OnTriggerExit(other); break;
            }
        } else if (phase == Phase::Enter) {
            // Solid pairs have no stay callback; a Stay phase matches neither branch.
            comp.OnCollisionEnter(collision);
        } else if (phase == Phase::Exit) {
            comp.OnCollisionExit(collision);
        }
    }
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::SeesTriggers(QueryTriggerInteraction q) const {
    // Collide overrides the world's setting and UseGlobal follows it; other values leave triggers
    // out.
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::int32_t layerMask, QueryTriggerInteraction triggers) {
    const auto dir = QueryDirection(origin, direction, maxDistance);
    if (!dir) return std::nullopt;
    // With a unit direction, maxDistance is in world units: direction (0, 0, 10) with distance 5
    // reaches 5 units, not 50.
    return colliders_.Raycast(origin, *dir, maxDistance, static_cast<std::uint32_t>(layerMask), SeesTriggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::int32_t layerMask, QueryTriggerInteraction triggers) {
    const auto dir = QueryDirection(origin, direction, maxDistance);
    if (!dir) return {};
    return colliders_.RaycastAll(origin, *dir, maxDistance, static_cast<std::uint32_t>(layerMask),
                                 SeesTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::int32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // The negated test catches NaN and negative radii, but infinity passes it and needs its own
    // check. A radius of 0 is allowed.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return {};
    return colliders_.Overlap(WorldShape::Sphere(center, radius), static_cast<std::uint32_t>(layerMask),
                              SeesTriggers(triggers));
}

}  // namespace bulwark
