#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace bulwark {
namespace {

struct ExeRun {
    int code = -1;
    std::string output;
};

ExeRun Bulwark(const std::string& args) {
    std::string command = std::string(BULWARK_EXE) + " " + args + " 2>&1";
    ExeRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) result.output.append(buf.data(), n);
    int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(ContentFlags, CheckContentExitsZeroWhenCleanAndOneWithEveryError) {
    TempDir content;
    Write(content / "build.json", R"({"scenes": ["Menu"]})");
    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    ExeRun clean = Bulwark("--check-content --content " + Quoted(content.Path()));
    EXPECT_EQ(clean.code, 0) << clean.output;
    EXPECT_NE(clean.output.find("0 errors"), std::string::npos) << clean.output;

    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Nope"}]}, {"name": 3}]})");
    ExeRun dirty = Bulwark("--check-content --content " + Quoted(content.Path()));
    EXPECT_EQ(dirty.code, 1) << dirty.output;
    EXPECT_NE(dirty.output.find("scenes/Menu.json: object 'Menu': field 'components[0].type': unknown component type"),
              std::string::npos)
        << dirty.output;
    EXPECT_NE(dirty.output.find("field 'name'"), std::string::npos) << dirty.output;
    EXPECT_NE(dirty.output.find("2 errors"), std::string::npos) << dirty.output;
}

TEST(ContentFlags, TheProjectsContentChecksClean) {
    ExeRun r = Bulwark("--check-content");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST(ContentFlags, HeadlessRunLoadsTheAskedSceneAndABadOneStopsBeforeThePreferenceStore) {
    TempDir content, data;
    Write(content / "build.json", R"({"scenes": ["Menu", "Level"]})");
    Write(content / "scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    Write(content / "scenes/Level.json", R"({"objects": [{"name": "Level"}]})");
    std::string common = " --headless --seconds 0.5 --content " + Quoted(content.Path()) + " --data-dir " + Quoted(data.Path());
    ExeRun good = Bulwark("--scene 1" + common);
    EXPECT_EQ(good.code, 0) << good.output;
    EXPECT_NE(good.output.find("frames=30"), std::string::npos) << good.output;

    TempDir freshData;
    Write(content / "scenes/Level.json", R"({"objects": [{"name": "Level", "position": "here"}]})");
    std::string bad = " --headless --content " + Quoted(content.Path()) + " --data-dir " + Quoted(freshData.Path());
    for (const char* scene : {"--scene 1", "--scene 7"}) {
        ExeRun r = Bulwark(scene + bad);
        EXPECT_EQ(r.code, 1) << scene << "\n" << r.output;
        EXPECT_NE(r.output.find("cannot be loaded"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::is_empty(freshData.Path())) << scene;
    }
}

TEST(ContentFlags, MalformedContentFlagsPrintUsageAndExitTwo) {
    for (const char* args : {"--scene", "--scene -1", "--scene two", "--content", "--content ''"}) {
        ExeRun r = Bulwark(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: bulwark"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace bulwark
