/*
 * Sends enemies inside a trigger volume to the area's target and releases them again. Enter and
 * stay run the same test, so an enemy hidden at first can still be taken once the line clears, and
 * one already taken is let go when an obstacle cuts it. The address of _reagreTargetInfo marks
 * ownership: this area releases an enemy only while the enemy holds that very pointer.
 */
#include "enemies/EnemyReagrer.h"

#include "enemies/EnemyController.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace bulwark {

void EnemyReagrer::OnTriggerEnter(Collider& other) { Consider(other); }

void EnemyReagrer::OnTriggerStay(Collider& other) { Consider(other); }

void EnemyReagrer::OnTriggerExit(Collider& other) {
    EnemyController* enemy = other.GetComponent<EnemyController>();
    if (enemy && enemy->TargetInfo() == &_reagreTargetInfo) enemy->ChooseTarget();
}

void EnemyReagrer::Consider(Collider& other) {
    if (EnemyController* enemy = other.GetComponent<EnemyController>()) ReagreEnemy(*enemy);
}

// The line runs at ground height from the area's centre to the enemy; heights are ignored.
bool EnemyReagrer::HasObstacleTo(const EnemyController& enemyController) const {
    Vector3 origin = GetTransform().Position();
    origin.y = 0;
    Vector3 to = enemyController.GetTransform().Position();
    to.y = 0;
    const Vector3 offset = to - origin;
    const float distance = offset.Magnitude();
    // With no distance there is no direction to divide out, so the enemy counts as unobstructed.
    if (distance <= 0) return false;
    return Physics::Raycast(origin, offset / distance, distance, _obstacleLayerMask, QueryTriggerInteraction::Collide)
        .has_value();
}

bool EnemyReagrer::ReagreEnemy(EnemyController& enemyController) {
    const bool obstacle = HasObstacleTo(enemyController);
    const ReagreTargetInfo* current = enemyController.TargetInfo();
    if (!obstacle) {
        // With priority 5 here, an enemy holding 3 switches and one holding 5 stays, so
        // overlapping areas of equal priority do not pull it back and forth.
        if (!current || (current != &_reagreTargetInfo && current->Priority() < _reagreTargetInfo.Priority())) {
            enemyController.ChooseTarget(&_reagreTargetInfo);
            return true;
        }
    } else if (current == &_reagreTargetInfo) {
        enemyController.ChooseTarget();
    }
    return false;
}

void EnemyReagrer::Reflect(FieldSet& f) {
    f.Field("_reagreTargetInfo", _reagreTargetInfo);
    f.Field("_obstacleLayerMask", _obstacleLayerMask);
}

BULWARK_COMPONENT(EnemyReagrer)

}  // namespace bulwark
