#include <filesystem>

#include "platform/content/ContentPaths.h"

// Engines in the benchmarks read the game's own content folder unless a benchmark points one
// elsewhere; the engine libraries themselves read none unless asked.
namespace {
const bool kProjectContent = [] {
    bulwark::SetEngineContentDirectory(std::filesystem::path(BULWARK_SOURCE_DIR) / "content");
    return true;
}();
}  // namespace
