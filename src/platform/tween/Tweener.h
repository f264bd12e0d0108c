#pragma once

#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenCore.h"

namespace bulwark {

// A tween of one value reached through a getter and a setter. The start value is read when
// the tween starts (after its delay), so a tween queued behind others starts from wherever
// they left the value.
template <class T>
class Tweener : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, T end) : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }
    // Changes the goal; a started tween keeps its start value.
    void SetEndValue(const T& end) { end_ = end; }

protected:
    void Startup() override;
    void Render(double loopTime, int loop) override;
    // The value at eased progress e (0 at the start, 1 at the end).
    virtual T ValueAt(float e) const;

    T& MutableStart() { return start_; }
    T& MutableEnd() { return end_; }
    void Set(const T& value) { setter_(value); }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
};

extern template class Tweener<float>;
extern template class Tweener<int>;
extern template class Tweener<Vector2>;
extern template class Tweener<Vector3>;
extern template class Tweener<Color>;
extern template class Tweener<Quaternion>;

}  // namespace bulwark
