#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/Reflection.h"

namespace bulwark {

class DataAsset;
class GameObject;
class Template;

using Json = nlohmann::json;

// What a field kind needs from the loader while it reads one value: where errors go, nested
// records, and references (objects and components resolve once every object is built; assets
// and templates load on demand).
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Records an error at the current place (file, object, field), saying what was expected.
    virtual void Error(std::string what) = 0;
    // Nested places inside a field: ".delay" (the name must outlive the push), "[2]".
    virtual void PushPlace(std::string_view name) = 0;
    virtual void PushIndex(size_t index) = 0;
    virtual void PopPlace() = 0;
    virtual void ReadRecord(const Json& value, void* record, const reflection::RecordOps& ops) = 0;
    virtual void ReferObject(std::string path, GameObject** slot) = 0;
    virtual void ReferComponent(std::string path, std::string typeName, const reflection::PointerOps& ops,
                                void* slot) = 0;
    // Runs `fn` once every object and component reference of the load has been filled (before
    // any hook of the loaded objects runs), so a kind can finish what needs its targets.
    virtual void AfterReferences(std::function<void()> fn) = 0;
    // Null after reporting an error.
    virtual DataAsset* Asset(const std::string& name) = 0;
    virtual const Template* TemplateNamed(const std::string& name) = 0;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json WriteRecord(const void* record, const reflection::RecordOps& ops) = 0;
    // The "@Path" of an object, "@Path:Type" of a component (empty when it is outside what is
    // being written), the name of an asset or a template.
    virtual std::string ObjectReference(const GameObject& obj) = 0;
    virtual std::string ComponentReference(const Component& c) = 0;
    virtual std::string AssetName(const DataAsset& asset) = 0;
    virtual std::string TemplateName(const Template& tmpl) = 0;
};

// For checks that every registered field round-trips: makes values that a read accepts and that
// differ from the defaults, with targets for references.
class SampleContext : public WriteContext {
public:
    // A fresh small number on each call.
    virtual int Next() = 0;
    virtual Json SampleRecord(void* record, const reflection::RecordOps& ops) = 0;
    // A reference this kind accepts, or null when there is nothing to point at.
    virtual Json ObjectTarget() = 0;
    virtual Json ComponentTarget(const reflection::PointerOps& ops) = 0;
    virtual Json AssetTarget(const reflection::PointerOps& ops) = 0;
    virtual Json TemplateTarget() = 0;
};

// How values of one C++ type are read from and written to JSON.
class FieldKind {
public:
    virtual ~FieldKind() = default;
    // What a value must look like, for error messages: "a number", "a list of colours".
    virtual std::string Expected() const = 0;
    // Reads `value` into `member`, leaving it as it was on error.
    virtual void Read(const Json& value, void* member, ReadContext& in) const = 0;
    virtual Json Write(const void* member, WriteContext& out) const = 0;
    // A value unlike the member's current one where the kind can make one (lists may be
    // resized on the way); by default, the current value.
    virtual Json Sample(void* member, SampleContext& ctx) const { return Write(member, ctx); }
};

// A value as an error shows it: short, and never deep.
std::string ShownValue(const Json& v);

// The kind registered for a C++ type with RegisterFieldKind, or null.
const FieldKind* FindFieldKind(std::type_index type);

}  // namespace bulwark
