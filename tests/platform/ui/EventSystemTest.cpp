/*
 * Drives the event system with synthetic pointer input on a small UI scene and checks which
 * handlers are notified, and in what order. Handlers attached through Listen append short strings
 * to a log that belongs to the test, so a single vector comparison covers recipient, kind and
 * order together. Input fed through ui.Input() takes effect when the engine steps a frame, whereas
 * ui.Tap has delivered its events by the time it returns. Tests with several phases clear the log
 * between them, so each expectation lists only what the latest phase added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

using Log = std::vector<std::string>;

// Hears every pointer notification and writes "<tag> <kind>" to a shared log.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Borrowed from the test, not owned. Note uses it without a null check, so it has to be set
    // before the first event, which Listen does.
    Log* log = nullptr;
    std::string tag;
    // Overwritten by every notification of whatever kind, so after a gesture it holds the position
    // carried by the last event heard.
    Vector2 lastPosition;
    void Note(const char* kind, const PointerEventData& e) {
        log->push_back(tag + " " + kind);
        lastPosition = e.position;
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// Only presses and clicks.
struct Presser : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    Log* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + " up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + " click"); }
};

// T needs public log and tag fields. They are filled in the callback given to AddComponent, so the
// caller gets back a component that is ready to record.
template <class T>
T& Listen(GameObject& obj, Log& log, const std::string& tag) {
    return obj.AddComponent<T>([&](T& r) {
        r.log = &log;
        r.tag = tag;
    });
}

TEST(EventSystem, PressGoesToTheTopMostRaycastTarget) {
    test::UiScene ui;
    Log log;
    GameObject& back = ui.AddImage("Back", {0, 0, 500, 500});
    GameObject& front = ui.AddImage("Front", {100, 100, 200, 200});  // later sibling: drawn over
    GameObject& glass = ui.AddImage("Glass", {0, 0, 500, 500});      // on top of all, but not a target
    glass.GetComponent<Image>()->raycastTarget = false;
    Listen<Recorder>(back, log, "back");
    Listen<Recorder>(front, log, "front");
    Listen<Recorder>(glass, log, "glass");

    // The point lies inside all three images. Glass is passed over because it is no raycast
    // target, and front then wins over back. Back hears nothing, although it is also under the
    // pointer.
    ui.Tap({150, 150});
    EXPECT_EQ(log, (Log{"front down", "front up", "front click"}));

    log.clear();
    // Front covers 100 to 300 on both axes, so (400, 400) misses it and reaches back.
    ui.Tap({400, 400});
    EXPECT_EQ(log, (Log{"back down", "back up", "back click"}));

    log.clear();
    // Only the Image is disabled here. Front stays active with its Recorder, which shows that
    // being hit depends on the image and not on having a handler.
    front.GetComponent<Image>()->SetEnabled(false);
    ui.Tap({150, 150});
    EXPECT_EQ(log, (Log{"back down", "back up", "back click"})) << "a disabled image is not hit";

    log.clear();
    // This removes the last candidate: front's image is already disabled and glass is not a
    // target. An empty result is reported as nullptr, not as some fallback object.
    back.SetActive(false);
    ui.Tap({150, 150});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui.engine.System<EventSystem>().RaycastTop({150, 150}), nullptr);
}

TEST(EventSystem, HigherSortingOrderCanvasesAreHitFirst) {
    test::UiScene ui;
    Log log;
    GameObject& low = ui.AddImage("Low", {0, 0, 500, 500});
    Listen<Recorder>(low, log, "low");
    GameObject& overlay = ui.scene.CreateObject("Overlay");
    // Both images cover the same area, so only the canvases' sorting orders, 5 here against 0 and
    // later 9 on the scene's first canvas, decide which one is hit.
    overlay.AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
    GameObject& high = ui.AddImage("High", {0, 0, 500, 500}, &overlay);
    Listen<Recorder>(high, log, "high");

    ui.canvas->sortingOrder = 0;
    ui.Tap({10, 10});
    EXPECT_EQ(log.front(), "high down");

    // The first canvas is earlier in the scene, yet its higher sorting order puts it on top.
    log.clear();
    ui.canvas->sortingOrder = 9;
    ui.Tap({10, 10});
    EXPECT_EQ(log.front(), "low down");

    // RaycastAll lists the topmost hit first, so order 9 comes before order 5. It also returns the
    // covered image, which a tap would not reach.
    const auto hits = ui.engine.System<EventSystem>().RaycastAll({10, 10});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->GetGameObject(), &low);
    EXPECT_EQ(&hits[1]->GetGameObject(), &high);
}

TEST(EventSystem, NotificationsBubbleToTheNearestHandler) {
    test::UiScene ui;
    Log log;
    GameObject& panel = ui.AddRect("Panel", {0, 0, 600, 600});
    GameObject& row = ui.AddRect("Row", {0, 0, 600, 100}, &panel);
    GameObject& icon = ui.AddImage("Icon", {10, 10, 80, 80}, &row);  // hit, but no handler
    Listen<Recorder>(panel, log, "panel");
    Listen<Presser>(row, log, "row");

    // The icon spans 10 to 90 on both axes and takes the hit. The search for a handler climbs from
    // there and stops at the row, so the panel's Recorder stays silent.
    ui.Tap({50, 50});
    EXPECT_EQ(log, (Log{"row down", "row up", "row click"})) << "the row is nearer than the panel";

    // Drags are not handled by the row, so they go further up, to the panel.
    log.clear();
    // Each phase gets its own frame. The 40 unit move is far enough to start a drag, which finds
    // its handler separately from the press.
    ui.Input().PointerDown({50, 50});
    ui.engine.StepFrames(1);
    ui.Input().PointerMove({50, 90});
    ui.engine.StepFrames(1);
    ui.Input().PointerUp({50, 90});
    ui.engine.StepFrames(1);
    // The press belongs to the row but the drag to the panel, so starting the drag ends the press:
    // "row up" comes before the first "panel drag". The release then adds only "panel end", with
    // no second up and no click.
    EXPECT_EQ(log, (Log{"row down", "panel begin", "row up", "panel drag", "panel end"}));
    (void)icon;
}

TEST(EventSystem, DragBeginsPastTheThresholdAndIsNoClick) {
    test::UiScene ui;
    Log log;
    GameObject& pad = ui.AddImage("Pad", {0, 0, 1000, 1000});
    auto& rec = Listen<Recorder>(pad, log, "pad");
    EventSystem& events = ui.engine.System<EventSystem>();
    // Read from the system instead of being written as a number, so the steps below keep their
    // meaning if the threshold changes.
    const float threshold = events.DragThreshold();
    ASSERT_GT(threshold, 1.0f);

    struct Step {
        enum { Down, Move, Up } kind;
        Vector2 at;
        Log expected;  // what this frame adds
    };
    // The steps share one scene and one held pointer, so their order matters. Half the threshold
    // logs nothing, while exactly the threshold already counts and gives begin and drag in the
    // same frame. After a drag the release gives up and then end, without a click.
    const std::vector<Step> steps = {
        {Step::Down, {100, 100}, {"pad down"}},
        {Step::Move, {100 + threshold * 0.5f, 100}, {}},
        {Step::Move, {100 + threshold, 100}, {"pad begin", "pad drag"}},
        {Step::Move, {100 + threshold, 100}, {}},  // resting: no drag notification
        {Step::Move, {300, 120}, {"pad drag"}},
        {Step::Up, {300, 120}, {"pad up", "pad end"}},
    };
    for (const Step& s : steps) {
        log.clear();
        if (s.kind == Step::Down) ui.Input().PointerDown(s.at);
        if (s.kind == Step::Move) ui.Input().PointerMove(s.at);
        if (s.kind == Step::Up) ui.Input().PointerUp(s.at);
        ui.engine.StepFrames(1);
        EXPECT_EQ(log, s.expected) << "at (" << s.at.x << ", " << s.at.y << ")";
    }
    EXPECT_EQ(rec.lastPosition, Vector2(300, 120));

    // A small wobble under the threshold still clicks.
    log.clear();
    // All three events fall into one frame and must still be handled one by one, in order.
    ui.Input().PointerDown({100, 100});
    ui.Input().PointerMove({100 + threshold * 0.5f, 100});
    ui.Input().PointerUp({100 + threshold * 0.5f, 100});
    ui.engine.StepFrames(1);
    EXPECT_EQ(log, (Log{"pad down", "pad up", "pad click"}));
}

TEST(EventSystem, ReleaseAwayFromThePressedObjectIsNoClick) {
    test::UiScene ui;
    Log log;
    GameObject& a = ui.AddImage("A", {0, 0, 100, 100});
    GameObject& b = ui.AddImage("B", {200, 0, 100, 100});
    Listen<Presser>(a, log, "a");
    Listen<Presser>(b, log, "b");
    // The press stays with the object it began on: a gets the up although the pointer is over b by
    // then, and b hears nothing. A click would need the release to be over a as well.
    ui.Input().PointerDown({50, 50});
    ui.Input().PointerMove({250, 50});
    ui.Input().PointerUp({250, 50});
    ui.engine.StepFrames(1);
    EXPECT_EQ(log, (Log{"a down", "a up"}));
}

TEST(EventSystem, AHandlerDestroyedDuringThePressHearsNoMore) {
    test::UiScene ui;
    Log log;
    GameObject& a = ui.AddImage("A", {0, 0, 100, 100});
    Listen<Recorder>(a, log, "a");
    ui.Input().PointerDown({50, 50});
    ui.engine.StepFrames(1);
    // The object goes away while it holds the press. The move and release that follow must neither
    // reach it nor leave the event system believing that the pointer is still down.
    Destroy(a);
    ui.engine.StepFrames(1);
    ui.Input().PointerMove({90, 90});
    ui.Input().PointerUp({90, 90});
    ui.engine.StepFrames(1);
    EXPECT_EQ(log, (Log{"a down"}));
    EXPECT_FALSE(ui.engine.System<EventSystem>().IsPressed());
}

}  // namespace
}  // namespace bulwark
