#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/content/DataAsset.h"
#include "platform/content/LoadError.h"

namespace bulwark {

class ContentLibrary;

// The data assets of a run. Each is loaded from assets/<name>.json on first request and kept
// for the whole run, so every scene that names it shares one object and its state.
class AssetDatabase {
public:
    explicit AssetDatabase(ContentLibrary& library) : library_(library) {}

    // "economy/Wallet"; null when the file is missing or wrong (its errors are added the
    // first time only).
    DataAsset* Load(const std::string& name, LoadErrors& errors);
    template <class T>
    T* Load(const std::string& name, LoadErrors& errors) {
        return dynamic_cast<T*>(Load(name, errors));
    }
    // The first error of an asset that failed to load, or null.
    const LoadError* FirstError(const std::string& name) const;

    // An asset made in code, under a name (tests, tools). Replaces nothing: false if taken.
    bool Add(const std::string& name, std::unique_ptr<DataAsset> asset);
    size_t LoadedCount() const { return entries_.size(); }

private:
    struct Entry {
        std::unique_ptr<DataAsset> asset;
        LoadErrors errors;
        bool loading = false;
    };
    void Read(const std::string& name, Entry& entry);

    ContentLibrary& library_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace bulwark
