/*
 * Moves the whole preference store out to a save file and back in. Both directions resolve the
 * data directory, open the store through one helper, and pass the keys through SaveFile as text,
 * adding messages to the caller's strings and returning 0 or 1. Import depends on its order: the
 * file is parsed and checked, the store opened, its present content written to a separate file,
 * and only then are the keys replaced inside a transaction.
 */
#include "app/SaveTransfer.h"

#include <fstream>
#include <iterator>

#include "app/SaveFile.h"
#include "app/SaveKeys.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/prefs/SafeFile.h"

namespace bulwark {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The store as the game opens it at start (recovering a damaged one, and saying so).
GamePrefsOpenResult OpenStore(const fs::path& dir, std::string& out, std::string& err) {
    GamePrefsOpenResult opened = OpenGamePrefsStore(dir);
    // A failed open goes to the error text, while a notice goes to the normal output because the
    // store is still usable. Callers must test the result before using its store.
    if (!opened) err += "bulwark: " + opened.error + "\n";
    else if (!opened.notice.empty()) out += "bulwark: " + opened.notice + "\n";
    return opened;
}

bool ReadWhole(const fs::path& path, std::string& text) {
    // Binary mode keeps line ends as they are in the file. An empty file still counts as read, and
    // is refused later when its text does not parse.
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
    const fs::path dir = DataDirectoryOf(options);
    GamePrefsOpenResult opened = OpenStore(dir, out, err);
    if (!opened) return 1;
    const PrefsValues& values = opened.store->Values();
    std::string problem;
    std::string text = SaveFile::Write(values, problem);
    // Empty text can only mean failure here, since even a store without keys yields a document
    // with its format and version.
    if (text.empty()) {
        err += "bulwark: cannot export the preference store of " + Quoted(dir) + ": " + problem + "\n";
        return 1;
    }
    if (problem = WriteFileSafely(file, text); !problem.empty()) {
        err += "bulwark: cannot export to " + Quoted(file) + ": " + problem + "\n";
        return 1;
    }
    // Unknown keys are exported all the same and the exit code stays 0. The warning is given now
    // because SaveFile::Read applies the same key rules and rejects the whole file over one such
    // key.
    for (const auto& entry : values)
        if (!SaveKeys::Known(entry.first))
            err += "bulwark: warning: key '" + entry.first +
                   "' is not one the game knows; importing this save will refuse it\n";
    out += "bulwark: exported " + Count(values.size()) + " of the preference store in " + Quoted(dir) + " to " +
           Quoted(file) + "\n";
    return 0;
}

int ImportSave(const AppOptions& options, std::string& out, std::string& err) {
    const fs::path file = options.importSave;
    const fs::path dir = DataDirectoryOf(options);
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
    GamePrefsOpenResult opened = OpenStore(dir, out, err);
    if (!opened) return 1;
    PrefsStore& store = *opened.store;
    // The store as it was, as a save of its own: --import-save takes it back.
    std::string problem;
    const std::string before = SaveFile::Write(store.Values(), problem);
    const fs::path kept = UnusedStampedName(dir / "save-before-import", "-", std::chrono::system_clock::now(), ".json");
    // The order of the two tests matters: if no text could be made, `problem` keeps the reason
    // from SaveFile::Write and no file is written; otherwise it takes the result of writing the
    // file.
    if (before.empty() || !(problem = WriteFileSafely(kept, before)).empty()) {
        err += "bulwark: cannot import " + Quoted(file) + ": the store as it is cannot be kept as " + Quoted(kept) +
               " (" + problem + "); the preference store was not changed\n";
        return 1;
    }
    PrefsTransaction replace(&store);
    // Clearing first makes this a replacement, not a merge: a key that the save lacks does not
    // survive the import.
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
    store.Backup();  // finished before the store closes
    out += "bulwark: imported " + Count(save.values.size()) + " from " + Quoted(file) + " into the preference store in " +
           Quoted(dir) + "; the store as it was is kept as " + Quoted(kept) + " (import it to go back)\n";
    return 0;
}

}  // namespace bulwark
