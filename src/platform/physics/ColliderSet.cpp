/*
 * Keeps the registered colliders in reusable slots, copies them into proxies and grid entries on
 * Sync, and answers contact, ray, overlap and sweep queries from that snapshot. proxies_, entries_
 * and stamps_ share one index, the one the grid hands back, so they have to be filled together.
 * Queries compare a proxy's slot and serial with the live slots to pass over colliders removed
 * since the sync, then go through the pending list for those added since. FindContacts reads the
 * snapshot alone, so it belongs after a Sync.
 */
#include "platform/physics/ColliderSet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/ShapeRaycast.h"

namespace bulwark {

namespace {

constexpr std::uint32_t kPrefetchAhead = 4;

// A layer the table does not accept counts as layer 0. Sync makes the same choice for the meet
// mask, so bit and mask agree.
std::uint32_t LayerBit(const GameObject& obj) {
    const int layer = obj.Layer();
    return 1u << (LayerTable::IsLayer(layer) ? layer : 0);
}

// Pending colliders need this test because they bypass the grid, which leaves out non-finite boxes
// itself.
bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Does the ray reach the box within maxT?
bool RayMeetsBounds(const Bounds& b, const Vector3& o, const Vector3& d, float maxT) {
    // [t0, t1] is the stretch of the ray inside the slabs seen so far. On one axis, origin 0,
    // direction 2 and a box from 4 to 6 narrow it to [2, 3]; an empty stretch is a miss.
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        const float oi = (&o.x)[i], di = (&d.x)[i], lo = (&b.min.x)[i], hi = (&b.max.x)[i];
        // A ray parallel to the slab would divide by zero: it either runs between the two planes
        // or misses.
        if (di == 0) {
            if (oi < lo || oi > hi) return false;
            continue;
        }
        float a = (lo - oi) / di, c = (hi - oi) / di;
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

// Half the thinnest width of a box, or the radius for the other kinds. Sweep bases its step length
// on it.
float Feature(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Box) return std::min({s.halfSize.x, s.halfSize.y, s.halfSize.z});
    return s.radius;
}

}  // namespace

std::uint32_t ColliderSet::Add(Collider& c) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Every buffer with one entry per collider has room for all the slots: colliders of
        // pooled objects leaving and coming back (projectiles in flight) then make nothing.
        freeSlots_.reserve(slots_.capacity());
        stamps_.reserve(slots_.capacity());
        proxies_.reserve(slots_.capacity());
        entries_.reserve(slots_.capacity());
        grid_.Reserve(slots_.capacity());
    }
    slots_[slot] = Slot{&c, nextSerial_++};
    // 0 is the serial of an empty slot, so the counter passes over it when it wraps.
    if (nextSerial_ == 0) nextSerial_ = 1;
    ++count_;
    // The serial goes along with the slot: if the collider is removed and the slot taken again
    // before the next Sync, the older pending item no longer matches and is skipped.
    pending_.push_back(slot);
    pendingSerials_.push_back(slots_[slot].serial);
    return slot;
}

void ColliderSet::Remove(std::uint32_t slot) {
    // Ignoring an empty slot keeps a second Remove from putting it on the free list twice, which
    // would hand it to two colliders.
    if (slot >= slots_.size() || !slots_[slot].collider) return;
    // The proxy stays in the snapshot until the next Sync; clearing the slot is what makes
    // IsCurrent reject it.
    slots_[slot] = Slot{};
    freeSlots_.push_back(slot);
    --count_;
}

// The slot must hold a collider. The shape is taken from the object's placement now, so pending
// colliders, which get a new proxy in each query, follow their object.
ColliderSet::Proxy ColliderSet::MakeProxy(std::uint32_t slot) const {
    Proxy p;
    Collider& c = *slots_[slot].collider;
    p.collider = &c;
    p.object = &c.GetGameObject();
    p.slot = slot;
    p.serial = slots_[slot].serial;
    p.shape = c.ComputeWorldShape();
    p.layerBit = LayerBit(*p.object);
    p.trigger = c.isTrigger;
    p.reportsStays = c.reportsStays;
    const Rigidbody* body = c.AttachedRigidbody();
    p.dynamic = body && !body->isKinematic;
    return p;
}

void ColliderSet::Sync(const LayerTable& layers) {
    proxies_.clear();
    entries_.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(slots_.size());
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        // Colliders lie all over the heap: ask for one a few places on while this one is read.
        if (slot + kPrefetchAhead < count) __builtin_prefetch(slots_[slot + kPrefetchAhead].collider);
        if (!slots_[slot].collider) continue;
        proxies_.push_back(MakeProxy(slot));
        const Proxy& p = proxies_.back();
        const int layer = p.object->Layer();
        // Pushed even when the bounds are not finite, so that indices match proxies_. The last
        // field marks a solid without a dynamic body as passive; FindContacts would drop a pair of
        // those anyway.
        entries_.push_back({p.shape.ComputeBounds(), p.layerBit, layers.MeetMask(LayerTable::IsLayer(layer) ? layer : 0),
                            !p.trigger && !p.dynamic});
    }
    grid_.Build(entries_);
    // The grid now covers these colliders; left in the list, they would be reported twice.
    pending_.clear();
    pendingSerials_.clear();
    stamps_.assign(proxies_.size(), 0);
    stamp_ = 0;
}

