#pragma once

#include <memory>

#include "foundation/ObjectsPool.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class StepTrack;
class Template;

// Footprints made from `_prefab` under this object and reused: a footprint is free once it
// has shrunk away; taking and returning one only activates and deactivates it.
class StepTrackPool : public Component {
public:
    const Template* _prefab = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    // A footprint ready to be placed; null only when the template has no StepTrack.
    StepTrack* Get();

private:
    void Build();
    StepTrack* CreateItem();
    void OnAdd(StepTrack* track);
    void OnTake(StepTrack* track);
    bool IsFree(StepTrack* track);

    std::unique_ptr<ObjectsPool<StepTrack>> _pool;
};

}  // namespace bulwark
