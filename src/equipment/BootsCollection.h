#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class Boots;
class FieldSet;

// All the hero's boots, in a fixed order: a pair's position here is its stored identity.
class BootsCollection : public Component {
public:
    std::vector<Boots*> _bootses;

    void Reflect(FieldSet& f);

    const std::vector<Boots*>& Bootses() const { return _bootses; }
};

}  // namespace bulwark
