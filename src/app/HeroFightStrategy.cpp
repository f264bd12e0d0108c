#include "app/HeroFightStrategy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/TargetsHolder.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Key.h"
#include "platform/input/SyntheticInput.h"
#include "platform/navigation/NavMesh.h"
#include "player/PlayerAttackActivator.h"
#include "player/PlayerAreaTrigger.h"
#include "player/PlayerController.h"
#include "player/PlayerPointPositioner.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

namespace {
constexpr float kCloseToEnemy = 3;
constexpr float kSidestepSeconds = 0.6f;
constexpr float kCornerReached = 0.5f;
constexpr size_t kTargetCandidates = 4;
constexpr float kUnreachablePenalty = 1000;

float PathLength(Vector3 from, const std::vector<Vector3>& corners) {
    float total = 0;
    for (const Vector3& c : corners) {
        total += Vector3::Distance(from, c);
        from = c;
    }
    return total;
}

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
    if (hero_) {
        heroLife_ = hero_->Life();
        FindShopAreas(scene);
    }
    return hero_;
}

void HeroFightStrategy::FindShopAreas(Scene& scene) {
    shopAreas_.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (PlayerPointPositioner* p : scene.Root(i).GetComponentsInChildren<PlayerPointPositioner>(true))
            if (const auto* trigger = p->GetComponent<PlayerAreaTrigger>()) shopAreas_.push_back({trigger, trigger->Life()});
}

const PlayerAreaTrigger* HeroFightStrategy::ShopAreaAround() const {
    for (const ShopArea& area : shopAreas_)
        if (area.life.IsAlive() && area.trigger->IsPlayerInside()) return area.trigger;
    return nullptr;
}

// Standing still inside a shop's area would hand the hero to the shop, which takes the
// joystick until the shop is closed: the hero walks straight out of it instead.
void HeroFightStrategy::StandOrLeaveShopArea() {
    const PlayerAreaTrigger* area = ShopAreaAround();
    if (!area) {
        StandStill();
        return;
    }
    Vector3 away = hero_->GetTransform().Position() - area->GetTransform().Position();
    if (Vector2{away.x, away.z}.SqrMagnitude() < 1e-6f) away = Vector3{1, 0, 0};
    Steer(away);
}

void HeroFightStrategy::Update(Scene& scene, double now) {
    PlayerController* hero = FindHero(scene);
    if (!hero || !hero->GetGameObject().ActiveInHierarchy()) {
        StandStill();  // dead: wait for the rebirth
        return;
    }
    ChooseWeapon(*hero, now);
    const Vector3 at = hero->GetTransform().Position();
    const EnemyController* enemy = ChooseTarget(at, now);
    if (!enemy) {
        StandOrLeaveShopArea();
        return;
    }
    const float distance = Vector3::Distance(enemy->GetTransform().Position(), at);
    const Weapon* weapon = hero->WeaponChanger() ? hero->WeaponChanger()->CurrentWeapon() : nullptr;
    // A bow shoots only at what its range lists (nothing hidden behind an obstacle), so the
    // hero stands only with a target listed there.
    const bool ranged = IsRanged(weapon);
    const bool inReach = ranged ? distance <= settings_.shootReach && ShootTargetsListed(*hero)
                                : distance <= settings_.meleeReach;
    if (inReach) {
        StandOrLeaveShopArea();
        return;
    }
    Vector3 towards = NextCorner(at) - at;
    // Pressing into the enemy is the fight itself; farther off, no headway means an obstacle.
    if (distance > kCloseToEnemy && Stuck(at, now)) towards = Vector3{towards.z, 0, -towards.x} * sidestepSign_;
    Steer(towards);
}

bool HeroFightStrategy::ShootTargetsListed(PlayerController& hero) {
    auto* attack = hero.GetComponent<PlayerAttackActivator>();
    return attack && attack->_shootTargetsHolder && !attack->_shootTargetsHolder->DamageRecievers().empty();
}

// Walking for a second without getting half a unit further means something is in the way;
// the hero then goes sideways (each time the other way) and plans its walk again after that.
bool HeroFightStrategy::Stuck(const Vector3& at, double now) {
    if (now < sidestepUntil_) return true;
    if (!fingerDown_ || Vector3::Distance(at, lastProgressAt_) > 0.5f) {
        lastProgressAt_ = at;
        lastProgressTime_ = now;
        return false;
    }
    if (now - lastProgressTime_ < 1) return false;
    sidestepUntil_ = now + kSidestepSeconds;
    lastProgressTime_ = sidestepUntil_;
    sidestepSign_ = -sidestepSign_;
    nextPlan_ = sidestepUntil_;
    return true;
}

void HeroFightStrategy::DropGone() {
    for (size_t i = 0; i < enemies_.size();) {
        if (enemies_[i].life.IsAlive()) {
            ++i;
            continue;
        }
        enemies_[i] = enemies_.back();
        enemies_.pop_back();
    }
}

bool HeroFightStrategy::Alive(const EnemyController* enemy) const {
    for (const Tracked& t : enemies_)
        if (t.enemy == enemy)
            return t.life.IsAlive() && enemy->GetGameObject().ActiveInHierarchy() && !enemy->IsDead();
    return false;
}

// Every `replanSeconds` (and when the target falls), the nearest few enemies are weighed by
// the length of the walk to them; one the mesh cannot reach counts only when none can be.
const EnemyController* HeroFightStrategy::ChooseTarget(const Vector3& from, double now) {
    DropGone();
    if (target_ && !Alive(target_)) target_ = nullptr;
    if (target_ && now < nextPlan_) return target_;
    nextPlan_ = now + settings_.replanSeconds;
    std::vector<std::pair<float, const EnemyController*>> near;
    for (const Tracked& t : enemies_)
        if (Alive(t.enemy)) near.push_back({(t.enemy->GetTransform().Position() - from).SqrMagnitude(), t.enemy});
    const size_t count = std::min(near.size(), kTargetCandidates);
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(count), near.end());
    target_ = nullptr;
    path_.clear();
    float best = 0;
    std::vector<Vector3> corners;
    for (size_t i = 0; i < count; ++i) {
        const NavStatus status = NavMesh::CalculatePath(from, near[i].second->GetTransform().Position(), corners);
        float length = std::sqrt(near[i].first);  // no path at all: straight at it
        if (status == NavStatus::Ok || status == NavStatus::PartialResult) length = PathLength(from, corners);
        if (status != NavStatus::Ok) length += kUnreachablePenalty;
        if (target_ && length >= best) continue;
        target_ = near[i].second;
        best = length;
        path_ = status == NavStatus::Ok ? corners : std::vector<Vector3>{};
    }
    return target_;
}

// The first corner of the planned walk not yet reached; the target itself once the walk is
// straight (it moves on between plans).
Vector3 HeroFightStrategy::NextCorner(const Vector3& at) const {
    for (size_t i = 0; i + 1 < path_.size(); ++i) {
        const Vector3 d = path_[i] - at;
        if (d.x * d.x + d.z * d.z > kCornerReached * kCornerReached) return path_[i];
    }
    return target_->GetTransform().Position();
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
