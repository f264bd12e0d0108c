/*
 * Chooses a scene by fixed index or by the player's progress and loads it, raising BeforeLoading
 * ahead of each load. Progress itself lives in _loaderSO; completing and resetting are forwarded
 * there and do nothing when it is null.
 */
#include "waves/LevelLoader.h"

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "waves/LevelLoaderSO.h"

namespace bulwark {

// Content stands for the editor: a negative scene index resets the progress once, on creation.
void LevelLoader::Awake() {
    if (_sceneIndexToLoad < 0) {
        ResetProgress();
        // Back to zero so that a LoadLevel after the reset follows the progress instead of passing
        // a negative index on.
        _sceneIndexToLoad = 0;
    }
    if (_loadAtStart) LoadLevel();
}

void LevelLoader::LoadLevel() {
    BeforeLoading.Raise();
    // A set index bypasses the progress: 3 loads build index 3 whatever level is unlocked.
    if (_sceneIndexToLoad != 0) {
        SceneManager::LoadScene(_sceneIndexToLoad);
        return;
    }
    if (!_loaderSO) {
        Log::Error("LevelLoader " + GetGameObject().Path() + " has no _loaderSO; loading the menu");
        SceneManager::LoadScene(0);
        return;
    }
    // Gives 0, the menu, when the lists hold no scene for the current progress.
    SceneManager::LoadScene(_loaderSO->NextLevelBuildIndex());
}

void LevelLoader::LoadMenu() {
    BeforeLoading.Raise();
    SceneManager::LoadScene(0);
}

void LevelLoader::CompleteLevel() {
    if (_loaderSO) _loaderSO->CompleteCurrentLevel();
}

void LevelLoader::ResetProgress() {
    if (_loaderSO) _loaderSO->ResetProgress();
}

void LevelLoader::Reflect(FieldSet& f) {
    f.Field("_loaderSO", _loaderSO);
    f.Field("_sceneIndexToLoad", _sceneIndexToLoad);
    f.Field("_loadAtStart", _loadAtStart);
    f.Field("BeforeLoading", BeforeLoading);
}

BULWARK_COMPONENT(LevelLoader)
BULWARK_OPERATIONS(LevelLoader, ops.Add("LoadLevel", &LevelLoader::LoadLevel);
                   ops.Add("LoadMenu", &LevelLoader::LoadMenu); ops.Add("CompleteLevel", &LevelLoader::CompleteLevel);
                   ops.Add("ResetProgress", &LevelLoader::ResetProgress);)

}  // namespace bulwark
