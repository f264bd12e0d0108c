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
    std::string contentDir;  // empty: the project's content folder
    int fps = 60;            // the window's frame cap (30 or 60)
    std::string screenshot;  // a PNG of the last of `frames` frames, drawn off screen
    int frames = 60;
    int width = 540, height = 960;  // the window's or the screenshot's size
    bool stats = false;      // report the renderer's and the simulation's cost per frame
    bool logInput = false;   // the window prints each press and release the game took in
    bool help = false;
};

struct ParsedCommandLine {
    AppOptions options;
    std::string error;  // set when a flag is unknown or malformed
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace bulwark
