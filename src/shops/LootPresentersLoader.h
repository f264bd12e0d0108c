#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class LootPresenter;

// Builds a shop's grid of entries.
class LootPresentersLoader : public Component {
public:
    virtual std::vector<LootPresenter*> LootPresenters() const = 0;
};

}  // namespace bulwark
