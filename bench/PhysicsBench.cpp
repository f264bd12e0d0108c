/*
 * Times trigger-contact steps and raycasts in this engine's physics world and, where
 * BULWARK_HAVE_BULLET is set, runs the same scenes through Bullet. A seeded generator builds the
 * objects, so both libraries get identical input. In the contact benchmarks one untimed step
 * primes the world, then each iteration moves the items and copies their positions with the clock
 * paused, and only the collision step and its event delivery are timed. The ray benchmarks build a
 * static level once and cast the same rays in each iteration. The reported pair, event and hit
 * counters let the results of the libraries be compared alongside their times.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#if BULWARK_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace bulwark {
namespace {

// The game's trigger mix: 80 % enemies (spheres and capsules of radius 0.5 walking at 3 m/s),
// 15 % projectiles (radius 0.15 flying at 20 m/s), 5 % static range volumes (radius 6), spread
// at 8 m² per trigger. Only enemy–projectile and enemy–range pairs may meet.
constexpr int kEnemyLayer = 8, kProjectileLayer = 12, kRangeLayer = 14, kBuildingLayer = 11;
// Used both to move the items and to step the world: an enemy covers 0.06 m per step and a
// projectile 0.4 m.
constexpr float kStep = 0.02f;

enum class Kind { Enemy, Projectile, Range };

struct Item {
    Kind kind;
    Vector3 position, velocity;
    float radius;
    float height;  // 0: a sphere
};

// Holds the positions that both scenes copy from. The scenes never write back, so Advance is the
// one place where items move.
struct Mix {
    std::vector<Item> items;
    float half = 0;

    static Mix Make(int n) {
        Mix m;
        // Half the side of a square with 8 m² per item: n = 1000 gives sqrt(8000) / 2, about 44.7,
        // so the field runs from -44.7 to 44.7 on x and z.
        m.half = std::sqrt(8.0f * static_cast<float>(n)) * 0.5f;
        // The fixed seed makes repeated calls with the same n return the same items, which the
        // comparison between libraries depends on. Adding or reordering draws from rng changes the
        // whole layout.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> pos(-m.half, m.half), turn(0, 6.2831853f);
        for (int i = 0; i < n; ++i) {
            const int slot = i % 20;  // 16 enemies, 3 projectiles, 1 range volume in every 20
            const float a = turn(rng);
            const Vector3 heading{std::cos(a), 0, std::sin(a)};
            const Vector3 at{pos(rng), 1, pos(rng)};
            // Odd enemy slots become capsules of height 2 and even ones spheres, so each full
            // group of 20 has eight of either.
            if (slot < 16)
                m.items.push_back({Kind::Enemy, at, heading * 3.0f, 0.5f, slot % 2 ? 2.0f : 0.0f});
            else if (slot < 19)
                m.items.push_back({Kind::Projectile, at, heading * 20.0f, 0.15f, 0});
            else
                m.items.push_back({Kind::Range, at, {}, 6.0f, 0});
        }
        return m;
    }

    // Moves the items one step and wraps them round the field's edges, which keeps the density
    // constant however many iterations run. One correction per axis is enough because a step is
    // far shorter than the field: with half = 44.7, x = 44.9 becomes -44.5.
    void Advance() {
        for (Item& it : items) {
            it.position += it.velocity * kStep;
            for (float* c : {&it.position.x, &it.position.z}) {
                if (*c > half) *c -= 2 * half;
                if (*c < -half) *c += 2 * half;
            }
        }
    }
};

// Clears the whole table before allowing the two pairs, so the result doesn't depend on what a new
// LayerTable permits.
LayerTable MixLayers() {
    LayerTable t;
    for (int a = 0; a < LayerTable::kCount; ++a)
        for (int b = 0; b < LayerTable::kCount; ++b) t.SetMeet(a, b, false);
    t.SetMeet(kEnemyLayer, kProjectileLayer, true);
    t.SetMeet(kEnemyLayer, kRangeLayer, true);
    return t;
}

int LayerOf(Kind k) {
    return k == Kind::Enemy ? kEnemyLayer : (k == Kind::Projectile ? kProjectileLayer : kRangeLayer);
}

// Counts the contacts an object hears.
struct ContactCounter : Component {
    std::int64_t enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// The engine's side of the comparison. The engine member must stay first, because the scene and
// world references are initialised from it.
struct OurScene {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Bench");
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    std::vector<Transform*> moving;
    // Points into the Mix given to the constructor, index for index with moving. That Mix must
    // outlive this scene and its items vector must not be resized; Advance is fine because it
    // changes the items in place.
    std::vector<const Item*> movingItems;
    std::vector<ContactCounter*> counters;

    explicit OurScene(const Mix& mix, const LayerTable& layers) {
        world.SetLayers(layers);
        for (const Item& it : mix.items) {
            GameObject& go = scene.CreateObject("T");
            go.SetLayer(LayerOf(it.kind));
            go.GetTransform().SetPosition(it.position);
            if (it.height > 0)
                go.AddComponent<CapsuleCollider>([&](CapsuleCollider& c) {
                    c.radius = it.radius;
                    c.height = it.height;
                    c.isTrigger = true;
                });
            else
                go.AddComponent<SphereCollider>([&](SphereCollider& c) {
                    c.radius = it.radius;
                    c.isTrigger = true;
                });
            counters.push_back(&go.AddComponent<ContactCounter>());
            // Range volumes never move, so they are left out of the list that Place rewrites.
            if (it.kind != Kind::Range) {
                moving.push_back(&go.GetTransform());
                movingItems.push_back(&it);
            }
        }
    }
    void Place() {
        for (size_t i = 0; i < moving.size(); ++i) moving[i]->SetPosition(movingItems[i]->position);
    }
    // A running total since the scene was built, including the priming step, so callers divide by
    // the iterations plus one.
    std::int64_t Events() const {
        std::int64_t n = 0;
        for (const ContactCounter* c : counters) n += c->enters + c->stays + c->exits;
        return n;
    }
};

void ContactsOurs(benchmark::State& state) {
    Mix mix = Mix::Make(static_cast<int>(state.range(0)));
    OurScene ours(mix, MixLayers());
    // The first step meets all the objects as new. Running it before the loop keeps that one-off
    // work out of the timings.
    ours.world.FixedStep(kStep);
    for (auto _ : state) {
        // Moving the items and writing the transforms is set-up, so the clock stops for it;
        // whatever the world does about changed transforms inside FixedStep is still timed.
        state.PauseTiming();
        mix.Advance();
        ours.Place();
        state.ResumeTiming();
        ours.world.FixedStep(kStep);
    }
    state.counters["pairs"] = static_cast<double>(ours.world.ContactCount());
    state.counters["events/step"] = static_cast<double>(ours.Events()) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(ContactsOurs)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

#if BULWARK_HAVE_BULLET

// Bullet lets a pair through its broadphase only if each side's group is in the other's mask.
// Enemies (group 1, mask 6) therefore meet projectiles (2) and ranges (4), while enemy–enemy fails
// on 1 & 6 = 0 and projectile–range on 2 & 1 = 0. This mirrors MixLayers.
short GroupOf(Kind k) { return k == Kind::Enemy ? 1 : (k == Kind::Projectile ? 2 : 4); }
short MaskOf(Kind k) { return k == Kind::Enemy ? (2 | 4) : 1; }

// A Bullet collision world with the same objects; each step finds the touching pairs from the
// narrowphase manifolds and diffs them with the same tracker as ours.
struct BulletScene {
    // Members are built in declaration order, so the configuration, dispatcher and broadphase
    // exist before the world that takes their addresses.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::int64_t> heard;
    ContactTracker tracker;
    std::vector<Contact> enters, stays, exits;
    struct Round {
        float radius, halfSegment;  // a sphere, or an upright capsule round a segment
    };
    std::vector<Round> rounds;  // per object

    // Bullet measures a capsule's height between the centres of its caps, so both radii come off
    // the total: radius 0.5 and height 2 leave a segment of 1. The returned pointer stays valid
    // when shapes grows, because the vector owns the shapes through unique_ptr.
    btCollisionShape* Shape(float radius, float height) {
        if (height > 0)
            shapes.push_back(std::make_unique<btCapsuleShape>(radius, height - 2 * radius));
        else
            shapes.push_back(std::make_unique<btSphereShape>(radius));
        return shapes.back().get();
    }

    // Registers one object and keeps objects, heard and rounds in parallel: the user index is the
    // position in all three. The transform has to be complete before addCollisionObject, which
    // computes the bounding box from it. The shape is not owned here and may be shared by many
    // objects.
    btCollisionObject& Add(btCollisionShape* shape, const Vector3& at, short group, short mask, bool fixed,
                           float yawDeg = 0) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape);
        obj->getWorldTransform().setIdentity();
        obj->getWorldTransform().setOrigin({at.x, at.y, at.z});
        obj->getWorldTransform().setRotation(btQuaternion(btVector3(0, 1, 0), yawDeg * 0.0174533f));
        obj->setUserIndex(static_cast<int>(objects.size()));
        obj->setUserPointer(this);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (fixed) {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // A sleeping object counts as inactive, so with forced updates turned off the world
            // skips its bounding box in each step. The box computed when it was added stays right
            // as long as it doesn't move.
            obj->setActivationState(ISLAND_SLEEPING);
        }
        obj->setCollisionFlags(flags);
        world.addCollisionObject(obj.get(), group, mask);
        objects.push_back(std::move(obj));
        heard.push_back(0);
        rounds.push_back(RoundOf(*shape));
        return *objects.back();
    }

    // Reduces a shape to what OverlapOnly needs. The enemy capsule gives {0.5, 0.5}, a sphere has
    // a half segment of 0, and a negative radius marks a shape that the overlap test must skip.
    static Round RoundOf(const btCollisionShape& shape) {
        if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            return {c.getRadius(), c.getHalfHeight()};
        }
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return {static_cast<const btSphereShape&>(shape).getRadius(), 0};
        return {-1, 0};  // a building: never a trigger pair
    }

    // The trigger-only near callback: no narrowphase and no manifolds, only whether the two
    // rounds overlap, straight into the tracker.
    static void OverlapOnly(btBroadphasePair& pair, btCollisionDispatcher&, const btDispatcherInfo&) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // The callback is a plain function pointer without state, so the scene comes from the user
        // pointer that Add stored. Both objects belong to the same scene, so either would do.
        auto* scene = static_cast<BulletScene*>(a->getUserPointer());
        auto ia = static_cast<std::uint32_t>(a->getUserIndex()), ib = static_cast<std::uint32_t>(b->getUserIndex());
        const Round& ra = scene->rounds[ia];
        const Round& rb = scene->rounds[ib];
        if (ra.radius < 0 || rb.radius < 0) return;
        const btVector3 d = a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin();
        // Vertical gap between two upright segments, zero where their heights overlap. A capsule
        // enemy and a projectile both at y = 1 give max(0, 0 - 0.5 - 0) = 0, so they touch when
        // their horizontal distance is at most 0.5 + 0.15 = 0.65. Squares are compared to avoid a
        // root.
        const float dy = std::max(0.0f, std::fabs(d.y()) - ra.halfSegment - rb.halfSegment);
        const float reach = ra.radius + rb.radius;
        if (d.x() * d.x() + d.z() * d.z() + dy * dy > reach * reach) return;
        // The broadphase may report a pair in either order. Sorting gives the pair one key in
        // every step, so the tracker can recognise it as the same contact: objects 7 and 3 become
        // 3 and 7, with key 4 << 32 | 8.
        if (ia > ib) std::swap(ia, ib);
        scene->tracker.Add(Contact{static_cast<std::uint64_t>(ia + 1) << 32 | (ib + 1), ia, ib, ContactKind::Trigger});
    }

    explicit BulletScene(const Mix& mix) {
        // Limits the bounding box refresh in each step to active objects, which here are the
        // moving ones.
        world.setForceUpdateAllAabbs(false);
        // Four shapes serve all the items. Their sizes repeat those in Mix::Make and aren't read
        // from the items, so a change there must be made here too.
        btCollisionShape* enemySphere = Shape(0.5f, 0);
        btCollisionShape* enemyCapsule = Shape(0.5f, 2);
        btCollisionShape* projectile = Shape(0.15f, 0);
        btCollisionShape* range = Shape(6, 0);
        for (const Item& it : mix.items) {
            btCollisionShape* s = it.kind == Kind::Range ? range
                                  : it.kind == Kind::Projectile ? projectile
                                  : it.height > 0 ? enemyCapsule
                                                  : enemySphere;
            Add(s, it.position, GroupOf(it.kind), MaskOf(it.kind), it.kind == Kind::Range);
        }
    }
    // Relies on the constructor having added one object per item in order, so item i is object i.
    // Only the transforms are written; the bounding boxes follow in the next detection, inside the
    // timed part.
    void Place(const Mix& mix) {
        for (size_t i = 0; i < mix.items.size(); ++i)
            if (mix.items[i].kind != Kind::Range) {
                const Vector3& p = mix.items[i].position;
                objects[i]->getWorldTransform().setOrigin({p.x, p.y, p.z});
            }
    }
    void StepOverlapOnly() {
        dispatcher.setNearCallback(&OverlapOnly);
        // Must come before the detection, because OverlapOnly adds contacts to the tracker while
        // the detection runs. Step can begin its round afterwards, since it reads the manifolds
        // once detection is done.
        tracker.BeginStep();
        world.performDiscreteCollisionDetection();
        Dispatch();
    }
    void Step() {
        world.performDiscreteCollisionDetection();
        tracker.BeginStep();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            // A manifold can exist with no contact points, or with points still a small distance
            // apart, so its presence alone doesn't mean touching. One point at distance zero or
            // less is enough.
            for (int j = 0; j < m->getNumContacts() && !touching; ++j) touching = m->getContactPoint(j).getDistance() <= 0;
            if (!touching) continue;
            auto a = static_cast<std::uint32_t>(m->getBody0()->getUserIndex());
            auto b = static_cast<std::uint32_t>(m->getBody1()->getUserIndex());
            if (a > b) std::swap(a, b);
            tracker.Add(Contact{static_cast<std::uint64_t>(a + 1) << 32 | (b + 1), a, b, ContactKind::Trigger});
        }
        Dispatch();
    }
    // Turns the step's contacts into enter, stay and exit events and credits both objects of each,
    // so one lasting pair adds two to Events per step.
    void Dispatch() {
        tracker.Diff(enters, stays, exits);
        for (const auto* list : {&enters, &stays, &exits})
            for (const Contact& c : *list) {
                ++heard[c.slotA];
                ++heard[c.slotB];
            }
    }
    std::int64_t Events() const {
        std::int64_t n = 0;
        for (std::int64_t h : heard) n += h;
        return n;
    }
};

void ContactsBullet(benchmark::State& state) {
    Mix mix = Mix::Make(static_cast<int>(state.range(0)));
    BulletScene bullet(mix);
    // Primes the broadphase and the tracker outside the timing, as ContactsOurs does with its own
    // world. It also accounts for the extra step in the events/step divisor.
    bullet.Step();
    for (auto _ : state) {
        state.PauseTiming();
        mix.Advance();
        bullet.Place(mix);
        state.ResumeTiming();
        bullet.Step();
    }
    state.counters["pairs"] = static_cast<double>(bullet.tracker.LastStepCount());
    state.counters["events/step"] = static_cast<double>(bullet.Events()) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(ContactsBullet)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Bullet's broadphase with a near callback that only tests overlap: what finding trigger pairs
// costs there without the narrowphase's contact manifolds, which triggers never need.
void ContactsBulletOverlapOnly(benchmark::State& state) {
    Mix mix = Mix::Make(static_cast<int>(state.range(0)));
    BulletScene bullet(mix);
    // The priming step uses the same path as the timed ones, so the default near callback never
    // runs on this scene.
    bullet.StepOverlapOnly();
    for (auto _ : state) {
        state.PauseTiming();
        mix.Advance();
        bullet.Place(mix);
        state.ResumeTiming();
        bullet.StepOverlapOnly();
    }
    state.counters["pairs"] = static_cast<double>(bullet.tracker.LastStepCount());
    state.counters["events/step"] = static_cast<double>(bullet.Events()) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(ContactsBulletOverlapOnly)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

#endif

// A level: 4,000 enemies among 80 buildings (turned boxes 4–10 m); 1,000 rays at enemy height
// with the buildings' mask, 5–40 m long, triggers ignored.
struct RayLevel {
    Mix enemies = Mix::Make(4000);
    struct Building {
        Vector3 at, size;
        float yaw;
    };
    std::vector<Building> buildings;
    struct Ray {
        Vector3 origin, dir;
        float length;
    };
    std::vector<Ray> rays;

    RayLevel() {
        // Turns every item into a motionless enemy of radius 0.5, keeping its position and height.
        // Former projectiles and range volumes have height 0 and become spheres, so 4,000 items
        // give 1,600 capsules and 2,400 spheres.
        for (Item& it : enemies.items) it = {Kind::Enemy, it.position, {}, 0.5f, it.height};
        std::mt19937 rng(9);
        std::uniform_real_distribution<float> pos(-enemies.half, enemies.half), size(4, 10), turn(0, 360),
            length(5, 40);
        // A centre at y = 3 with height 6 stands the box on y = 0 and reaches y = 6, so the
        // horizontal rays at y = 1 pass through the buildings' height. Braced lists evaluate left
        // to right, which keeps the order of the random draws fixed.
        for (int i = 0; i < 80; ++i) buildings.push_back({{pos(rng), 3, pos(rng)}, {size(rng), 6, size(rng)}, turn(rng)});
        for (int i = 0; i < 1000; ++i) {
            const float a = turn(rng) * 0.0174533f;
            rays.push_back({{pos(rng), 1, pos(rng)}, {std::cos(a), 0, std::sin(a)}, length(rng)});
        }
    }
};

void RaycastsOurs(benchmark::State& state) {
    RayLevel level;
    OurScene ours(level.enemies, LayerTable{});
    for (const auto& b : level.buildings) {
        GameObject& go = ours.scene.CreateObject("Building");
        go.SetLayer(kBuildingLayer);
        go.GetTransform().SetPosition(b.at);
        go.GetTransform().SetEulerAngles({0, b.yaw, 0});
        go.AddComponent<BoxCollider>([&](BoxCollider& c) { c.size = b.size; });
    }
    ours.world.FixedStep(kStep);
    int hits = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reports the hits of one pass over the rays and
        // not a sum that grows with the iterations.
        hits = 0;
        for (const auto& r : level.rays)
            if (Physics::Raycast(r.origin, r.dir, r.length, 1 << kBuildingLayer, QueryTriggerInteraction::Ignore)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(RaycastsOurs)->Unit(benchmark::kMicrosecond);

#if BULWARK_HAVE_BULLET

void RaycastsBullet(benchmark::State& state) {
    RayLevel level;
    BulletScene bullet(level.enemies);
    for (const auto& b : level.buildings) {
        // Bullet's box takes half extents, while BoxCollider above is given the full size: {8, 6,
        // 4} becomes {4, 3, 2}.
        bullet.shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        btCollisionObject& obj = bullet.Add(bullet.shapes.back().get(), b.at, 8, -1, true, b.yaw);
        // Replaces the flags that Add set, leaving the building static but no longer marked as
        // having no contact response.
        obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    bullet.world.updateAabbs();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& r : level.rays) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            // Bullet casts between two end points, so the direction and length are turned into an
            // end point.
            const btVector3 to = from + btVector3(r.dir.x, r.dir.y, r.dir.z) * r.length;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            // Group 8 is the buildings' own. Enemies have group 1, which this mask excludes, so
            // they are filtered out before any shape test, and the buildings' mask of -1 accepts
            // the ray.
            cb.m_collisionFilterGroup = 8;
            cb.m_collisionFilterMask = 8;
            bullet.world.rayTest(from, to, cb);
            if (cb.hasHit()) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(RaycastsBullet)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
}  // namespace bulwark
