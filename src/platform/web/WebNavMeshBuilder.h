#pragma once

#include <string>

#include "platform/navigation/NavBakeGeometry.h"
#include "platform/navigation/NavBakeSettings.h"
#include "platform/navigation/NavTypes.h"

namespace bulwark {

// Bakes the browser build's navmesh in the recast module (web/src/nav.js) with the same
// settings and steps as the native builder; the module keeps the mesh. On failure it keeps the
// mesh it had, and `error` says what went wrong.
class WebNavMeshBuilder {
public:
    static NavStatus Build(const NavBakeGeometry& geometry, const NavBakeSettings& settings, std::string& error);
};

}  // namespace bulwark
