#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/events/ListenerList.h"

namespace bulwark {

class EnemyController;
class PlayerAreaTrigger;
class PlayerController;
class Scene;
class SyntheticInput;
class Weapon;

// How the autoplay bot fights with the hero, one decision a frame. It reads the scene (where
// the hero and the enemies are, which weapon is held) and acts only as a player would: a
// finger pressed, dragged and lifted anywhere on the screen steers the hero, and the weapon
// shortcut keys change weapons.
//   - the target is the enemy the shortest walk on the navmesh reaches, the finger steering
//     along that walk's next corner rather than straight through buildings;
//   - melee: walk at the target and through it (swings go on while walking);
//   - ranged: walk until the target is in shooting reach and the hero's shooting range lists
//     a target, then lift the finger and stand while the hero shoots;
//   - walking a second without getting anywhere, it plans again and goes sideways briefly;
//   - it never stands on a shop's area while it fights: a finger lifted there hands the hero
//     to the shop, and a fighter would not stop on it, so it walks off the area first;
//   - every `weaponTurnSeconds` it takes the next weapon of the hero's collection whose item
//     is unlocked.
class HeroFightStrategy {
public:
    struct Settings {
        float weaponTurnSeconds = 20;
        float shootReach = 9;      // stand still to shoot within this distance
        float meleeReach = 1.2f;   // stop walking this close to a melee target
        float dragPixels = 90;     // how far the finger is held from where it went down
        Vector2 fingerHome{540, 700};  // where on the screen the finger goes down
        float replanSeconds = 0.5f;    // how often the target and the walk to it are chosen again
    };

    HeroFightStrategy(SyntheticInput& input, Settings settings);
    ~HeroFightStrategy();
    HeroFightStrategy(const HeroFightStrategy&) = delete;
    HeroFightStrategy& operator=(const HeroFightStrategy&) = delete;

    // Called once before every frame; `now` is the game time in seconds.
    void Update(Scene& scene, double now);

    int WeaponChanges() const { return weaponChanges_; }

private:
    struct Tracked {
        EnemyController* enemy;
        LifeWatch life;
    };

    PlayerController* FindHero(Scene& scene);
    void FindShopAreas(Scene& scene);
    const PlayerAreaTrigger* ShopAreaAround() const;
    void StandOrLeaveShopArea();
    void DropGone();
    const EnemyController* ChooseTarget(const Vector3& from, double now);
    Vector3 NextCorner(const Vector3& at) const;
    void ChooseWeapon(PlayerController& hero, double now);
    static bool ShootTargetsListed(PlayerController& hero);
    bool Stuck(const Vector3& at, double now);
    bool Alive(const EnemyController* enemy) const;
    void Steer(const Vector3& towards);
    void StandStill();
    static bool IsRanged(const Weapon* weapon);

    SyntheticInput& input_;
    Settings settings_;
    PlayerController* hero_ = nullptr;
    LifeWatch heroLife_;
    std::vector<Tracked> enemies_;
    struct ShopArea {
        const PlayerAreaTrigger* trigger;
        LifeWatch life;
    };
    std::vector<ShopArea> shopAreas_;  // found with the hero
    ListenerId spawnedId_ = 0;
    bool fingerDown_ = false;
    double nextWeaponTurn_ = -1;
    Vector3 lastProgressAt_;
    double lastProgressTime_ = 0;
    double sidestepUntil_ = -1;
    const EnemyController* target_ = nullptr;
    std::vector<Vector3> path_;  // corners of the walk to the target, ending with it
    double nextPlan_ = -1;
    float sidestepSign_ = 1;
    int weaponChanges_ = 0;
};

}  // namespace bulwark
