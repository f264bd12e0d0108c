// Stands in for app/SaveTransfer.h in the browser build. The page has no files of its own to name on a
// command line: it saves and loads progress through its menu (WebGame's ExportProgress and
// ImportProgress, the same save document as the desktop's), so these flags only say so.
#include "app/SaveTransfer.h"

#include "platform/prefs/DataDirectory.h"

namespace bulwark {

std::filesystem::path DataDirectoryOf(const AppOptions& options) {
    return options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
}

int ExportSave(const AppOptions&, std::string&, std::string& err) {
    err += "bulwark: --export-save: the browser build saves progress to a file from its page's menu\n";
    return 1;
}

int ImportSave(const AppOptions&, std::string&, std::string& err) {
    err += "bulwark: --import-save: the browser build loads progress from a file in its page's menu\n";
    return 1;
}

}  // namespace bulwark
