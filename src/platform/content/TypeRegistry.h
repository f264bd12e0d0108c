#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/Reflection.h"

namespace bulwark {

// Every component and data-asset class registered with BULWARK_COMPONENT / BULWARK_DATA_ASSET,
// and the field kinds of types registered at run time. Filled before main; read-only after.
class TypeRegistry {
public:
    static const ReflectedType* Find(std::string_view name);
    static const ReflectedType* Find(std::type_index type);
    // In name order.
    static std::vector<const ReflectedType*> All();
    // The registered name of a class, or its C++ name when it is not registered.
    static std::string NameOf(std::type_index type, const char* fallback);
    // Registrations that clashed (two classes under one name, one class twice).
    static const std::vector<std::string>& Problems();

    // Keeps a field kind alive for the whole run and hands it back.
    static const FieldKind& Keep(std::unique_ptr<FieldKind> kind);
};

}  // namespace bulwark
