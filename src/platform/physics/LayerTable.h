#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

// The game's 32 collision layers: their names and which layers meet which. Every pair of
// layers meets unless the table says otherwise; the relation is symmetric.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    // "" for a layer without a name or outside 0..31.
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);

    bool Meet(int a, int b) const;
    void SetMeet(int a, int b, bool meet);
    // Bits of the layers that layer `a` meets.
    std::uint32_t MeetMask(int a) const { return IsLayer(a) ? meets_[a] : 0u; }

    // Bits of the named layers. Unknown names add nothing; their names go to `unknown`.
    std::int32_t GetMask(const std::vector<std::string_view>& names, std::vector<std::string>* unknown = nullptr) const;

    static bool IsLayer(int layer) { return layer >= 0 && layer < kCount; }

    struct LoadResult;
    // Reads a layer file:
    //   {"layers": {"Default": 0, "Enemy": 8, ...}, "ignoredPairs": [["Enemy", "Enemy"], ...]}
    // `source` names the file in error messages. Errors leave the table as far as it was read.
    static LoadResult Parse(std::string_view text, std::string_view source);
    static LoadResult LoadFile(const std::string& path);

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> meets_;
};

struct LayerTable::LoadResult {
    LayerTable table;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

}  // namespace bulwark
