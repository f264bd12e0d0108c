/*
 * Looks templates up by name in a map that is filled on demand: the first request for a name reads
 * and parses its file, and later ones are answered from the map. Failures are kept too, as an
 * entry with a null template and its errors, so a bad file is not read again. The checked lookup
 * builds on the plain one and adds the template's own check.
 */
#include "platform/content/TemplateLibrary.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/JsonFile.h"

namespace bulwark {

TemplateLibrary::~TemplateLibrary() = default;

const ContentTemplate* TemplateLibrary::Get(const std::string& name, LoadErrors& errors) {
    auto found = entries_.find(name);
    if (found != entries_.end()) return found->second.tmpl.get();
    // The entry is made before the name or file is checked, so a failed name is remembered and
    // LoadedCount counts it too.
    Entry& entry = entries_[name];
    std::string file = ContentFileName("templates", name);
    if (!IsContentName(name)) {
        entry.errors.push_back({file, "", "", "not a valid template name (folders and names of letters, digits, _ - .)"});
    } else if (std::optional<Json> doc = ReadJsonFile(library_.PathOf(file), file, entry.errors)) {
        if (doc->is_object())
            entry.tmpl = std::make_unique<ContentTemplate>(library_, name, std::move(*doc));
        else
            entry.errors.push_back({file, "", "", "expected the template's root object {\"name\": ..., \"components\": [...]}"});
    }
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    return entry.tmpl.get();
}

const ContentTemplate* TemplateLibrary::GetChecked(const std::string& name, LoadErrors& errors, std::string& reason) {
    const ContentTemplate* t = Get(name, errors);
    if (!t) {
        // Get has made an entry by now, so the iterator is valid. On a repeated request Get adds
        // no errors, so the reason comes from the stored ones.
        auto it = entries_.find(name);
        reason = it->second.errors.empty() ? "missing" : it->second.errors.front().ToString();
        return nullptr;
    }
    const LoadErrors& problems = t->Check();
    if (!problems.empty()) {
        reason = problems.front().ToString();
        return nullptr;
    }
    return t;
}

}  // namespace bulwark