void ColliderSet::FindContacts(ContactTracker& tracker) {
    pairs_.clear();
    grid_.FindPairs(pairs_);
    for (const auto& [i, j] : pairs_) {
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        if (a.object == b.object) continue;
        ContactKind kind;
        if (a.trigger || b.trigger)
            kind = ContactKind::Trigger;
        else if (a.dynamic || b.dynamic)
            kind = ContactKind::Collision;
        else
            continue;
        if (!ShapesOverlap(a.shape, b.shape)) continue;
        // The lower serial goes first, so a pair keeps its key from step to step whatever order
        // the grid gives: serials 12 and 7 make 7 << 32 | 12.
        const bool aFirst = a.serial < b.serial;
        const Proxy& lo = aFirst ? a : b;
        const Proxy& hi = aFirst ? b : a;
        tracker.Add(Contact{static_cast<std::uint64_t>(lo.serial) << 32 | hi.serial, lo.slot, hi.slot, kind,
                            kind == ContactKind::Trigger && a.reportsStays && b.reportsStays});
    }
}

void ColliderSet::NextStamp() {
    // Raising the stamp unmarks every entry at once without touching the array. When it wraps to
    // 0, old marks could match again, so they are cleared and counting restarts at 1.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
}

// The callback must not start another query on this set: that would raise stamp_ and let entries
// already seen through again.
void ColliderSet::ForEachNear(const Bounds& box, const std::function<void(const Proxy&, const Bounds&)>& f) {
    NextStamp();
    grid_.Query(box, [&](std::uint32_t i) {
        // An entry that spans several cells comes back from each; only the first gets past the
        // stamp.
        if (stamps_[i] == stamp_) return;
        stamps_[i] = stamp_;
        const Proxy& p = proxies_[i];
        if (IsCurrent(p.slot, p.serial) && entries_[i].box.Overlaps(box)) f(p, entries_[i].box);
    });
    for (size_t k = 0; k < pending_.size(); ++k) {
        if (!IsCurrent(pending_[k], pendingSerials_[k])) continue;
        const Proxy p = MakeProxy(pending_[k]);
        const Bounds b = p.shape.ComputeBounds();
        if (Finite(b) && b.Overlaps(box)) f(p, b);
    }
}

std::optional<RaycastHit> ColliderSet::Raycast(const Vector3& o, const Vector3& d, float maxDistance,
                                               std::uint32_t mask, bool triggers) {
    std::optional<RaycastHit> best;
    // Shrinks to the nearest hit so far, so boxes and shapes beyond it are turned down.
    float reach = maxDistance;
    auto test = [&](const Proxy& p, const Bounds& b) {
        if (!(p.layerBit & mask) || (p.trigger && !triggers) || !RayMeetsBounds(b, o, d, reach)) return;
        if (auto h = RaycastShape(p.shape, o, d, reach); h && (!best || h->distance < best->distance)) {
            best = RaycastHit{p.collider, o + d * h->distance, h->normal, h->distance};
            reach = h->distance;
        }
    };
    NextStamp();
    // Returning false ends the walk through one grid only. The fine grid is still walked after the
    // coarse one, with the reach already shortened.
    grid_.WalkRay(o, d, maxDistance, mask, [&](const std::uint32_t* it, const std::uint32_t* end, float tExit) {
        for (; it != end; ++it) {
            // The walk checks the mask for a whole cell, so single entries may still be of other
            // layers.
            if (!(entries_[*it].layerBit & mask) || stamps_[*it] == stamp_) continue;
            stamps_[*it] = stamp_;
            const Proxy& p = proxies_[*it];
            if (IsCurrent(p.slot, p.serial)) test(p, entries_[*it].box);
        }
        // Anything in a later cell is further away than a hit inside this one.
        return !(best && best->distance <= tExit);
    });
    // Pending colliders are in no cell, so a walk that ended early says nothing about them.
    for (size_t k = 0; k < pending_.size(); ++k) {
        if (!IsCurrent(pending_[k], pendingSerials_[k])) continue;
        const Proxy p = MakeProxy(pending_[k]);
        const Bounds b = p.shape.ComputeBounds();
        if (Finite(b)) test(p, b);
    }
    return best;
}

