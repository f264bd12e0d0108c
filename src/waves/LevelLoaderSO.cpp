#include "waves/LevelLoaderSO.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

namespace {

// Reading an absent key writes its default.
int32_t ReadOrWrite(std::string_view key, int32_t fallback) {
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, fallback);
        return fallback;
    }
    return PlayerPrefs::GetInt(key, fallback);
}

}  // namespace

int32_t LevelLoaderSO::UnlockedLevelIndex() const { return ReadOrWrite(LAST_UNLOCKED_LEVEL_INDEX, 0); }

void LevelLoaderSO::SetUnlockedLevelIndex(int32_t value) {
    if (value < 0 || value > static_cast<int32_t>(_scenes.size())) return;
    PlayerPrefs::SetInt(LAST_UNLOCKED_LEVEL_INDEX, value);
}

int32_t LevelLoaderSO::CurrentLevel() const { return ReadOrWrite(CURRENT_LEVEL_KEY, 1); }

void LevelLoaderSO::SetCurrentLevel(int32_t value) { PlayerPrefs::SetInt(CURRENT_LEVEL_KEY, value); }

int32_t LevelLoaderSO::LastPlayedSceneIndex() const { return ReadOrWrite(LAST_PLAYED_SCENE_INDEX, 0); }

void LevelLoaderSO::SetLastPlayedSceneIndex(int32_t value) { PlayerPrefs::SetInt(LAST_PLAYED_SCENE_INDEX, value); }

bool LevelLoaderSO::IsAllLevelsCompleted() const { return UnlockedLevelIndex() == static_cast<int32_t>(_scenes.size()); }

// The same seed gives the same sequence, so the draw for a level number is the same every
// time. A list of one entry (or a generator stuck on the excluded entry) cannot give
// another: after kMaxDraws tries the last draw stands.
int32_t LevelLoaderSO::DrawAvoiding(int32_t seed, int32_t count, int32_t avoid) {
    if (count <= 1) return 0;
    RandomGenerator random(static_cast<std::uint32_t>(seed));
    int32_t drawn = 0;
    for (int i = 0; i < kMaxDraws; ++i) {
        drawn = random.Range(0, count);
        if (drawn != avoid) break;
    }
    return drawn;
}

int32_t LevelLoaderSO::GetCurrentLevelIndex() const {
    if (!IsAllLevelsCompleted()) return UnlockedLevelIndex();
    if (_endlessScenes.size() == 1) return 0;
    return DrawAvoiding(CurrentLevel(), static_cast<int32_t>(_endlessScenes.size()), LastPlayedSceneIndex());
}

int32_t LevelLoaderSO::NextLevelBuildIndex() const {
    const std::vector<int32_t>& list = IsAllLevelsCompleted() ? _endlessScenes : _scenes;
    int32_t index = GetCurrentLevelIndex();
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return 0;  // no such level: the menu
    return list[static_cast<size_t>(index)];
}

int32_t LevelLoaderSO::UnlockedLevelBuildIndex() const {
    int32_t index = UnlockedLevelIndex();
    if (IsAllLevelsCompleted()) index -= 1;
    if (index < 0 || index >= static_cast<int32_t>(_scenes.size())) return 0;
    return _scenes[static_cast<size_t>(index)];
}

// Draws over _scenes' length as the endless draw does over _endlessScenes', so with lists of
// equal length the stored index is the endless scene just played.
void LevelLoaderSO::CompleteCurrentLevel() {
    int32_t level = CurrentLevel();
    SetLastPlayedSceneIndex(DrawAvoiding(level, static_cast<int32_t>(_scenes.size()), LastPlayedSceneIndex()));
    SetUnlockedLevelIndex(UnlockedLevelIndex() + 1);
    SetCurrentLevel(level + 1);
}

void LevelLoaderSO::ResetProgress() {
    SetUnlockedLevelIndex(0);
    SetCurrentLevel(1);
}

void LevelLoaderSO::Reflect(FieldSet& f) {
    f.Field("_scenes", _scenes);
    f.Field("_endlessScenes", _endlessScenes);
}

BULWARK_DATA_ASSET(LevelLoaderSO)
BULWARK_OPERATIONS(LevelLoaderSO, ops.Add("CompleteCurrentLevel", &LevelLoaderSO::CompleteCurrentLevel);
                   ops.Add("ResetProgress", &LevelLoaderSO::ResetProgress);)

}  // namespace bulwark
