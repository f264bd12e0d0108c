/*
 * Checks how long event listeners stay registered, using a component tied to a sender and bare
 * subscription objects. The fixture hands its sender and call log to the watchers it makes; the
 * tests then disable, destroy, move or reset listeners and read the outcome from listener counts
 * and the order of log entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/events/Callback.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"

namespace bulwark {
namespace {

using Calls = std::vector<std::string>;

struct Sender {
    Event<int> Hit;
    Callback<> OnGone;
};

// Listens to a sender for its life (Hit) and while enabled (OnGone).
class Watcher : public Component {
public:
    Sender* sender = nullptr;
    Calls* calls = nullptr;
    void Awake() override { Subscribe(sender->Hit, &Watcher::OnHit); }
    void OnEnable() override {
        SubscribeWhileEnabled(sender->OnGone, [this] { calls->push_back("gone"); });
    }
    void OnHit(int d) { calls->push_back("hit:" + std::to_string(d)); }
};

class SubscriptionTest : public ::testing::Test {
protected:
    Calls calls;
    Sender sender;
    // Declared after the log and the sender, so it is destroyed before them and its watchers never
    // outlive what they point to.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Subscriptions");

    Watcher& MakeWatcher() {
        // The pointers must be set here, before Awake runs, because Awake dereferences sender.
        return scene.CreateObject("W").AddComponent<Watcher>([this](Watcher& w) {
            w.sender = &sender;
            w.calls = &calls;
        });
    }
};

TEST_F(SubscriptionTest, EnabledScopeEndsAtDisableAndLifeScopeAtDestroy) {
    Watcher& w = MakeWatcher();
    EXPECT_EQ(sender.Hit.Count(), 1u);
    EXPECT_EQ(sender.OnGone.Count(), 1u);
    for (int i = 0; i < 5; ++i) {
        w.SetEnabled(false);
        w.SetEnabled(true);
    }
    EXPECT_EQ(sender.OnGone.Count(), 1u) << "re-enabling does not pile listeners up";
    // Deactivating the object ends only the enabled scope: the Hit listener still logs "hit:1"
    // below, while OnGone reaches nobody.
    w.GetGameObject().SetActive(false);
    EXPECT_EQ(sender.OnGone.Count(), 0u);
    sender.Hit.Raise(1);
    sender.OnGone.Invoke();
    EXPECT_EQ(calls, (Calls{"hit:1"}));
    Destroy(w.GetGameObject());
    engine.StepFrames(1);
    EXPECT_EQ(sender.Hit.Count(), 0u);
}

TEST_F(SubscriptionTest, OutlivingItsListIsHarmless) {
    auto shortLived = std::make_unique<Sender>();
    Subscription s = Subscription::To(shortLived->Hit, [this](int) { calls.push_back("x"); });
    EXPECT_TRUE(s.Active());
    shortLived.reset();
    EXPECT_FALSE(s.Active());
    s.Reset();  // nothing to take out
    Watcher& w = MakeWatcher();
    auto other = std::make_unique<Sender>();
    w.Subscribe(other->Hit, &Watcher::OnHit);
    other.reset();
    Destroy(w);  // drops a subscription whose list is gone
    engine.StepFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SubscriptionTest, MovedSubscriptionStaysAndResetDuringARaiseCountsFromTheNext) {
    Subscription kept;
    {
        Subscription s = Subscription::To(sender.Hit, [this](int d) { calls.push_back("a:" + std::to_string(d)); });
        kept = std::move(s);
    }
    Subscription b;
    // Sits between the two logging listeners, so raise 1 logs a:1, removes that listener, then
    // still reaches b; raise 2 finds only b.
    sender.Hit.Add([&](int) { kept.Reset(); });
    b = Subscription::To(sender.Hit, [this](int d) { calls.push_back("b:" + std::to_string(d)); });
    sender.Hit.Raise(1);
    sender.Hit.Raise(2);
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "b:2"}));
}

}  // namespace
}  // namespace bulwark
