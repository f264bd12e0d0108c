#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;

// Designer notes on an enemy kind. The reward actually paid comes from the wave table.
class EnemyInfo : public DataAsset {
public:
    int32_t _coinsReward = 0;

    void Reflect(FieldSet& f);
    int32_t CoinsReward() const { return _coinsReward; }
};

}  // namespace bulwark
