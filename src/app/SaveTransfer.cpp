#include "app/SaveTransfer.h"

#include <fstream>
#include <iterator>

#include "app/SaveFile.h"
#include "app/SaveKeys.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsCopy.h"
#include "platform/prefs/PrefsRecovery.h"
#include "platform/prefs/PrefsTransaction.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The store as the game opens it at start (recovering a damaged one, and saying so).
PlayerStoreOpen OpenStore(const AppOptions& options, std::string& out, std::string& err) {
    PlayerStoreOpen opened = OpenPlayerStore(DataDirectoryOf(options));
    if (!opened) err += "bulwark: " + opened.error + "\n";
    else if (!opened.notice.empty()) out += "bulwark: " + opened.notice + "\n";
    return opened;
}

bool ReadWhole(const fs::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

std::string Count(std::size_t keys) { return std::to_string(keys) + (keys == 1 ? " key" : " keys"); }

}  // namespace

fs::path DataDirectoryOf(const AppOptions& options) {
    return options.dataDir.empty() ? DefaultDataDirectory() : fs::path(options.dataDir);
}

int ExportSave(const AppOptions& options, std::string& out, std::string& err) {
    const fs::path file = options.exportSave;
    PlayerStoreOpen opened = OpenStore(options, out, err);
    if (!opened) return 1;
    const SqlitePrefsStore& store = *opened.store;
    std::string problem;
    std::string text = SaveFile::Write(store.Values(), problem);
    if (text.empty()) {
        err += "bulwark: cannot export " + Quoted(store.Path()) + ": " + problem + "\n";
        return 1;
    }
    if (problem = WriteFileSafely(file, text); !problem.empty()) {
        err += "bulwark: cannot export to " + Quoted(file) + ": " + problem + "\n";
        return 1;
    }
    for (const auto& entry : store.Values())
        if (!SaveKeys::Known(entry.first))
            err += "bulwark: warning: key '" + entry.first +
                   "' is not one the game knows; importing this save will refuse it\n";
    out += "bulwark: exported " + Count(store.Values().size()) + " of " + Quoted(store.Path()) + " to " +
           Quoted(file) + "\n";
    return 0;
}

int ImportSave(const AppOptions& options, std::string& out, std::string& err) {
    const fs::path file = options.importSave;
    std::string text;
    if (!ReadWhole(file, text)) {
        err += "bulwark: cannot import " + Quoted(file) + ": the file cannot be read\n";
        return 1;
    }
    // Checked whole before the store is even opened: a refused file changes nothing.
    SaveFile::ReadResult save = SaveFile::Read(text);
    if (!save.errors.empty()) {
        err += "bulwark: cannot import " + Quoted(file) + "; the preference store was not changed:\n";
        for (const std::string& error : save.errors) err += "  " + file.string() + ": " + error + "\n";
        return 1;
    }
    PlayerStoreOpen opened = OpenStore(options, out, err);
    if (!opened) return 1;
    SqlitePrefsStore& store = *opened.store;
    const fs::path kept = UnusedStampedName(store.Path(), ".before-import-", std::chrono::system_clock::now());
    if (std::string problem = store.WriteCopy(kept); !problem.empty()) {
        err += "bulwark: cannot import " + Quoted(file) + ": the store as it is cannot be kept as " + Quoted(kept) +
               " (" + problem + "); the preference store was not changed\n";
        return 1;
    }
    PrefsTransaction replace(&store);
    store.DeleteAll();
    for (const auto& [key, value] : save.values) {
        if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
        else store.SetString(key, std::get<std::string>(value));
    }
    if (!replace.Commit()) {
        err += "bulwark: cannot import " + Quoted(file) + ": the preference store cannot be written (see above); "
               "it was not changed\n";
        return 1;
    }
    store.Backup();
    store.FinishBackup();
    out += "bulwark: imported " + Count(save.values.size()) + " from " + Quoted(file) + " into " +
           Quoted(store.Path()) + "; the store as it was is kept as " + Quoted(kept) + "\n";
    return 0;
}

}  // namespace bulwark
