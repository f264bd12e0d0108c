/*
 * Checks a content folder by putting its files through the loaders and gathering their errors in
 * one list. A local Engine provides the ContentLibrary, which needs its directory set before
 * anything is loaded. Scenes, templates, assets, animators and the physics file follow in turn,
 * each adding to the file count, and repeated errors are dropped at the end, after all steps have
 * reported.
 */
#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <set>

#include "platform/animation/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerTable.h"

namespace bulwark {

namespace {

// Content names ("enemies/Orc") of the .json files under directory/folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& directory, const char* folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path root = directory / folder;
    // An absent folder simply yields no names. The error_code overloads keep file system faults
    // from throwing, and the walk ends at the first step that fails.
    if (!std::filesystem::is_directory(root, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), root, ec);
        // For "enemies/Orc.json" this gives "enemies/Orc", with forward slashes on every platform.
        names.push_back(rel.replace_extension().generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// "animators/Enemy.json: state \"Idle\": ..." as a load error of that file.
LoadError FromLine(const std::string& file, const std::string& line) {
    // The 2 covers the colon and space after the file name; a line without that prefix is kept
    // whole.
    std::string message = line.starts_with(file + ": ") ? line.substr(file.size() + 2) : line;
    return {file, "", "", std::move(message)};
}

void CheckPhysics(const std::filesystem::path& directory, LoadErrors& errors) {
    const std::filesystem::path path = directory / "physics.json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // the built-in layer table serves
    for (const std::string& e : LayerTable::LoadFile(path.string()).errors) {
        // The prefix is stripped using the full path that was passed to LoadFile, then the short
        // name takes its place in the report.
        LoadError error = FromLine(path.string(), e);
        error.file = "physics.json";
        errors.push_back(std::move(error));
    }
}

}  // namespace

ContentCheckResult CheckContent(const std::filesystem::path& directory) {
    ContentCheckResult result;
    LoadErrors& errors = result.errors;
    // Registry problems do not depend on the folder, so they are reported even when it does not
    // exist.
    for (const std::string& p : TypeRegistry::Problems()) errors.push_back({"<registry>", "", "", p});
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        errors.push_back({directory.string(), "", "", "the content folder does not exist"});
        return result;
    }

    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    library.SetDirectory(directory);
    ++result.files;
    // Joins the listed scenes with those found on disk: a scene in both is checked once, and one
    // that build.json leaves out is still checked.
    std::set<std::string> scenes;
    if (const auto* listed = library.BuildScenes(errors)) {
        // A listed scene whose file is missing is a fault of build.json.
        for (size_t i = 0; i < listed->size(); ++i) {
            const std::string& name = (*listed)[i];
            if (std::filesystem::is_regular_file(library.PathOf("scenes/" + name + ".json"), ec))
                scenes.insert(name);
            else
                errors.push_back({"build.json", "", "scenes[" + std::to_string(i) + "]",
                                  "lists scene '" + ShownName(name) + "', but scenes/" + ShownName(name) +
                                      ".json does not exist"});
        }
    }
    for (const std::string& name : NamesIn(directory, "scenes")) scenes.insert(name);
    for (const std::string& name : scenes) {
        ++result.files;
        LoadErrors found = SceneManager::CheckSceneFile(engine, name);
        errors.insert(errors.end(), found.begin(), found.end());
    }
    for (const std::string& name : NamesIn(directory, "templates")) {
        ++result.files;
        // Loading errors go to a separate list and are added whether or not Get returns a
        // template, so a template that fails to load is still reported.
        LoadErrors parse;
        if (const ContentTemplate* t = library.Templates().Get(name, parse)) {
            const LoadErrors& found = t->Check();
            errors.insert(errors.end(), found.begin(), found.end());
        }
        errors.insert(errors.end(), parse.begin(), parse.end());
    }
    for (const std::string& name : NamesIn(directory, "assets")) {
        ++result.files;
        // Only the errors matter here; the loaded asset is not used.
        library.Assets().Load(name, errors);
    }
    // Every animator file, whether a scene or template uses it yet or not.
    for (const std::string& name : NamesIn(directory, "animators")) {
        ++result.files;
        const std::string file = "animators/" + name + ".json";
        for (const std::string& e : AnimatorController::Load((directory / file).string(), file).errors)
            errors.push_back(FromLine(file, e));
    }
    if (std::filesystem::exists(directory / "physics.json", ec)) ++result.files;
    CheckPhysics(directory, errors);
    // The same fault reached from several files is reported once.
    std::set<std::string> seen;
    LoadErrors unique;
    // Errors count as the same when their full text matches. The first is kept in its place, so a
    // broken template used by three scenes shows up once, where it was first met. The text is made
    // before the move empties the error.
    for (LoadError& e : errors)
        if (seen.insert(e.ToString()).second) unique.push_back(std::move(e));
    errors = std::move(unique);
    return result;
}

}  // namespace bulwark
