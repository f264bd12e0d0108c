#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/ScreenshotRun.h"
#include "app/SiegeRun.h"
#include "app/WindowRunner.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/GamePrefsStore.h"
#include "platform/render/GlfwWindow.h"
#include "platform/ui/ScreenSystem.h"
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

std::filesystem::path ContentDirectory(const AppOptions& options) {
    return options.contentDir.empty() ? DefaultContentDirectory() : std::filesystem::path(options.contentDir);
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
    }
    const bool windowed = !options.headless && options.screenshot.empty();
    if (windowed && !GlfwWindow::DisplayAvailable()) {
        err += "bulwark: there is no display to open the window on; use --headless to run without one\n";
        return 1;
    }
    std::filesystem::path dir = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    GamePrefsOpenResult prefs = OpenGamePrefsStore(dir);
    if (!prefs) {
        err += "bulwark: " + prefs.error + "\n";
        return 1;
    }
    // Declared before the engine: components flush it while the engine shuts down.
    JsonLinesAnalytics analytics(dir / ANALYTICS_FILE_NAME);
    EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    engineOptions.realClock = windowed;
    Engine engine(engineOptions);
    engine.SetPrefsStore(prefs.store.get());
    engine.System<AnalyticsService>().SetSdk(&analytics);
    engine.System<ContentLibrary>().SetDirectory(content);
    // The screen the first frame lays out for; the window keeps it up to date from then on.
    if (!options.headless) engine.System<ScreenSystem>().SetResolution(options.width, options.height);
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(engine, options.scene, errors)) {
        err += "bulwark: scene " + std::to_string(options.scene) + " cannot be loaded:\n" + FormatErrors(errors);
        return 1;
    }

    if (!options.screenshot.empty()) return RunScreenshot(engine, options, out, err);
    if (options.siege) return Siege(engine, options, out, err);
    if (windowed) return RunWindowed(engine, options, out, err);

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
