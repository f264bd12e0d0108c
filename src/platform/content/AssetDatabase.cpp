/*
 * Loads data assets by name from JSON and keeps one entry per name, whether it loaded or failed.
 * Load creates the entry and marks it as loading, Read fills in its object and errors, and later
 * requests are answered from the entry alone. An entry with errors yields null once loading is
 * over.
 */
#include "platform/content/AssetDatabase.h"

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/FieldReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ReadSession.h"
#include "platform/content/TypeRegistry.h"

namespace bulwark {

DataAsset* AssetDatabase::Load(const std::string& name, LoadErrors& errors) {
    auto found = entries_.find(name);
    if (found != entries_.end()) {
        const Entry& e = found->second;
        // An asset still loading is one that refers back to itself through others: hand it out.
        return e.errors.empty() || e.loading ? e.asset.get() : nullptr;
    }
    // The entry is made before reading so that a cycle finds it. Loading nested assets may grow
    // the map, but unordered_map keeps references to its elements valid.
    Entry& entry = entries_[name];
    entry.loading = true;
    Read(name, entry);
    entry.loading = false;
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    // A failed entry still owns its object, so assets that took the pointer during a cycle do not
    // dangle.
    return entry.errors.empty() ? entry.asset.get() : nullptr;
}

void AssetDatabase::Read(const std::string& name, Entry& entry) {
    std::string file = ContentFileName("assets", name);
    // Checked before the file is opened, so an invalid name never reaches the disk.
    if (!IsContentName(name)) {
        entry.errors.push_back({file, "", "", "not a valid asset name (folders and names of letters, digits, _ - .)"});
        return;
    }
    std::optional<Json> doc = ReadJsonFile(library_.PathOf(file), file, entry.errors);
    if (!doc) return;
    auto type = doc->is_object() ? doc->find("type") : doc->end();
    if (!doc->is_object() || type == doc->end() || !type->is_string()) {
        entry.errors.push_back({file, "", "type", "expected {\"type\": \"<data asset class>\", fields...}"});
        return;
    }
    const ReflectedType* info = TypeRegistry::Find(type->get_ref<const std::string&>());
    if (!info || info->category != ReflectedCategory::DataAsset) {
        entry.errors.push_back({file, "", "type", "unknown data asset type '" + ShownName(type->get<std::string>()) + "'"});
        return;
    }
    // A type without a factory is known but cannot be instantiated.
    if (!info->createAsset) {
        entry.errors.push_back({file, "", "type", info->name + " is an abstract data asset type"});
        return;
    }
    std::unique_ptr<DataAsset> asset = info->createAsset();
    asset->SetName(name);
    entry.asset = std::move(asset);  // before its fields: assets may refer back to it
    ReadSession session(library_, entry.errors, file, nullptr, nullptr);
    session.SetLabel(info->name);
    ReadFields(*doc, info->castAsset(entry.asset.get()), info->reflect, session, {"type"}, info->name);
    // The asset's own checks run only on fields that were read without error, and only if the
    // library asks for them.
    if (!entry.errors.empty() || !library_.FieldChecks()) return;
    std::vector<FieldProblem> problems;
    entry.asset->CheckFields(problems);
    for (FieldProblem& p : problems)
        entry.errors.push_back({file, "", info->name + "." + p.field, std::move(p.message)});
}

// Null both for a name never requested and for one without errors.
const LoadError* AssetDatabase::FirstError(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || it->second.errors.empty() ? nullptr : &it->second.errors.front();
}

bool AssetDatabase::Add(const std::string& name, std::unique_ptr<DataAsset> asset) {
    // A name whose load failed counts as taken too.
    if (entries_.count(name)) return false;
    asset->SetName(name);
    entries_[name].asset = std::move(asset);
    return true;
}

}  // namespace bulwark
