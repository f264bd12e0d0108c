/*
 * Tests the token that marks its owner's life and the watches that read it. A watch must report
 * death after a Kill or after the token is freed, through copies and moves, and it must not be
 * misled when many other tokens come and go. SameAs tells whether two watches follow the same
 * token.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/LifeToken.h"

namespace bulwark {
namespace {

TEST(LifeTokenTest, WatchesTakenBeforeOrAfterAKillReadItsDeath) {
    LifeToken token;
    LifeWatch before = token.Watch();
    EXPECT_TRUE(before.IsAlive());
    EXPECT_TRUE(token.Watch().SameAs(before));
    token.Kill();
    EXPECT_FALSE(token.IsAlive());
    EXPECT_FALSE(before.IsAlive());
    // The first watch of a token already killed.
    LifeToken unwatched;
    // Killed before anything watched it, so the first watch has to be born dead yet still count as
    // watching.
    unwatched.Kill();
    LifeWatch after = unwatched.Watch();
    EXPECT_TRUE(after.Watches());
    EXPECT_FALSE(after.IsAlive());
}

TEST(LifeTokenTest, AWatchOutlivesItsTokenThroughCopiesAndMoves) {
    LifeWatch kept;
    EXPECT_FALSE(kept.Watches());
    EXPECT_FALSE(kept.IsAlive());
    {
        // On the heap, so the token can be freed at a chosen point while its watches live on.
        auto token = std::make_unique<LifeToken>();
        LifeWatch first = token->Watch();
        // Copying leaves the source watching; the move that follows empties it.
        kept = first;
        LifeWatch moved = std::move(first);
        EXPECT_FALSE(first.Watches());  // NOLINT: a moved-from watch watches nothing
        EXPECT_TRUE(moved.IsAlive());
        EXPECT_TRUE(kept.SameAs(moved));
        token.reset();  // freed without Kill: its watches still learn it is gone
        EXPECT_FALSE(moved.IsAlive());
    }
    EXPECT_TRUE(kept.Watches());
    EXPECT_FALSE(kept.IsAlive());
}

TEST(LifeTokenTest, AFlagStillWatchedIsNeverHandedToAnotherToken) {
    LifeWatch old;
    {
        LifeToken gone;
        // Keeps watching after its token is gone at the end of the block, so its flag must not be
        // given to a later token.
        old = gone.Watch();
    }
    // Enough tokens made, watched and freed to run through several of the flags' blocks.
    struct Held {
        std::unique_ptr<LifeToken> token;
        LifeWatch watch;
    };
    std::vector<Held> live;
    std::vector<LifeWatch> dead;
    // Of 3000 tokens, every third turn frees the oldest, so 1000 go and 2000 stay. Even turns take
    // a watch, which leaves 500 watches on freed tokens and 1000 on live ones, with unwatched
    // tokens in between.
    for (int i = 0; i < 3000; ++i) {
        live.push_back({std::make_unique<LifeToken>(), {}});
        if (i % 2 == 0) live.back().watch = live.back().token->Watch();
        if (i % 3 == 0) {
            // Copied before the erase, so the watch outlives the token freed on the next line.
            if (live.front().watch.Watches()) dead.push_back(live.front().watch);
            live.erase(live.begin());
        }
    }
    EXPECT_FALSE(old.IsAlive());
    for (const LifeWatch& w : dead) {
        EXPECT_FALSE(w.IsAlive());
        // Being the same as the old watch would mean that its flag had been handed out again.
        EXPECT_FALSE(w.SameAs(old));
    }
    for (const Held& w : live) {
        if (!w.watch.Watches()) continue;
        EXPECT_TRUE(w.watch.IsAlive());
        EXPECT_FALSE(w.watch.SameAs(old));
    }
}

}  // namespace
}  // namespace bulwark
