#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/content/FieldKind.h"
#include "platform/content/LoadError.h"

namespace bulwark {

class ContentLibrary;
class ReadSession;

// Takes the object and component references met while reading; they resolve once every
// object of the load is built.
class ReferenceSink {
public:
    virtual ~ReferenceSink() = default;
    virtual void ReferObject(ReadSession& at, std::string path, GameObject** slot) = 0;
    virtual void ReferComponent(ReadSession& at, std::string path, std::string typeName,
                                const reflection::PointerOps& ops, void* slot) = 0;
};

// Reads the fields of one component, data asset or record: knows its place for errors.
class ReadSession final : public ReadContext {
public:
    ReadSession(ContentLibrary& library, LoadErrors& errors, std::string file, const GameObject* object,
                ReferenceSink* references);

    // The first part of every field place: the component's type ("Wave").
    void SetLabel(std::string label);
    // Fields whose values came from another file (template overrides), by field name.
    void SetFieldFiles(const std::map<std::string, std::string>* files) { fieldFiles_ = files; }

    void Error(std::string what) override;
    void PushPlace(std::string part) override { places_.push_back(std::move(part)); }
    void PopPlace() override { places_.pop_back(); }
    void ReadRecord(const Json& value, void* record, const reflection::RecordOps& ops) override;
    void ReferObject(std::string path, GameObject** slot) override;
    void ReferComponent(std::string path, std::string typeName, const reflection::PointerOps& ops,
                        void* slot) override;
    DataAsset* Asset(const std::string& name) override;
    const Template* TemplateNamed(const std::string& name) override;

    // The error place as it is now.
    LoadError At(std::string message) const;
    LoadErrors& Errors() { return errors_; }

private:
    std::string Place() const;
    const std::string& File() const;

    ContentLibrary& library_;
    LoadErrors& errors_;
    std::string file_;
    const GameObject* object_;
    ReferenceSink* references_;
    const std::map<std::string, std::string>* fieldFiles_ = nullptr;
    std::vector<std::string> places_;
};

}  // namespace bulwark
