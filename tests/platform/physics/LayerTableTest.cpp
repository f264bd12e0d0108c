/*
 * Checks how a layer table is read from JSON and how a running engine comes to use it. The parsing
 * tests hand text to LayerTable::Parse and look at the table or the error list it returns. The
 * others start an Engine and ask through the static Layers functions or the PhysicsWorld. The
 * content folder's table is in force once a scene is loaded, so a test that loads a scene and
 * wants its own table calls SetLayers afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

TEST(LayerTable, ReadsNamesAndIgnoredPairs) {
    const auto loaded = LayerTable::Parse(R"({
        "layers": {"Default": 0, "Enemy": 8, "Arrow": 12},
        "ignoredPairs": [["Enemy", "Enemy"], ["Arrow", "Default"]]
    })",
                                          "physics.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    const LayerTable& t = loaded.table;
    EXPECT_EQ(t.NameToLayer("Enemy"), 8);
    EXPECT_EQ(t.NameToLayer("Nothing"), -1);
    EXPECT_EQ(t.LayerToName(12), "Arrow");
    EXPECT_EQ(t.LayerToName(40), "");
    EXPECT_FALSE(t.Meet(8, 8));
    // The file lists this pair as Arrow, Default. Both orders are asked, because ignoring a pair
    // must work whichever layer comes first.
    EXPECT_FALSE(t.Meet(0, 12));
    EXPECT_FALSE(t.Meet(12, 0));
    EXPECT_TRUE(t.Meet(8, 12));
    EXPECT_TRUE(t.Meet(3, 3));  // unnamed layers meet everything
    // A mask has one bit per layer index: 256 for layer 8 and 4096 for layer 12 give 4352.
    EXPECT_EQ(t.GetMask({"Enemy", "Arrow"}), (1 << 8) | (1 << 12));
}

struct BadFile {
    std::string text;
    std::string place;  // must appear in the error
};

TEST(LayerTable, NamesThePlaceOfEveryError) {
    const std::vector<BadFile> cases = {
        {"{not json", "physics.json: not valid JSON"},
        {"[]", "physics.json: expected an object"},
        {R"({"layers": [1]})", "physics.json: layers: expected an object"},
        {R"({"layers": {"Enemy": 32}})", "physics.json: layers.Enemy: layer index 32 is outside 0..31"},
        {R"({"layers": {"Enemy": "8"}})", "physics.json: layers.Enemy: expected a layer index"},
        {R"({"layers": {"Enemy": 8, "Orc": 8}})", "layers.Orc: layer 8 is already named 'Enemy'"},
        {R"({"ignoredPairs": [["Default", "Ghost"]]})", "physics.json: ignoredPairs[0]: no layer is named 'Ghost'"},
        {R"({"ignoredPairs": [["Default"]]})", "physics.json: ignoredPairs[0]: expected two layer names"},
        {R"({"layer": {}})", "physics.json: unknown entry 'layer'"},
    };
    for (const BadFile& c : cases) {
        const auto loaded = LayerTable::Parse(c.text, "physics.json");
        ASSERT_FALSE(loaded.Ok()) << c.text;
        bool found = false;
        // One bad file may give several errors, so it is enough that one of them contains the
        // expected text.
        for (const std::string& e : loaded.errors) found = found || e.find(c.place) != std::string::npos;
        EXPECT_TRUE(found) << c.text << " gave: " << loaded.errors.front();
    }
}

TEST(LayerTable, TheGameFileLoadsAndTheWorldUsesIt) {
    const auto loaded = LayerTable::LoadFile(std::string(BULWARK_SOURCE_DIR) + "/content/physics.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    Engine engine;
    engine.LoadEmptyScene("Layers");
    const int enemy = Layers::NameToLayer("Enemy");
    EXPECT_EQ(enemy, loaded.table.NameToLayer("Enemy"));
    // Above 0 rules out both -1, the answer for an unknown name, and 0, the index of Default.
    EXPECT_GT(enemy, 0);
    EXPECT_EQ(Layers::LayerToName(enemy), "Enemy");
}

TEST(LayerTable, TheWorldReadsTheContentFolderInUse) {
    TempDir content;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene load needs it.
    std::ofstream(content / "physics.json") << R"({"layers": {"Spirit": 5}, "ignoredPairs": [["Spirit", "Default"]]})";
    Engine engine;
    // The world is fetched before the folder changes. A table read once at this point would not
    // know Spirit.
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    engine.System<ContentLibrary>().SetDirectory(content.Path());
    engine.LoadEmptyScene("Level");
    EXPECT_EQ(Layers::NameToLayer("Spirit"), 5);
    EXPECT_FALSE(world.GetLayers().Meet(0, 5));
}

TEST(LayerTable, MaskOfAnUnknownNameIsReported) {
    Engine engine;
    engine.LoadEmptyScene("Layers");
    LayerTable table;
    table.SetName(9, "Player");
    engine.System<PhysicsWorld>().SetLayers(table);
    LogCapture log;
    // The unknown name adds no bit and does not spoil the rest: Player alone gives 1 << 9, which
    // is 512.
    EXPECT_EQ(Layers::GetMask({"Player", "Ghost"}), 1 << 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ghost"));
}

TEST(LayerTable, ABadFileIsReportedAndTheTableKept) {
    Engine engine;
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    LayerTable table;
    table.SetName(9, "Player");
    world.SetLayers(table);
    LogCapture log;
    EXPECT_FALSE(world.LoadLayers("/nonexistent/physics.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/physics.json"));
    // A failed load must leave the earlier table whole, not empty or half replaced.
    EXPECT_EQ(world.GetLayers().NameToLayer("Player"), 9);
}

}  // namespace
}  // namespace bulwark
