/*
 * Opens a SQLite preferences file, hands it to the engine and loads a built scene, turning the
 * first failure into a gtest failure that carries its reason.
 */
#include "support/BuiltScene.h"

#include "platform/content/LoadError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark::test {

::testing::AssertionResult LoadBuiltScene(Engine& engine, const std::filesystem::path& dataDir, int index,
                                          std::unique_ptr<SqlitePrefsStore>& store) {
    PrefsOpenResult opened = SqlitePrefsStore::Open(dataDir / "prefs.sqlite3");
    if (!opened) return ::testing::AssertionFailure() << opened.error;
    store = std::move(opened.store);
    // The caller's pointer owns the store and the engine gets a plain pointer. It is set before
    // the load so that the scene wakes with these preferences.
    engine.SetPrefsStore(store.get());
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(engine, index, errors)) return ::testing::AssertionFailure() << FormatErrors(errors);
    return ::testing::AssertionSuccess();
}

}  // namespace bulwark::test
