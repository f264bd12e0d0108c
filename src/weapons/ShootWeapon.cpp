/*
 * Turns shot events from the animations into volleys of pooled projectiles. Shoot only queues
 * records with a due time, Update fires those that are due, and CreateShoot lays out the pattern.
 * A projectile is taken from the pool, placed at the shoot point, turned or shifted if the pattern
 * asks for it, and started last with its own damage.
 */
#include "weapons/ShootWeapon.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/routines/RoutineScheduler.h"
#include "player/PlayerController.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"
#include "weapons/RangeWeaponInfo.h"
#include "weapons/ShootAttackEvents.h"

namespace bulwark {

namespace {
// Room for four double shots waiting at once; a longer queue still works but allocates.
constexpr size_t kVolleysReserved = 8;

// The routines' own clock, so a volley's delay counts as a routine's wait would.
const RoutineScheduler::Clock& Clock() { return RoutineScheduler::Current()->Now(); }
}  // namespace

void ShootWeapon::Inject(Container& container) {
    if (!_followsHero) return;
    // When the container has no hero, a _player set through reflection stays.
    if (PlayerController* player = container.Resolve<PlayerController>()) _player = player;
}

void ShootWeapon::Awake() { volleys_.reserve(kVolleysReserved); }

const WeaponInfo* ShootWeapon::WeaponInfo() const { return _weaponInfo; }

int32_t ShootWeapon::AttackLayer() const { return _weaponInfo ? _weaponInfo->AttackLayer() : -1; }

void ShootWeapon::OnEnable() {
    if (_attackEvents) _attackEvents->Shot.Add(this, &ShootWeapon::Shoot);
}

// A volley still waiting for its delay goes with the weapon.
void ShootWeapon::OnDisable() {
    if (_attackEvents) _attackEvents->Shot.Remove(this, &ShootWeapon::Shoot);
    volleys_.clear();
}

void ShootWeapon::Shoot(int32_t layer) {
    if (!_weaponInfo || layer != _weaponInfo->AttackLayer()) return;
    // A shot asked for while the hero moves is dropped, not postponed.
    if (_player && _player->IsMoving()) return;
    const double now = Clock().scaledTime;
    const std::uint64_t frame = Clock().frame;
    volleys_.push_back({now, frame});
    // With a delay of 0.25, a shot asked for at 10.0 queues volleys due at 10.0 and 10.25.
    if (_weaponInfo->DoubleShoot()) volleys_.push_back({now + _weaponInfo->SecondShootDelay(), frame});
}

void ShootWeapon::Update() {
    if (volleys_.empty()) return;
    const double now = Clock().scaledTime;
    const std::uint64_t frame = Clock().frame;
    constexpr double kTolerance = 1e-6;  // as the routines' time waits
    for (size_t i = 0; i < volleys_.size();) {
        const Volley v = volleys_[i];
        // The frame check holds a volley back to a later frame even when it has no delay. The
        // tolerance lets one due at 10.25 fire when the clock reads 10.2499995.
        if (v.askedInFrame < frame && now + kTolerance >= v.due) {
            // The record is erased before firing because firing may disable the weapon, and
            // OnDisable clears the list. The index stays put, as the next record has moved into
            // its place.
            volleys_.erase(volleys_.begin() + static_cast<std::ptrdiff_t>(i));
            CreateShoot();
            if (!IsActiveAndEnabled()) return;
        } else {
            ++i;
        }
    }
}

void ShootWeapon::CreateShoot() {
    if (_weaponInfo->DoubleArrow()) CreateDoubleAmmo(0);
    else StartAmmo(GetStandartAmmo());
    if (!_weaponInfo->TriangleShoot()) return;
    // With 20 degrees the fan points to 0, 20 and -20, which makes three projectiles, or six with
    // double arrows.
    const float angle = _weaponInfo->TriangleDegrees();
    if (_weaponInfo->DoubleArrow()) {
        CreateDoubleAmmo(angle);
        CreateDoubleAmmo(-angle);
    } else {
        CreateAmmoTurned(angle);
        CreateAmmoTurned(-angle);
    }
}

Ammo* ShootWeapon::GetStandartAmmo() {
    if (!_ammoPool) return nullptr;
    Ammo* ammo = _ammoPool->Get();
    if (!ammo) return nullptr;
    const Transform& point = _shootPoint ? _shootPoint->GetTransform() : GetTransform();
    Transform& t = ammo->GetTransform();
    t.SetPosition(point.Position());
    // Built from the forward direction alone, so a roll of the shoot point is not taken over.
    t.SetRotation(Quaternion::LookRotation(point.Forward()));
    return ammo;
}

void ShootWeapon::StartAmmo(Ammo* ammo) {
    if (ammo) ammo->Init(CreateDamageInfo(false), vibrationOnAttack);
}

void ShootWeapon::CreateAmmoTurned(float degrees) {
    Ammo* ammo = GetStandartAmmo();
    if (!ammo) return;
    Transform& t = ammo->GetTransform();
    // Multiplying on the right turns the projectile about its own up axis, not the world's.
    t.SetRotation(t.Rotation() * Quaternion::AngleAxis(degrees, Vector3::Up()));
    StartAmmo(ammo);
}

void ShootWeapon::CreateDoubleAmmo(float degrees) {
    for (const float side : {1.0f, -1.0f}) {
        Ammo* ammo = GetStandartAmmo();
        if (!ammo) return;
        Transform& t = ammo->GetTransform();
        t.SetRotation(t.Rotation() * Quaternion::AngleAxis(degrees, Vector3::Up()));
        // The shift comes after the turn, so it runs sideways to the new direction. Each
        // projectile moves the full distance to its side: 0.5 puts the pair 1.0 apart.
        t.SetPosition(t.Position() + t.Right() * (side * _weaponInfo->DistanceBetweenArrows()));
        StartAmmo(ammo);
    }
}

void ShootWeapon::Reflect(FieldSet& f) {
    Weapon::Reflect(f);
    f.Field("_weaponInfo", _weaponInfo);
    f.Field("_ammoPool", _ammoPool);
    f.Field("_attackEvents", _attackEvents);
    f.Field("_shootPoint", _shootPoint);
    f.Field("_player", _player);
    f.Field("_followsHero", _followsHero);
}

BULWARK_COMPONENT(ShootWeapon)

}  // namespace bulwark
