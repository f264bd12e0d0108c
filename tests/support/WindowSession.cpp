/*
 * Plays one windowed session by writing a bash script to a temp folder, running it under xvfb-run
 * and reading back the two logs. The script starts the game in the background, waits for its
 * window, runs the driver lines and then waits for the game, whose exit status becomes the
 * session's code.
 */
#include "support/WindowSession.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace bulwark::test {

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool WindowSession::Available() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

WindowSession WindowSession::Run(const std::string& gameArgs, const std::string& driverScript) {
    TempDir dir;
    const auto script = dir / "session.sh";
    {
        // The inner scope closes and flushes the script before bash reads it.
        std::ofstream out(script);
        out << "set -u\n"
            << "'" << BULWARK_EXE << "' " << gameArgs << " >'" << (dir / "game.txt").string() << "' 2>&1 &\n"
            << "game=$!\n"
            << "WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Bulwark$' | head -1)\n"
            << "if [ -z \"$WINDOW\" ]; then echo 'no window'; kill $game; wait $game; exit 3; fi\n"
            << "sleep 1\n"
            << driverScript << "\n"
            << "wait $game\n";
    }
    const std::string command = "timeout 90 xvfb-run -a -s '-screen 0 720x1280x24' bash '" + script.string() + "' >'" +
                                (dir / "driver.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    WindowSession session;
    // A game that ends normally gives its own status, a missing window 3 and the 90-second timeout
    // 124; -1 means the shell itself did not exit normally.
    session.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    session.output = ReadFile(dir / "game.txt");
    session.driverOutput = ReadFile(dir / "driver.txt");
    return session;
}

}  // namespace bulwark::test
