#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class Armor;
class FieldSet;

// All the hero's armors, in a fixed order: an armor's position here is its stored identity.
class ArmorCollection : public Component {
public:
    std::vector<Armor*> _armors;

    void Reflect(FieldSet& f);

    const std::vector<Armor*>& Armors() const { return _armors; }
};

}  // namespace bulwark
