#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace bulwark {

class Component;
class GameObject;

// The event an animator passes to handlers: the clip's call and where it came from.
struct AnimationEvent {
    const AnimationEventInfo* info = nullptr;
    int layer = 0;
    int stateHash = 0;

    const std::string& FunctionName() const { return info->function; }
    int IntParameter() const { return info->intParameter; }
    float FloatParameter() const { return info->floatParameter; }
    const std::string& StringParameter() const { return info->stringParameter; }
};

// Which component classes receive which animation events. A relay component registers its
// public operations once, in its .cpp:
//   BULWARK_ANIMATION_EVENT(MelleAttackEvents, StartAttack)   // no argument
//   BULWARK_ANIMATION_EVENT(ShootAttackEvents, Shoot)         // takes the event's int
// A handler may take nothing, an int, a float, a std::string or the AnimationEvent.
class AnimationEvents {
public:
    using Invoke = bool (*)(Component& c, const void* method, const AnimationEvent& e);

    template <class T, class M>
    static bool Register(std::string_view function, M method) {
        static_assert(std::is_base_of_v<Component, T>, "animation event handlers are components");
        static_assert(std::is_member_function_pointer_v<M>, "register a member function");
        const M* held = Keep(method);
        return Add(std::string(function), held, [](Component& c, const void* m, const AnimationEvent& e) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            Call(*t, *static_cast<const M*>(m), e);
            return true;
        });
    }

    // Calls the handler named by the event on every live component of `obj` that has one
    // (disabled ones too, as with messages), in component order; returns how many ran.
    static int Dispatch(GameObject& obj, const AnimationEvent& e);
    static bool HasHandlers(std::string_view function);

private:
    static bool Add(std::string function, const void* method, Invoke invoke);

    // Holds registered member pointers for the run; freed at exit, so leak checkers stay quiet.
    template <class M>
    static const M* Keep(M method) {
        static std::deque<M> store;
        store.push_back(method);
        return &store.back();
    }

    template <class T, class R>
    static void Call(T& t, R (T::*m)(), const AnimationEvent&) { (t.*m)(); }
    template <class T, class R>
    static void Call(T& t, R (T::*m)(int), const AnimationEvent& e) { (t.*m)(e.IntParameter()); }
    template <class T, class R>
    static void Call(T& t, R (T::*m)(float), const AnimationEvent& e) { (t.*m)(e.FloatParameter()); }
    template <class T, class R>
    static void Call(T& t, R (T::*m)(const std::string&), const AnimationEvent& e) { (t.*m)(e.StringParameter()); }
    template <class T, class R>
    static void Call(T& t, R (T::*m)(std::string), const AnimationEvent& e) { (t.*m)(e.StringParameter()); }
    template <class T, class R>
    static void Call(T& t, R (T::*m)(const AnimationEvent&), const AnimationEvent& e) { (t.*m)(e); }
};

#define BULWARK_ANIMATION_EVENT_JOIN2(a, b) a##b
#define BULWARK_ANIMATION_EVENT_JOIN(a, b) BULWARK_ANIMATION_EVENT_JOIN2(a, b)
#define BULWARK_ANIMATION_EVENT(Type, Method)                                                          \
    [[maybe_unused]] static const bool BULWARK_ANIMATION_EVENT_JOIN(bulwark_animation_event_, __LINE__) = \
        ::bulwark::AnimationEvents::Register<Type>(#Method, &Type::Method);

}  // namespace bulwark
