/*
 * Checks an event object that notifies registered listener components, and the component that
 * raises it. Listeners register while they are active and are notified from the latest registered
 * to the earliest, so one may remove itself during a raise without another being skipped. The
 * fixture creates named listeners that append to a shared list, and the tests compare that list
 * after each raise. The event outlives the scenes, so unloading one has to leave no listener
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/GameEvent.h"
#include "foundation/GameEventListener.h"
#include "foundation/GameEventRaiser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

using Names = std::vector<std::string>;

// A listener that can run extra work when it is notified.
struct ProbeListener : GameEventListener {
    std::function<void(ProbeListener&, const GameEventArgs&)> onRaise;
    void OnEventRaise(const GameEventArgs& args) override {
        // The base call comes first, so the listener's name is already noted when onRaise
        // deactivates it.
        GameEventListener::OnEventRaise(args);
        if (onRaise) onRaise(*this, args);
    }
};

class GameEventTest : public ::testing::Test {
protected:
    GameEvent gameEvent;  // outlives the engine and every scene, as an asset does
    Engine engine;
    // A pointer and not a reference, because some tests load another scene and Listen must then
    // create its objects there.
    Scene* scene = &engine.LoadEmptyScene("Events");
    Names heard;

    ProbeListener& Listen(const std::string& name) {
        // The event is set in the AddComponent callback; a listener created without one logs an
        // error, as the last test shows.
        auto& l = scene->CreateObject(name).AddComponent<ProbeListener>(
            [this](ProbeListener& p) { p._gameEvent = &gameEvent; });
        // The name is captured by copy, since the caller's string may be a temporary that is gone
        // by the time of a raise.
        l.EventRaised.Add([this, name] { heard.push_back(name); });
        return l;
    }
};

TEST_F(GameEventTest, RaiseWithNoListenerDoesNothing) {
    gameEvent.Raise();
    EXPECT_EQ(gameEvent.ListenerCount(), 0u);
}

TEST_F(GameEventTest, ListenersHearItLastRegisteredFirst) {
    Listen("A");
    Listen("B");
    Listen("C");
    gameEvent.Raise();
    EXPECT_EQ(heard, (Names{"C", "B", "A"}));
}

TEST_F(GameEventTest, AListenerIsRegisteredOnce) {
    auto& a = Listen("A");
    // The listener registered itself when it was created, so these two calls are the second and
    // third attempts and the count must stay 1.
    gameEvent.AddListener(&a);
    gameEvent.AddListener(&a);
    EXPECT_EQ(gameEvent.ListenerCount(), 1u);
    gameEvent.Raise();
    EXPECT_EQ(heard, Names{"A"});
}

TEST_F(GameEventTest, SelfRemovalDuringARaiseSkipsNoOne) {
    for (int leaver = 0; leaver < 3; ++leaver) {
        SCOPED_TRACE(leaver);
        // Loading a scene unregisters the previous round's listeners, so each round starts with
        // none.
        scene = &engine.LoadEmptyScene("Events");
        heard.clear();
        // A braced list is evaluated from left to right, so the registration order is surely A, B,
        // C.
        ProbeListener* ls[] = {&Listen("A"), &Listen("B"), &Listen("C")};
        // Deactivation unregisters the listener from inside its own notification.
        ls[leaver]->onRaise = [](ProbeListener& self, const GameEventArgs&) { self.GetGameObject().SetActive(false); };
        gameEvent.Raise();
        EXPECT_EQ(heard, (Names{"C", "B", "A"}));
        // All three were heard, but one has left. With leaver 2 it is C, notified first, whose
        // removal shortens the list while B and A are still to come.
        EXPECT_EQ(gameEvent.ListenerCount(), 2u);
        heard.clear();
        gameEvent.Raise();
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST_F(GameEventTest, RegisteredExactlyWhileActive) {
    auto& a = Listen("A");
    Listen("B");
    a.GetGameObject().SetActive(false);
    gameEvent.Raise();
    EXPECT_EQ(heard, Names{"B"});
    // Coming back registers it again, now as the latest.
    a.GetGameObject().SetActive(true);
    heard.clear();
    gameEvent.Raise();
    EXPECT_EQ(heard, (Names{"A", "B"}));
}

TEST_F(GameEventTest, ListenersOfAnUnloadedSceneAreGone) {
    Listen("A");
    auto& b = Listen("B");
    Destroy(b.GetGameObject());
    engine.StepFrames(1);
    gameEvent.Raise();
    EXPECT_EQ(heard, Names{"A"});
    scene = &engine.LoadEmptyScene("Next");
    // No frame is stepped here: the listeners are gone by the time the load returns.
    EXPECT_EQ(gameEvent.ListenerCount(), 0u);
    heard.clear();
    Listen("C");
    gameEvent.Raise();
    EXPECT_EQ(heard, Names{"C"});
}

TEST_F(GameEventTest, RaiserRaisesWithNoArguments) {
    auto& a = Listen("A");
    // Neither raise can give 99, so reading 0 later proves that the listener ran with an empty
    // argument list.
    size_t argCount = 99;
    a.onRaise = [&](ProbeListener&, const GameEventArgs& args) { argCount = args.size(); };
    auto& raiser = scene->CreateObject("Button").AddComponent<GameEventRaiser>(
        [this](GameEventRaiser& r) { r._gameEvent = &gameEvent; });
    raiser.Raise();
    EXPECT_EQ(heard, Names{"A"});
    EXPECT_EQ(argCount, 0u);
    // Arguments given to Raise reach every listener.
    gameEvent.Raise({1, std::string("x")});
    EXPECT_EQ(argCount, 2u);
}

TEST_F(GameEventTest, MissingEventIsReportedWithTheObjectsPath) {
    LogCapture capture;
    auto& root = scene->CreateObject("Hud");
    scene->CreateObject("Listener", &root).AddComponent<GameEventListener>();
    // Neither component gets an event. The raiser has nothing to raise, and the log must name each
    // object by its path under Hud.
    scene->CreateObject("Raiser", &root).AddComponent<GameEventRaiser>().Raise();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Hud/Listener"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Hud/Raiser"));
}

}  // namespace
}  // namespace bulwark
