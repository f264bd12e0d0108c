/*
 * Records a siege by listening to the game's events and by looking at the scene after each frame.
 * The constructor subscribes to the buildings, the castle's fall and the static spawn event, and
 * each spawn adds listeners for that enemy. AfterFrame gathers what no listener here records, such
 * as shaking, sinking and positions off the navmesh. Broken expectations only raise counters,
 * which the test reads. Create it after the buildings and before the first spawn, since earlier
 * enemies are not picked up.
 */
#include "support/SiegeWatch.h"

#include <algorithm>
#include <limits>

#include "bosses/BossAttacker.h"
#include "castle/Building.h"
#include "castle/BuildingDestroyingEffect.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "combat/Attacker.h"
#include "combat/DamageReciever.h"
#include "combat/MelleAttackEvents.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMover.h"
#include "enemies/PunchEnemyAttacker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/prefs/PrefsStore.h"

namespace bulwark::test {

int NearestStanding(const Castle& castle, const Vector3& from) {
    int nearest = -1;
    // Starting from infinity lets the first standing building win whatever its distance. For
    // buildings at x = 3 and x = -3 seen from 0, both give 9, and the strict comparison keeps the
    // first.
    float best = std::numeric_limits<float>::infinity();
    const auto& buildings = castle.Buildings();
    for (size_t i = 0; i < buildings.size(); ++i) {
        if (buildings[i]->IsDestroyed()) continue;
        float d = (buildings[i]->GetTransform().Position() - from).SqrMagnitude();
        if (d < best) best = d, nearest = static_cast<int>(i);
    }
    return nearest;
}

SiegeWatch::SiegeWatch(Engine& e, Castle& c, PrefsStore& p) : engine_(e), castle_(c), prefs_(p) {
    const auto& all = castle_.Buildings();
    // Records are added in castle order, so one index serves both lists throughout.
    for (size_t i = 0; i < all.size(); ++i) WatchBuilding(i);
    castleFell_ = castle_.AllBuildingsDestroyed.Add([this] {
        ++castleFalls;
        castleFellAt = Now();
    });
    spawned_ = EnemyController::Spawned.Add([this](EnemyController* const& enemy) { WatchEnemy(*enemy); });
}

// The static event outlives the scene; the scene's own events go with it.
SiegeWatch::~SiegeWatch() {
    EnemyController::Spawned.Remove(spawned_);
    if (castle_.IsAlive()) castle_.AllBuildingsDestroyed.Remove(castleFell_);
}

double SiegeWatch::Now() const { return engine_.GetTime().scaledTime; }

void SiegeWatch::AfterFrame() {
    const auto& buildings = castle_.Buildings();
    for (size_t i = 0; i < buildings.size(); ++i) FollowBuilding(*buildings[i], this->buildings[i]);
    // This adds one per key per frame: two keys present for three frames give 6. Zero is therefore
    // the telling value, not the size of the count.
    if (castleFalls == 0 && fallen == 0)
        for (size_t i = 0; i < buildings.size(); ++i)
            if (prefs_.HasKey(CastleHealthSaver::KeyOf(i))) ++keysBeforeAnyFall;
    NavigationSystem& nav = engine_.System<NavigationSystem>();
    for (auto& [enemy, seen] : enemies) {
        // Inactive enemies, such as those waiting in a pool, are not judged by where they are.
        if (!enemy->GetGameObject().ActiveInHierarchy()) continue;
        if (!nav.SamplePosition(enemy->GetTransform().Position(), 0.25f)) ++offMesh;
    }
}

void SiegeWatch::WatchBuilding(size_t index) {
    Building& building = *castle_.Buildings()[index];
    BuildingSeen seen;
    seen.restPosition = building.GetTransform().Position();
    auto* sinking = building.GetComponent<BuildingDestroyingEffect>();
    seen.endHeight = sinking->_endHeight;
    seen.sinkDuration = sinking->_duration;
    seen.ruins = sinking->_destroyedModel;
    seen.lastHeight = building.GetTransform().LocalPosition().y;
    buildings.push_back(seen);
    // The listeners capture the index, not a reference to the record, because `buildings` may move
    // its elements as it grows.
    building.DamageReciever()->Damaged.Add([this, index](const DamageInfo& info) { OnHit(index, info); });
    building.Destroyed.Add([this, index](Building* const&) { OnFell(index); });
}

void SiegeWatch::OnHit(size_t index, const DamageInfo& info) {
    ++buildings[index].hits;
    auto* attacker = info.Attacker();
    auto* enemy = attacker ? attacker->GetComponent<EnemyController>() : nullptr;
    // A hit with no attacker, or one that is not an enemy, looks up null, which is never a key
    // here, and so counts as outside a window.
    auto it = enemies.find(enemy);
    if (it == enemies.end() || !it->second.fistsOpen) {
        ++hitsOutsideWindows;
        return;
    }
    ++it->second.hits;
}

void SiegeWatch::OnFell(size_t index) {
    // The count goes up before the keys are checked, because the last fall is recognised by it
    // equalling the number of buildings.
    ++fallen;
    BuildingSeen& seen = buildings[index];
    seen.fellAt = Now();
    // The ruins should be showing, detached from any parent, and within 0.3 of where the building
    // stood.
    if (!seen.ruins->ActiveSelf() || seen.ruins->Parent() != nullptr ||
        Vector3::Distance(seen.ruins->GetTransform().Position(), seen.restPosition) > 0.3f)
        ++ruinsMisplaced;
    const auto& all = castle_.Buildings();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string key = CastleHealthSaver::KeyOf(i);
        // With three buildings, the first two falls expect every key, the fallen ones' included,
        // to match its building's health, and the third expects no keys at all. The saver must
        // have written before this listener runs, or mismatches are counted.
        if (fallen == static_cast<int>(all.size())) {
            if (prefs_.HasKey(key)) ++keysLeftAtTheEnd;
        } else if (!prefs_.HasKey(key) || prefs_.GetInt(key, -1) != all[i]->DamageReciever()->Health()) {
            ++keyMismatches;
        }
    }
}

