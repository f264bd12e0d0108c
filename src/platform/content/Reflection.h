#pragma once

// Editor fields of components, data assets and records, as the content loader sees them.
//
//   void Wave::Reflect(FieldSet& f) {
//       f.Field("spawnDelay", spawnDelay);
//       f.Enum("ease", ease, {"Linear", "OutQuad"});
//   }
//   BULWARK_COMPONENT(Wave)          // at namespace bulwark scope, after the definition
//
// Field types: int32_t, float, bool, std::string, Vector2, Vector3, Quaternion, Color,
// std::vector of any field type, records (structs with their own Reflect), pointers to
// GameObject, to any Component subclass and to any DataAsset subclass, `Watched<C>` of a
// Component subclass (read like `C*`), `const Template*`, and
// any type given a field kind at run time (RegisterFieldKind). A pointed-to class must be
// complete where Reflect is defined (include its header).

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Watched.h"

namespace bulwark {

class FieldKind;
class FieldSet;
class GameObject;
class Template;
struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;

template <class T>
concept Reflectable = requires(T& t, FieldSet& f) { t.Reflect(f); };

// ---- building blocks of field kinds (made once per C++ type, owned by the registry) --------

namespace reflection {

enum class Scalar { Int, Float, Bool, String, Vector2, Vector3, Quaternion, Color };

struct ListOps {
    const FieldKind& (*element)();
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t n);
    void* (*at)(void* list, size_t i);
    // Set for std::vector<bool>, whose elements have no address.
    bool (*getBool)(const void* list, size_t i) = nullptr;
    void (*setBool)(void* list, size_t i, bool v) = nullptr;
};

struct RecordOps {
    const char* typeName;
    void (*reflect)(void* record, FieldSet& f);
};

// A pointer field to a component or a data asset of some class.
struct PointerOps {
    std::type_index target;  // the pointed-to class
    const char* fallbackName;
    bool (*accepts)(const void* candidate);  // is the object (Component* or DataAsset*) of that class
    void (*set)(void* slot, void* candidate);
    const void* (*get)(const void* slot);
};

const FieldKind& ScalarKind(Scalar s);
const FieldKind& ObjectRefKind();
const FieldKind& TemplateRefKind();
const FieldKind& MakeListKind(const ListOps& ops);
const FieldKind& MakeRecordKind(const RecordOps& ops);
const FieldKind& MakeComponentRefKind(const PointerOps& ops);
const FieldKind& MakeAssetRefKind(const PointerOps& ops);
// A kind found by C++ type at load time (types registered with RegisterFieldKind).
const FieldKind& MakeLateKind(std::type_index type, const char* cppName);

template <class T>
const FieldKind& KindFor();

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class P>
PointerOps PointerOpsFor() {
    using Base = std::conditional_t<std::is_base_of_v<Component, P>, Component, DataAsset>;
    return PointerOps{
        std::type_index(typeid(P)),
        typeid(P).name(),
        [](const void* c) { return dynamic_cast<const P*>(static_cast<Base*>(const_cast<void*>(c))) != nullptr; },
        [](void* slot, void* c) {
            *static_cast<P**>(slot) = c ? dynamic_cast<P*>(static_cast<Base*>(c)) : nullptr;
        },
        [](const void* slot) -> const void* {
            P* p = *static_cast<P* const*>(slot);
            return p ? static_cast<const void*>(static_cast<const Base*>(p)) : nullptr;
        },
    };
}

// A Watched<P> field reads and writes like a P* field.
template <class P>
PointerOps WatchedOpsFor() {
    PointerOps ops = PointerOpsFor<P>();
    ops.set = [](void* slot, void* c) {
        static_cast<Watched<P>*>(slot)->Reset(c ? dynamic_cast<P*>(static_cast<Component*>(c)) : nullptr);
    };
    ops.get = [](const void* slot) -> const void* {
        P* p = static_cast<const Watched<P>*>(slot)->Get();
        return p ? static_cast<const void*>(static_cast<const Component*>(p)) : nullptr;
    };
    return ops;
}

template <class T>
const FieldKind& MakeKind() {
    if constexpr (std::is_same_v<T, std::int32_t>) return ScalarKind(Scalar::Int);
    else if constexpr (std::is_same_v<T, float>) return ScalarKind(Scalar::Float);
    else if constexpr (std::is_same_v<T, bool>) return ScalarKind(Scalar::Bool);
    else if constexpr (std::is_same_v<T, std::string>) return ScalarKind(Scalar::String);
    else if constexpr (std::is_same_v<T, Vector2>) return ScalarKind(Scalar::Vector2);
    else if constexpr (std::is_same_v<T, Vector3>) return ScalarKind(Scalar::Vector3);
    else if constexpr (std::is_same_v<T, Quaternion>) return ScalarKind(Scalar::Quaternion);
    else if constexpr (std::is_same_v<T, Color>) return ScalarKind(Scalar::Color);
    else if constexpr (std::is_same_v<T, GameObject*>) return ObjectRefKind();
    else if constexpr (std::is_same_v<T, const Template*>) return TemplateRefKind();
    else if constexpr (IsWatched<T>::value) {
        using P = typename T::element_type;
        static_assert(std::is_base_of_v<Component, P>, "Watched fields point to a Component");
        return MakeComponentRefKind(WatchedOpsFor<P>());
    } else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_pointer_t<T>;
        static_assert(std::is_base_of_v<Component, P> || std::is_base_of_v<DataAsset, P>,
                      "pointer fields point to GameObject, a Component, a DataAsset or a const Template");
        if constexpr (std::is_base_of_v<Component, P>) return MakeComponentRefKind(PointerOpsFor<P>());
        else return MakeAssetRefKind(PointerOpsFor<P>());
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        ListOps ops{
            &KindFor<E>,
            [](const void* l) { return static_cast<const T*>(l)->size(); },
            [](void* l, size_t n) { static_cast<T*>(l)->assign(n, E{}); },
            nullptr,
        };
        if constexpr (std::is_same_v<E, bool>) {
            ops.getBool = [](const void* l, size_t i) { return static_cast<bool>((*static_cast<const T*>(l))[i]); };
            ops.setBool = [](void* l, size_t i, bool v) { (*static_cast<T*>(l))[i] = v; };
        } else {
            ops.at = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        }
        return MakeListKind(ops);
    } else if constexpr (Reflectable<T>) {
        return MakeRecordKind(RecordOps{typeid(T).name(), [](void* r, FieldSet& f) { static_cast<T*>(r)->Reflect(f); }});
    } else {
        static_assert(!std::is_arithmetic_v<T>, "number fields are int32_t or float");
        return MakeLateKind(std::type_index(typeid(T)), typeid(T).name());
    }
}

