#pragma once

#include <string>

#include "platform/content/LoadError.h"

namespace bulwark {

class Engine;
class Scene;

// Loads scenes of the build (content/build.json; index 0 is the menu). A load replaces the
// active scene and keeps objects marked DontDestroyOnLoad. A scene file is built aside first:
// one with any error is not loaded at all, and the current scene plays on.
class SceneManager {
public:
    // At the end of the current frame (at once between frames), on the current engine.
    // Errors go to the log.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& sceneName);
    // At once; false, with every error found, when the scene cannot be loaded.
    static bool LoadSceneNow(Engine& engine, int buildIndex, LoadErrors& errors);

    static int SceneCountInBuildSettings();
    static Scene& GetActiveScene();

    // Builds a scene aside and returns its errors without loading it or running any hook.
    static LoadErrors CheckScene(Engine& engine, int buildIndex);
    static LoadErrors CheckSceneFile(Engine& engine, const std::string& sceneName);
};

}  // namespace bulwark
