#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "castle/Building.h"
#include "castle/BuildingDamagedEffect.h"
#include "castle/BuildingDestroyingEffect.h"
#include "castle/BuildingRepairEffect.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

// A castle built in code the way a level file builds it (one scene build, then the installers,
// then Awake in file order): a root "Castle" with the castle and its saver, and one building
// per given health, "House0", "House1", ... 10 units apart, each with its holder, the three
// effects and a "Ruins" child holding a dust particle system. An "Orc" attacker hits them.
// Nothing has started yet: StepFrames(1) runs Start (the castle loads the saved healths).
class CastleScene {
public:
    // `active` false builds the castle's tree inactive, for activating it later at run time.
    CastleScene(Engine& engine, const std::vector<int32_t>& healths, bool active = true);

    Castle& castle;
    std::vector<GameObject*> houses;
    std::vector<GameObject*> ruins;
    CharacterAttacker& orc;

    Building& BuildingAt(size_t i) const { return *houses[i]->GetComponent<Building>(); }
    DamageReciever& Holder(size_t i) const { return *houses[i]->GetComponent<DamageReciever>(); }
    BuildingDestroyingEffect& Destroying(size_t i) const { return *houses[i]->GetComponent<BuildingDestroyingEffect>(); }
    ParticleSystem& Dust(size_t i) const { return *ruins[i]->GetComponent<ParticleSystem>(); }

    void Hit(size_t i, int32_t damage) const;
    void Kill(size_t i) const { Hit(i, Holder(i).Health()); }

    static constexpr float SinkSeconds = 1.0f;
    static constexpr float SinkHeight = -5.0f;
    static constexpr float ShakeSeconds = 0.3f;
    static constexpr float ShakeStrength = 0.1f;

private:
    static Castle& MakeCastle(Scene& scene);
    void AddHouse(Scene& scene, int32_t health);
};

}  // namespace bulwark
