/*
 * Turns the program's arguments into an AppOptions and at most one error text. ParseCommandLine
 * walks the arguments once, checking each value with the strict number parsers as it meets it, and
 * only then applies the rules between flags, so the order of flags on the line does not matter to
 * those rules. The first error found is the one reported. UsageText is separate and holds its own
 * copy of the limits and defaults.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace bulwark {

namespace {

// The longest run a flag may ask for: a day of simulated time.
constexpr float kMaxSeconds = 86400.0f;

// Compares with the character range because std::isdigit is undefined for negative char values,
// which bytes outside ASCII can be.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal numbers only: "12", "0.5", "-3", "1e3"; no "0x10", "+5", " 5", "inf" or "nan".
bool ParseFloat(const std::string& text, float& out) {
    // The form is checked by hand first because strtof alone would skip leading spaces, take hex,
    // "inf" and "nan", and stop quietly at trailing text. `out` is written only on success.
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "-" and
    // "." have none and fail.
    size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const size_t fracStart = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        digits += i - fracStart;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const size_t expStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e-" are refused.
        if (i == expStart) return false;
    }
    // Everything must have been consumed: for "10s" the scan stops at 2 of 3 characters.
    if (i != text.size()) return false;
    // strtof sets errno on a range error but never clears it, so an old value would look like a
    // failure here. "1e50" has the right form but is too large for a float, and is refused below.
    errno = 0;
    const float v = std::strtof(text.c_str(), nullptr);
    if (errno != 0 || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Decimal digits only, within 32 bits.
bool ParseUnsigned(const std::string& text, unsigned& out) {
    // Ten digits are enough for 4294967295 and keep the sum at or below 9999999999, far inside 64
    // bits, so the loop cannot overflow. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        // "42" goes 0, 4, then 4 * 10 + 2 = 42.
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // Ten digits can still be too many for 32 bits: 4294967296 gets past the length test and is
    // refused here.
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<unsigned>(v);
    return true;
}
// Splits at the first 'x' and parses both halves: "540x960" gives 540 and 960. In "1x2x3" the
// second half is "2x3", which is not all digits, so it fails, as does an empty half. The outputs
// are written only when both numbers pass, so a refused size leaves the defaults as they were.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A flag that starts a run cannot go with --check-content, which only reads the content.
constexpr const char* kRunFlags[] = {"--headless", "--scene",  "--siege",  "--autoplay",    "--levels",      "--seconds", "--seed",
                                    "--data-dir", "--report", "--record", "--replay", "--export-save", "--import-save",
                                    "--fps", "--screenshot", "--frames", "--size", "--stats", "--log-input", "--soak",
                                    "--crowd"};

}  // namespace

// The limits quoted here, such as 86400 seconds, are typed out by hand, as they are in the error
// texts, so a change to a check in ParseCommandLine has to be repeated in both.
std::string UsageText() {
    return "usage: bulwark [--headless] [--scene N] [--siege [--crowd N]] [--autoplay] [--levels N]\n"
           "               [--seconds S] [--seed N] [--data-dir DIR] [--content DIR] [--check-content]\n"
           "               [--report FILE] [--record FILE] [--replay FILE]\n"
           "               [--export-save FILE] [--import-save FILE] [--soak WAVES] [--fps 30|60]\n"
           "               [--stats] [--log-input] [--screenshot FILE [--frames K]] [--size WxH] [--help]\n"
           "  --headless       run without a window on the simulated clock\n"
           "  --scene N        start in scene N of content/build.json (default 0, the menu)\n"
           "  --siege          begin the scene's waves one after another (the next when the one before\n"
           "                   completes) and run until the castle has fallen, every wave is over or\n"
           "                   --seconds have passed (default 600); print what fell when\n"
           "  --crowd N        with --siege: N more enemies of the first wave's kinds stand on the field\n"
           "                   by its portals as the siege begins (a crowd to measure the game with)\n"
           "  --seconds S      with --headless: simulated seconds to run (default 10, at most 86400); in\n"
           "                   the window: real seconds before it closes (default: until closed)\n"
           "  --seed N         seed of the game's random numbers\n"
           "  --data-dir DIR   where the preference store lives (default: the user's data directory)\n"
           "  --content DIR    the content folder to use (default: the game's content/)\n"
           "  --check-content  load every scene, template and asset, report every error; exit 1 if any\n"
           "  --fps N          the window's frame cap: 30 or 60 (default 60)\n"
           "  --screenshot F   step --frames frames (default 60) off screen and write the last as PNG F\n"
           "  --size WxH       the window's or the screenshot's size (default 540x960)\n"
           "  --stats          print draw calls and the renderer's and the simulation's time per frame\n"
           "  --log-input      in the window: print every press and release of the pointer the game took in\n"
           "  --export-save FILE  write every key of the preference store to FILE (JSON), then exit\n"
           "  --import-save FILE  check FILE whole and replace the preference store with it, keeping\n"
           "                   the old store beside it; nothing changes if FILE is refused\n"
           "  --autoplay       let the bot play; with --levels N it plays levels from the menu through\n"
           "                   their buttons until it has won N (or --seconds, default 3600, are over);\n"
           "                   with --siege it fights with the hero (a finger dragged on the screen, the\n"
           "                   weapon keys) and the summary adds kills per weapon, deaths and coins\n"
           "  --levels N       with --autoplay: the bot plays levels from the menu through their buttons\n"
           "                   until it has won N (or --seconds, default 3600, are over)\n"
           "  --report FILE    with --levels or --replay: write a JSON report of the run\n"
           "  --record FILE    with --levels: keep the seed and every frame's input in FILE\n"
           "  --replay FILE    play a recorded run back headless, from the same start\n"
           "  --soak WAVES     headless: sieges of the level (--scene, default 1) one after another with\n"
           "                   the autoplay bot until WAVES waves have begun; prints the resident\n"
           "                   memory at the start and after every 50 waves (scripts/soak)\n";
}

// Options read before an error stay filled in, so a caller has to look at `error` before using
// them. Asking for help does not suspend the checks: "--help" followed by an unknown flag still
// gives an error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    AppOptions& o = result.options;
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only words that start with "--" are checked for repeats, so "-h" may come twice. Values
        // never reach this test, because `value` steps over them.
        if (a.starts_with("--") && std::find(seen.begin(), seen.end(), a) != seen.end()) {
            result.error = a + " is given twice";
            break;
        }
        seen.push_back(a);
        // Takes the next argument as the flag's value and moves `i` past it, so the loop does not
        // read it as a flag. `a` still refers to the flag afterwards, which the error texts rely
        // on. On false the error is already set and the branch only has to break.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            // The value is taken whatever it looks like, so "--seconds -3" gets as far as the
            // range check and its clearer message.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            if (!value(v)) break;
            // Both ends are allowed: 0 and 86400 pass. ParseFloat writes straight into o.seconds,
            // so a number out of range stays there beside the error.
            if (!ParseFloat(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
                result.error = "--seconds takes a number of seconds from 0 to 86400, not '" + v + "'";
                break;
            }
            // Records that the number came from the user, which the value alone cannot show when
            // it equals a default.
            o.secondsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) break;
            unsigned seed = 0;
            if (!ParseUnsigned(v, seed)) {
                result.error = "--seed takes a whole number, not '" + v + "'";
                break;
            }
            o.seed = seed;
        } else if (a == "--scene") {
            if (!value(v)) break;
            unsigned scene = 0;
            // The upper bound keeps the cast to int in range. Whether build.json has such a scene
            // is not checked here.
            if (!ParseUnsigned(v, scene) || scene > 100000) {
                result.error = "--scene takes a scene number from build.json, not '" + v + "'";
                break;
            }
            o.scene = static_cast<int>(scene);
            o.sceneGiven = true;
        } else if (a == "--fps") {
            if (!value(v)) break;
            // Comparing the text leaves only two possible strings, so the stoi below cannot throw;
            // "060" is refused although its value would fit.
            if (v != "30" && v != "60") {
                result.error = "--fps takes 30 or 60, not '" + v + "'";
                break;
            }
            o.fps = std::stoi(v);
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            if (v.empty()) {
                result.error = "--screenshot takes a file name";
                break;
            }
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v)) break;
            unsigned frames = 0;
            if (!ParseUnsigned(v, frames) || frames < 1 || frames > 1000000) {
                result.error = "--frames takes a number of frames from 1, not '" + v + "'";
                break;
            }
            o.frames = static_cast<int>(frames);
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) {
                result.error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192 each), not '" + v + "'";
                break;
            }
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--log-input") {
            o.logInput = true;
        } else if (a == "--siege") {
            o.siege = true;
        } else if (a == "--crowd") {
            if (!value(v)) break;
            unsigned crowd = 0;
            // Zero is refused because a crowd of 0 stands for "not given" in the check against
            // --siege after the loop.
            if (!ParseUnsigned(v, crowd) || crowd == 0 || crowd > 10000) {
                result.error = "--crowd takes a number of enemies from 1 to 10000, not '" + v + "'";
                break;
            }
            o.crowd = static_cast<int>(crowd);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            if (!value(v)) break;
            unsigned levels = 0;
            if (!ParseUnsigned(v, levels) || levels == 0 || levels > 100000) {
                result.error = "--levels takes a number of levels from 1, not '" + v + "'";
                break;
            }
            o.levels = static_cast<int>(levels);
        } else if (a == "--report" || a == "--record" || a == "--replay") {
            // The three file flags share one branch; the conditional at its end picks the option
            // to assign, and `a` names the right flag in the error.
            if (!value(v)) break;
            if (v.empty()) {
                result.error = a + " takes a file";
                break;
            }
            (a == "--report" ? o.reportFile : a == "--record" ? o.recordFile : o.replayFile) = v;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--content") {
            if (!value(v)) break;
            if (v.empty()) {
                result.error = "--content takes a folder";
                break;
            }
            o.contentDir = v;
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            if (v.empty()) {
                result.error = "--data-dir takes a folder";
                break;
            }
            o.dataDir = v;
        } else if (a == "--soak") {
            if (!value(v)) break;
            unsigned waves = 0;
            if (!ParseUnsigned(v, waves) || waves < 1 || waves > 1000000) {
                result.error = "--soak takes a number of waves from 1, not '" + v + "'";
                break;
            }
            o.soak = static_cast<int>(waves);
            // A soak implies --headless, so the user need not give both.
            o.headless = true;
        } else if (a == "--export-save" || a == "--import-save") {
            if (!value(v)) break;
            if (v.empty()) {
                result.error = a + " takes a file";
                break;
            }
            (a == "--export-save" ? o.exportSave : o.importSave) = v;
        } else {
            result.error = "unknown flag '" + a + "'";
            break;
        }
    }
    // Done after the loop so that --scene counts wherever it stands: "--soak 50 --scene 3" and
    // "--scene 3 --soak 50" both keep scene 3.
    if (o.soak > 0 && !o.sceneGiven) o.scene = 1;  // a soak plays the first level unless told
    // From here on each rule runs only while there is no error, so an earlier message is never
    // overwritten.
    if (result.error.empty() && !o.exportSave.empty() && !o.importSave.empty())
        result.error = "--export-save and --import-save cannot be used together";
    // The parser accepts no --levels below 1, so a number above 0 means the flag was given.
    if (result.error.empty() && o.levels > 0 && !o.autoplay) result.error = "--levels needs --autoplay";
    if (result.error.empty() && o.crowd > 0 && !o.siege) result.error = "--crowd needs --siege";
    // Testing `levels` is enough, since the rule for --levels above has already made sure of
    // --autoplay.
    if (result.error.empty() && !o.recordFile.empty() && o.levels == 0) result.error = "--record needs --autoplay --levels N";
    // --levels needs no test of its own: without --autoplay it has failed above, and with it the
    // autoplay test catches it.
    if (result.error.empty() && !o.replayFile.empty() && (o.autoplay || o.seed || o.sceneGiven))
        result.error = "--replay takes its seed, scene and levels from the file";
    // Looks for the flags as typed, not at the options, so "--fps 60" is refused even though it
    // only repeats the default. --content and --help are not in kRunFlags and may go along. A new
    // flag that starts a run has to be added to that list, or it will be accepted here.
    if (result.error.empty() && o.checkContent) {
        for (const char* flag : kRunFlags)
            if (std::find(seen.begin(), seen.end(), flag) != seen.end()) {
                // The flag named is the first in the order of kRunFlags, not of the command line:
                // "--check-content --seed 1 --headless" complains about --headless.
                result.error = std::string("--check-content cannot go with ") + flag + ": it only reads the content";
                break;
            }
    }
    return result;
}

}  // namespace bulwark
