/*
 * Makes a castle building shoot at the enemies its targets holder reports. The first target
 * detected starts the Attack coroutine, which fires a volley at up to the allowed number of
 * targets, pauses and repeats; losing the last target or being disabled stops it. ApplyUpgrades
 * picks the current target limit, projectile pool, pause and damage from per-level tables, and the
 * volleys read those values. The _attackCoroutine handle tells whether an attack is running, and
 * it must be empty before another can start.
 */
#include "castle/BuildingAttacker.h"

#include <algorithm>
#include <string>

#include "castle/BuildingUpgrader.h"
#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "combat/TargetsHolder.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/routines/Waits.h"
#include "weapons/Ammo.h"
#include "weapons/AmmoPool.h"

namespace bulwark {

namespace {
// A shot's damage spreads by half its value either way.
constexpr float kDamageOffset = 0.5f;

// Clamps the level into the table: with three entries, level 5 reads index 2 and level -1 reads
// index 0. The table must not be empty, because size() - 1 would then wrap round to a huge index;
// callers check this first.
template <class T>
const T& AtLevel(const std::vector<T>& table, int32_t level) {
    return table[std::min(static_cast<size_t>(std::max(level, 0)), table.size() - 1)];
}
}  // namespace

void BuildingAttacker::Reflect(FieldSet& f) {
    BuildingUpgradable::Reflect(f);
    f.Field("_attacker", _attacker);
    f.Field("_targetsHolder", _targetsHolder);
    f.Field("_shootPoint", _shootPoint);
    f.Field("_upgradesAmount", _upgradesAmount);
    f.Field("_maxTargetsAmount", _maxTargetsAmount);
    f.Field("_damages", _damages);
    f.Field("_attackDelay", _attackDelay);
    f.Field("_ammos", _ammos);
}

// _upgradesAmount counts levels, including the one before any upgrade. An upgrader with 3 upgrades
// has levels 0 to 3, so the value and all four tables need at least 4 entries. A negative amount
// is treated as 0.
void BuildingAttacker::CheckFields(std::vector<FieldProblem>& problems) const {
    BuildingUpgradable::CheckFields(problems);
    const size_t n = static_cast<size_t>(std::max(_upgradesAmount, 0));
    const auto check = [&](const char* field, size_t size) {
        if (size != n)
            problems.push_back({field, "expected " + std::to_string(n) + " entries, one per level (_upgradesAmount), got " +
                                           std::to_string(size)});
    };
    check("_maxTargetsAmount", _maxTargetsAmount.size());
    check("_damages", _damages.size());
    check("_attackDelay", _attackDelay.size());
    check("_ammos", _ammos.size());
    for (size_t i = 0; i < _ammos.size(); ++i)
        if (!_ammos[i]) problems.push_back({"_ammos[" + std::to_string(i) + "]", "expected a projectile pool, got null"});
    // Written as a negated comparison so that NaN is reported along with zero and negative pauses.
    for (size_t i = 0; i < _attackDelay.size(); ++i)
        if (!(_attackDelay[i] > 0)) problems.push_back({"_attackDelay[" + std::to_string(i) + "]", "expected a pause above 0"});
    if (_buildingUpgrader && n < static_cast<size_t>(_buildingUpgrader->UpgradesAmount()) + 1)
        problems.push_back({"_upgradesAmount", "the upgrader's levels 0.." + std::to_string(_buildingUpgrader->UpgradesAmount()) +
                                                   " need " + std::to_string(_buildingUpgrader->UpgradesAmount() + 1) +
                                                   " entries per table, got " + std::to_string(n)});
}

void BuildingAttacker::OnEnable() {
    // The base call comes first, so the level's values are in place before a detected target can
    // start an attack.
    BuildingUpgradable::OnEnable();  // ApplyUpgrades
    if (!_targetsHolder) {
        Log::Error("Tower " + GetGameObject().Path() + " has no targets holder");
        return;
    }
    _targetsHolder->OnFirstTargetDetected.Add(this, &BuildingAttacker::OnFirstTargetDetected);
    _targetsHolder->OnLastTargetLose.Add(this, &BuildingAttacker::OnLastTargetLose);
}

void BuildingAttacker::OnDisable() {
    // Stopped before the holder is checked, so a running attack ends even if the holder is gone.
    StopAttack();
    if (!_targetsHolder) return;
    _targetsHolder->OnFirstTargetDetected.Remove(this, &BuildingAttacker::OnFirstTargetDetected);
    _targetsHolder->OnLastTargetLose.Remove(this, &BuildingAttacker::OnLastTargetLose);
}

// An empty table leaves its current value as it was. If this runs during an attack, a new target
// limit or pool counts from the next volley, while the pause stays the one that attack began with.
void BuildingAttacker::ApplyUpgrades() {
    BuildingUpgradable::ApplyUpgrades();
    const int32_t level = _buildingUpgrader ? _buildingUpgrader->UpgradeTimes() : 0;
    // Tables shorter than the levels are refused as content; code-built towers read their last entry.
    if (!_maxTargetsAmount.empty()) _currentMaxTargets = AtLevel(_maxTargetsAmount, level);
    if (!_ammos.empty()) _currentAmmo = AtLevel(_ammos, level);
    if (!_attackDelay.empty()) _currentAttackDelay = AtLevel(_attackDelay, level);
    if (_attacker && !_damages.empty()) _attacker->ChangeDamage(AtLevel(_damages, level));
}

void BuildingAttacker::OnFirstTargetDetected(class DamageReciever* const&) {
    // A running attack already picks up newcomers at each volley, so a second coroutine would
    // double the rate of fire.
    if (_attackCoroutine || !GetGameObject().ActiveInHierarchy()) return;
    _attackCoroutine = StartCoroutine(Attack());
}

void BuildingAttacker::OnLastTargetLose(class DamageReciever* const&) { StopAttack(); }

void BuildingAttacker::StopAttack() {
    if (!_attackCoroutine) return;
    StopCoroutine(_attackCoroutine);
    // Without this reset the handle would still look like a running attack, and the next first
    // target would start nothing.
    _attackCoroutine = {};
}

Routine BuildingAttacker::Attack() {
    // The pause is taken once: an upgrade during the attack changes it only from the next attack.
    const float pause = _currentAttackDelay;
    for (;;) {
        // Fetched anew for every volley, since the holder may have gone during the pause.
        TargetsHolder* holder = _targetsHolder.Get();
        if (!holder || holder->DamageRecievers().empty()) {
            // The attack ends by itself here, so it clears its own handle to let the next detected
            // target start a new one.
            _attackCoroutine = {};
            co_return;
        }
        const std::vector<class DamageReciever*>& inRange = holder->DamageRecievers();
        // With a limit of 3 and five targets in range, the first three in the holder's order are
        // shot at. A negative limit counts as 0, so the volley is empty but the loop keeps
        // running.
        const size_t count = std::min(inRange.size(), static_cast<size_t>(std::max(_currentMaxTargets, 0)));
        // A copy: a shot may change the holder's list (a projectile that hits at once).
        const std::vector<class DamageReciever*> targets(inRange.begin(), inRange.begin() + static_cast<std::ptrdiff_t>(count));
        for (class DamageReciever* target : targets) Shoot(*target);
        co_await WaitForSeconds{pause};
    }
}

// Fires one projectile from the shoot point, or from the building's own position if there is none.
// With no pool, or when the pool gives nothing, the shot is skipped and the attack goes on.
void BuildingAttacker::Shoot(class DamageReciever& target) {
    if (!_currentAmmo) return;
    Ammo* ammo = _currentAmmo->Get();
    if (!ammo) return;
    const Vector3 from = _shootPoint ? _shootPoint->GetTransform().Position() : GetTransform().Position();
    Transform& t = ammo->GetTransform();
    t.SetPosition(from);
    const Vector3 toward = target.GetTransform().Position() - from;
    // A target exactly at the muzzle gives no direction to look along, so the projectile keeps the
    // rotation it came with.
    if (toward.SqrMagnitude() > 0) t.SetRotation(Quaternion::LookRotation(toward));
    // Damage is read from the attacker at each shot, so a level change counts from the next
    // projectile. Init comes last, once the projectile is placed and turned.
    ammo->Init(DamageInfo(_attacker, _attacker ? _attacker->Damage() : 0, kDamageOffset), false);
}

BULWARK_COMPONENT(BuildingAttacker)

}  // namespace bulwark
