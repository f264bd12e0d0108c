/*
 * Holds one process-wide registry that leads from names to reflected types, from C++ types to
 * names, and from C++ types to field kinds. Registration fills it and reports a clash by returning
 * false and noting a problem text, while lookups answer an unknown key with null or a fallback.
 * Finding a type by its C++ type takes two steps, through its name, so the two maps have to be
 * filled together.
 */
#include "platform/content/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/content/FieldKind.h"

namespace bulwark {

namespace {

// Built on first use, so registrations from any static initializer find it ready.
struct Registry {
    // Map nodes do not move, so the pointers handed out by Find outlast later registrations. The
    // transparent std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, ReflectedType, std::less<>> byName;
    std::map<std::type_index, std::string> nameOfType;
    // Plain pointers to objects that the kinds list owns.
    std::map<std::type_index, const FieldKind*> runtimeKinds;
    std::vector<std::unique_ptr<FieldKind>> kinds;
    std::vector<std::string> problems;
    std::mutex keepMutex;
};

Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

bool RegisterReflectedType(ReflectedType type) {
    Registry& r = Instance();
    if (r.byName.count(type.name)) {
        r.problems.push_back("the content type name '" + type.name + "' is registered twice");
        return false;
    }
    // Both keys are checked before either map changes, so a refused type leaves no half entry
    // behind.
    if (r.nameOfType.count(type.type)) {
        r.problems.push_back("the class registered as '" + r.nameOfType.at(type.type) +
                             "' is registered again as '" + type.name + "'");
        return false;
    }
    r.nameOfType.emplace(type.type, type.name);
    // The key is a copy of its own, because the type moved into the map keeps its name as well.
    std::string name = type.name;
    r.byName.emplace(std::move(name), std::move(type));
    return true;
}

bool RegisterFieldKind(std::type_index type, std::unique_ptr<FieldKind> kind) {
    Registry& r = Instance();
    if (r.runtimeKinds.count(type)) {
        r.problems.push_back(std::string("a field kind for ") + type.name() + " is registered twice");
        return false;
    }
    // Keep takes ownership first. The address stays good when the list grows, since only the
    // unique_ptrs move and not the kinds they hold.
    r.runtimeKinds.emplace(type, &TypeRegistry::Keep(std::move(kind)));
    return true;
}

const FieldKind* FindFieldKind(std::type_index type) {
    const Registry& r = Instance();
    auto it = r.runtimeKinds.find(type);
    return it == r.runtimeKinds.end() ? nullptr : it->second;
}

const ReflectedType* TypeRegistry::Find(std::string_view name) {
    const Registry& r = Instance();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ReflectedType* TypeRegistry::Find(std::type_index type) {
    const Registry& r = Instance();
    auto it = r.nameOfType.find(type);
    return it == r.nameOfType.end() ? nullptr : Find(it->second);
}

std::vector<const ReflectedType*> TypeRegistry::All() {
    std::vector<const ReflectedType*> out;
    for (const auto& [name, type] : Instance().byName) out.push_back(&type);
    return out;
}

std::string TypeRegistry::NameOf(std::type_index type, const char* fallback) {
    const Registry& r = Instance();
    auto it = r.nameOfType.find(type);
    return it == r.nameOfType.end() ? std::string(fallback) : it->second;
}

const std::vector<std::string>& TypeRegistry::Problems() { return Instance().problems; }

const FieldKind& TypeRegistry::Keep(std::unique_ptr<FieldKind> kind) {
    Registry& r = Instance();
    // Kinds of templated field types are made lazily, possibly from several threads' loads.
    std::lock_guard lock(r.keepMutex);
    r.kinds.push_back(std::move(kind));
    return *r.kinds.back();
}

}  // namespace bulwark