// A record passes through three stages: standing while fellAt is negative, sinking until the
// object is deactivated, then gone, after which nothing more is recorded.
void SiegeWatch::FollowBuilding(Building& building, BuildingSeen& seen) {
    const Transform& t = building.GetTransform();
    if (seen.fellAt < 0) {
        seen.shake = std::max(seen.shake, Vector3::Distance(t.Position(), seen.restPosition));
        return;
    }
    if (seen.goneAt >= 0) return;
    if (!building.GetGameObject().ActiveSelf()) {
        seen.goneAt = Now();
        return;
    }
    float y = t.LocalPosition().y;
    // The small margin absorbs rounding. Heights of 0, -0.5 and then -0.4 count as a rise and
    // clear the flag for good.
    if (y > seen.lastHeight + 1e-4f) seen.sankSteadily = false;
    seen.lastHeight = y;
}

void SiegeWatch::WatchEnemy(EnemyController& enemy) {
    // Map elements stay in place when others are added, so the listeners below can keep this
    // reference.
    EnemySeen& seen = enemies[&enemy];
    seen.kind = enemy.GetGameObject().Parent() ? enemy.GetGameObject().Parent()->Name() : "";
    MelleAttackEvents* fists = nullptr;
    if (auto* punching = enemy.GetComponent<PunchEnemyAttacker>()) fists = punching->_attackEvents;
    if (auto* boss = enemy.GetComponent<BossAttacker>()) fists = boss->_attackEvents;
    if (fists) {
        fists->AttackStarted.Add([&seen] { seen.fistsOpen = true; });
        fists->AttackEnded.Add([&seen] { seen.fistsOpen = false; });
    }
    // Every new target starts a walk; the wave places the enemy before it chooses.
    enemy.EnemyMover()->MoveStarted.Add([this, &enemy, &seen] {
        if (seen.spawnedAt < 0) {
            seen.spawnedAt = Now();
            seen.spawnPoint = enemy.GetTransform().Position();
        }
        // A walk towards the same target again is not a new choice and is not judged twice.
        if (enemy.Target() == seen.lastTarget) return;
        seen.lastTarget = enemy.Target();
        // Without a target (the castle has fallen) it walks on to where its last one stood.
        int nearest = NearestStanding(castle_, enemy.GetTransform().Position());
        // Once nothing stands, having no target is the right choice.
        const DamageReciever* wanted =
            nearest < 0 ? nullptr : castle_.Buildings()[static_cast<size_t>(nearest)]->DamageReciever();
        if (enemy.Target() != wanted) ++wrongTargets;
    });
}

}  // namespace bulwark::test
