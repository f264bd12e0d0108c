/*
 * Answers name lookups from the layer table of the current engine's PhysicsWorld. The table is
 * fetched again on each call, so a newly loaded one takes effect at once.
 */
#include "platform/physics/Layers.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace bulwark {

namespace {
const LayerTable& Table() { return Engine::Current().System<PhysicsWorld>().GetLayers(); }
}  // namespace

int Layers::NameToLayer(std::string_view name) { return Table().NameToLayer(name); }

// Returns a copy, which stays valid if the table is replaced later.
std::string Layers::LayerToName(int layer) { return Table().LayerToName(layer); }

std::int32_t Layers::GetMask(const std::vector<std::string_view>& names) {
    std::vector<std::string> unknown;
    const std::int32_t mask = Table().GetMask(names, &unknown);
    for (const std::string& n : unknown) Log::Warning("Layers: no layer is named '" + n + "'");
    return mask;
}

}  // namespace bulwark
