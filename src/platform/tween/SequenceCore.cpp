/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them off one clock. Building
 * calls check that the sequence may still change, then place an item and stretch the duration to
 * cover it. In play, Render turns the loop time into a timeline time and RunTo walks the list up
 * to it, driving each nested tween with the time since its own start. When the loop number
 * changes, the old cycle is run to its end and the items are reset before the new one plays.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bulwark {

// Linear keeps the timeline in step with the clock; another ease warps the time of all items
// together.
SequenceCore::SequenceCore() { ease = Ease::Linear; }

bool SequenceCore::CanEdit() const {
    if (!HasStarted() && IsActive()) return true;
    Log::Warning("Tween sequence: items can only be added before the sequence starts");
    return false;
}

bool SequenceCore::Nestable(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween.get() == this) return false;
    if (!tween->IsActive() || tween->HasStarted() || tween->parent) {
        Log::Warning("Tween sequence: only a fresh tween that is in no other sequence can be added");
        return false;
    }
    return CanEdit();
}

// A 0.5 s tween with a 0.6 s delay placed at 1 starts at 1.6 and stretches the duration to at
// least 2.1. lastInsert_ stays 1, so a later Join counts from before the delay.
void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: an endless loop inside a sequence plays once");
        tween->loops = 1;
    }
    tween->parent = this;
    lastInsert_ = at;
    const double start = at + tween->delay;
    duration = static_cast<float>(std::max<double>(duration, start + tween->FullDuration()));
    AddItem(Item{start, tween, {}, false});
}

void SequenceCore::AddItem(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double t, const Item& i) { return t < i.start; });
    items_.insert(at, std::move(item));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Nestable(tween)) return false;
    Place(duration, tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Nestable(tween)) return false;
    Place(lastInsert_, tween);
    return true;
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!Nestable(tween)) return false;
    Place(std::max(0.0f, at), tween);
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanEdit()) return false;
    duration += std::max(0.0f, seconds);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (!CanEdit()) return false;
    seconds = std::max(0.0f, seconds);
    // An equal shift keeps the list sorted, and lastInsert_ moves along so that Join still meets
    // the last tween.
    for (Item& i : items_) i.start += seconds;
    duration += seconds;
    lastInsert_ += seconds;
    return true;
}

// Leaves lastInsert_ alone: a Join after a callback still joins the last tween placed.
bool SequenceCore::AppendCallback(Action callback) { return InsertCallback(duration, std::move(callback)); }

bool SequenceCore::InsertCallback(float at, Action callback) {
    if (!CanEdit()) return false;
    at = std::max(0.0f, at);
    duration = std::max(duration, at);
    AddItem(Item{at, nullptr, std::move(callback), false});
    return true;
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (Item& i : items_) {
        i.callback = nullptr;
        if (i.tween) i.tween->ReleaseCallbacks();
    }
}

void SequenceCore::Render(double loopTime, int loop) {
    double time = duration > 0 ? duration * static_cast<double>(EasedProgress(static_cast<float>(loopTime / duration)))
                               : 0.0;
    if (loop != lastLoop_) {
        RunTo(duration);  // finish the cycle that ended within this frame
        ResetItems();
        lastLoop_ = loop;
    }
    RunTo(time);
}

void SequenceCore::RunTo(double time) {
    // Index loop: a callback may kill the sequence, but never adds items once it has started.
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
        Item& item = items_[i];
        // The slack lets an item due exactly now run despite rounding, such as a callback at the
        // very end.
        if (item.done || item.start > time + 1e-6) continue;
        if (item.tween) {
            std::shared_ptr<TweenCore> keep = item.tween;
            keep->GotoNested(time - item.start);
            item.done = keep->IsComplete();
        } else {
            // Marked before the call, so that a callback that leads back here cannot run twice.
            item.done = true;
            if (item.callback) item.callback();
        }
    }
}

void SequenceCore::ResetItems() {
    for (Item& i : items_) {
        i.done = false;
        if (i.tween) i.tween->ResetNested();
    }
}

}  // namespace bulwark
