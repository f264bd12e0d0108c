/*
 * Queues the references met while files are read, then fills their slots in one pass. Each entry
 * has its own copy of the path, type name and error place, but only pointers to the scope, the
 * slot and the object it was read for, so those must live until Resolve is done. A reference that
 * fails adds an error and the pass goes on to the next. The queued functions run last, when every
 * slot that could be filled holds its target.
 */
#include "platform/content/ReferenceTable.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace bulwark {

// Below the top level, objects keep their file names (only an instance's root is renamed), so
// the rest of a path is looked up in the built hierarchy. The first match wins.
GameObject* BuildScope::Find(const std::string& path) const {
    // For "Gate/Door/Hinge", first is "Gate" and "Door/Hinge" is looked up below it. Without a
    // slash, substr(0, npos) takes the whole path.
    size_t slash = path.find('/');
    std::string_view first = std::string_view(path).substr(0, slash);
    for (const auto& [name, obj] : roots) {
        if (name != first) continue;
        if (slash == std::string::npos) return obj;
        // Roots may share a name, so a miss below one moves on to the next.
        if (GameObject* found = obj->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

struct ReferenceTable::Pending {
    const BuildScope* unit;
    std::string path;
    std::string typeName;
    reflection::PointerOps ops;
    void* slot;  // a Component-subclass pointer, or a GameObject* when isObject
    bool isObject;
    const GameObject* from;  // the place, for errors
    std::string file;
    std::string field;
};

// Defined here because the vector's element type, Pending, is complete only in this file.
ReferenceTable::ReferenceTable() = default;
ReferenceTable::~ReferenceTable() = default;

void ReferenceTable::AddObject(const BuildScope* scope, std::string path, GameObject** slot, const ReadSession& at) {
    // The operations are null placeholders; Resolve finishes object entries before it would call
    // them. File and place are copied now, since the session's place changes as it reads on.
    pending_.push_back({scope, std::move(path), {}, reflection::PointerOps{typeid(void), "", nullptr, nullptr, nullptr},
                        slot, true, at.Object(), at.File(), at.Place()});
}

void ReferenceTable::AddComponent(const BuildScope* scope, std::string path, std::string typeName,
                                  const reflection::PointerOps& ops, void* slot, const ReadSession& at) {
    pending_.push_back({scope, std::move(path), std::move(typeName), ops, slot, false, at.Object(), at.File(), at.Place()});
}

void ReferenceTable::Resolve(LoadErrors& errors) {
    for (Pending& p : pending_) {
        auto fail = [&](std::string message) {
            errors.push_back({p.file, p.from ? p.from->Path() : std::string(), p.field, std::move(message)});
        };
        std::string shown = "'@" + ShownName(p.path + (p.typeName.empty() ? "" : ":" + p.typeName)) + "'";
        GameObject* found = p.unit ? p.unit->Find(p.path) : nullptr;
        if (!found) {
            fail("dangling reference " + shown + ": " + (p.unit ? p.unit->file : std::string("this file")) +
                 " has no object at that path");
            continue;
        }
        GameObject& obj = *found;
        if (p.isObject) {
            *static_cast<GameObject**>(p.slot) = &obj;
            continue;
        }
        const ReflectedType* named = nullptr;
        if (!p.typeName.empty()) {
            named = TypeRegistry::Find(p.typeName);
            if (!named || named->category != ReflectedCategory::Component) {
                fail("unknown component type '" + ShownName(p.typeName) + "' in reference " + shown);
                continue;
            }
        }
        std::string wanted = TypeRegistry::NameOf(p.ops.target, p.ops.fallbackName);
        Component* match = nullptr;
        bool wrongType = false;
        // A named type narrows the candidates, but the field's class decides. If a Lock field
        // names Door, a Door that is no Lock sets wrongType, yet a later component that is both
        // still wins.
        for (size_t i = 0; i < obj.ComponentCount() && !match; ++i) {
            Component& c = obj.ComponentAt(i);
            if (named && !named->castComponent(&c)) continue;
            if (p.ops.accepts(static_cast<const void*>(&c)))
                match = &c;
            else if (named)
                wrongType = true;
        }
        if (match)
            p.ops.set(p.slot, static_cast<void*>(match));
        else if (wrongType)
            fail("reference " + shown + " is a " + p.typeName + ", expected a " + wanted);
        else
            fail("dangling reference " + shown + ": that object has no " + (named ? p.typeName : wanted) + " component");
    }
    pending_.clear();
    // Moved to a local first, so a function that calls AddAfter cannot disturb this loop; what it
    // adds waits for the next Resolve.
    std::vector<std::function<void()>> after = std::move(after_);
    after_.clear();
    for (auto& fn : after) fn();
}

}  // namespace bulwark
