// Stands in for platform/render/GlfwWindow.h in the browser build, where the page's canvas is
// the only display and the program never opens a window of its own.
#include "platform/render/GlfwWindow.h"

namespace bulwark {

bool GlfwWindow::DisplayAvailable() { return false; }

}  // namespace bulwark
