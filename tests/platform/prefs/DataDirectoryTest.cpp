/*
 * Feeds a table of XDG_DATA_HOME and HOME values to DataDirectoryFrom as plain arguments and
 * compares the path that comes back.
 */
#include <gtest/gtest.h>

#include "platform/prefs/DataDirectory.h"

namespace bulwark {
namespace {

TEST(DataDirectory, FollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A null pointer stands for an unset variable. Unset, empty and relative XDG_DATA_HOME give
    // the same HOME-based path; with HOME missing too, the result is relative.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/bulwark"},
        {nullptr, "/home/ann", "/home/ann/.local/share/bulwark"},
        {"", "/home/ann", "/home/ann/.local/share/bulwark"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/bulwark"},
        {nullptr, nullptr, "bulwark-data"},
        {"", "", "bulwark-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DataDirectoryFrom(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace bulwark
