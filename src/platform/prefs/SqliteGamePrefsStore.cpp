#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/SqlitePrefsRecovery.h"

namespace bulwark {

// The desktop store recovers a damaged save from its last-good copy as it opens.
GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path& dataDirectory) {
    PlayerStoreOpen opened = OpenPlayerStore(dataDirectory);
    GamePrefsOpenResult result;
    result.store = std::move(opened.store);
    result.error = std::move(opened.error);
    result.notice = std::move(opened.notice);
    return result;
}

}  // namespace bulwark
