#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyController.h"
#include "platform/core/Engine.h"

namespace bulwark {
namespace {

// The shared enemy events live for the whole run; the engine, not each test, starts the next
// run without the last one's listeners.
TEST(EnemyStaticEvents, TheLastEngineToEndTakesEveryListenerWithIt) {
    auto engine = std::make_unique<Engine>();
    int seen = 0;
    EnemyController::Spawned.Add([&seen](EnemyController* const&) { ++seen; });
    EnemyController::Died.Add([&seen](EnemyController* const&) { ++seen; });
    {
        Engine tool;  // a second engine (a content check, say) leaves the running one's listeners alone
    }
    EXPECT_EQ(EnemyController::Spawned.Count(), 1u);
    engine.reset();
    EXPECT_EQ(EnemyController::Spawned.Count(), 0u);
    EXPECT_EQ(EnemyController::Died.Count(), 0u);
    Engine next;
    EnemyController::Spawned.Raise(nullptr);
    EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace bulwark