template <class T>
const FieldKind& KindFor() {
    static const FieldKind& kind = MakeKind<T>();
    return kind;
}

// How a ranged field's numbers are read back for the range check: an int32_t or a float, or a
// list of them.
struct RangedValues {
    size_t (*count)(const void* member);
    double (*at)(const void* member, size_t i);
};

template <class T>
RangedValues RangedValuesFor() {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) {
        return {[](const void*) -> size_t { return 1; },
                [](const void* m, size_t) { return static_cast<double>(*static_cast<const T*>(m)); }};
    } else {
        static_assert(IsVector<T>::value, "ranged fields are int32_t, float or lists of them");
        using E = typename T::value_type;
        static_assert(std::is_same_v<E, std::int32_t> || std::is_same_v<E, float>,
                      "ranged fields are int32_t, float or lists of them");
        return {[](const void* m) { return static_cast<const T*>(m)->size(); },
                [](const void* m, size_t i) { return static_cast<double>((*static_cast<const T*>(m))[i]); }};
    }
}

// An enum listed by names in value order from 0. Lives only for one Visit call.
struct EnumNames {
    const std::string_view* names;
    size_t count;
};
void VisitEnum(FieldSet& f, std::string_view name, void* value, int (*get)(const void*), void (*set)(void*, int),
               EnumNames names);

}  // namespace reflection

// ---- the visitor -------------------------------------------------------------------------

// The numbers a field accepts; a value outside is a load error that names its place, like a
// value of the wrong type:
//   f.Field("health", health, FieldRange::AtLeast(0));
//   f.Field("cellSize", settings.cellSize, FieldRange::Between(0.01, 10));
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself is refused

    static constexpr FieldRange AtLeast(double m) { return {m, std::numeric_limits<double>::infinity(), false}; }
    static constexpr FieldRange Above(double m) { return {m, std::numeric_limits<double>::infinity(), true}; }
    static constexpr FieldRange Between(double a, double b) { return {a, b, false}; }
    bool Contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    // "0 or more", "more than 0", "from 0 to 1".
    std::string Describe() const;
};

// Walks the editor fields of one object. The loader reads them from JSON, the writer writes
// them out; each subclass does one job.
class FieldSet {
public:
    virtual ~FieldSet() = default;

    template <class T>
    void Field(std::string_view name, T& member) {
        Visit(name, &member, reflection::KindFor<std::remove_cv_t<T>>());
    }

