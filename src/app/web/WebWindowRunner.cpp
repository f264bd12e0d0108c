// Stands in for app/WindowRunner.h in the browser build: the page is the browser's window
// (WebGame), so the program never opens one of its own there.
#include "app/WindowRunner.h"

namespace bulwark {

int RunWindowed(Engine&, const AppOptions&, std::string&, std::string& err) {
    err += "bulwark: the browser build plays on its page; use --headless here\n";
    return 1;
}

}  // namespace bulwark
