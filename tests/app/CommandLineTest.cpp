/*
 * Checks the flag parser directly, without starting the program. Parse turns a line into separate
 * arguments, and the tests look at either the error text or the options that come back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bulwark {
namespace {

// Splits on whitespace only and knows no quotes, so an empty argument or one with a space in it
// cannot be written this way.
ParsedCommandLine Parse(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    return ParseCommandLine(args);
}

TEST(CommandLine, NumbersAreReadStrictly) {
    // Two cases sit just past a limit: 86401 is one second over the longest run, which is accepted
    // below, and 4294967296 is one over the largest 32-bit unsigned seed.
    for (const char* bad : {"--seconds 0x10", "--seconds +5", "--seconds inf", "--seconds nan", "--seconds 1e999",
                            "--seconds 86401", "--seconds 5s", "--seconds .", "--seconds 1e", "--seed 0x10", "--seed +5",
                            "--seed 4294967296", "--seed -1", "--scene +1", "--scene 1.0"}) {
        ParsedCommandLine p = Parse(bad);
        EXPECT_FALSE(p.error.empty()) << bad;
    }
    // An exponent is still a plain decimal number: 2.5e1 reads as 25.
    ParsedCommandLine good = Parse("--headless --seconds 2.5e1 --seed 4294967295 --scene 2");
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_FLOAT_EQ(good.options.seconds, 25.0f);
    EXPECT_EQ(*good.options.seed, 4294967295u);
    EXPECT_EQ(good.options.scene, 2);
    EXPECT_TRUE(Parse("--seconds 86400").error.empty());
}

TEST(CommandLine, AFlagTwiceOrFlagsThatContradictAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"--headless --headless", "--headless is given twice"},
        {"--seconds 1 --seconds 2", "--seconds is given twice"},
        {"--check-content --siege", "--check-content cannot go with --siege"},
        {"--scene 1 --check-content", "--check-content cannot go with --scene"},
        {"--check-content --data-dir /tmp", "--check-content cannot go with --data-dir"},
    };
    for (const auto& [line, message] : cases) {
        ParsedCommandLine p = Parse(line);
        // Looks for the message inside the error, so text around it may change freely.
        EXPECT_NE(p.error.find(message), std::string::npos) << line << ": " << p.error;
    }
    EXPECT_TRUE(Parse("--check-content --content /tmp").error.empty());
}

}  // namespace
}  // namespace bulwark
