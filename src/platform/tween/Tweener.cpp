/*
 * Reads the start value through the getter at startup, then writes an eased blend of start and end
 * through the setter.
 */
#include "platform/tween/Tweener.h"

#include "platform/tween/TweenValue.h"

namespace bulwark {

template <class T>
void Tweener<T>::Startup() {
    start_ = getter_();
    if (relative) end_ = TweenValue::Offset(start_, end_);
}

template <class T>
void Tweener<T>::Render(double loopTime, int loop) {
    float t = duration > 0 ? static_cast<float>(loopTime / duration) : 1.0f;
    // Odd loops run backwards, flipped before easing: a quarter into loop 1, t is 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    setter_(ValueAt(EasedProgress(t)));
}

template <class T>
T Tweener<T>::ValueAt(float e) const {
    return TweenValue::Lerp(start_, end_, e);
}

// The template bodies live here, so a value type without a line below would not link.
template class Tweener<float>;
template class Tweener<int>;
template class Tweener<Vector2>;
template class Tweener<Vector3>;
template class Tweener<Color>;
template class Tweener<Quaternion>;

}  // namespace bulwark
