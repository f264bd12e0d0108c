/*
 * Drives the hero through the shops by turning what a frame shows into synthetic pointer events.
 * BeginBreak queues the shops worth a visit, and Decide then takes each one through lifting the
 * finger, leaving the ring if needed, walking in, waiting and tapping. No step is assumed to have
 * worked: each busy call builds fresh views with Shops and moves on when they show the change, or
 * when a time or tap limit runs out. The queue, its index, the tap count and the state's start
 * time belong together, so a visit ends through NextShop or Finish.
 */
#include "app/ShopStrategy.h"

#include <algorithm>

#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerAreaTrigger.h"
#include "player/PlayerController.h"
#include "player/PlayerPointPositioner.h"
#include "equipment/PickedItemPresenter.h"
#include "shops/ShopBlendController.h"
#include "app/ShopEntries.h"
#include "shops/ShopController.h"

namespace bulwark {

namespace {
// A player's pace in a shop: a beat between taps; a walk or a wait that takes longer than this
// is given up (something stands in the way) and the round goes on without that shop.
constexpr double kTapPause = 0.4;
// Applies separately to walking out of the ring and walking in, so one shop can cost two such
// spells before it is given up.
constexpr double kGiveUpWalk = 15;
constexpr double kGiveUpWait = 6;
constexpr float kDragPixels = 90;
// Taps in one shop before the bot closes it whatever is left (a tap that changes nothing would
// otherwise be tried for ever).
constexpr int kTapsPerShop = 12;

template <class T>
void Collect(GameObject& obj, std::vector<T*>& out) {
    for (T* t : obj.GetComponentsInChildren<T>()) out.push_back(t);
}

// The RectTransform is part of the test because Tap reads its screen rectangle without checking
// for null.
Button* Usable(GameObject* obj) {
    if (!obj || !obj->ActiveInHierarchy()) return nullptr;
    Button* button = obj->GetComponent<Button>();
    return button && button->interactable && obj->GetComponent<RectTransform>() ? button : nullptr;
}

// The first button with the name decides: if it cannot be used the result is null, and later
// buttons of the same name are not tried.
Button* FindNamedButton(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (Button* b : root->GetComponentsInChildren<Button>())
        if (b->GetGameObject().Name() == name) return Usable(&b->GetGameObject());
    return nullptr;
}

PlayerController* FindHero(Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i).ActiveInHierarchy())
            if (auto* hero = scene.Root(i).GetComponentInChildren<PlayerController>()) return hero;
    return nullptr;
}

}  // namespace

std::vector<ShopStrategy::View> ShopStrategy::Shops(Scene& scene) {
    std::vector<ShopBlendController*> blends;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i).ActiveInHierarchy()) Collect(scene.Root(i), blends);
    std::vector<View> views;
    for (ShopBlendController* blend : blends) {
        ShopController* shop = blend->_shop;
        PlayerPointPositioner* positioner = blend->_pointPositioner;
        // Without a positioner there is no spot to walk to, so such a shop gets no view and cannot
        // be queued.
        if (!shop || !positioner) continue;
        View view;
        view.blend = blend;
        view.area = positioner->GetTransform().Position();
        auto* trigger = positioner->GetComponent<PlayerAreaTrigger>();
        view.heroInside = trigger && trigger->IsPlayerInside();
        view.open = shop->IsOpen();
        view.balance = shop->wallet ? shop->wallet->Balance() : 0;
        // Open, the grid's entries can be touched; closed, the hero's own items tell what there is to do.
        for (const ShopEntry& e : view.open ? ShopEntries::Of(*shop) : ShopEntries::Items(*shop))
            view.entries.push_back({Usable(e.object), e.loot, e.worn});
        if (PickedItemPresenter* panel = shop->pickedItemPresenter) {
            if (panel->GetGameObject().ActiveInHierarchy()) {
                view.shown = panel->Item();
                view.upgrade = Usable(panel->_upgradeButton);
            }
        }
        view.close = FindNamedButton(shop->canvas, "Close");
        views.push_back(std::move(view));
    }
    return views;
}

// Locked items and entries without a record are passed over, and null means nothing qualifies. The
// strict comparison keeps the earlier entry on a tie: unlocked values 5, 8, 8 pick the second
// entry.
const ShopStrategy::Entry* ShopStrategy::Best(const View& view) {
    const Entry* best = nullptr;
    for (const Entry& e : view.entries)
        if (e.loot && e.loot->IsUnlocked() && (!best || e.loot->UpgradeValue() > best->loot->UpgradeValue())) best = &e;
    return best;
}

// An item that is best but not worn is reason enough for a visit, whatever the balance. Once it is
// worn, the next level must exist and be affordable: with a price of 120, a balance of 100 means
// no visit and 120 means one.
bool ShopStrategy::HasWork(const View& view) {
    const Entry* best = Best(view);
    if (!best) return false;
    return !best->worn || (!best->loot->IsCompletelyUpgraded() && view.balance >= best->loot->Price());
}

void ShopStrategy::BeginBreak(Scene& scene) {
    if (Busy()) return;
    queue_.clear();
    queueLives_.clear();
    for (const View& view : Shops(scene))
        if (HasWork(view)) {
            queue_.push_back(view.blend);
            // Kept index for index with queue_, so Decide can tell whether a blend controller
            // still lives before it looks for its shop.
            queueLives_.push_back(view.blend->Life());
        }
    current_ = 0;
    tapsHere_ = 0;
    // stateSince_ needs no value here, because the Lift step sets it on the first Decide.
    if (!queue_.empty()) state_ = State::Lift;
}

void ShopStrategy::NextShop(double now) {
    ++current_;
    tapsHere_ = 0;
    stateSince_ = now;
    state_ = current_ < queue_.size() ? State::Lift : State::Idle;
}

