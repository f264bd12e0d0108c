#include <filesystem>

#include "platform/content/ContentPaths.h"

// Engines in the test suite read the game's own content folder unless a test points one
// elsewhere; the engine libraries themselves read none unless asked.
namespace {
const bool kProjectContent = [] {
    bulwark::SetEngineContentDirectory(std::filesystem::path(BULWARK_SOURCE_DIR) / "content");
    return true;
}();
}  // namespace
