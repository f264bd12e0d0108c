/*
 * Turns the parsed options into one run and an exit code, gathering the text for the user in `out`
 * and `err`. RunApp first handles the jobs that need no scene, then takes scene and seed from a
 * replay if there is one. RunScene tries the scene on a throw-away engine, opens the preference
 * store, builds the real engine on it and hands over to the first mode that applies: screenshot,
 * siege, soak, level run, window, or a plain run for a set time.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/ScreenshotRun.h"
#include "app/AutoplayBot.h"
#include "app/CrowdSpawn.h"
#include "app/SaveTransfer.h"
#include "app/LevelRun.h"
#include "app/ReplayFile.h"
#include "app/SiegeRun.h"
#include "app/SoakRun.h"
#include "app/StartNotice.h"
#include "app/WindowRunner.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/GamePrefsStore.h"
#include "platform/render/GlfwWindow.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/FileSocialAppEvents.h"
#include "platform/sdk/HapticsService.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "platform/sdk/SocialService.h"

namespace bulwark {

// For 600 frames, 10 simulated seconds, a quarter second of wall time and seed 7 this gives
// "frames=600 simulated_seconds=10.000 wall_seconds=0.250 seed=7". A longer line would be cut to
// the buffer, not run over it.
std::string RunSummary::ToLine() const {
    char line[160];
    std::snprintf(line, sizeof line, "frames=%llu simulated_seconds=%.3f wall_seconds=%.3f seed=%u",
                  static_cast<unsigned long long>(frames), simulatedSeconds, wallSeconds, seed);
    return line;
}

namespace {

// Used when no seconds were given, because the general default of 10 in AppOptions is meant for
// plain runs.
constexpr double kDefaultSiegeSeconds = 600;

// content/ beside the program, else the source tree's (a build run from its build folder).
std::filesystem::path GameContentDirectory() {
    std::filesystem::path found = DefaultContentDirectory();
    // With an error code a path that cannot be examined counts as not found, where the other
    // overload would throw.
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
    // A single error is enough for exit code 1, so a script can rely on the code without reading
    // the text.
    return result.errors.empty() ? 0 : 1;
}

// Runs the siege with two optional helpers hooked in before each frame: the crowd, placed once,
// and the bot. Both work through `beforeFrame`, which shares `crowdError` with the stop condition
// given to RunSiege.
int Siege(Engine& engine, const AppOptions& options, std::string& out, std::string& err) {
    SiegeSummary summary;
    std::string error;
    std::optional<AutoplayBot> bot;
    if (options.autoplay) bot.emplace(engine);
    // The crowd stands on the field once the first frame has baked the navmesh, as the first
    // wave begins; a crowd that cannot stand ends the siege at once.
    bool crowdPlaced = options.crowd == 0;
    std::string crowdError;
    auto beforeFrame = [&] {
        if (!crowdPlaced) {
            // Set before the attempt, so a crowd that fails is not tried again on the next frame.
            crowdPlaced = true;
            crowdError = SpawnCrowd(engine, options.crowd);
        }
        if (bot && crowdError.empty()) bot->BeforeFrame();
    };
    const double limit = options.secondsGiven ? options.seconds : kDefaultSiegeSeconds;
    if (!RunSiege(engine, limit, summary, error, beforeFrame, [&crowdError] { return !crowdError.empty(); })) {
        err += "bulwark: --siege: " + error + "\n";
        return 1;
    }
    // Checked apart from RunSiege's own result, since a siege stopped by the crowd's failure may
    // still have returned true.
    if (!crowdError.empty()) {
        err += "bulwark: --crowd: " + crowdError + "\n";
        return 1;
    }
    engine.SendApplicationQuit();
    out += summary.ToText();
    return 0;
}

}  // namespace

std::uint32_t ClockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // The multiplication carries differences in the low bits of the clock into the high ones, and
    // the upper half is kept, so runs started shortly after each other get seeds far apart. The
    // unsigned type makes the overflow well defined.
    auto mixed = static_cast<std::uint64_t>(ticks) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32);
}

int RunApp(const AppOptions& options, std::string& out, std::string& err) {
    // Save transfers return before any content is looked for, so they work without a content
    // folder. If both are asked for, only the export is done.
    if (!options.exportSave.empty()) return ExportSave(options, out, err);
    if (!options.importSave.empty()) return ImportSave(options, out, err);
    const std::filesystem::path content = ContentDirectory(options);
    if (options.checkContent) return CheckContentFolder(content, out, err);
    AppOptions run = options;
    ReplayFile replay;
    if (!options.replayFile.empty()) {
        std::string error;
        if (!ReplayFile::Load(options.replayFile, replay, error)) {
            err += "bulwark: " + error + "\n";
            return 1;
        }
        // Compared before anything is started: recorded input only leads to the same run when the
        // content it acts on is the same.
        std::string here = ContentFingerprint(content);
        if (replay.content != here) {
            err += "bulwark: " + options.replayFile + " was recorded with other content (" + replay.content +
                   ", this content is " + here + "); it cannot be played back the same, so it is not played\n";
            return 1;
        }
        // The recorded scene and seed replace those on the command line, since the recorded input
        // belongs to that starting state.
        run.scene = replay.scene;
        run.seed = replay.seed;
        run.headless = true;
    }
    // The replay lives in this call's frame and is only lent to RunScene; null means a run with
    // live or bot input.
    return RunScene(run, content, options.replayFile.empty() ? nullptr : &replay, out, err);
}

int RunScene(const AppOptions& options, const std::filesystem::path& content, const ReplayFile* replay,
             std::string& out, std::string& err) {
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
            // One string carries both outcomes: the load errors if the scene does not load, else
            // the reason it has no siege. Empty means the siege can go ahead.
            std::string problem = SceneManager::LoadSceneNow(check, options.scene, errors)
                                      ? SiegeProblem(check.ActiveScene())
                                      : FormatErrors(errors);
            // The tried scene is dropped while the scratch store is still attached. The store is
            // then detached because `scratch`, declared in this inner block, is destroyed before
            // `check`.
            check.LoadEmptyScene("Checked");
            check.SetPrefsStore(nullptr);
            if (!problem.empty()) {
                err += "bulwark: --siege: " + problem + "\n";
                return 1;
            }
        }
    }
    // Sieges and the bot's level runs are measured on the simulated clock: they never open a window.
    const bool batch = options.siege || replay || (options.autoplay && options.levels > 0);
    const bool windowed = !options.headless && options.screenshot.empty() && !batch;
    // Asked before the store is opened, so a run refused for want of a display does not open the
    // player's data.
    if (windowed && !GlfwWindow::DisplayAvailable()) {
        err += "bulwark: there is no display to open the window on; use --headless to run without one\n";
        return 1;
    }
    std::filesystem::path dir = DataDirectoryOf(options);
    GamePrefsOpenResult prefs = OpenGamePrefsStore(dir);
    if (!prefs) {
        err += "bulwark: " + prefs.error + "\n";
        return 1;
    }
    // A notice is not a failure: the store is open and the run goes on.
    if (!prefs.notice.empty()) out += "bulwark: " + prefs.notice + "\n";

    // Declared before the engine: components flush it while the engine shuts down.
    JsonLinesAnalytics analytics(dir / ANALYTICS_FILE_NAME);
    RecordingHaptics haptics;
    FileSocialAppEvents social(dir / APP_EVENTS_FILE_NAME);
    EngineOptions engineOptions;
    // The seed is settled here once and later reports read it from `engineOptions`, so they print
    // the one really used. The optional is tested, not its value, so a given seed of 0 counts as
    // given.
    engineOptions.seed = options.seed ? *options.seed : ClockSeed();
    // Only a window follows real time; other runs are stepped on the simulated clock.
    engineOptions.realClock = windowed;
    Engine engine(engineOptions);
    // The engine owns the store from here on. Only `prefs.notice` is still read from `prefs`
    // afterwards.
    engine.AdoptPrefsStore(std::move(prefs.store));
    engine.Get<AnalyticsService>().SetSdk(&analytics);
    engine.System<HapticsService>().SetSdk(&haptics);
    engine.System<SocialService>().SetSdk(&social);
    // The check engine had its own library, so the folder is set again, and before the scene is
    // loaded from it.
    engine.System<ContentLibrary>().SetDirectory(content);
    // The screen the first frame lays out for; the window keeps it up to date from then on.
    if (windowed || !options.screenshot.empty()) engine.System<ScreenSystem>().SetResolution(options.width, options.height);
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(engine, options.scene, errors)) {
        err += "bulwark: scene " + std::to_string(options.scene) + " cannot be loaded:\n" + FormatErrors(errors);
        return 1;
    }

    // What recovery did at start is shown on screen too, not only in the terminal.
    if (!prefs.notice.empty() && (windowed || !options.screenshot.empty())) StartNotice::Show(engine, prefs.notice);
    // Comes first, so a screenshot wins over the modes below when several are asked for.
    if (!options.screenshot.empty()) return RunScreenshot(engine, options, out, err);
    // The end of a run is a quiet moment: the store's copy is refreshed (and finished before
    // the store closes).
    if (options.siege) {
        // The code is held back so that the seed is printed and the backup made for a failed siege
        // too, which can then be repeated.
        int code = Siege(engine, options, out, err);
        out += "seed=" + std::to_string(engineOptions.seed) + "\n";
        PlayerPrefs::Backup();
        return code;
    }
    if (options.soak > 0) {
        int code = RunSoak(engine, options, out, err);
        PlayerPrefs::Backup();
        return code;
    }
    // The bot without a number of levels does not stop here; it goes on to the window or the plain
    // run.
    if (replay || (options.autoplay && options.levels > 0)) {
        int code = RunLevels(engine, options, engineOptions.seed, replay, out, err);
        PlayerPrefs::Backup();
        return code;
    }
    if (windowed) return RunWindowed(engine, options, out, err);

    // Started after loading, so the wall time covers the simulated frames alone. The steady clock
    // is not moved by changes to the system time.
    auto wallStart = std::chrono::steady_clock::now();
    engine.AdvanceSeconds(options.seconds);
    RunSummary summary;
    summary.frames = engine.GetTime().frameCount;
    summary.simulatedSeconds = engine.GetTime().scaledTime;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.seed = engineOptions.seed;
    // Quit is sent before the backup, so whatever components store while quitting is in the copy.
    engine.SendApplicationQuit();
    PlayerPrefs::Backup();
    out += summary.ToLine() + "\n";
    return 0;
}

}  // namespace bulwark
