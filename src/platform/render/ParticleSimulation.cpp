#include "platform/render/ParticleSimulation.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"

namespace bulwark {

void ParticleSimulation::FrameUpdate(float dt) {
    // Simulating runs no game code, so the list cannot change under the loop.
    std::erase_if(systems_, [](const auto& entry) { return !entry.second.IsAlive(); });
    for (auto& [system, life] : systems_) system->Simulate(dt);
}

void ParticleSimulation::Add(ParticleSystem& system) {
    for (const auto& entry : systems_)
        if (entry.first == &system) return;
    systems_.emplace_back(&system, system.Life());
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    std::erase_if(systems_, [&](const auto& entry) { return entry.first == &system; });
}

}  // namespace bulwark
