/*
 * Turns the pointer events of a frame into handler calls on UI objects. BeginFrame feeds them in
 * order to Press, Move and Release, which share data_, the last position and three remembered
 * targets. Press raycasts once and fixes who gets the up, the click and the drag; Move and Release
 * then work from those targets, not from what lies under the pointer. Canvases and their graphics
 * are gathered afresh for a raycast, so nothing has to be registered. Handlers may destroy
 * objects, which is why targets are held with a life watch.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace bulwark {

namespace {

// The handler interfaces don't derive from Component, so dynamic_cast is what finds them. A
// disabled handler doesn't count, and the search in HandlerAbove then goes on to the parent.
template <class H>
bool HasHandler(const GameObject& obj) {
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        Component& c = obj.ComponentAt(i);
        if (c.IsActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
    }
    return false;
}

// The hit object or its nearest ancestor that handles H.
template <class H>
GameObject* HandlerAbove(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every active handler on the object; handlers may add, remove or destroy components.
template <class H, class Call>
void Execute(GameObject* target, Call call) {
    if (!target) return;
    struct Found {
        H* handler;
        Component* component;
        LifeWatch life;
    };
    // Handlers are gathered before the first call, because a call may change the component list
    // being walked. Life is tested first below, so a component destroyed by an earlier handler
    // isn't touched.
    std::vector<Found> found;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(&c)) found.push_back({h, &c, c.Life()});
    }
    for (const Found& f : found)
        if (f.life.IsAlive() && f.component->IsActiveAndEnabled()) call(*f.handler);
}

struct CanvasGraphics {
    Canvas* canvas;
    size_t order;  // hierarchy order among canvases
    std::vector<Graphic*> graphics;  // hierarchy order, bottom-most first
};

void CollectGraphics(GameObject& obj, std::vector<Graphic*>& out) {
    if (!obj.ActiveInHierarchy()) return;
    for (Graphic* g : obj.GetComponents<Graphic>()) out.push_back(g);
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectGraphics(obj.Child(i), out);
}

void CollectCanvases(GameObject& obj, std::vector<CanvasGraphics>& out) {
    if (!obj.ActiveInHierarchy()) return;
    // The walk stops at a canvas, whether or not it can be pressed. Graphics under a nested canvas
    // are gathered with the outer one, so the nested sortingOrder plays no part here, and a
    // disabled or world-space canvas hides its whole subtree from presses.
    if (Canvas* canvas = obj.GetComponent<Canvas>()) {
        // A canvas in the world is not on the screen to be pressed.
        if (canvas->IsActiveAndEnabled() && !canvas->IsWorldSpace()) {
            out.push_back({canvas, out.size(), {}});
            CollectGraphics(obj, out.back().graphics);
        }
        return;
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectCanvases(obj.Child(i), out);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) { engine.System<InputSystem>(); }

EventSystem::Target EventSystem::MakeTarget(GameObject* object) {
    return object ? Target{object, object->Life()} : Target{};
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<CanvasGraphics> canvases;
    if (engine_.HasActiveScene()) {
        Scene& active = engine_.ActiveScene();
        for (size_t i = 0; i < active.RootCount(); ++i) CollectCanvases(active.Root(i), canvases);
    }
    Scene& persistent = engine_.PersistentScene();
    for (size_t i = 0; i < persistent.RootCount(); ++i) CollectCanvases(persistent.Root(i), canvases);

    // With sorting orders 0, 5, 5 in hierarchy order, the third canvas comes first, then the
    // second, then the first.
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasGraphics& a, const CanvasGraphics& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
        return a.order > b.order;
    });
    std::vector<Graphic*> hits;
    // Graphics were gathered bottom-most first, so walking them backwards puts the top-most hit in
    // front, where RaycastTop takes it.
    for (const CanvasGraphics& c : canvases)
        for (auto it = c.graphics.rbegin(); it != c.graphics.rend(); ++it)
            if ((*it)->Raycast(screenPoint)) hits.push_back(*it);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(lastPosition_) != nullptr; }

void EventSystem::BeginFrame() {
    const InputSystem* input = engine_.FindSystem<InputSystem>();
    if (!input) return;
    for (const RawInputEvent& e : input->PointerEvents()) {
        switch (e.kind) {
            case RawInputEvent::Kind::PointerDown: Press(e.position); break;
            case RawInputEvent::Kind::PointerMove: Move(e.position); break;
            case RawInputEvent::Kind::PointerUp: Release(e.position); break;
            default: break;
        }
    }
}

void EventSystem::Press(Vector2 position) {
    // A press while one is still held ends the old one first, so its handlers hear their up and
    // end of drag before data_ is reset.
    if (pressed_) Release(position);
    lastPosition_ = position;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    GameObject* hit = RaycastTop(position);
    GameObject* down = HandlerAbove<IPointerDownHandler>(hit);
    GameObject* click = HandlerAbove<IPointerClickHandler>(hit);
    data_.pointerEnter = hit;
    // Without a down handler the click object counts as pressed, so it can still receive the
    // pointer up.
    data_.pointerPress = down ? down : click;
    data_.pointerDrag = HandlerAbove<IDragHandler>(hit);
    press_ = MakeTarget(data_.pointerPress);
    click_ = MakeTarget(click);
    drag_ = MakeTarget(data_.pointerDrag);
    pressed_ = true;
    // Sent last, so that a handler asking for IsPressed or CurrentPointer finds the new press
    // fully set up.
    Execute<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vector2 position) {
    data_.delta = position - lastPosition_;
    data_.position = position;
    lastPosition_ = position;
    // The position is recorded even with no press, as IsPointerOverGameObject raycasts from it.
    if (!pressed_ || !drag_.Get()) return;
    // Distance is measured from the press, not from the last event: with a threshold of 10, two
    // moves of 6 in one direction start the drag on the second, at 12. That same move also sends
    // OnDrag.
    if (!data_.dragging && Vector2::Distance(position, data_.pressPosition) >= dragThreshold_) BeginDrag();
    if (data_.dragging && data_.delta.SqrMagnitude() > 0)
        Execute<IDragHandler>(drag_.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::BeginDrag() {
    data_.dragging = true;
    data_.eligibleForClick = false;
    Execute<IBeginDragHandler>(drag_.Get(), [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // The press belongs to the drag now: a pressed object that is not the dragged one is let go.
    if (press_.Get() && press_.Get() != drag_.Get()) {
        Execute<IPointerUpHandler>(press_.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        press_ = Target{};
        data_.pointerPress = nullptr;
    }
}

void EventSystem::Release(Vector2 position) {
    if (!pressed_) return;
    // A release at a new place counts as a move first, so it can still begin a drag and thereby
    // rule out the click.
    if (position != lastPosition_) Move(position);
    pressed_ = false;
    Execute<IPointerUpHandler>(press_.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The click needs the release point to lead to the same click handler as the press. A
    // different graphic hit under that handler still counts.
    if (data_.eligibleForClick && click_.Get() &&
        HandlerAbove<IPointerClickHandler>(RaycastTop(position)) == click_.Get()) {
        data_.clickCount = 1;
        Execute<IPointerClickHandler>(click_.Get(), [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging)
        Execute<IEndDragHandler>(drag_.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = click_ = drag_ = Target{};
}

}  // namespace bulwark
