#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bulwark {

struct AppOptions {
    bool headless = false;
    float seconds = 10.0f;
    bool secondsGiven = false;
    std::optional<unsigned> seed;
    std::string dataDir;  // empty: the user's data directory
    int scene = 0;        // build index of the scene to start in (0: the menu)
    bool sceneGiven = false;
    bool checkContent = false;
    bool siege = false;   // begin the scene's waves and run until the castle falls (a development aid)
    int crowd = 0;        // with --siege: enemies standing on the field as the siege begins
    bool autoplay = false;  // the bot plays: it fights with the hero through synthetic input
    std::string contentDir;  // empty: the project's content folder
    int soak = 0;            // play this many waves with the level bot, printing resident memory
    int fps = 60;            // the window's frame cap (30 or 60)
    std::string screenshot;  // a PNG of the last of `frames` frames, drawn off screen
    int frames = 60;
    int width = 540, height = 960;  // the window's or the screenshot's size
    bool stats = false;      // report the renderer's and the simulation's cost per frame
    bool logInput = false;   // the window prints each press and release the game took in
    std::string exportSave;  // write the store's keys to this file, then exit
    std::string importSave;  // replace the store with this file's keys, then exit
    int levels = 0;          // with --autoplay: levels the bot is to win (0: not asked)
    std::string reportFile;  // JSON report of a level run
    std::string recordFile;  // keep the seed and every frame's input here
    std::string replayFile;  // play a recorded run back
    bool help = false;
};

struct ParsedCommandLine {
    AppOptions options;
    std::string error;  // set when a flag is unknown or malformed
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace bulwark
