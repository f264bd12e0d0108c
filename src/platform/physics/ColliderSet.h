#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace bulwark {

class Collider;
class ContactTracker;
class GameObject;
class LayerTable;
class Rigidbody;

// The registered colliders and their placement as of the last sync (each physics step syncs).
// Queries see a collider where the last sync placed it; colliders registered since are taken
// where they are at the query.
class ColliderSet {
public:
    // Registration hands out a slot and a serial; the serial is never reused, so a contact
    // remembered from an earlier step can tell whether its collider is still the same one.
    std::uint32_t Add(Collider& c);
    void Remove(std::uint32_t slot);
    bool IsCurrent(std::uint32_t slot, std::uint32_t serial) const {
        return slot < slots_.size() && slots_[slot].serial == serial && slots_[slot].collider;
    }
    Collider* At(std::uint32_t slot) const { return slots_[slot].collider; }
    std::uint32_t SerialOf(std::uint32_t slot) const { return slots_[slot].serial; }
    size_t Count() const { return count_; }

    // Places every collider where its object is now and rebuilds the grid.
    void Sync(const LayerTable& layers);
    // The overlapping pairs that make contacts (triggers with anything they meet, solids where
    // one side has a moving body), handed to the tracker.
    void FindContacts(ContactTracker& tracker);

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                      std::uint32_t mask, bool triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                       std::uint32_t mask, bool triggers);
    std::vector<Collider*> Overlap(const WorldShape& shape, std::uint32_t mask, bool triggers);

    struct SweepHit {
        float fraction;  // of the motion, where the moving shapes first touch
        std::uint32_t slot, serial;
    };
    // Moves `shapes` along `delta` and stops at the first solid, unmoving collider of a layer in
    // `meets` (not of `self`, not one they already overlap at the start).
    std::optional<SweepHit> Sweep(const std::vector<WorldShape>& shapes, const Vector3& delta, std::uint32_t meets,
                                  const GameObject* self);

    void ForEach(const std::function<void(Collider&)>& fn) const;

private:
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;
    };
    struct Proxy {
        WorldShape shape;
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        std::uint32_t slot = 0, serial = 0;
        std::uint32_t layerBit = 0;
        bool trigger = false;
        bool dynamic = false;  // on a body that moves by itself
        bool reportsStays = true;
    };

    Proxy MakeProxy(std::uint32_t slot) const;
    // Calls f(proxy, bounds) once for each current collider whose cells meet `box`, the pending
    // ones included.
    void ForEachNear(const Bounds& box, const std::function<void(const Proxy&, const Bounds&)>& f);
    void NextStamp();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t nextSerial_ = 1;
    size_t count_ = 0;

    std::vector<Proxy> proxies_;
    std::vector<BroadphaseGrid::Entry> entries_;
    BroadphaseGrid grid_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<std::uint32_t> pending_;  // slots registered since the last sync
    std::vector<std::uint32_t> pendingSerials_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
};

}  // namespace bulwark
