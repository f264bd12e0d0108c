// Stands in for app/ScreenshotRun.h in the browser build: screenshots are drawn off screen
// through EGL, which only the desktop has (the page test takes the browser's own).
#include "app/ScreenshotRun.h"

namespace bulwark {

int RunScreenshot(Engine&, const AppOptions&, std::string&, std::string& err) {
    err += "bulwark: --screenshot is not available in the browser build\n";
    return 1;
}

}  // namespace bulwark
