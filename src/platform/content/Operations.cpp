/*
 * Keeps, for each type, the operations that content can call by name. Register stores only a
 * function that fills the list; the first lookup through SetOf runs it and keeps the result.
 * Registrations can therefore run in any order, and a subclass can inherit from a base that
 * registers after it.
 */
#include "platform/content/Operations.h"

#include <map>
#include <memory>

#include "platform/content/Reflection.h"

namespace bulwark {

namespace {

struct Entry {
    void (*fill)(OperationSet&) = nullptr;
    std::unique_ptr<OperationSet> built;  // filled on first use, after every registration ran
};

// The local static is created on the first call, so a registration during static initialization
// finds the table ready.
std::map<std::type_index, Entry>& Table() {
    static std::map<std::type_index, Entry> table;
    return table;
}

const OperationSet* SetOf(std::type_index type) {
    auto it = Table().find(type);
    if (it == Table().end()) return nullptr;
    if (!it->second.built) {
        it->second.built = std::make_unique<OperationSet>();
        // fill may call Inherit, which enters SetOf again for the base and builds that set on the
        // way.
        it->second.fill(*it->second.built);
    }
    return it->second.built.get();
}

}  // namespace

std::string_view OperationArgName(OperationArg arg) {
    switch (arg) {
        case OperationArg::None: return "no argument";
        case OperationArg::Int: return "a whole number";
        case OperationArg::Float: return "a number";
        case OperationArg::Bool: return "true or false";
        case OperationArg::String: return "a text";
    }
    return "";
}

void OperationSet::Inherit(std::type_index base) {
    // The base's operations are copied in; a base without registrations adds nothing.
    if (const OperationSet* set = SetOf(base))
        for (const Operation& op : set->list) list.push_back(op);
}

bool OperationRegistry::Register(std::type_index type, void (*fill)(OperationSet&)) {
    Table()[type].fill = fill;
    return true;
}

const Operation* OperationRegistry::Find(std::type_index type, std::string_view name) {
    const OperationSet* set = SetOf(type);
    if (!set) return nullptr;
    // The first match wins, so an operation added before Inherit hides one of the same name from
    // the base.
    for (const Operation& op : set->list)
        if (op.name == name) return &op;
    return nullptr;
}

std::string OperationRegistry::Names(std::type_index type) {
    const OperationSet* set = SetOf(type);
    std::string out;
    if (set)
        for (const Operation& op : set->list) (out += out.empty() ? "" : ", ") += op.name;
    return out.empty() ? "none" : out;
}

// Objects: the one operation scenes need of a bare object.
BULWARK_OPERATIONS(GameObject, ops.Add("SetActive", &GameObject::SetActive);)

}  // namespace bulwark
