#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace bulwark {
class Engine;
class SqlitePrefsStore;
}  // namespace bulwark

namespace bulwark::test {

// Loads the build's scene `index` through the scene manager, as the game does, with the
// preferences in a SQLite file of its own in `dataDir` (kept in `store` for the test to read).
::testing::AssertionResult LoadBuiltScene(Engine& engine, const std::filesystem::path& dataDir, int index,
                                          std::unique_ptr<SqlitePrefsStore>& store);

}  // namespace bulwark::test
