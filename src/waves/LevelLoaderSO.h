#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;

// The order of the levels and the player's progress through them: the ordinary levels once
// each, then endless levels drawn from the level number.
class LevelLoaderSO : public DataAsset {
public:
    static constexpr std::string_view LAST_UNLOCKED_LEVEL_INDEX = "last_unlocked_level_index";
    static constexpr std::string_view LAST_PLAYED_SCENE_INDEX = "last_played_scene_index";
    static constexpr std::string_view CURRENT_LEVEL_KEY = "current_level";
    // Draws that keep hitting the excluded entry give up after this many tries.
    static constexpr int kMaxDraws = 64;

    std::vector<int32_t> _scenes;
    std::vector<int32_t> _endlessScenes;

    void Reflect(FieldSet& f);

    void CompleteCurrentLevel();
    int32_t GetCurrentLevelIndex() const;
    void ResetProgress();

    int32_t NextLevelBuildIndex() const;
    int32_t UnlockedLevelBuildIndex() const;
    int32_t UnlockedLevelIndex() const;
    int32_t CurrentLevel() const;

private:
    void SetUnlockedLevelIndex(int32_t value);
    void SetCurrentLevel(int32_t value);
    int32_t LastPlayedSceneIndex() const;
    void SetLastPlayedSceneIndex(int32_t value);
    bool IsAllLevelsCompleted() const;
    // A draw in [0, count) seeded with `seed` that differs from `avoid` where it can.
    static int32_t DrawAvoiding(int32_t seed, int32_t count, int32_t avoid);
};

}  // namespace bulwark
