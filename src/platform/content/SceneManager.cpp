/*
 * Loads scenes by build index or name, and checks them without loading. A load builds the same
 * parsed document twice: first into a throwaway scene to collect errors, then, only if that added
 * none, into a scene from the engine. LoadScene hands this work to the engine as a scene change
 * and logs a failure, while LoadSceneNow does it at once and returns the errors to its caller. The
 * checks stop after the throwaway build.
 */
#include "platform/content/SceneManager.h"

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bulwark {

namespace {

std::optional<Json> ReadScene(ContentLibrary& library, const std::string& sceneName, LoadErrors& errors) {
    std::string file = ContentFileName("scenes", sceneName);
    return ReadJsonFile(library.PathOf(file), file, errors);
}

void BuildAside(Engine& engine, ContentLibrary& library, const Json& doc, const std::string& sceneName,
                LoadErrors& errors) {
    Scene aside(engine, sceneName);
    // Never ended: nothing built here runs a hook, and the scene frees it all.
    aside.BeginBuild();
    ContentBuilder builder(library, aside, errors);
    builder.BuildScene(doc, ContentFileName("scenes", sceneName));
    builder.ResolveReferences();
}

void LogErrors(const std::string& what, const LoadErrors& errors) {
    Log::Error(what + "\n" + FormatErrors(errors));
}

// Returns a pointer into the library's own list, or null. With 3 scenes, 0 to 2 are accepted,
// while -1 and 3 add an error.
const std::string* SceneName(ContentLibrary& library, int buildIndex, LoadErrors& errors) {
    const std::vector<std::string>* scenes = library.BuildScenes(errors);
    if (!scenes) return nullptr;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes->size()) {
        errors.push_back({"build.json", "", "scenes", "there is no scene " + std::to_string(buildIndex) + " (the build has " +
                                                          std::to_string(scenes->size()) + ", from 0)"});
        return nullptr;
    }
    return &(*scenes)[buildIndex];
}

}  // namespace

bool SceneManager::LoadSceneNow(Engine& engine, int buildIndex, LoadErrors& errors) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    const std::string* found = SceneName(library, buildIndex, errors);
    if (!found) return false;
    // A copy, so the name does not depend on the library's list staying unchanged during the load.
    const std::string name = *found;
    std::optional<Json> doc = ReadScene(library, name, errors);
    if (!doc) return false;
    // The caller's list may already hold errors, so success means that it did not grow, not that
    // it is empty.
    size_t before = errors.size();
    BuildAside(engine, library, *doc, name, errors);
    if (errors.size() != before) return false;

    // The failure returns above all come before the engine is asked for a new scene. The document
    // is built again because the trial objects were freed with their scene.
    Scene& scene = engine.LoadEmptyScene(name, buildIndex);
    scene.BeginBuild();
    ContentBuilder builder(library, scene, errors);
    builder.BuildScene(*doc, ContentFileName("scenes", name));
    // Must come before EndBuild, or Awake and OnEnable would run with reference fields not yet
    // filled.
    builder.ResolveReferences();
    // Installers, injection, then Awake and OnEnable in file order; Start comes with the first frame.
    scene.EndBuild(true);
    return errors.size() == before;
}

void SceneManager::LoadScene(int buildIndex) {
    Engine& engine = Engine::Current();
    // The index is captured by value and the error list is made inside, so the request needs
    // nothing from this call's frame.
    engine.RequestSceneChange([&engine, buildIndex] {
        LoadErrors errors;
        if (!LoadSceneNow(engine, buildIndex, errors))
            LogErrors("Scene " + std::to_string(buildIndex) + " was not loaded:", errors);
    });
}

void SceneManager::LoadScene(const std::string& sceneName) {
    int index = Engine::Current().System<ContentLibrary>().BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error("Scene '" + sceneName + "' is not in build.json; not loaded");
        return;
    }
    LoadScene(index);
}

int SceneManager::SceneCountInBuildSettings() {
    // These errors are dropped: a build list that cannot be had counts as 0 scenes.
    LoadErrors errors;
    const auto* scenes = Engine::Current().System<ContentLibrary>().BuildScenes(errors);
    return scenes ? static_cast<int>(scenes->size()) : 0;
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

LoadErrors SceneManager::CheckScene(Engine& engine, int buildIndex) {
    LoadErrors errors;
    if (const std::string* name = SceneName(engine.System<ContentLibrary>(), buildIndex, errors)) {
        LoadErrors found = CheckSceneFile(engine, *name);
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

// Takes the scene's name directly, so a scene that build.json does not list can be checked too.
LoadErrors SceneManager::CheckSceneFile(Engine& engine, const std::string& sceneName) {
    LoadErrors errors;
    ContentLibrary& library = engine.System<ContentLibrary>();
    if (std::optional<Json> doc = ReadScene(library, sceneName, errors)) BuildAside(engine, library, *doc, sceneName, errors);
    return errors;
}

}  // namespace bulwark
