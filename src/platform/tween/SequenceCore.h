#pragma once

#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace bulwark {

// A timeline of tweens and callbacks. It owns the tweens put into it; they run on its clock
// (its realtime flag, its pauses), each from the moment the timeline reaches it. Its loops
// always restart (a yoyo sequence plays forwards each time).
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    bool IsSequence() const override { return true; }
    void ReleaseCallbacks() override;

    // Each returns false (and changes nothing) when the sequence has started or the tween
    // cannot be nested (killed, started, already nested, or this sequence itself).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(Action callback);
    bool InsertCallback(float at, Action callback);

    // Sequence length so far (without its own delay and loops).
    float Length() const { return duration; }
    size_t ItemCount() const { return items_.size(); }

protected:
    void Render(double loopTime, int loop) override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        Action callback;
        bool done = false;
    };

    bool CanEdit() const;
    bool Nestable(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void AddItem(Item item);
    void RunTo(double time);
    void ResetItems();

    std::vector<Item> items_;  // by start time, insertion order among equals
    double lastInsert_ = 0;
    int lastLoop_ = 0;
};

}  // namespace bulwark
