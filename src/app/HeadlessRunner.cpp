#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark {

std::string RunSummary::ToLine() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames=%llu simulated_seconds=%.3f wall_seconds=%.3f",
                  static_cast<unsigned long long>(frames), simulatedSeconds, wallSeconds);
    return line;
}

int RunApp(const AppOptions& options, std::string& out, std::string& err) {
    std::filesystem::path dir = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    PrefsOpenResult prefs = SqlitePrefsStore::Open(dir / PREFS_FILE_NAME);
    if (!prefs) {
        err += "bulwark: " + prefs.error + "\n";
        return 1;
    }
    if (!options.headless)
        err += "bulwark: the window is not built yet; running headless instead\n";

    EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    Engine engine(engineOptions);
    engine.SetPrefsStore(prefs.store.get());
    engine.LoadEmptyScene("Empty");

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
