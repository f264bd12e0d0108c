#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

// The current engine's layer names (from content/physics.json), for code that picks layers
// and masks by name.
class Layers {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static std::int32_t GetMask(const std::vector<std::string_view>& names);
};

}  // namespace bulwark
