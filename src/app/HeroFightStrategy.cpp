#include "app/HeroFightStrategy.h"

#include <cmath>

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"
#include "player/PlayerController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

namespace {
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
    const float reach = IsRanged(weapon) ? settings_.shootReach : settings_.meleeReach;
    if (distance <= reach) StandStill();
    else Steer(enemy->GetTransform().Position() - at);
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
        input_.PointerDown(settings_.fingerHome);
        fingerDown_ = true;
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
