/*
 * Holds what one engine has read of its content: the folder, the scene list of build.json, and the
 * asset and template stores it owns. build.json is read at the first BuildScenes call, and its
 * outcome and errors are kept, so later calls repeat them without going back to the disk. Once
 * something was read, SetDirectory refuses a different folder, so that a run keeps to one.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Log.h"

namespace bulwark {

ContentLibrary::ContentLibrary(Engine& engine)
    : engine_(&engine),
      directory_(EngineContentDirectory()),
      assets_(std::make_unique<AssetDatabase>(*this)),
      templates_(std::make_unique<TemplateLibrary>(*this)) {}

// Defaulted here, where AssetDatabase and TemplateLibrary are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
ContentLibrary::~ContentLibrary() = default;

// buildRead_ is set by a failed read too, so even that fixes the folder.
bool ContentLibrary::Touched() const { return buildRead_ || assets_->LoadedCount() || templates_->LoadedCount(); }

bool ContentLibrary::SetDirectory(std::filesystem::path directory) {
    if (directory == directory_) return true;
    if (Touched()) {
        Log::Error("The content folder cannot change to " + directory.string() + " after content was loaded from " +
                   directory_.string());
        return false;
    }
    directory_ = std::move(directory);
    return true;
}

const std::vector<std::string>* ContentLibrary::BuildScenes(LoadErrors& errors) {
    if (!buildRead_ && directory_.empty()) {
        buildRead_ = true;
        buildErrors_.push_back({"build.json", "", "", "this engine has no content folder (ContentLibrary::SetDirectory)"});
    }
    if (!buildRead_) {
        buildRead_ = true;
        std::optional<Json> doc = ReadJsonFile(directory_ / "build.json", "build.json", buildErrors_);
        if (doc) {
            auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
            if (!doc->is_object() || scenes == doc->end() || !scenes->is_array() || scenes->empty()) {
                buildErrors_.push_back({"build.json", "", "scenes",
                                        "expected {\"scenes\": [\"Menu\", ...]}: a list of scene names, the menu first"});
            } else {
                std::vector<std::string> names;
                for (size_t i = 0; i < scenes->size(); ++i) {
                    const Json& s = (*scenes)[i];
                    if (s.is_string() && IsContentName(s.get_ref<const std::string&>()))
                        names.push_back(s.get<std::string>());
                    else
                        buildErrors_.push_back({"build.json", "", "scenes[" + std::to_string(i) + "]",
                                                "expected a scene name like \"Menu\" (scenes/Menu.json), got " + ShownValue(s)});
                }
                for (auto it = doc->begin(); it != doc->end(); ++it)
                    if (it.key() != "scenes") buildErrors_.push_back({"build.json", "", it.key(), "unknown key"});
                // A single error withholds the whole list, because skipping an entry would shift
                // the build indices: ["Menu", 5, "Level1"] leaves Level1 at 1 in names, though the
                // file has it at 2.
                if (buildErrors_.empty()) scenes_ = std::move(names);
            }
        }
    }
    errors.insert(errors.end(), buildErrors_.begin(), buildErrors_.end());
    return scenes_ ? &*scenes_ : nullptr;
}

// Gives -1 for a build.json with errors too, and drops those errors; call BuildScenes to see them.
// A name listed twice gets its first index.
int ContentLibrary::BuildIndexOf(const std::string& sceneName) {
    LoadErrors ignored;
    const auto* scenes = BuildScenes(ignored);
    if (!scenes) return -1;
    for (size_t i = 0; i < scenes->size(); ++i)
        if ((*scenes)[i] == sceneName) return static_cast<int>(i);
    return -1;
}

}  // namespace bulwark
