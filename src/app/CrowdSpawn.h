#pragma once

#include <string>

namespace bulwark {

class Engine;

// A development aid for measuring the game with a big crowd: `count` enemies of the scene's
// first wave (its rows' kinds in their proportions, each with its row's health, damage and
// reward) stand on the navmesh a unit apart nearest the wave's portals, shown and sent off to
// their targets as a wave's spawn sends them. Needs the navmesh (after the scene's first
// frame). Returns why it could not, or empty.
std::string SpawnCrowd(Engine& engine, int count);

}  // namespace bulwark
