// The browser build's program. With --headless (node, tests) it runs exactly like the desktop
// program and returns its exit code; otherwise it plays on the page (WebGame).
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/web/WebGame.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bulwark::ParsedCommandLine parsed = bulwark::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bulwark: %s\n%s", parsed.error.c_str(), bulwark::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(bulwark::UsageText().c_str(), stdout);
        return 0;
    }
    // The page plays; node and the tests run headless.
    if (!parsed.options.headless && !parsed.options.checkContent) return bulwark::WebGame::Run(parsed.options);
    std::string out, err;
    int code = bulwark::RunApp(parsed.options, out, err);
    std::fputs(err.c_str(), stderr);
    std::fputs(out.c_str(), stdout);
    return code;
}
