/*
 * Checks a pool that reuses stored items and creates a new one when no stored item is free. Get
 * looks through the queue from its head, moves items still in use to the tail and takes out the
 * first free one. The helper gives the pool four functions that write down their calls, so tests
 * can compare the order of calls as well as the queue. Whether an item is free is decided by the
 * item's own flag and not by its being stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectsPool.h"

namespace bulwark {
namespace {

struct Item {
    std::string name;
    bool free = false;
};

using Names = std::vector<std::string>;

// A pool over plain items that writes down every call of its four functions.
struct RecordingPool {
    // The lambdas capture this, so a RecordingPool has to stay where it was built. They also use
    // members declared further down, which works because none of them is called before
    // construction is over.
    ObjectsPool<Item> pool{[this] { return Create(); },
                           [this](Item* i) { calls.push_back("add " + i->name); },
                           [this](Item* i) { calls.push_back("take " + i->name); },
                           [](Item* i) { return i->free; }};
    // The pool works with raw pointers and the items are owned here. Holding them by unique_ptr
    // keeps their addresses valid when the vector grows.
    std::vector<std::unique_ptr<Item>> owned;
    Names calls;
    int created = 0;

    Item* Create() {
        // A created item starts as not free, as if its user already held it.
        Item* item = Own("new" + std::to_string(created++), false);
        calls.push_back("create " + item->name);
        return item;
    }

    Item* Own(std::string name, bool free) {
        owned.push_back(std::make_unique<Item>(Item{std::move(name), free}));
        return owned.back().get();
    }

    Item* Stored(std::string name, bool free) {
        Item* item = Own(std::move(name), free);
        // Storing goes through Add, so it leaves an "add" line in calls; tests interested only in
        // Get clear the list first.
        pool.Add(item);
        return item;
    }

    Names Queue() const {
        Names out;
        for (const Item* i : pool.Items()) out.push_back(i->name);
        return out;
    }
};

TEST(ObjectsPoolTest, NewPoolCreatesAndTakesAndStoresNothing) {
    RecordingPool p;
    Item* item = p.pool.Get();
    EXPECT_EQ(item->name, "new0");
    EXPECT_EQ(p.calls, (Names{"create new0", "take new0"}));
    EXPECT_TRUE(p.pool.Items().empty());
    // A second Get with nothing put back makes another item.
    EXPECT_NE(p.pool.Get(), item);
    EXPECT_EQ(p.created, 2);
}

TEST(ObjectsPoolTest, AddStoresAtTheTailAndRunsOnAdd) {
    RecordingPool p;
    p.Stored("A", false);
    p.Stored("B", false);
    EXPECT_EQ(p.Queue(), (Names{"A", "B"}));
    EXPECT_EQ(p.calls, (Names{"add A", "add B"}));
}

TEST(ObjectsPoolTest, ScanReturnsTheFirstFreeItemAndRotatesTheOnesBeforeIt) {
    struct Case {
        bool freeA, freeB, freeC;
        std::string got;
        Names queue;
    };
    // In the first case A is in use and moves to the tail, giving B, C, A; B is free and is taken
    // out, which leaves C, A. When nothing is free each item moves to the tail once, so the order
    // comes out unchanged.
    const Case cases[] = {
        {false, true, false, "B", {"C", "A"}},
        {true, true, false, "A", {"B", "C"}},
        {false, false, true, "C", {"A", "B"}},
        {false, true, true, "B", {"C", "A"}},
        // Nothing free: a new item, and the stored ones keep their order.
        {false, false, false, "new0", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.got);
        RecordingPool p;
        p.Stored("A", c.freeA);
        p.Stored("B", c.freeB);
        p.Stored("C", c.freeC);
        p.calls.clear();
        EXPECT_EQ(p.pool.Get()->name, c.got);
        EXPECT_EQ(p.Queue(), c.queue);
        // Reused or new, the item goes through onTake; only a new one is created.
        Names expected = c.got == "new0" ? Names{"create new0", "take new0"} : Names{"take " + c.got};
        EXPECT_EQ(p.calls, expected);
    }
}

TEST(ObjectsPoolTest, AddingTwiceStoresTwiceAndTheInUseCopyIsSkipped) {
    RecordingPool p;
    Item* a = p.Stored("A", false);
    // Add does not look for duplicates, so the queue now holds the same pointer twice.
    p.pool.Add(a);
    EXPECT_EQ(p.Queue(), (Names{"A", "A"}));
    // While A is in use (not free) both copies are passed over.
    EXPECT_EQ(p.pool.Get()->name, "new0");
    EXPECT_EQ(p.Queue(), (Names{"A", "A"}));
    a->free = true;
    EXPECT_EQ(p.pool.Get(), a);
    EXPECT_EQ(p.Queue(), (Names{"A"}));
    // One copy is still stored while A is handed out. Clearing the flag is what keeps the next Get
    // from giving A to a second user.
    a->free = false;
    EXPECT_EQ(p.pool.Get()->name, "new1");
    EXPECT_EQ(p.Queue(), (Names{"A"}));
}

TEST(ObjectsPoolTest, AnItemPutBackIsHandedOutAgain) {
    RecordingPool p;
    Item* first = p.pool.Get();
    // The flag has to be set as well as the item stored, since Get would otherwise pass over it
    // and create another.
    first->free = true;
    p.pool.Add(first);
    EXPECT_EQ(p.pool.Get(), first);
    EXPECT_TRUE(p.pool.Items().empty());
    EXPECT_EQ(p.calls, (Names{"create new0", "take new0", "add new0", "take new0"}));
}

}  // namespace
}  // namespace bulwark
