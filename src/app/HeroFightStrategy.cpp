#include "app/HeroFightStrategy.h"

#include <cmath>

#include "combat/TargetsHolder.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"
#include "player/PlayerAttackActivator.h"
#include "player/PlayerController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

namespace {
constexpr float kCloseToEnemy = 3;

// The shortcut of each collection position (none for 6 to 8).
bool ShortcutFor(size_t position, Key& key) {
    static constexpr Key kDigits[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5, Key::Alpha6};
    static constexpr Key kLetters[] = {Key::Q, Key::W, Key::E, Key::A, Key::S, Key::D};
    if (position < 6) key = kDigits[position];
    else if (position >= 9 && position < 15) key = kLetters[position - 9];
    else return false;
    return true;
}
}  // namespace

HeroFightStrategy::HeroFightStrategy(SyntheticInput& input, Settings settings) : input_(input), settings_(settings) {
    spawnedId_ = EnemyController::Spawned.Add([this](EnemyController* const& e) { enemies_.push_back({e, e->Life()}); });
}

HeroFightStrategy::~HeroFightStrategy() { EnemyController::Spawned.Remove(spawnedId_); }

PlayerController* HeroFightStrategy::FindHero(Scene& scene) {
    if (hero_ && heroLife_.IsAlive()) return hero_;
    hero_ = nullptr;
    for (size_t i = 0; i < scene.RootCount() && !hero_; ++i) {
        std::vector<PlayerController*> found = scene.Root(i).GetComponentsInChildren<PlayerController>(true);
        if (!found.empty()) hero_ = found.front();
    }
    if (hero_) heroLife_ = hero_->Life();
    return hero_;
}

void HeroFightStrategy::Update(Scene& scene, double now) {
    PlayerController* hero = FindHero(scene);
    if (!hero || !hero->GetGameObject().ActiveInHierarchy()) {
        StandStill();  // dead: wait for the rebirth
        return;
    }
    ChooseWeapon(*hero, now);
    const Vector3 at = hero->GetTransform().Position();
    float distance = 0;
    const EnemyController* enemy = NearestEnemy(at, distance);
    if (!enemy) {
        StandStill();
        return;
    }
    const Weapon* weapon = hero->WeaponChanger() ? hero->WeaponChanger()->CurrentWeapon() : nullptr;
    // A bow shoots only at what its range lists (nothing hidden behind an obstacle), so the
    // hero stands only with a target listed there.
    const bool ranged = IsRanged(weapon);
    const bool inReach = ranged ? distance <= settings_.shootReach && ShootTargetsListed(*hero)
                                : distance <= settings_.meleeReach;
    if (inReach) {
        StandStill();
        return;
    }
    Vector3 towards = enemy->GetTransform().Position() - at;
    // Pressing into the enemy is the fight itself; farther off, no headway means an obstacle.
    if (distance > kCloseToEnemy && Stuck(at, now)) towards = Vector3{towards.z, 0, -towards.x};
    Steer(towards);
}

bool HeroFightStrategy::ShootTargetsListed(PlayerController& hero) {
    auto* attack = hero.GetComponent<PlayerAttackActivator>();
    return attack && attack->_shootTargetsHolder && !attack->_shootTargetsHolder->DamageRecievers().empty();
}

// Walking for a second without getting half a unit further means something is in the way;
// the hero then goes sideways for a second.
bool HeroFightStrategy::Stuck(const Vector3& at, double now) {
    if (now < sidestepUntil_) return true;
    if (!fingerDown_ || Vector3::Distance(at, lastProgressAt_) > 0.5f) {
        lastProgressAt_ = at;
        lastProgressTime_ = now;
        return false;
    }
    if (now - lastProgressTime_ < 1) return false;
    sidestepUntil_ = now + 1;
    lastProgressTime_ = now + 1;
    return true;
}

const EnemyController* HeroFightStrategy::NearestEnemy(const Vector3& from, float& distance) {
    const EnemyController* nearest = nullptr;
    float best = 0;
    for (size_t i = 0; i < enemies_.size();) {
        if (!enemies_[i].life.IsAlive()) {
            enemies_[i] = enemies_.back();
            enemies_.pop_back();
            continue;
        }
        const EnemyController* e = enemies_[i++].enemy;
        if (!e->GetGameObject().ActiveInHierarchy() || e->IsDead()) continue;
        const float d = (e->GetTransform().Position() - from).SqrMagnitude();
        if (!nearest || d < best) {
            nearest = e;
            best = d;
        }
    }
    distance = std::sqrt(best);
    return nearest;
}

void HeroFightStrategy::ChooseWeapon(PlayerController& hero, double now) {
    if (nextWeaponTurn_ < 0) nextWeaponTurn_ = now + settings_.weaponTurnSeconds;
    if (now < nextWeaponTurn_) return;
    nextWeaponTurn_ = now + settings_.weaponTurnSeconds;
    const auto* collection = hero.GetComponent<WeaponsCollection>();
    const Weapon* current = hero.WeaponChanger() ? hero.WeaponChanger()->CurrentWeapon() : nullptr;
    if (!collection || collection->Weapons().empty()) return;
    const auto& weapons = collection->Weapons();
    size_t from = 0;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] == current) from = i;
    for (size_t step = 1; step <= weapons.size(); ++step) {
        const size_t next = (from + step) % weapons.size();
        const WeaponInfo* info = weapons[next]->WeaponInfo();
        Key key{};
        if (!info || !info->IsUnlocked() || !ShortcutFor(next, key)) continue;
        input_.KeyPress(key);
        ++weaponChanges_;
        return;
    }
}

// The finger goes down at its home and is held `dragPixels` from there in the wanted
// direction: right on the screen is +x in the world and up the screen is +z.
void HeroFightStrategy::Steer(const Vector3& towards) {
    Vector2 flat{towards.x, towards.z};
    if (flat.SqrMagnitude() < 1e-6f) return;
    flat = flat.Normalized();
    if (!fingerDown_) {
        // The drag counts from where the finger is in the frame it goes down, so it moves on
        // only in the next frame.
        input_.PointerDown(settings_.fingerHome);
        fingerDown_ = true;
        return;
    }
    input_.PointerMove(settings_.fingerHome + flat * settings_.dragPixels);
}

void HeroFightStrategy::StandStill() {
    if (!fingerDown_) return;
    input_.PointerUp();
    fingerDown_ = false;
}

bool HeroFightStrategy::IsRanged(const Weapon* weapon) {
    const WeaponInfo* info = weapon ? weapon->WeaponInfo() : nullptr;
    return info && (info->Type() == WeaponType::RangeLight || info->Type() == WeaponType::RangeHeavy);
}

}  // namespace bulwark
