/*
 * Exercises events whose listeners belong to components, plain objects or nobody, mostly where
 * lifetimes end: owners destroyed before or during a raise, and an event freed by its own
 * listener. Listeners write into one shared list of strings, so a single comparison shows who ran,
 * in which order and with which argument. Destroying a component takes effect at the end of a
 * frame, which is why several tests step the engine once between two raises.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/events/Callback.h"
#include "platform/events/Event.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

class Target {};

class Listener : public Component {
public:
    std::string label;
    Calls* calls = nullptr;
    void OnHit(int damage) { calls->push_back(label + ":" + std::to_string(damage)); }
    void OnTarget(Target* t) { calls->push_back(label + (t ? ":target" : ":none")); }
    void OnPing() const { calls->push_back(label + ":ping"); }
};

// A plain owner without a life: never skipped.
struct Pool {
    Calls* calls = nullptr;
    void OnHit(int damage) { calls->push_back("pool:" + std::to_string(damage)); }
};

class EventTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it, as the components hold a
    // pointer to this list.
    Calls calls;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Events");

    Listener& MakeListener(const std::string& label) {
        // Label and list are filled in through the function given to AddComponent, so the returned
        // listener is ready to record.
        return scene.CreateObject(label).AddComponent<Listener>([&](Listener& l) {
            l.label = label;
            l.calls = &calls;
        });
    }
};

TEST_F(EventTest, ListenersRunInSubscriptionOrderWhateverTheirKind) {
    Event<int> hit;
    Listener& a = MakeListener("a");
    Pool pool{&calls};
    hit.Add(&a, &Listener::OnHit);
    hit.Add(&pool, &Pool::OnHit);
    // The lambda is tied to a as its owner although it does not use it: the owner decides when the
    // listener ends.
    hit.Add(&a, [&](int d) { calls.push_back("lambda:" + std::to_string(d)); });
    hit.Add([&](int d) { calls.push_back("free:" + std::to_string(d)); });
    hit.Raise(4);
    EXPECT_EQ(calls, (Calls{"a:4", "pool:4", "lambda:4", "free:4"}));
    EXPECT_EQ(hit.Count(), 4u);
}

TEST_F(EventTest, PointerAndEmptyArgumentListsAndConstMethods) {
    Event<Target*> found;
    Event<> ping;
    Listener& a = MakeListener("a");
    Target t;
    found.Add(&a, &Listener::OnTarget);
    ping.Add(&a, &Listener::OnPing);
    found.Raise(&t);
    // A null argument is passed on to the listener like any other value.
    found.Raise(nullptr);
    ping.Raise();
    EXPECT_EQ(calls, (Calls{"a:target", "a:none", "a:ping"}));
}

TEST_F(EventTest, DestroyedComponentsAreSkippedAndTheirListenersFreed) {
    Event<int> hit;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    // Copies of this pointer inside a callable show up in its use count, which tells whether that
    // callable still exists.
    auto token = std::make_shared<int>(0);
    hit.Add(&a, &Listener::OnHit);
    hit.Add(&b, [&, token](int) { calls.push_back("b-lambda"); });
    hit.Add(&b, &Listener::OnHit);
    Destroy(b.GetGameObject());
    hit.Raise(1);
    EXPECT_EQ(calls, (Calls{"a:1", "b-lambda", "b:1"})) << "alive until the frame ends";
    engine.StepFrames(1);
    calls.clear();
    // Both of b's listeners have stopped counting even before the next raise clears them out.
    EXPECT_EQ(hit.Count(), 1u);
    hit.Raise(2);
    EXPECT_EQ(calls, (Calls{"a:2"}));
    // Only the test's own copy is left.
    EXPECT_EQ(token.use_count(), 1) << "the raise swept the dead listener's callable";
}

TEST_F(EventTest, ListenerFreedOutrightMidRaiseIsDestroyedAtTheFrameEndInstead) {
    Event<int> hit;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    // Tells whether b is alive without touching b, whose reference is no longer valid once it has
    // been destroyed.
    LifeWatch bLife = b.Life();
    hit.Add(&a, [&](int) {
        // The check matters in the second raise, when b is gone and must not be reached through
        // its reference.
        if (bLife.IsAlive()) EngineInternals::DestroyNow(engine, b.GetGameObject());
    });
    hit.Add(&b, &Listener::OnHit);
    LogCapture log;
    hit.Raise(1);
    EXPECT_EQ(calls, (Calls{"b:1"})) << "b stays whole for the rest of the raise";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be freed during an event raise"));
    engine.StepFrames(1);
    EXPECT_FALSE(bLife.IsAlive());
    calls.clear();
    hit.Raise(2);
    // The listener on a records nothing, so an empty list means that b was not called.
    EXPECT_TRUE(calls.empty());
}

// A listener that frees the event's own sender: the raise stops without reading the freed list.
TEST_F(EventTest, RaiseSurvivesItsListBeingFreedByAListener) {
    struct Sender {
        Event<int> hit;
    };
    auto sender = std::make_unique<Sender>();
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    auto token = std::make_shared<int>(0);
    sender->hit.Add(&a, [&, token](int) {
        // Frees the event, its list and this listener's entry while the listener is still running.
        sender.reset();
        calls.push_back("freed:" + std::to_string(*token));  // its own captures are still whole
    });
    sender->hit.Add(&b, &Listener::OnHit);
    sender->hit.Raise(1);
    // The listener on b was next in line, but the raise ends here because its event no longer
    // exists.
    EXPECT_EQ(calls, (Calls{"freed:0"}));
    EXPECT_EQ(token.use_count(), 1) << "the running listener was freed once it returned";
}

TEST_F(EventTest, RemoveTakesTheLastMatchingListener) {
    Event<int> hit;
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    hit.Add(&a, &Listener::OnHit);
    hit.Add(&b, &Listener::OnHit);
    hit.Add(&a, &Listener::OnHit);
    hit.Add(&a, [&](int) { calls.push_back("a-lambda"); });
    // a's method is subscribed first and third, and the third goes. Had the first gone, b would
    // now run before a.
    EXPECT_TRUE(hit.Remove(&a, &Listener::OnHit));
    hit.Raise(1);
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "a-lambda"})) << "the later a:OnHit went, the lambda stayed";
    // Owner and method must both match: b is subscribed, but not with this method.
    EXPECT_FALSE(hit.Remove(&b, &Listener::OnTarget));
    EXPECT_TRUE(hit.Remove(&a, &Listener::OnHit));
    // The lambda owned by a is still there, but it does not count as a match for the method.
    EXPECT_FALSE(hit.Remove(&a, &Listener::OnHit));
}

TEST_F(EventTest, RemoveByIdAndRemoveAllOfAnOwner) {
    Event<int> hit;
    Listener& a = MakeListener("a");
    Pool pool{&calls};
    ListenerId first = hit.Add(&a, [&](int) { calls.push_back("first"); });
    ListenerId second = hit.Add(&a, [&](int) { calls.push_back("second"); });
    hit.Add(&pool, &Pool::OnHit);
    EXPECT_NE(first, second);
    EXPECT_TRUE(hit.Remove(first));
    // An id is used up by its removal, so the second attempt finds nothing and says so.
    EXPECT_FALSE(hit.Remove(first));
    hit.Raise(3);
    EXPECT_EQ(calls, (Calls{"second", "pool:3"}));
    // Takes out what is left under this owner, here the second lambda, and leaves the pool's
    // listener in place.
    hit.RemoveAll(&a);
    calls.clear();
    hit.Raise(3);
    EXPECT_EQ(calls, (Calls{"pool:3"}));
}

TEST_F(EventTest, CallbackInvokesLikeADelegate) {
    Callback<int> onDied;
    onDied.Invoke(1);  // empty: nothing happens
    Listener& a = MakeListener("a");
    onDied.Add(&a, &Listener::OnHit);
    onDied.Add(&a, [&](int) { calls.push_back("then"); });
    onDied.Add(&a, &Listener::OnHit);
    // As with an event, the later of the two equal entries goes, so "a:5" still comes before
    // "then".
    onDied.Remove(&a, &Listener::OnHit);
    onDied.Invoke(5);
    EXPECT_EQ(calls, (Calls{"a:5", "then"}));
    onDied.Clear();
    EXPECT_TRUE(onDied.Empty());
}

}  // namespace
}  // namespace bulwark