std::vector<RaycastHit> ColliderSet::RaycastAll(const Vector3& o, const Vector3& d, float maxDistance,
                                                std::uint32_t mask, bool triggers) {
    std::vector<RaycastHit> hits;
    auto test = [&](const Proxy& p, const Bounds& b) {
        if (!(p.layerBit & mask) || (p.trigger && !triggers) || !RayMeetsBounds(b, o, d, maxDistance)) return;
        if (auto h = RaycastShape(p.shape, o, d, maxDistance))
            hits.push_back(RaycastHit{p.collider, o + d * h->distance, h->normal, h->distance});
    };
    NextStamp();
    grid_.WalkRay(o, d, maxDistance, mask, [&](const std::uint32_t* it, const std::uint32_t* end, float) {
        for (; it != end; ++it) {
            if (!(entries_[*it].layerBit & mask) || stamps_[*it] == stamp_) continue;
            stamps_[*it] = stamp_;
            const Proxy& p = proxies_[*it];
            if (IsCurrent(p.slot, p.serial)) test(p, entries_[*it].box);
        }
        // Every hit is wanted, so the walk goes on to its end.
        return true;
    });
    for (size_t k = 0; k < pending_.size(); ++k) {
        if (!IsCurrent(pending_[k], pendingSerials_[k])) continue;
        const Proxy p = MakeProxy(pending_[k]);
        const Bounds b = p.shape.ComputeBounds();
        if (Finite(b)) test(p, b);
    }
    // Coarse grid, fine grid and pending colliders are tested one after another, so the hits are
    // not yet in order of distance. Equal distances keep the order they were found in.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> ColliderSet::Overlap(const WorldShape& shape, std::uint32_t mask, bool triggers) {
    std::vector<Collider*> found;
    const Bounds box = shape.ComputeBounds();
    if (!Finite(box)) return found;
    ForEachNear(box, [&](const Proxy& p, const Bounds&) {
        if ((p.layerBit & mask) && (!p.trigger || triggers) && ShapesOverlap(shape, p.shape)) found.push_back(p.collider);
    });
    return found;
}

// Gathers the solids near the path, steps along delta until one is touched, then narrows down the
// fraction between the last free step and the touching one.
std::optional<ColliderSet::SweepHit> ColliderSet::Sweep(const std::vector<WorldShape>& shapes, const Vector3& delta,
                                                        std::uint32_t meets, const GameObject* self) {
    if (shapes.empty()) return std::nullopt;
    Bounds swept = shapes[0].ComputeBounds();
    float feature = Feature(shapes[0]);
    for (const WorldShape& s : shapes) {
        const Bounds b = s.ComputeBounds();
        swept.Encapsulate(b);
        // The motion is straight and turns nothing, so the boxes at start and end together enclose
        // the whole path.
        swept.Encapsulate({b.min + delta, b.max + delta});
        feature = std::min(feature, Feature(s));
    }
    if (!Finite(swept)) return std::nullopt;
    auto overlapsAt = [&](const WorldShape& other, const Vector3& offset) {
        for (const WorldShape& s : shapes)
            if (ShapesOverlap(ShapeTranslated(s, offset), other)) return true;
        return false;
    };
    std::vector<Proxy> blockers;
    ForEachNear(swept, [&](const Proxy& p, const Bounds&) {
        if (p.trigger || p.dynamic || p.object == self || !(p.layerBit & meets)) return;
        // A solid overlapped at the start would stop the motion at once, so it is left out. The
        // proxy is copied because a pending collider's proxy lives only as long as the callback.
        if (!overlapsAt(p.shape, Vector3::Zero())) blockers.push_back(p);
    });
    if (blockers.empty()) return std::nullopt;
    // Steps no longer than the thinnest part of the moving shapes cannot jump over a blocker.
    const float length = delta.Magnitude();
    // A length of 3 with feature 0.5 gives 6 steps. The 1e-3 floor avoids dividing by zero, and a
    // zero delta still gets one step.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / std::max(feature, 1e-3f))), 1, 256);
    auto blockerAt = [&](float f) -> const Proxy* {
        for (const Proxy& p : blockers)
            if (overlapsAt(p.shape, delta * f)) return &p;
        return nullptr;
    };
    float free = 0;
    for (int k = 1; k <= steps; ++k) {
        float hitF = static_cast<float>(k) / static_cast<float>(steps);
        const Proxy* hit = blockerAt(hitF);
        if (!hit) {
            free = hitF;
            continue;
        }
        // Narrow down to the first touch, keeping the touching end.
        for (int i = 0; i < 12; ++i) {
            // free stays clear of the blockers and hitF stays touching. Twelve halvings shrink a
            // gap of 0.25 to 0.25 / 4096, about 0.00006 of the motion.
            const float mid = 0.5f * (free + hitF);
            if (const Proxy* h = blockerAt(mid)) {
                hitF = mid;
                // The earlier position may touch another blocker than the later one did.
                hit = h;
            } else {
                free = mid;
            }
        }
        return SweepHit{hitF, hit->slot, hit->serial};
    }
    return std::nullopt;
}

void ColliderSet::ForEach(const std::function<void(Collider&)>& fn) const {
    // Gathered first, so fn may register or remove colliders without upsetting the loop over
    // slots_. It must not destroy one that is still to come.
    std::vector<Collider*> live;
    for (const Slot& s : slots_)
        if (s.collider) live.push_back(s.collider);
    for (Collider* c : live) fn(*c);
}

}  // namespace bulwark
