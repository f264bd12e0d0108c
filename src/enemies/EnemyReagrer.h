#pragma once

#include <cstdint>

#include "enemies/ReagreTargetInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class Collider;
class EnemyController;
class FieldSet;

// A re-aggro area: enemies inside its trigger volume, with a clear line from its centre, are
// sent to its target unless they already follow one of equal or higher priority.
class EnemyReagrer : public Component {
public:
    ReagreTargetInfo _reagreTargetInfo;
    int32_t _obstacleLayerMask = 0;

    void Reflect(FieldSet& f);
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    const ReagreTargetInfo& TargetInfo() const { return _reagreTargetInfo; }

private:
    bool ReagreEnemy(EnemyController& enemyController);
    bool HasObstacleTo(const EnemyController& enemyController) const;
    void Consider(Collider& other);
};

}  // namespace bulwark