    template <class T>
    void Field(std::string_view name, T& member, FieldRange range) {
        using U = std::remove_cv_t<T>;
        VisitRanged(name, &member, reflection::KindFor<U>(), reflection::RangedValuesFor<U>(), range);
    }

    template <class E>
    void Enum(std::string_view name, E& value, std::initializer_list<std::string_view> names) {
        static_assert(std::is_enum_v<E>, "Enum() takes an enum member");
        reflection::VisitEnum(
            *this, name, &value, [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); },
            [](void* v, int i) { *static_cast<E*>(v) = static_cast<E>(i); }, {names.begin(), names.size()});
    }

    // For field kinds: visit a field whose kind is already known.
    virtual void Visit(std::string_view name, void* member, const FieldKind& kind) = 0;
    // A field with a range; visitors that do not check ranges see a plain field.
    virtual void VisitRanged(std::string_view name, void* member, const FieldKind& kind,
                             const reflection::RangedValues&, const FieldRange&) {
        Visit(name, member, kind);
    }
};

// ---- the type registry -------------------------------------------------------------------

enum class ReflectedCategory { Component, DataAsset };

struct ReflectedType {
    std::string name;
    ReflectedCategory category;
    std::type_index type;
    std::unique_ptr<Component> (*createComponent)() = nullptr;  // null for data assets and abstract classes
    std::unique_ptr<DataAsset> (*createAsset)() = nullptr;      // null for components and abstract classes
    std::uint32_t hooks = kHookAll;
    void (*reflect)(void* object, FieldSet& f) = nullptr;  // the object as its own class
    // The object as this class, or null when it is not one (dynamic_cast from the base).
    void* (*castComponent)(Component* c) = nullptr;
    void* (*castAsset)(DataAsset* a) = nullptr;
};

// Registers a type; returns true so it can initialise a static.
bool RegisterReflectedType(ReflectedType type);
// Registers how fields of a C++ type not listed above are read and written (the kind is kept
// for the whole run).
bool RegisterFieldKind(std::type_index type, std::unique_ptr<FieldKind> kind);

namespace reflection {

template <class T>
void ReflectAs(void* object, FieldSet& f) {
    if constexpr (Reflectable<T>) static_cast<T*>(object)->Reflect(f);
}

template <class T>
ReflectedType ComponentType(const char* name, bool concrete) {
    ReflectedType t{name, ReflectedCategory::Component, std::type_index(typeid(T))};
    if constexpr (!std::is_abstract_v<T>) {
        if (concrete) t.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        t.hooks = Component::HooksOf<T>();
    }
    t.reflect = &ReflectAs<T>;
    t.castComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    return t;
}

template <class T>
ReflectedType AssetType(const char* name, bool concrete) {
    ReflectedType t{name, ReflectedCategory::DataAsset, std::type_index(typeid(T))};
    if constexpr (!std::is_abstract_v<T>) {
        if (concrete) t.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
    t.reflect = &ReflectAs<T>;
    t.castAsset = [](DataAsset* a) -> void* { return dynamic_cast<T*>(a); };
    return t;
}

}  // namespace reflection

// Registration anchors: one per registering .cpp. The engine's link keeps every object file
// of the engine and game libraries, so these run before main.
#define BULWARK_REFLECT_JOIN2(a, b) a##b
#define BULWARK_REFLECT_JOIN(a, b) BULWARK_REFLECT_JOIN2(a, b)
#define BULWARK_REFLECT_REGISTER(expr) \
    [[maybe_unused]] static const bool BULWARK_REFLECT_JOIN(bulwark_registered_, __LINE__) = (expr);

#define BULWARK_COMPONENT(Type) \
    BULWARK_REFLECT_REGISTER(::bulwark::RegisterReflectedType(::bulwark::reflection::ComponentType<Type>(#Type, true)))
// A component base class that is never placed by itself but names fields its subclasses share.
#define BULWARK_ABSTRACT_COMPONENT(Type) \
    BULWARK_REFLECT_REGISTER(::bulwark::RegisterReflectedType(::bulwark::reflection::ComponentType<Type>(#Type, false)))
#define BULWARK_DATA_ASSET(Type) \
    BULWARK_REFLECT_REGISTER(::bulwark::RegisterReflectedType(::bulwark::reflection::AssetType<Type>(#Type, true)))
#define BULWARK_ABSTRACT_DATA_ASSET(Type) \
    BULWARK_REFLECT_REGISTER(::bulwark::RegisterReflectedType(::bulwark::reflection::AssetType<Type>(#Type, false)))

}  // namespace bulwark
