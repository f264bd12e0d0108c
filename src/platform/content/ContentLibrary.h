#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/core/EngineSystem.h"

namespace bulwark {

class AssetDatabase;
class TemplateLibrary;

// The content of one run: where the files are, the build's scene list, and the templates and
// data assets loaded so far (each once, shared by every scene). Reached as
// engine.System<ContentLibrary>().
class ContentLibrary final : public EngineSystem {
public:
    explicit ContentLibrary(Engine& engine);
    ~ContentLibrary() override;

    Engine& GetEngine() const { return *engine_; }
    // Empty when this engine has no content folder (EngineContentDirectory()).
    const std::filesystem::path& Directory() const { return directory_; }
    bool HasDirectory() const { return !directory_.empty(); }
    // Points the run at another content folder. Only before anything is loaded from it.
    bool SetDirectory(std::filesystem::path directory);

    AssetDatabase& Assets() { return *assets_; }
    TemplateLibrary& Templates() { return *templates_; }

    // The scene names of build.json in build order (index 0 is the menu); null, with the
    // errors, when build.json is missing or wrong.
    const std::vector<std::string>* BuildScenes(LoadErrors& errors);
    // -1 when the build has no scene of that name.
    int BuildIndexOf(const std::string& sceneName);

    // Whether components and assets check their fields together once read (CheckFields);
    // tools that only look at the fields themselves (the registry round trip) turn it off.
    void SetFieldChecks(bool on) { fieldChecks_ = on; }
    bool FieldChecks() const { return fieldChecks_; }

    // Empty (a path that names no file) without a content folder.
    std::filesystem::path PathOf(const std::string& displayName) const {
        return directory_.empty() ? std::filesystem::path() : directory_ / displayName;
    }

private:
    bool Touched() const;

    Engine* engine_;
    std::filesystem::path directory_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::optional<std::vector<std::string>> scenes_;
    LoadErrors buildErrors_;
    bool buildRead_ = false;
    bool fieldChecks_ = true;
};

}  // namespace bulwark
