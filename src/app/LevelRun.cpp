/*
 * Steps the engine in one loop, with input from either the bot or a recording, while the same
 * observers watch in both cases. Each turn gets the frame's events, stores them in a fresh
 * recording, feeds them to the engine, steps once and collects the observers' new lines. The
 * summary follows the loop, then the recording and the report where a file was named for them.
 * Frames count from 0 in both modes, so recorded events come back at the step they were made for.
 */
#include "app/LevelRun.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/BossObserver.h"
#include "app/LevelBot.h"
#include "app/LevelObserver.h"
#include "app/ReplayFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace bulwark {

namespace {

// In simulated seconds; it ends a bot's run that never wins enough levels when no time was given.
constexpr double kDefaultLevelSeconds = 3600;

// Passes events on in their given order, which matters within a frame: a tap is a down and an up
// at one position.
void Feed(Engine& engine, const std::vector<RawInputEvent>& events) {
    SyntheticInput& in = engine.System<InputSystem>().Feed();
    for (const RawInputEvent& e : events) {
        switch (e.kind) {
            case RawInputEvent::Kind::PointerDown: in.PointerDown(e.position); break;
            case RawInputEvent::Kind::PointerMove: in.PointerMove(e.position); break;
            case RawInputEvent::Kind::PointerUp: in.PointerUp(e.position); break;
            case RawInputEvent::Kind::KeyDown: in.KeyDown(e.key); break;
            case RawInputEvent::Kind::KeyUp: in.KeyUp(e.key); break;
        }
    }
}

}  // namespace

int RunLevels(Engine& engine, const AppOptions& options, std::uint32_t seed, const ReplayFile* replay, std::string& out,
              std::string& err) {
    // A replay brings its own level count, so the summary and any new recording repeat that of the
    // recorded run.
    const int levels = replay ? replay->levels : options.levels;
    const double limit = options.secondsGiven ? options.seconds : kDefaultLevelSeconds;
    LevelBot bot(levels);
    LevelObserver observer;
    BossObserver bosses;
    ReplayFile recording;
    recording.seed = seed;
    recording.scene = options.scene;
    recording.levels = levels;
    recording.content = ContentFingerprint(engine.System<ContentLibrary>().Directory());
    size_t nextRecorded = 0;

    auto wallStart = std::chrono::steady_clock::now();
    const double simStart = engine.GetTime().scaledTime;
    std::uint64_t frame = 0;
    // Observed once before the first step, so listeners are already in place if a wave starts
    // during that step.
    observer.Update(engine);
    bosses.Update(engine);
    for (;; ++frame) {
        std::vector<RawInputEvent> events;
        if (replay) {
            // A replay ends by its frame count alone; levels won and the time limit are not
            // tested.
            if (frame >= replay->frames) break;
            // One entry at most is taken per frame, which works because Load merges entries of
            // equal frames and refuses falling ones. With entries at frames 0 and 12, frames 1 to
            // 11 get no events and nextRecorded waits at 1.
            if (nextRecorded < replay->input.size() && replay->input[nextRecorded].frame == frame)
                events = replay->input[nextRecorded++].events;
        } else {
            // Time is measured from simStart, since the engine's clock need not be at 0 when the
            // run begins.
            if (observer.LevelsWon() >= levels || engine.GetTime().scaledTime - simStart >= limit) break;
            events = bot.Decide(engine, observer);
        }
        if (!events.empty()) {
            // Frames without events are left out; the stored frame number keeps the gaps.
            recording.input.push_back({frame, events});
            Feed(engine, events);
        }
        engine.StepFrames(1);
        observer.Update(engine);
        bosses.Update(engine);
        for (const std::string& line : observer.TakeNewLines()) out += line + "\n";
        for (const std::string& line : bosses.TakeNewLines()) out += line + "\n";
    }
    // Lines are taken once more after Finish, so that what it adds still reaches the output.
    bosses.Finish();
    for (const std::string& line : bosses.TakeNewLines()) out += line + "\n";
    // The loop leaves with frame equal to the steps made: after steps 0 to 99 it is 100, and a
    // replay of 100 frames makes the same steps.
    recording.frames = frame;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double simulated = engine.GetTime().scaledTime - simStart;
    engine.SendApplicationQuit();

    char line[320];
    std::snprintf(line, sizeof line,
                  "levels=%d levels_won=%d losses=%d waves=%zu coins=%d seed=%u frames=%llu simulated_seconds=%.3f "
                  "wall_seconds=%.3f speed=%.0fx",
                  levels, observer.LevelsWon(), observer.Losses(), observer.Waves().size(),
                  observer.Report()["coins"].get<int>(), seed, static_cast<unsigned long long>(frame), simulated, wall,
                  wall > 0 ? simulated / wall : 0.0);
    out += line;
    out += " bosses=" + bosses.Summary() + "\n";

    int code = 0;
    if (!options.recordFile.empty()) {
        std::string error;
        // A failed save sets the exit code but doesn't return, so the report is still written.
        if (!recording.Save(options.recordFile, error)) {
            err += "bulwark: " + error + "\n";
            code = 1;
        }
    }
    if (!options.reportFile.empty()) {
        nlohmann::json report = observer.Report();
        report["levels"] = levels;
        report["seed"] = seed;
        report["frames"] = frame;
        report["simulated_seconds"] = simulated;
        report["wall_seconds"] = wall;
        report["speed"] = wall > 0 ? simulated / wall : 0.0;
        report["replay"] = replay != nullptr;
        report["bosses"] = bosses.Report();
        std::ofstream file(options.reportFile, std::ios::trunc);
        file << report.dump(2) << "\n";
        // Flushed before the test, as buffered output could otherwise fail after the stream was
        // checked.
        file.flush();
        if (!file) {
            err += "bulwark: cannot write the report " + options.reportFile + "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace bulwark
