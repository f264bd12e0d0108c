/*
 * Emits, moves and fades particles on the CPU. Enabling puts the system on ParticleSimulation's
 * list, whose frame update calls Simulate; that ages and moves the live particles, then emits for
 * the same span through EmitDuring, Emit and SpawnOne. emitting_ tells whether a cycle is running,
 * while playing_ stays set until a cycle that ended by itself has lost its last particle. Live
 * particles share one vector, so references taken from Particles() may dangle after a step, an
 * Emit or a Clear.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSimulation.h"

namespace bulwark {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
    GetScene().GetEngine().System<ParticleSimulation>().Add(*this);
    registered_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
    if (!registered_) return;
    registered_ = false;
    if (auto* sim = GetScene().GetEngine().FindSystem<ParticleSimulation>()) sim->Remove(*this);
}

void ParticleSystem::OnDestroy() {
    if (registered_) OnDisable();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    ReserveForPlay();
    cycleTime_ = 0;
    rateCarry_ = 0;
    playing_ = true;
    emitting_ = true;
}

// Room for what a playing system keeps alive at once (its rate over a particle's life and all
// its bursts, for every cycle whose particles may still live, as when a hit effect plays again
// before its last burst faded), made when it first plays rather than grown while it emits.
void ParticleSystem::ReserveForPlay() {
    // With the defaults, 10 a second for 1 second, this is 11; lifetime 1 over duration 1 gives 2
    // overlapping cycles, so room is made for 22. Doubles keep large burst counts from overflowing
    // before the cap applies.
    double cycle = std::ceil(std::max(0.0f, rateOverTime) * std::max(0.0f, startLifetime)) + 1;
    for (const ParticleBurst& b : bursts) cycle += std::max(0, b.count);
    const double overlapping = std::ceil(std::max(0.0f, startLifetime) / std::max(duration, 0.05f)) + 1;
    const double expected = cycle * overlapping;
    const double cap = std::clamp(maxParticles, 0, kMaxParticles);
    const auto room = static_cast<size_t>(std::min(expected, cap));
    if (room > particles_.capacity()) particles_.reserve(room);
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

int ParticleSystem::Room() const {
    const int cap = std::clamp(maxParticles, 0, kMaxParticles);
    // If maxParticles drops to 50 while 80 are alive, this gives 0 rather than -30, and the
    // surplus lives out its time.
    return std::max(0, cap - static_cast<int>(particles_.size()));
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap would be dropped one by one; asking for millions costs nothing.
    count = std::min(count, Room());
    // A burst grows the list once rather than doubling it step by step.
    const size_t needed = particles_.size() + static_cast<size_t>(std::max(count, 0));
    // At least doubling keeps a run of small emits from copying the list again for each one.
    if (needed > particles_.capacity()) particles_.reserve(std::max(needed, 2 * particles_.capacity()));
    for (int i = 0; i < count; ++i) SpawnOne();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Moving comes before emitting, so a particle emitted in this step keeps age 0 and its start
    // position until the next.
    AdvanceParticles(dt);
    if (emitting_) {
        float from = cycleTime_;
        float left = dt;
        // A long frame may span several loops; each part of the span emits its own share (up to
        // a bound, for a tiny duration against a long frame).
        for (int loops = 0; emitting_ && left > 0 && loops < kMaxLoopsPerStep; ++loops) {
            // A duration of 0 would make spans of no length, and left would not shrink.
            const float cycle = std::max(duration, 1e-4f);
            const float to = std::min(cycle, from + left);
            // Looping with duration 1, at 0.9 and with dt 0.3, this emits for 0.9 to 1, then for 0
            // to 0.2, and cycleTime_ ends at 0.2.
            EmitDuring(from, to);
            left -= to - from;
            if (to < cycle) {
                from = to;
                break;
            }
            from = 0;
            if (!looping) emitting_ = false;
        }
        cycleTime_ = from;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Emits for the cycle span [from, to): the rate's share and every burst whose time lies in it.
void ParticleSystem::EmitDuring(float from, float to) {
    // Carries fractions between steps: 10 a second over 0.25 s owes 2.5, so 2 come out and 0.5
    // waits; the next equal step owes 3.
    rateCarry_ += std::max(0.0f, rateOverTime) * (to - from);
    // What the cap has no room for is not owed later either.
    const float room = static_cast<float>(Room());
    // Written as !(a < b) so that NaN is caught too. With room for 5 and 9.5 owed, the carry
    // becomes 5.5: 5 come out and 0.5 stays. This also bounds the value before the cast to int.
    if (!(rateCarry_ < room + 1.0f)) rateCarry_ = room + (std::isfinite(rateCarry_) ? rateCarry_ - std::floor(rateCarry_) : 0.0f);
    const int byRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(byRate);
    Emit(byRate);
    // The rate has taken its share of the room first. The span is half-open, so a burst on the
    // boundary between two steps fires in the later one alone, and a burst at 1 does not fire in a
    // 1 second cycle.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::AdvanceParticles(float dt) {
    const Vector3 gravity = Vector3::Down() * (kGravity * gravityModifier);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity comes first, so the move already uses this step's gravity: from rest, with
        // modifier 1 and dt 0.1, y velocity becomes -0.981 and the move is -0.0981.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before the next loop, which keeps share below 1. SpawnOne refuses a
    // lifetime of 0 or less, so that loop's division is valid.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    for (Particle& p : particles_) {
        const float share = p.age / p.lifetime;
        // Scales the start value, not the current size, so the factor does not compound from step
        // to step.
        p.size = p.startSize * SizeAt(share);
        const Color tint = ColorAt(share);
        p.color = {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b, p.startColor.a * tint.a};
    }
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles || startLifetime <= 0) return;
    const Vector3 dir = RandomDirection();
    Vector3 offset;
    if (shapeRadius > 0) {
        // A cone's directions are flattened so that particles start on a disc across the axis; the
        // other shapes start inside a ball or half ball.
        Vector3 spread = shape == ParticleShape::Cone ? Vector3::ProjectOnPlane(dir, Vector3::Up()) : dir;
        offset = spread.Normalized() * (shapeRadius * Random::Value());
    }
    Particle p;
    p.position = offset;
    p.velocity = dir * startSpeed;
    // Converted once here, so later moves of the object leave the particle alone. Local particles
    // keep their offset, and WorldPosition converts it on reading.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.lifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    // Set here because the particle can be drawn before AdvanceParticles first reaches it.
    p.size = startSize * SizeAt(0);
    const Color tint = ColorAt(0);
    p.color = {startColor.r * tint.r, startColor.g * tint.g, startColor.b * tint.b, startColor.a * tint.a};
    particles_.push_back(p);
}

// A direction about local up: within the cone, or anywhere on the (half) sphere.
Vector3 ParticleSystem::RandomDirection() const {
    const float turn = Random::Value() * 2.0f * Mathf::PI;
    float cosPolar;
    switch (shape) {
        case ParticleShape::Cone: {
            const float maxAngle = Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
            // An even spread of the cosine covers the cap evenly, where an even spread of the
            // angle would crowd the axis. For a half-angle of 60 degrees, a random 0.5 gives 1 -
            // 0.5 * 0.5 = 0.75, about 41 degrees off the axis.
            cosPolar = 1.0f - Random::Value() * (1.0f - std::cos(maxAngle));
            break;
        }
        case ParticleShape::Hemisphere: cosPolar = Random::Value(); break;
        default: cosPolar = 1.0f - 2.0f * Random::Value(); break;
    }
    const float sinPolar = std::sqrt(std::max(0.0f, 1.0f - cosPolar * cosPolar));
    return {sinPolar * std::cos(turn), cosPolar, sinPolar * std::sin(turn)};
}

float ParticleSystem::SizeAt(float lifeShare) const {
    return sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(lifeShare);
}

Color ParticleSystem::ColorAt(float lifeShare) const {
    const auto& keys = colorOverLifetime;
    if (keys.empty()) return Color::White();
    if (lifeShare <= keys.front().time) return keys.front().color;
    // Keys must be in rising time order. Between keys at 0.2 and 0.6, a share of 0.3 gives t = 0.1
    // / 0.4 = 0.25; past the last key its colour holds.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (lifeShare > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float t = span > 0 ? (lifeShare - keys[i - 1].time) / span : 1.0f;
        return Color::Lerp(keys[i - 1].color, keys[i].color, t);
    }
    return keys.back().color;
}

void ParticleBurst::Reflect(FieldSet& f) {
    f.Field("time", time, FieldRange::AtLeast(0));
    f.Field("count", count, FieldRange::Between(0, ParticleSystem::kMaxParticles));
}

void ParticleColorKey::Reflect(FieldSet& f) {
    f.Field("time", time);
    f.Field("color", color);
}

void ParticleSystem::Reflect(FieldSet& f) {
    f.Field("duration", duration, FieldRange::AtLeast(0));
    f.Field("looping", looping);
    f.Field("playOnAwake", playOnAwake);
    f.Field("startLifetime", startLifetime, FieldRange::AtLeast(0));
    f.Field("startSpeed", startSpeed);
    f.Field("startSize", startSize, FieldRange::AtLeast(0));
    f.Field("startColor", startColor);
    f.Field("gravityModifier", gravityModifier);
    f.Field("maxParticles", maxParticles, FieldRange::Between(0, kMaxParticles));
    f.Field("rateOverTime", rateOverTime, FieldRange::Between(0, kMaxParticles));
    f.Field("bursts", bursts);
    f.Enum("shape", shape, {"Cone", "Sphere", "Hemisphere"});
    f.Field("shapeAngle", shapeAngle);
    f.Field("shapeRadius", shapeRadius, FieldRange::AtLeast(0));
    f.Enum("simulationSpace", simulationSpace, {"Local", "World"});
    f.Field("sizeOverLifetime", sizeOverLifetime);
    f.Field("colorOverLifetime", colorOverLifetime);
    f.Field("texture", texture);
}

BULWARK_COMPONENT(ParticleSystem)

}  // namespace bulwark
