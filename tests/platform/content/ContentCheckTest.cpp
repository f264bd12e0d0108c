/*
 * Checks the pass that examines a whole content folder and gathers its errors with a count of
 * files. The tests fill a temporary folder with faulty files, or point the check at the game's own
 * content or at a folder that is not there, then look for the expected error texts.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentCheck.h"

namespace bulwark {
namespace {

class ContentCheckTest : public ContentTest {};

TEST_F(ContentCheckTest, ReportsEveryErrorOfEveryFile) {
    // "Missing" is listed but gets no scene file, which makes the build list itself one of the
    // faults.
    Build({"Menu", "Missing"});
    Write("scenes/Menu.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Write("scenes/Unlisted.json", R"({"objects": [{"name": "B", "layer": "x"}]})");
    Write("templates/T.json", R"({"name": "T", "components": [{"type": "LifeProbe", "tga": 1}]})");
    Write("templates/Cycle.json", R"({"name": "C", "children": [{"name": "Again", "template": "Cycle"}]})");
    Write("assets/Bad.json", R"({"type": "ProbeAsset", "counter": [}")");
    Write("assets/Good.json", R"({"type": "ProbeAsset", "counter": 2})");
    // Checked though nothing refers to them.
    Write("animators/Unused.json", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle", "length": 1e999}]}]})");
    // 1e999 is well-formed JSON but too large for a double, so it fails as an overflow.
    Write("physics.json", R"({"layers": {"Default": 0, "Enemy": 1e999}})");
    ContentCheckResult result = CheckContent(dir.Path());
    const LoadErrors& e = result.errors;
    EXPECT_TRUE(HasError(e, {"scenes/Menu.json", "object 'A'", "unknown component type 'Nope'"})) << FormatErrors(e);
    EXPECT_TRUE(HasError(e, {"build.json", "scenes[1]", "lists scene 'Missing', but scenes/Missing.json does not exist"}));
    EXPECT_TRUE(HasError(e, {"animators/Unused.json", "not valid JSON", "number overflow"}));
    EXPECT_TRUE(HasError(e, {"physics.json", "not valid JSON", "number overflow"}));
    EXPECT_TRUE(HasError(e, {"scenes/Unlisted.json", "object 'B'", "layer"}));
    EXPECT_TRUE(HasError(e, {"templates/T.json", "object 'T'", "LifeProbe.tga", "unknown field"}));
    EXPECT_TRUE(HasError(e, {"templates/Cycle.json", "template reference cycle: Cycle -> Cycle"}));
    EXPECT_TRUE(HasError(e, {"assets/Bad.json:1:", "malformed JSON"}));
    // Eight faults give exactly eight errors, so none is reported twice or sets off another.
    EXPECT_EQ(e.size(), 8u) << FormatErrors(e);
    // One build list, two scenes, two templates, two assets, one animator and one physics file
    // make 9; the absent scene is not counted.
    EXPECT_EQ(result.files, 1 + 2 + 2 + 2 + 1 + 1);
}

TEST_F(ContentCheckTest, RunawayNamesAreCutInTheReport) {
    Build({"Menu"});
    const std::string longName(5000, 'X');
    Write("scenes/Menu.json", R"({"objects": [{"name": "A", "components": [{"type": ")" + longName + R"("}]}]})");
    ContentCheckResult result = CheckContent(dir.Path());
    ASSERT_EQ(result.errors.size(), 1u) << FormatErrors(result.errors);
    const std::string line = result.errors[0].ToString();
    EXPECT_LT(line.size(), 300u) << line;
    // The length stands in for the part of the name that was cut.
    EXPECT_NE(line.find("(5000 characters)"), std::string::npos) << line;
}

TEST_F(ContentCheckTest, TheGamesOwnContentIsClean) {
    ContentCheckResult result = CheckContent(std::filesystem::path(BULWARK_SOURCE_DIR) / "content");
    EXPECT_TRUE(result.errors.empty()) << FormatErrors(result.errors);
    // Without a minimum, a check that found no files would pass as well.
    EXPECT_GE(result.files, 2);
}

TEST_F(ContentCheckTest, AMissingFolderIsAnError) {
    ContentCheckResult result = CheckContent(dir.Path() / "nowhere");
    EXPECT_TRUE(HasError(result.errors, {"the content folder does not exist"}));
}

}  // namespace
}  // namespace bulwark
