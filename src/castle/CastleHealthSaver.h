#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class Building;

// Keeps the health of every building in the preference store, under the building's position
// in the castle's list. Written only when a building falls (and one still stands) and after a
// repair; damage alone is not saved.
class CastleHealthSaver : public Component {
public:
    // "{0}" is the building's index in Castle::Buildings().
    static constexpr std::string_view HOUSE_HEALTH_KEY = "house{0}_health";
    static std::string KeyOf(std::size_t index);

    void Init(const std::vector<Building*>& buildings);
    // Stored healths back into the holders (plain assignment, no event, maximum untouched);
    // a building stored at 0 or less goes straight to its destroyed state.
    void Load();
    void Save();
    // Deletes every building's key.
    void Reset();

private:
    friend class Castle;  // the castle hands over its own list on creation

    std::vector<Building*> _buildings;
};

}  // namespace bulwark
