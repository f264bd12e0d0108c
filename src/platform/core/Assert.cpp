/*
 * Does the logging behind the assertion and guard macros: a failed assertion logs its place and
 * aborts, while a failed guard logs the component and lets the program go on. Each guard remembers
 * the object paths it has reported, up to a cap.
 */
#include "platform/core/Assert.h"

#include <cstdlib>
#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    Log::Error("Assertion failed: " + std::string(message) + " (" + std::string(condition) + ") at " + file + ":" +
               std::to_string(line));
    std::abort();
}

void GuardSite::Report(const Component& where, std::string_view message) {
    // The path is the key, so objects that share a path share one report.
    std::string path = where.GetGameObject().Path();
    if (reported_.contains(path)) return;
    // Past the cap (thousands of pooled objects) lines are still written, only no longer remembered.
    if (reported_.size() < kMaxRemembered) reported_.insert(path);
    // typeid on a reference to a polymorphic class gives the object's actual class, not Component.
    const std::string type = TypeRegistry::NameOf(typeid(where), typeid(where).name());
    Log::Error(type + " on '" + path + "': " + std::string(message));
}

}  // namespace bulwark
