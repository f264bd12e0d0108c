#pragma once

#include <map>
#include <string_view>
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
    virtual void AfterReferences(std::function<void()> fn) = 0;
};

// Reads the fields of one component, data asset or record: knows its place for errors.
class ReadSession final : public ReadContext {
public:
    // `file` and labels must outlive the session.
    ReadSession(ContentLibrary& library, LoadErrors& errors, const std::string& file, const GameObject* object,
                ReferenceSink* references);

    // The first part of every field place: the component's type ("Wave").
    void SetLabel(std::string_view label);
    // Fields whose values came from another file (template overrides), by field name.
    void SetFieldFiles(const std::map<std::string, std::string>* files) { fieldFiles_ = files; }
    // The top-level field being read ("" outside one).
    std::string_view TopField() const {
        return places_.size() >= 2 && !places_[1].isIndex ? places_[1].name : std::string_view();
    }

    void Error(std::string what) override;
    void PushPlace(std::string_view name) override { places_.push_back({name, 0, false}); }
    void PushIndex(size_t index) override { places_.push_back({{}, index, true}); }
    void PopPlace() override { places_.pop_back(); }
    void ReadRecord(const Json& value, void* record, const reflection::RecordOps& ops) override;
    void ReferObject(std::string path, GameObject** slot) override;
    void ReferComponent(std::string path, std::string typeName, const reflection::PointerOps& ops,
                        void* slot) override;
    void AfterReferences(std::function<void()> fn) override;
    DataAsset* Asset(const std::string& name) override;
    const Template* TemplateNamed(const std::string& name) override;

    // The error place as it is now.
    LoadError At(std::string message) const;
    LoadErrors& Errors() { return errors_; }
    const GameObject* Object() const { return object_; }
    std::string Place() const;
    const std::string& File() const;

private:
    struct Part {
        std::string_view name;
        size_t index;
        bool isIndex;
    };

    ContentLibrary& library_;
    LoadErrors& errors_;
    const std::string* file_;
    const GameObject* object_;
    ReferenceSink* references_;
    const std::map<std::string, std::string>* fieldFiles_ = nullptr;
    std::vector<Part> places_;
};

}  // namespace bulwark
