#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace bulwark {

class SequenceCore;

// A handle to a sequence (Tweens::NewSequence()): tweens and callbacks placed on one timeline.
// Build it in the frame it is made; it starts with the next tween update. Tweens put into it
// belong to it: they follow its clock (SetUpdate on the sequence), its pauses and its kill.
//   Sequence s = Tweens::NewSequence();
//   s.Append(fadeIn).Append(grow).Join(fadeOut.SetDelay(0.6f));  // fadeOut starts with grow, 0.6 s later
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // At the end of the timeline.
    const Sequence& Append(const Tween& tween) const;
    // At the start of the last tween placed.
    const Sequence& Join(const Tween& tween) const;
    const Sequence& Insert(float at, const Tween& tween) const;
    const Sequence& AppendInterval(float seconds) const;
    const Sequence& PrependInterval(float seconds) const;
    const Sequence& AppendCallback(std::function<void()> callback) const;
    const Sequence& InsertCallback(float at, std::function<void()> callback) const;

private:
    std::shared_ptr<SequenceCore> Core() const;
};

}  // namespace bulwark
