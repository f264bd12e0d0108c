#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;

// A building's maximum health at each upgrade level (entry L for level L).
class BuildingUpgradesInfo : public DataAsset {
public:
    std::vector<int32_t> _upgradesHealth = {100};

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;

    // Below 0 the first entry, at or past the end the last.
    int32_t GetCurrentHealth(int32_t upgradeLevel) const;
    size_t LevelCount() const { return _upgradesHealth.size(); }
};

}  // namespace bulwark
