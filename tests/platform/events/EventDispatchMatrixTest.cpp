/*
 * Pins down which listeners a raise calls when they add, remove, clear or raise again in the
 * middle of it. A raise works on the listeners present when it starts, and a change counts for
 * raises that start later, nested ones included. Each case plugs an action into a rig of three
 * recording listeners, raises twice and compares the two call lists; the action fires in the first
 * raise only, so the second shows the lasting effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

// Three listeners "0", "1", "2" that record themselves (nested raises add a "'") and hand over
// to the case's action, which may connect and disconnect while the event dispatches.
struct Rig {
    Event<int> event;
    Calls calls;
    // Ids in the order of subscription, so ids[0] to ids[2] belong to the three starting
    // listeners.
    std::vector<ListenerId> ids;
    std::function<void(Rig&, const std::string& who, int depth)> act;
    // One flag for the outer raise and one for the nested, so a case can act once at each depth.
    bool fired = false;
    bool firedNested = false;

    void Raise(int depth = 1) { event.Raise(depth); }
    // The listener keeps a pointer to this rig and its own copy of the name, so the rig must stay
    // where it is while the event can still call it.
    ListenerId Listen(const std::string& name) {
        ListenerId id = event.Add([this, name](int depth) {
            calls.push_back(depth > 1 ? name + "'" : name);
            if (act) act(*this, name, depth);
        });
        ids.push_back(id);
        return id;
    }
    // True the first time `who` is seen at `depth`.
    bool Once(const std::string& who, const std::string& expected, int depth, int wanted = 1) {
        bool& flag = wanted == 1 ? fired : firedNested;
        // A call that does not match leaves the flag alone. Once set it stays set, so the second
        // raise runs without a change of its own.
        if (who != expected || depth != wanted || flag) return false;
        flag = true;
        return true;
    }
};

struct MatrixCase {
    const char* name;
    std::function<void(Rig&, const std::string&, int)> act;
    Calls firstRaise;
    Calls nextRaise;
};

class EventDispatchMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(EventDispatchMatrix, ChangesDuringARaiseCountFromTheNextRaise) {
    Rig rig;
    for (const char* name : {"0", "1", "2"}) rig.Listen(name);
    // Put in place after the listeners are added; they look it up at each call, so it need not
    // exist earlier.
    rig.act = GetParam().act;
    rig.Raise();
    EXPECT_EQ(rig.calls, GetParam().firstRaise);
    rig.calls.clear();
    rig.Raise();
    EXPECT_EQ(rig.calls, GetParam().nextRaise);
}

// Cases that change the list without nesting expect this in the first raise, even where a listener
// is removed halfway.
const Calls kAll = {"0", "1", "2"};

INSTANTIATE_TEST_SUITE_P(
    Events, EventDispatchMatrix,
    ::testing::Values(
        MatrixCase{"AddDuringRaise",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "1", d)) r.Listen("n");
                   },
                   kAll, {"0", "1", "2", "n"}},
        MatrixCase{"RemoveSelf",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "1", d)) r.event.Remove(r.ids[1]);
                   },
                   kAll, {"0", "2"}},
        MatrixCase{"RemoveLater",
                   [](Rig& r, const std::string& who, int d) {
                       // Listener 2 has not had its turn yet, but it was there when the raise
                       // began, so it still runs this once.
                       if (r.Once(who, "1", d)) r.event.Remove(r.ids[2]);
                   },
                   kAll, {"0", "1"}},
        MatrixCase{"RemoveEarlier",
                   [](Rig& r, const std::string& who, int d) {
                       // Taking out an entry already passed must not shift the rest, or listener 2
                       // would be skipped.
                       if (r.Once(who, "1", d)) r.event.Remove(r.ids[0]);
                   },
                   kAll, {"1", "2"}},
        MatrixCase{"ClearAll",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "1", d)) r.event.Clear();
                   },
                   kAll, {}},
        MatrixCase{"AddThenRemoveTheNewOne",
                   [](Rig& r, const std::string& who, int d) {
                       // The new listener goes before any raise has started with it in the list,
                       // so it is never called.
                       if (r.Once(who, "1", d)) r.event.Remove(r.Listen("n"));
                   },
                   kAll, kAll},
        MatrixCase{"RemoveSelfAndAddAgain",
                   [](Rig& r, const std::string& who, int d) {
                       if (!r.Once(who, "1", d)) return;
                       r.event.Remove(r.ids[1]);
                       // Adding again means joining at the end, so "1b" comes after "2" and does
                       // not take the old place.
                       r.Listen("1b");
                   },
                   kAll, {"0", "2", "1b"}},
        MatrixCase{"LastListenerAddsAnother",
                   [](Rig& r, const std::string& who, int d) {
                       // The end of the list is settled when the raise starts, so growth during
                       // the last call does not prolong it.
                       if (r.Once(who, "2", d)) r.Listen("n");
                   },
                   kAll, {"0", "1", "2", "n"}},
        MatrixCase{"NestedRaiseSeesAnEarlierRemoval",
                   [](Rig& r, const std::string& who, int d) {
                       if (!r.Once(who, "0", d)) return;
                       r.event.Remove(r.ids[2]);
                       // The nested raise starts after the removal and calls 0 and 1 only, while
                       // the outer one, begun earlier, still reaches 2.
                       r.Raise(2);
                   },
                   {"0", "0'", "1'", "1", "2"}, {"0", "1"}},
        MatrixCase{"NestedRaiseSeesAnEarlierAdd",
                   [](Rig& r, const std::string& who, int d) {
                       if (!r.Once(who, "0", d)) return;
                       r.Listen("n");
                       r.Raise(2);
                   },
                   {"0", "0'", "1'", "2'", "n'", "1", "2"}, {"0", "1", "2", "n"}},
        MatrixCase{"RemovalInsideANestedRaiseSparesBothRunningRaises",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "0", d)) r.Raise(2);
                       // Acts at depth 2, when both raises are already running. Both still call
                       // listener 2, as "2'" and then "2", and only the next raise drops it.
                       if (r.Once(who, "1", d, 2)) r.event.Remove(r.ids[2]);
                   },
                   {"0", "0'", "1'", "2'", "1", "2"}, {"0", "1"}},
        MatrixCase{"AddInsideANestedRaiseWaitsForTheNextRaise",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "0", d)) r.Raise(2);
                       if (r.Once(who, "1", d, 2)) r.Listen("n");
                   },
                   {"0", "0'", "1'", "2'", "1", "2"}, {"0", "1", "2", "n"}},
        MatrixCase{"ClearInsideANestedRaise",
                   [](Rig& r, const std::string& who, int d) {
                       if (r.Once(who, "1", d)) r.Raise(2);
                       // Clearing from the innermost call lets the nested raise finish with "1'"
                       // and "2'" and the outer one with "2"; after that nothing is left.
                       if (r.Once(who, "0", d, 2)) r.event.Clear();
                   },
                   {"0", "1", "0'", "1'", "2'", "2"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventDispatch, AListenerMayDestroyTheLastReferenceToItsOwnCallable) {
    // Removing itself frees nothing while it still runs: the callable outlives its own call.
    Event<> ev;
    // Declared before the listener because the lambda captures it by reference and needs the id
    // that Add has yet to return.
    ListenerId id = 0;
    std::string seen;
    id = ev.Add([&, text = std::string("still here")]() {
        ev.Remove(id);
        // The text lives inside the callable itself, so reading it after the removal would touch
        // freed memory if the callable had gone at once.
        seen = text;
    });
    ev.Raise();
    EXPECT_EQ(seen, "still here");
    EXPECT_TRUE(ev.Empty());
}

}  // namespace
}  // namespace bulwark
