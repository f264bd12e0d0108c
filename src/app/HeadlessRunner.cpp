#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/SiegeRun.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/JsonLinesAnalytics.h"

namespace bulwark {

std::string RunSummary::ToLine() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames=%llu simulated_seconds=%.3f wall_seconds=%.3f",
                  static_cast<unsigned long long>(frames), simulatedSeconds, wallSeconds);
    return line;
}

namespace {

constexpr double kDefaultSiegeSeconds = 600;

// content/ beside the program, else the source tree's (a build run from its build folder).
std::filesystem::path GameContentDirectory() {
    std::filesystem::path found = DefaultContentDirectory();
    std::error_code ec;
    if (std::filesystem::is_regular_file(found / "build.json", ec)) return found;
#ifdef BULWARK_SOURCE_DIR
    return std::filesystem::path(BULWARK_SOURCE_DIR) / "content";
#else
    return found;
#endif
}

std::filesystem::path ContentDirectory(const AppOptions& options) {
    return options.contentDir.empty() ? GameContentDirectory() : std::filesystem::path(options.contentDir);
}

int CheckContentFolder(const std::filesystem::path& content, std::string& out, std::string& err) {
    ContentCheckResult result = CheckContent(content);
    err += FormatErrors(result.errors);
    out += "content " + content.string() + ": " + std::to_string(result.files) + " files, " +
           std::to_string(result.errors.size()) + (result.errors.size() == 1 ? " error" : " errors") + "\n";
    return result.errors.empty() ? 0 : 1;
}

int Siege(Engine& engine, const AppOptions& options, std::string& out, std::string& err) {
    SiegeSummary summary;
    std::string error;
    if (!RunSiege(engine, options.secondsGiven ? options.seconds : kDefaultSiegeSeconds, summary, error)) {
        err += "bulwark: --siege: " + error + "\n";
        return 1;
    }
    engine.SendApplicationQuit();
    out += summary.ToText();
    return 0;
}

}  // namespace

int RunApp(const AppOptions& options, std::string& out, std::string& err) {
    const std::filesystem::path content = ContentDirectory(options);
    if (options.checkContent) return CheckContentFolder(content, out, err);
    {
        // A scene that cannot load stops the run before the preference store is opened.
        Engine check;
        check.System<ContentLibrary>().SetDirectory(content);
        LoadErrors errors = SceneManager::CheckScene(check, options.scene);
        if (!errors.empty()) {
            err += "bulwark: scene " + std::to_string(options.scene) + " cannot be loaded from " + content.string() +
                   ":\n" + FormatErrors(errors);
            return 1;
        }
        if (options.siege) {
            // Loaded on a throw-away store, to refuse a scene without a siege before the real one exists.
            MemoryPrefsStore scratch;
            check.SetPrefsStore(&scratch);
            LogCapture quiet;
            std::string problem = SceneManager::LoadSceneNow(check, options.scene, errors)
                                      ? SiegeProblem(check.ActiveScene())
                                      : FormatErrors(errors);
            check.LoadEmptyScene("Checked");
            check.SetPrefsStore(nullptr);
            if (!problem.empty()) {
                err += "bulwark: --siege: " + problem + "\n";
                return 1;
            }
        }
    }
    std::filesystem::path dir = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);

    // Declared before the engine: components flush it while the engine shuts down.
    JsonLinesAnalytics analytics(dir / ANALYTICS_FILE_NAME);
    EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    Engine engine(engineOptions);
    std::string prefsError;
    if (!engine.OpenPreferences(dir.string(), prefsError)) {
        err += "bulwark: " + prefsError + "\n";
        return 1;
    }
    if (!options.headless)
        err += "bulwark: the window is not built yet; running headless instead\n";
    engine.Get<AnalyticsService>().SetSdk(&analytics);
    engine.System<ContentLibrary>().SetDirectory(content);
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(engine, options.scene, errors)) {
        err += "bulwark: scene " + std::to_string(options.scene) + " cannot be loaded:\n" + FormatErrors(errors);
        return 1;
    }

    if (options.siege) return Siege(engine, options, out, err);

    auto wallStart = std::chrono::steady_clock::now();
    engine.AdvanceSeconds(options.seconds);
    RunSummary summary;
    summary.frames = engine.GetTime().frameCount;
    summary.simulatedSeconds = engine.GetTime().scaledTime;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    engine.SendApplicationQuit();
    out += summary.ToLine() + "\n";
    return 0;
}

}  // namespace bulwark
