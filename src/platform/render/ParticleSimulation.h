#pragma once

#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/LifeToken.h"
#include "platform/core/SystemPriority.h"

namespace bulwark {

class Engine;
class ParticleSystem;

// Advances every active ParticleSystem by the frame's scaled time, after the animators (so an
// effect played by an animation event starts the same frame) and before the tweens.
class ParticleSimulation final : public EngineSystem {
public:
    explicit ParticleSimulation(Engine&) {}

    int Priority() const override { return SystemPriority::Animation + 50; }
    void FrameUpdate(float dt) override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    std::size_t Count() const { return systems_.size(); }

private:
    std::vector<std::pair<ParticleSystem*, LifeWatch>> systems_;
};

}  // namespace bulwark
