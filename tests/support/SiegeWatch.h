#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/events/ListenerList.h"

namespace bulwark {
class Castle;
class DamageInfo;
class DamageReciever;
class Engine;
class EnemyController;
class GameObject;
class PrefsStore;
class Building;
}  // namespace bulwark

namespace bulwark::test {

struct EnemySeen {
    std::string kind;  // the name of the pool it came from
    double spawnedAt = -1;
    Vector3 spawnPoint;
    const DamageReciever* lastTarget = nullptr;
    bool fistsOpen = false;  // between its punch clip's AttackStarted and AttackEnded
    int hits = 0;
};

struct BuildingSeen {
    Vector3 restPosition;
    float endHeight = 0;
    float sinkDuration = 0;
    GameObject* ruins = nullptr;
    int hits = 0;
    float shake = 0;  // farthest it was seen from where it stands, while standing
    double fellAt = -1;
    double goneAt = -1;  // deactivated
    float lastHeight = 0;
    bool sankSteadily = true;
};

// The index of the castle's standing building nearest to `from` (squared distance, the
// earlier on a tie); -1 when none stands.
int NearestStanding(const Castle& castle, const Vector3& from);

// Everything a siege shows, gathered from the game's own events and from a look after every
// stepped frame: which enemies came out where and when, what they chose and hit, and how the
// buildings shook, fell, sank and were saved.
class SiegeWatch {
public:
    SiegeWatch(Engine& engine, Castle& castle, PrefsStore& prefs);
    ~SiegeWatch();
    SiegeWatch(const SiegeWatch&) = delete;
    SiegeWatch& operator=(const SiegeWatch&) = delete;

    void AfterFrame();

    std::map<EnemyController*, EnemySeen> enemies;
    std::vector<BuildingSeen> buildings;  // in the castle's order
    int castleFalls = 0;
    double castleFellAt = -1;
    int fallen = 0;
    int keysBeforeAnyFall = 0;  // health keys seen before any building fell
    int keyMismatches = 0;      // keys absent or not the health, at a fall that leaves some standing
    int keysLeftAtTheEnd = 0;   // keys still there once the last fell
    int hitsOutsideWindows = 0;
    int wrongTargets = 0;       // targets chosen that were not the nearest standing building
    int offMesh = 0;            // enemy positions seen off the navmesh
    int ruinsMisplaced = 0;

private:
    double Now() const;
    void WatchBuilding(size_t index);
    void OnHit(size_t index, const DamageInfo& info);
    void OnFell(size_t index);
    void FollowBuilding(Building& building, BuildingSeen& seen);
    void WatchEnemy(EnemyController& enemy);

    Engine& engine_;
    Castle& castle_;
    PrefsStore& prefs_;
    ListenerId spawned_{};
    ListenerId castleFell_{};
};

}  // namespace bulwark::test
