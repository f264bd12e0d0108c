#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace bulwark {

// Making tweens on the current engine, and stopping them by target. Values: float, int,
// Vector2, Vector3, Color, Quaternion. The default easing is OutQuad; the update is scaled.
// Loading another scene ends every tween except those linked to (SetLink) or animating an
// object that stays loaded.
//   Tweens::To([&] { return w; }, [&](float v) { w = v; }, 1.0f, 0.5f).OnComplete(done);
//   Tweens::Property(image, &Image::GetColor, &Image::SetColor, Color::Red(), 0.2f);
//   Tweens::Fade(text, &Text::GetColor, &Text::SetColor, 0.0f, 0.3f);
class Tweens {
public:
    // A getter/setter pair.
    template <class T, class G, class S>
    static Tween To(G getter, S setter, T end, float duration) {
        return Make<T>(std::function<T()>(std::move(getter)), std::function<void(const T&)>(std::move(setter)), end,
                       duration);
    }

    // A property of an object: the getter and setter are members (or callables taking the
    // object). The object is the tween's target; one with a life (a component) ends the tween
    // when it dies.
    template <class O, class T, class G, class S>
    static Tween Property(O& owner, G getter, S setter, T end, float duration) {
        O* o = &owner;
        Tween t = To<T>([o, getter] { return static_cast<T>(std::invoke(getter, *o)); },
                        [o, setter](const T& v) { std::invoke(setter, *o, v); }, end, duration);
        Watch(t, o);
        return t;
    }

    // The alpha of a colour property.
    template <class O, class G, class S>
    static Tween Fade(O& owner, G getColor, S setColor, float alpha, float duration) {
        O* o = &owner;
        Tween t = To<float>([o, getColor] { return static_cast<Color>(std::invoke(getColor, *o)).a; },
                            [o, getColor, setColor](const float& a) {
                                Color c = std::invoke(getColor, *o);
                                std::invoke(setColor, *o, c.WithAlpha(a));
                            },
                            alpha, duration);
        Watch(t, o);
        return t;
    }

    // Counts whole numbers from `from` to `to`; `onChange` gets the first number and every
    // change after it.
    static Tween Counter(int from, int to, float duration, std::function<void(int)> onChange);
    // Calls `callback` after `seconds` (a tween with nothing to animate).
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    static Sequence NewSequence();

    // Every running tween of `target` (its transform for TransformTweens); returns how many.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static int KillAll(bool complete = false);
    static int CountOf(const void* target);

    // Registers a made tween with the current engine (for custom Tweener subclasses).
    static Tween Add(std::shared_ptr<TweenCore> tween);
    // See TweenSystem::Restart.
    static bool Restart(const Tween& tween);
    // Restart, towards a new end value over a new duration, a finished plain tween of a T
    // value (To, Property, Fade, TransformTweens' moves and scales): a view that animates the
    // same value on every hit keeps one tween and runs it again. False (nothing done) as
    // Restart, or for a tween of another kind of value.
    template <class T>
    static bool Restart(const Tween& tween, const T& end, float duration) {
        auto* value = dynamic_cast<Tweener<T>*>(tween.Lock().get());
        if (!value || !Restart(tween)) return false;
        value->SetEndValue(end);
        value->duration = std::max(0.0f, duration);
        return true;
    }

private:
    template <class T>
    static Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        auto core = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end);
        core->duration = std::max(0.0f, duration);
        return Add(std::move(core));
    }

    template <class O>
    static void Watch(const Tween& t, O* owner) {
        t.SetTarget(owner);
        if constexpr (HasLife<O>) {
            if (auto c = t.Lock()) c->targetLife = owner->Life();
        }
        if constexpr (std::is_base_of_v<Component, O>) {
            if (auto c = t.Lock()) c->targetObject = &owner->GetGameObject();
        }
    }
};

}  // namespace bulwark
