#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/content/ContentTemplate.h"
#include "platform/content/LoadError.h"

namespace bulwark {

class ContentLibrary;

// Template files of a run, each read and parsed once (templates/<name>.json).
class TemplateLibrary {
public:
    explicit TemplateLibrary(ContentLibrary& library) : library_(library) {}
    ~TemplateLibrary();

    // Null when the file is missing or malformed (its errors are added the first time only).
    const ContentTemplate* Get(const std::string& name, LoadErrors& errors);
    // Like Get, and the template also builds cleanly; null (with a reason) when not.
    const ContentTemplate* GetChecked(const std::string& name, LoadErrors& errors, std::string& reason);
    size_t LoadedCount() const { return entries_.size(); }

private:
    struct Entry {
        std::unique_ptr<ContentTemplate> tmpl;
        LoadErrors errors;
    };
    ContentLibrary& library_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace bulwark
