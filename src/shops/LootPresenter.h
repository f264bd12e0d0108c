#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class LootInfo;

// A grid entry that shows one item.
class LootPresenter : public Component {
public:
    virtual class LootInfo* LootInfo() const = 0;
};

}  // namespace bulwark