void ShopStrategy::Finish() {
    state_ = State::Idle;
    queue_.clear();
    queueLives_.clear();
}

// Press and release go out together at the middle of the button: a rectangle at x 100 with width
// 60 is tapped at x 130. The pause set here holds back the next decision in the shop, giving the
// screen time to show the result.
std::vector<RawInputEvent> ShopStrategy::Tap(Button& button, double now) {
    const Rect r = button.GetComponent<RectTransform>()->ScreenRect();
    const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    nextTapAt_ = now + kTapPause;
    return {{RawInputEvent::Kind::PointerDown, at, Key::Space}, {RawInputEvent::Kind::PointerUp, at, Key::Space}};
}

// Right on the screen steers along +x and up along +z.
std::vector<RawInputEvent> ShopStrategy::Walk(const View& view, PlayerController& hero, bool away) {
    Vector3 towards = view.area - hero.GetTransform().Position();
    if (away) towards = towards * -1.0f;
    // On the very centre there is no direction to flee in, so any fixed one will do.
    if (away && towards.Magnitude() < 1e-3f) towards = {0, 0, 1};
    towards.y = 0;
    const float length = towards.Magnitude();
    // Guards the division below; it returns no events when the hero is level with the spot.
    if (length < 1e-3f) return {};
    // The drag has a fixed length whatever the distance. An offset of 3 in x and 4 in z has length
    // 5, so the finger goes 54 pixels right of home and 72 along y.
    const Vector2 at{fingerHome_.x + towards.x / length * kDragPixels, fingerHome_.y + towards.z / length * kDragPixels};
    // The finger goes down in one frame and is dragged in the next: a press and a drag in the
    // same frame would start the drag where it ends.
    if (!fingerDown_) {
        fingerDown_ = true;
        return {{RawInputEvent::Kind::PointerDown, fingerHome_, Key::Space}};
    }
    return {{RawInputEvent::Kind::PointerMove, at, Key::Space}};
}

std::vector<RawInputEvent> ShopStrategy::Decide(Scene& scene, double now) {
    if (state_ == State::Idle) return {};
    // A blend controller that has gone ends the whole round, not just this visit.
    if (current_ >= queue_.size() || !queueLives_[current_].IsAlive()) {
        Finish();
        return {};
    }
    PlayerController* hero = FindHero(scene);
    View view;
    bool found = false;
    // Views are rebuilt on each busy call because buttons, balance and worn flags change as the
    // shop opens and taps take effect.
    for (View& v : Shops(scene))
        if (v.blend == queue_[current_]) {
            view = std::move(v);
            found = true;
        }
    if (!hero || !found) {
        Finish();
        return {};
    }
    switch (state_) {
        case State::Lift:
            // The fight's finger may be down elsewhere: lift it so the walk starts from home. A
            // hero already standing in the ring walks out first: only coming in leads it.
            state_ = view.heroInside ? State::Leave : State::Walk;
            stateSince_ = now;
            fingerDown_ = false;
            return {{RawInputEvent::Kind::PointerUp, fingerHome_, Key::Space}};
        case State::Leave:
            // When the time runs out the walk starts anyway. A hero still inside then passes
            // straight on to Wait, whose own limit moves the round along.
            if (!view.heroInside || now - stateSince_ > kGiveUpWalk) {
                state_ = State::Walk;
                stateSince_ = now;
                fingerDown_ = false;
                return {{RawInputEvent::Kind::PointerUp, fingerHome_, Key::Space}};
            }
            return Walk(view, *hero, true);
        case State::Walk:
            if (view.heroInside) {
                state_ = State::Wait;
                stateSince_ = now;
                fingerDown_ = false;
                return {{RawInputEvent::Kind::PointerUp, fingerHome_, Key::Space}};
            }
            // The release matters here too: without it the old drag would carry on while the next
            // shop is chosen.
            if (now - stateSince_ > kGiveUpWalk) {
                fingerDown_ = false;
                NextShop(now);
                return {{RawInputEvent::Kind::PointerUp, fingerHome_, Key::Space}};
            }
            return Walk(view, *hero, false);
        case State::Wait:
            if (view.open) {
                state_ = State::Inside;
                // The first tap waits one pause after the shop is seen open.
                nextTapAt_ = now + kTapPause;
            } else if (now - stateSince_ > kGiveUpWait) {
                NextShop(now);
            }
            return {};
        case State::Inside: {
            // Also the normal end of a visit: a tap on Close returns at once, and a later frame
            // finds the shop closed and goes on.
            if (!view.open) {
                NextShop(now);
                return {};
            }
            if (now < nextTapAt_) return {};
            // Taps 1 to 12 may choose or upgrade; from the 13th on the shop is just closed, or
            // left if it has no usable Close.
            if (++tapsHere_ > kTapsPerShop) {
                if (view.close) return Tap(*view.close, now);
                NextShop(now);
                return {};
            }
            const Entry* best = Best(view);
            // The order matters: first put the best item on, then upgrade it, then bring it into
            // the panel if another is shown, and close when none of these applies.
            if (best && !best->worn && best->button) return Tap(*best->button, now);
            // The upgrade button acts on the panel's item, so the panel must show the best one
            // before coins are spent.
            if (best && best->worn && view.shown == best->loot && view.upgrade && !best->loot->IsCompletelyUpgraded() &&
                view.balance >= best->loot->Price())
                return Tap(*view.upgrade, now);
            if (best && best->worn && view.shown != best->loot && best->button) return Tap(*best->button, now);
            if (view.close) return Tap(*view.close, now);
            NextShop(now);
            return {};
        }
        case State::Idle: break;
    }
    return {};
}

}  // namespace bulwark
