/*
 * Forwards each building call on a sequence handle to the SequenceCore behind it, passing a tween
 * as the shared core its handle holds. A call on an empty handle does nothing, and the bool with
 * which the core reports a refusal is dropped, so a chain carries on past a refused item.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/SequenceCore.h"

namespace bulwark {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

// The static cast is valid only because IsSequence() is asked first; an empty handle gives null.
std::shared_ptr<SequenceCore> Sequence::Core() const {
    auto c = Lock();
    return c && c->IsSequence() ? std::static_pointer_cast<SequenceCore>(c) : nullptr;
}

const Sequence& Sequence::Append(const Tween& tween) const {
    if (auto s = Core()) s->Append(tween.Lock());
    return *this;
}

const Sequence& Sequence::Join(const Tween& tween) const {
    if (auto s = Core()) s->Join(tween.Lock());
    return *this;
}

const Sequence& Sequence::Insert(float at, const Tween& tween) const {
    if (auto s = Core()) s->Insert(at, tween.Lock());
    return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const {
    if (auto s = Core()) s->AppendInterval(seconds);
    return *this;
}

const Sequence& Sequence::PrependInterval(float seconds) const {
    if (auto s = Core()) s->PrependInterval(seconds);
    return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const {
    if (auto s = Core()) s->AppendCallback(std::move(callback));
    return *this;
}

const Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) const {
    if (auto s = Core()) s->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace bulwark
