#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace bulwark {

class FieldSet;

// Where particles start and which way they fly (about the system's local up axis).
enum class ParticleShape { Cone, Sphere, Hemisphere };
// World: particles stay where they were emitted when the system moves. Local: they move with it.
enum class ParticleSpace { Local, World };

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int32_t count = 10;
    void Reflect(FieldSet& f);
};

// One stop of a colour gradient over a particle's life (time 0..1).
struct ParticleColorKey {
    float time = 0;
    Color color = Color::White();
    void Reflect(FieldSet& f);
};

// One live billboard. Position and velocity are in the system's simulation space; size and
// colour are the current ones (start values shaped by the over-life settings).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor;
    float size = 1;
    Color color;
};

// A CPU-simulated emitter of billboard particles. Play starts a cycle of `duration` seconds
// (repeated when looping) that emits `rateOverTime` particles a second plus its bursts; Stop
// ends emission and lets the live particles finish their lives; Clear removes them. The
// ParticleSimulation system advances every active system each frame; a renderer reads
// Particles(). Deactivating the object stops and clears it.
class ParticleSystem : public Component {
public:
    // The engine's own cap on one system's live particles, whatever maxParticles says.
    static constexpr int32_t kMaxParticles = 100000;
    static constexpr int kMaxLoopsPerStep = 1000;

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;  // plays whenever the object becomes active
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 downwards
    int32_t maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;   // the cone's half-angle in degrees
    float shapeRadius = 0.0f;   // particles start within this distance of the centre
    ParticleSpace simulationSpace = ParticleSpace::World;
    AnimationCurve sizeOverLifetime;                  // multiplies startSize; empty: 1
    std::vector<ParticleColorKey> colorOverLifetime;  // multiplies startColor; empty: white
    std::string texture;                              // the billboard's image, for the renderer

    void Reflect(FieldSet& f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts (or restarts) a cycle; a system already emitting goes on as it is.
    void Play();
    // Stops emitting; live particles go on until their lifetime ends.
    void Stop();
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Emitting, or a cycle that ended on its own still has live particles. False right after Stop.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Emitting or any particle alive.
    bool HasLiveParticles() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }

    // Advances particles by `dt` seconds, then emits for the same span. Called each frame.
    void Simulate(float dt);

    float SizeAt(float lifeShare) const;
    Color ColorAt(float lifeShare) const;

private:
    void EmitDuring(float from, float to);
    int Room() const;  // particles that may still be emitted under the caps
    void AdvanceParticles(float dt);
    void SpawnOne();
    Vector3 RandomDirection() const;

    void ReserveForPlay();

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool registered_ = false;
};

}  // namespace bulwark
