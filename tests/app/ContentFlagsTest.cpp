/*
 * Runs the program on small content folders written for each test, and once on its default
 * content. The tests cover the content check's exit codes and messages, the choice of scene for a
 * headless run, and the refusal of malformed flags. Exit code 1 stands for content that is wrong,
 * 2 for a command line that is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/BulwarkProcess.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// Creates the parent folders first, so a path such as scenes/Menu.json works in an empty folder.
// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// program starts.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The path must hold no single quote itself, as that would end the quoting early.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(ContentFlags, CheckContentExitsZeroWhenCleanAndOneWithEveryError) {
    TempDir content;
    Write(content / "build.json", R"({"scenes": ["Menu"]})");
    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    BulwarkRun clean = RunBulwark("--check-content --content " + Quoted(content.Path()));
    EXPECT_EQ(clean.code, 0) << clean.output;
    EXPECT_NE(clean.output.find("0 errors"), std::string::npos) << clean.output;

    // Two separate mistakes: an unknown component type in the first object, and a number as the
    // second object's name. Both must be reported, so the check may not stop at the first.
    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Nope"}]}, {"name": 3}]})");
    BulwarkRun dirty = RunBulwark("--check-content --content " + Quoted(content.Path()));
    EXPECT_EQ(dirty.code, 1) << dirty.output;
    EXPECT_NE(dirty.output.find("scenes/Menu.json: object 'Menu': field 'components[0].type': unknown component type"),
              std::string::npos)
        << dirty.output;
    EXPECT_NE(dirty.output.find("field 'name'"), std::string::npos) << dirty.output;
    EXPECT_NE(dirty.output.find("2 errors"), std::string::npos) << dirty.output;
}

TEST(ContentFlags, TheProjectsContentChecksClean) {
    // No content folder is given, so the program checks the one it uses by default.
    BulwarkRun r = RunBulwark("--check-content");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST(ContentFlags, HeadlessRunLoadsTheAskedSceneAndABadOneStopsBeforeThePreferenceStore) {
    TempDir content, data;
    Write(content / "build.json", R"({"scenes": ["Menu", "Level"]})");
    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    Write(content / "scenes/Level.json", R"({"objects": [{"name": "Level"}]})");
    std::string common = " --headless --seconds 0.5 --content " + Quoted(content.Path()) + " --data-dir " + Quoted(data.Path());
    BulwarkRun good = RunBulwark("--scene 1" + common);
    EXPECT_EQ(good.code, 0) << good.output;
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_NE(good.output.find("frames=30"), std::string::npos) << good.output;

    // The good run has already filled the other data folder; only an untouched one can show that a
    // failed start wrote nothing.
    TempDir freshData;
    Write(content / "scenes/Level.json", R"({"objects": [{"name": "Level", "position": "here"}]})");
    std::string bad = " --headless --content " + Quoted(content.Path()) + " --data-dir " + Quoted(freshData.Path());
    // Scene 1 exists but has a word for its position, and 7 is past the end of the two-scene build
    // list.
    for (const char* scene : {"--scene 1", "--scene 7"}) {
        BulwarkRun r = RunBulwark(scene + bad);
        EXPECT_EQ(r.code, 1) << scene << "\n" << r.output;
        EXPECT_NE(r.output.find("cannot be loaded"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::is_empty(freshData.Path())) << scene;
    }
}

TEST(ContentFlags, MalformedContentFlagsPrintUsageAndExitTwo) {
    for (const char* args : {"--scene", "--scene -1", "--scene two", "--content", "--content ''"}) {
        BulwarkRun r = RunBulwark(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace bulwark
