#pragma once

#include <filesystem>

#include "platform/content/LoadError.h"

namespace bulwark {

struct ContentCheckResult {
    LoadErrors errors;
    int files = 0;  // content files looked at
};

// Loads build.json and every scene, template and data-asset file under `directory` on an engine
// of its own, and collects every error found (not only the first). Runs no hook of any
// component and touches no preference store.
ContentCheckResult CheckContent(const std::filesystem::path& directory);

}  // namespace bulwark
