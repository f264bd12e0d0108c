#pragma once

// Public operations of components, data assets and objects that content can call by name:
// bindings (BoundEvent) name one of these with an optional constant argument.
//
//   BULWARK_OPERATIONS(WavesController, ops.Add("BeginWave", &WavesController::BeginWave);)
//
// A class inherits nothing by itself: a subclass lists its base's operations with Inherit.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace bulwark {

enum class OperationArg { None, Int, Float, Bool, String };

// The constant a binding passes (monostate when the operation takes none).
using BindingValue = std::variant<std::monostate, std::int32_t, float, bool, std::string>;

struct Operation {
    std::string name;
    OperationArg arg = OperationArg::None;
    // `target` is a Component*, DataAsset* or GameObject*, as the owning class is one of these.
    std::function<void(void* target, const BindingValue& value)> invoke;
};

std::string_view OperationArgName(OperationArg arg);

class OperationSet {
public:
    template <class T>
    void Add(std::string_view name, void (T::*m)()) {
        Push<T>(name, OperationArg::None, [m](T& t, const BindingValue&) { (t.*m)(); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*m)(std::int32_t)) {
        Push<T>(name, OperationArg::Int, [m](T& t, const BindingValue& v) { (t.*m)(std::get<std::int32_t>(v)); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*m)(float)) {
        Push<T>(name, OperationArg::Float, [m](T& t, const BindingValue& v) { (t.*m)(std::get<float>(v)); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*m)(bool)) {
        Push<T>(name, OperationArg::Bool, [m](T& t, const BindingValue& v) { (t.*m)(std::get<bool>(v)); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*m)(const std::string&)) {
        Push<T>(name, OperationArg::String, [m](T& t, const BindingValue& v) { (t.*m)(std::get<std::string>(v)); });
    }
    // Every operation registered for `Base`.
    void Inherit(std::type_index base);

    std::vector<Operation> list;

private:
    template <class T, class F>
    void Push(std::string_view name, OperationArg arg, F call) {
        Operation op{std::string(name), arg, {}};
        op.invoke = [call](void* target, const BindingValue& v) {
            T* t = nullptr;
            if constexpr (std::is_base_of_v<Component, T>)
                t = dynamic_cast<T*>(static_cast<Component*>(target));
            else if constexpr (std::is_base_of_v<DataAsset, T>)
                t = dynamic_cast<T*>(static_cast<DataAsset*>(target));
            else
                t = static_cast<T*>(target);
            if (t) call(*t, v);
        };
        list.push_back(std::move(op));
    }
};

class OperationRegistry {
public:
    static bool Register(std::type_index type, void (*fill)(OperationSet&));
    // Null when the class has no operation of that name.
    static const Operation* Find(std::type_index type, std::string_view name);
    // "BeginWave, ResetProgress" (or "none").
    static std::string Names(std::type_index type);
};

#define BULWARK_OPERATIONS(Type, ...)                                                                   \
    BULWARK_REFLECT_REGISTER(::bulwark::OperationRegistry::Register(typeid(Type), [](::bulwark::OperationSet& ops) { \
        __VA_ARGS__                                                                                    \
    }))

}  // namespace bulwark
