#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace bulwark {

GamePrefsOpenResult OpenGamePrefsStore(const std::filesystem::path& dataDirectory) {
    PrefsOpenResult opened = SqlitePrefsStore::Open(dataDirectory / PREFS_FILE_NAME);
    GamePrefsOpenResult result;
    result.store = std::move(opened.store);
    result.error = std::move(opened.error);
    return result;
}

}  // namespace bulwark
