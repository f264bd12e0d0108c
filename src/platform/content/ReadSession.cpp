/*
 * Gives field reading its context within one file: it tracks the current place, turns failures
 * into LoadErrors and hands on references. The place and file of an error are worked out from the
 * stack of places when it is raised, so the stack must be current at that moment. Data assets and
 * templates are fetched from the library at once, while references to scene objects go to the
 * sink. Without a sink the session treats its content as a data asset, where such references are
 * errors.
 */
#include "platform/content/ReadSession.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/GameObject.h"

namespace bulwark {

// Only the address of the file name is kept, so the string must outlive the session, as must the
// library and the error list.
ReadSession::ReadSession(ContentLibrary& library, LoadErrors& errors, const std::string& file,
                         const GameObject* object, ReferenceSink* references)
    : library_(library), errors_(errors), file_(&file), object_(object), references_(references) {}

void ReadSession::SetLabel(std::string_view label) {
    places_.clear();
    // Starts the stack afresh with the label as entry 0, the position File counts from.
    places_.push_back({label, 0, false});
}

// Names are joined by dots and indices attach directly: "Building", "waves", index 2 and "count"
// give "Building.waves[2].count". An empty label adds neither text nor a dot.
std::string ReadSession::Place() const {
    std::string place;
    for (const Part& p : places_) {
        if (p.isIndex) {
            place += "[" + std::to_string(p.index) + "]";
        } else if (!p.name.empty()) {
            if (!place.empty()) place += '.';
            place += p.name;
        }
    }
    return place;
}

const std::string& ReadSession::File() const {
    // places_[0] is the label, places_[1] the top-level field.
    if (fieldFiles_ && places_.size() >= 2 && !places_[1].isIndex) {
        // A top-level field can have a file of its own, and everything nested in it is reported
        // there too; fields without an entry fall back to the session's file.
        auto it = fieldFiles_->find(std::string(places_[1].name));
        if (it != fieldFiles_->end()) return it->second;
    }
    return *file_;
}

LoadError ReadSession::At(std::string message) const {
    return LoadError{File(), object_ ? object_->Path() : std::string(), Place(), std::move(message)};
}

void ReadSession::Error(std::string what) { errors_.push_back(At(std::move(what))); }

void ReadSession::ReadRecord(const Json& value, void* record, const reflection::RecordOps& ops) {
    // Nested fields are read with this same session, so their places extend the current one. A
    // record has no reserved keys: each key must name a field.
    ReadFields(value, record, ops.reflect, *this, {}, "this record");
}

void ReadSession::ReferObject(std::string path, GameObject** slot) {
    if (!references_) {
        Error("a data asset cannot refer to scene objects ('@" + path + "')");
        return;
    }
    references_->ReferObject(*this, std::move(path), slot);
}

void ReadSession::ReferComponent(std::string path, std::string typeName, const reflection::PointerOps& ops,
                                 void* slot) {
    if (!references_) {
        Error("a data asset cannot refer to scene objects ('@" + path + "')");
        return;
    }
    references_->ReferComponent(*this, std::move(path), std::move(typeName), ops, slot);
}

void ReadSession::AfterReferences(std::function<void()> fn) {
    if (!references_) {
        fn();  // a data asset refers to nothing in a scene: its references are all there now
        return;
    }
    references_->AfterReferences(std::move(fn));
}

DataAsset* ReadSession::Asset(const std::string& name) {
    DataAsset* asset = library_.Assets().Load(name, errors_);
    if (!asset) {
        // The asset's first error is quoted at the field that refers to it, so the report there
        // also tells the cause; without one the parentheses are left out.
        const LoadError* first = library_.Assets().FirstError(name);
        Error("missing or broken data asset 'asset:" + ShownName(name) + "'" + (first ? " (" + first->ToString() + ")" : ""));
    }
    return asset;
}

const Template* ReadSession::TemplateNamed(const std::string& name) {
    std::string reason;
    const Template* t = library_.Templates().GetChecked(name, errors_, reason);
    if (!t) Error("missing or broken template 'template:" + ShownName(name) + "' (" + reason + ")");
    return t;
}

}  // namespace bulwark
