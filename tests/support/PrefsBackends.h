#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace bulwark::test {

// One preference-store backend for tests that every backend must pass alike.
struct PrefsBackend {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const TempDir&)> make;
};

inline void PrintTo(const PrefsBackend& backend, std::ostream* out) { *out << backend.name; }

// The memory store and the SQLite store (a file in the test's folder).
std::vector<PrefsBackend> PrefsBackends();

// Test names by backend: ".../Memory", ".../Sqlite".
inline std::string PrefsBackendName(const ::testing::TestParamInfo<PrefsBackend>& info) { return info.param.name; }

}  // namespace bulwark::test
