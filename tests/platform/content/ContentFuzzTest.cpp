/*
 * Mutates scene, template, asset and animator texts and checks that loading them works or ends in
 * errors that name a file. A Mutator turns a seed text into a damaged one; the test writes it to
 * the content folder or hands it to the parser, then inspects the outcome. The scene tests go back
 * to a small stable scene after a successful load, so the next round starts from a known state.
 * Within a Mutator all choices come from one generator, so their order decides what each round
 * produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "ContentTestSupport.h"
#include "platform/content/FieldKind.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/Fuzzing.h"

// Feeds many mutated versions of real scene files to the loader. Each load either succeeds or
// fails with errors that name their file; a failed load leaves the playing scene alone. Run
// under the sanitizer build it also shows no memory error and no leak.

namespace bulwark {
namespace {

// Touches many kinds of field, reference and override at once, so a mutation has many different
// readers to hit. It needs the Orc template and the asset probes/One to be in place.
const char* kRichScene = R"({"objects": [
  {"name": "Castle", "position": [0, 0, 5], "rotation": [0, 90, 0], "children": [
    {"name": "House1", "layer": 3, "components": [{"type": "LifeProbe", "tag": "house"}]},
    {"name": "Gate", "active": false, "components": [{"type": "LifeProbe", "tag": "gate", "enabled": false}]}]},
  {"name": "Enemies", "children": [
    {"name": "Orc1", "template": "enemies/Orc", "position": [3, 0, 1],
     "overrides": {"LifeProbe": {"tag": "first"}, "Model:LifeProbe": {"tag": "m"}}},
    {"name": "Orc2", "template": "enemies/Orc"}]},
  {"name": "Holder", "components": [{"type": "KindsProbe", "whole": 4, "number": 2.5, "flag": true, "text": "hi",
    "flat": [1, 2], "point": [1, 2, 3], "turn": [0, 45, 0], "tint": "#FF8800FF", "wholes": [1, 2, 3],
    "flags": [true, false], "records": [{"count": 2, "delay": 1.5, "points": [[0, 0, 0], [1, 1, 1]]}],
    "record": {"count": 3}, "target": "@Castle/House1", "probe": "@Castle/House1:LifeProbe",
    "anyComponent": "@Enemies/Orc1/Model", "asset": "asset:probes/One", "anyAsset": "asset:probes/One",
    "prefab": "template:enemies/Orc", "mode": "Run", "ease": "InOutBack", "curve": [[0, 0], [1, 1, 0, "inf"]],
    "probes": ["@Castle/House1", "@Enemies/Orc2"]}]}
]})";

const char* kOrc = R"({"name": "Orc", "components": [{"type": "LifeProbe", "tag": "orc"},
    {"type": "KindsProbe", "target": "@Orc/Model"}],
  "children": [{"name": "Model", "components": [{"type": "LifeProbe", "tag": "model"}]}]})";

// A file that cannot be opened gives an empty string, which is why callers assert that the result
// is not empty.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    // Applies one to three edits on top of each other and stops early if the text becomes empty,
    // as there is then no position to pick.
    std::string Mutate(const std::string& text) {
        std::string out = text;
        int edits = 1 + Pick(3);
        for (int i = 0; i < edits && !out.empty(); ++i) {
            size_t at = Pick(static_cast<int>(out.size()));
            switch (Pick(8)) {
                // Removes one to eight characters; std::string clips the count at the end of the
                // text.
                case 0: out.erase(at, 1 + Pick(8)); break;
                // The size is reduced by one to leave out the terminating zero of the token
                // string.
                case 1: out.insert(at, 1, kTokens[Pick(sizeof kTokens - 1)]); break;
                case 2: out[at] = kTokens[Pick(sizeof kTokens - 1)]; break;
                // Cuts off the rest of the text, as if the file had been written only in part;
                // position 0 empties it and ends the loop.
                case 3: out.resize(at); break;
                // Repeats a piece of up to 30 characters elsewhere, which can produce duplicate
                // keys or unbalanced brackets.
                case 4: out.insert(at, out.substr(Pick(static_cast<int>(out.size())), 1 + Pick(30))); break;
                // The structural edits return the text unchanged when it no longer parses, so
                // after a damaging text edit they may do nothing.
                case 5: out = SwapValue(out); break;
                case 6: out = Retype(out); break;
                default: out = Extreme(out); break;
            }
        }
        return out;
    }

    // Structure-aware: a value somewhere becomes one the JSON library or the engine may choke
    // on: numbers beyond a double, huge or non-finite-looking geometry, deep nesting, huge lists.
    std::string Extreme(const std::string& text) {
        if (!Shallow(text)) return text;
        // With exceptions switched off, a parse failure comes back as a discarded value instead of
        // being thrown.
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) return text;
        std::vector<Json*> nodes;
        Collect(doc, nodes);
        // Numbers are where geometry lives: aim at them most of the time.
        std::vector<Json*> numbers;
        for (Json* n : nodes)
            if (n->is_number()) numbers.push_back(n);
        // Pick(4) is non-zero three times in four, so a number is chosen that often when there is
        // one. Otherwise any node may be hit, the root included; the root is in the list, so it is
        // not empty.
        Json* victim = !numbers.empty() && Pick(4) ? numbers[Pick(static_cast<int>(numbers.size()))]
                                                   : nodes[Pick(static_cast<int>(nodes.size()))];
        return ExtremeAt(doc, *victim);
    }

private:
    static constexpr char kTokens[] = "{}[]\":,@/0123456789.-etrufalsn# ";

    // Gives 0 to n - 1 with equal chance, and 0 for an empty range.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Structure-aware: replaces one value somewhere in the tree with a value of another shape.
    std::string Retype(const std::string& text) {
        if (!Shallow(text)) return text;
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) return text;
        std::vector<Json*> nodes;
        Collect(doc, nodes);
        Json* victim = nodes[Pick(static_cast<int>(nodes.size()))];
        static const Json kValues[] = {nullptr, 0, -1, 3.5, 1e300, true, "", "@", "@Nowhere", "@Castle:Nope",
                                       "asset:", "asset:probes/None", "template:enemies/Orc", "#12", Json::array(),
                                       Json::array({1, 2}), Json::object(), {{"type", "LifeProbe"}}, 2147483648.0};
        *victim = kValues[Pick(static_cast<int>(std::size(kValues)))];
        return doc.dump();
    }

    // The node must belong to doc, because the change is made in the tree and then printed from
    // doc. Texts that the tree cannot hold, such as 1e999, go in as marker strings and are
    // replaced after printing.
    std::string ExtremeAt(Json& doc, Json& at) {
        Json* victim = &at;
        static const char* kRaw[] = {"1e999", "-1e999", "1e308", "-3.4e38", "2147483647", "-2147483648", "1e30",
                                     "1e6", "0", "-0.0", "4294967296", "9223372036854775808"};
        switch (Pick(4)) {
            case 0: *victim = std::string("__RAW__"); break;
            case 1: *victim = std::string("__DEEP__"); break;
            // A list of 20000 numbers tests size where the other choices test value or depth.
            case 2: *victim = Json::array(); victim->get_ref<Json::array_t&>().assign(20000, Json(7)); break;
            // Three numbers have the shape of a position or scale, so the value can get past the
            // type check and reach the geometry.
            default: *victim = Json::array({kBig[Pick(4)], kBig[Pick(4)], kBig[Pick(4)]}); break;
        }
        std::string out = doc.dump();
        Replace(out, "\"__RAW__\"", kRaw[Pick(static_cast<int>(std::size(kRaw)))]);
        // At 70 levels the result normally stays under the limit of 200 in Shallow, so later
        // structural edits still apply; at 6000 it is over, and only text edits do.
        const size_t depth = Pick(2) ? 70 : 6000;
        Replace(out, "\"__DEEP__\"", std::string(depth, '[') + std::string(depth, ']'));
        return out;
    }

    static void Replace(std::string& text, const std::string& what, const std::string& with) {
        // Replaces the first match only, and does nothing when the other marker or none was
        // placed.
        if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    }

    static constexpr double kBig[] = {2147483647.0, 1e30, -3.4e38, 1e6};

    std::string SwapValue(const std::string& text) {
        if (!Shallow(text)) return text;
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) return text;
        std::vector<Json*> nodes;
        Collect(doc, nodes);
        // Fewer than three nodes means a root with at most one child, which leaves no two values
        // to exchange.
        if (nodes.size() < 3) return text;
        // Collect puts the root first, so starting at index 1 keeps the document itself from being
        // overwritten.
        Json* a = nodes[1 + Pick(static_cast<int>(nodes.size()) - 1)];
        Json* b = nodes[1 + Pick(static_cast<int>(nodes.size()) - 1)];
        // Copy rather than swap: one may contain the other.
        Json copy = *b;
        *a = copy;
        return doc.dump();
    }

    // Texts already nested deeper than content may be are only edited as text: the library's
    // printing recurses, which a sanitizer build's stack does not survive at 6000 levels.
    static bool Shallow(const std::string& text) {
        // Counts brackets in the raw text, so the depth is known before any recursive work:
        // "[[1]]" gives 2.
        int depth = 0, deepest = 0;
        for (char c : text) {
            if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
            else if (c == ']' || c == '}') --depth;
        }
        return deepest <= 200;
    }

    // Lists a node before its children. The pointers lead into the tree, so they hold only until a
    // change replaces or removes what they point to.
    static void Collect(Json& j, std::vector<Json*>& out) {
        out.push_back(&j);
        if (j.is_structured())
            for (Json& child : j) Collect(child, out);
    }

    std::mt19937 rng_;
};

class ContentFuzzTest : public ContentTest {};

TEST_F(ContentFuzzTest, MutatedScenesLoadOrFailCleanly) {
    Build({"Stable", "Fuzzed"});
    Write("scenes/Stable.json", R"({"objects": [{"name": "Stable"}]})");
    Write("templates/enemies/Orc.json", kOrc);
    Write("assets/probes/One.json", R"({"type": "ProbeAsset", "counter": 1, "next": "asset:probes/One"})");
    std::vector<std::string> seeds = {kRichScene,
                                      ReadFile(std::filesystem::path(BULWARK_SOURCE_DIR) / "content/scenes/Menu.json")};
    ASSERT_FALSE(seeds[1].empty());
    // Puts the stable scene in play first, so that a failed load has something to leave untouched.
    Load(0);

    const std::uint32_t seed = FuzzSeed(20240611);
    Mutator mutator(seed);
    FuzzWatchdog watchdog("content scenes", seed);
    int loaded = 0, failed = 0;
    const int count = FuzzCount(5000);
    for (int i = 0; i < count; ++i) {
        watchdog.Next(i);
        const std::string& seed = seeds[i % seeds.size()];
        // Each round starts from an undamaged seed text, so damage does not build up from round to
        // round.
        std::string text = mutator.Mutate(seed);
        Write("scenes/Fuzzed.json", text);
        LoadErrors errors;
        if (SceneManager::LoadSceneNow(engine, 1, errors)) {
            ++loaded;
            EXPECT_EQ(engine.ActiveScene().Name(), "Fuzzed");
            // Returns to the stable scene, or the name check after a later failure would find
            // "Fuzzed" still playing.
            Load(0);
            continue;
        }
        ++failed;
        ASSERT_FALSE(errors.empty()) << text;
        for (const LoadError& e : errors) {
            EXPECT_FALSE(e.file.empty()) << e.ToString() << "\n" << text;
            EXPECT_FALSE(e.message.empty()) << text;
        }
        EXPECT_EQ(engine.ActiveScene().Name(), "Stable") << text;
    }
    // The mutations are of both kinds: some still load, most do not.
    EXPECT_GT(loaded, count / 250);
    // For 5000 rounds, more than 20 must load and more than 2000 must fail. This catches a mutator
    // that has become too harsh or too mild to test both paths.
    EXPECT_GT(failed, count * 2 / 5);
}

TEST_F(ContentFuzzTest, MutatedTemplatesAndAssetsFailCleanly) {
    Build({"Level"});
    Write("scenes/Level.json", R"({"objects": [{"name": "A", "template": "enemies/Orc"},
        {"name": "B", "components": [{"type": "KindsProbe", "asset": "asset:probes/One"}]}]})");
    const std::uint32_t seed = FuzzSeed(7);
    Mutator mutator(seed);
    FuzzWatchdog watchdog("content templates and assets", seed);
    for (int i = 0, count = FuzzCount(1000); i < count; ++i) {
        watchdog.Next(i);
        // A fresh engine each time: templates and assets are read once per run.
        Engine fresh;
        // The new engine does not share the fixture's library, so it has to be pointed at the same
        // folder.
        fresh.System<ContentLibrary>().SetDirectory(dir.Path());
        Write("templates/enemies/Orc.json", mutator.Mutate(kOrc));
        Write("assets/probes/One.json", mutator.Mutate(R"({"type": "ProbeAsset", "counter": 1, "label": "x"})"));
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(fresh, 0, errors)) {
            ASSERT_FALSE(errors.empty());
            for (const LoadError& e : errors) EXPECT_FALSE(e.file.empty()) << e.ToString();
        }
    }
}

// A field baked into a navmesh, with every kind of extreme value in its shapes, sizes, places
// and bake settings: each load and bake either works or fails with a reason, never crashes.
TEST_F(ContentFuzzTest, MutatedGeometryBakesOrFailsCleanly) {
    // The layer masks match the objects: 64 is 1 << 6, the layer of Ground, and 128 is 1 << 7, the
    // layer of Rock and Well.
    const char* kField = R"({"objects": [
      {"name": "Ground", "layer": 6, "position": [0, -0.5, 0], "scale": [30, 1, 30], "components": [{"type": "BoxCollider"}]},
      {"name": "Rock", "layer": 7, "position": [4, 1, 2], "rotation": [0, 15, 0], "scale": [3, 2, 2],
       "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Well", "layer": 7, "position": [-3, 0.6, 2], "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2}]},
      {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "groundLayers": 64, "obstacleLayers": 128,
        "cellSize": 0.25, "agentRadius": 0.5}]}]})";
    Build({"Stable", "Field"});
    Write("scenes/Stable.json", R"({"objects": [{"name": "Stable"}]})");
    Load(0);
    Mutator mutator(99);
    LogCapture quiet;  // failed bakes say why in the log
    int baked = 0;
    for (int i = 0; i < 300; ++i) {
        // Calls Extreme directly rather than Mutate, so the text keeps its structure apart from
        // one value and more rounds get as far as the bake.
        std::string text = mutator.Extreme(kField);
        Write("scenes/Field.json", text);
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(engine, 1, errors)) {
            for (const LoadError& e : errors) EXPECT_FALSE(e.file.empty()) << e.ToString();
            continue;
        }
        // The mutation may have hit the object's name or its component, so both lookups can come
        // back empty. A successful bake adds one to the count.
        if (GameObject* nav = engine.ActiveScene().Find("NavMesh"))
            if (auto* surface = nav->GetComponent<NavMeshSurface>()) baked += surface->BuildNavMesh() == NavStatus::Ok;
        // Runs a frame with the extreme geometry in play before it is unloaded.
        engine.StepFrames(1);
        Load(0);
    }
    // At least one bake must work, or the test could pass on failures alone.
    EXPECT_GT(baked, 0);
}

// Animator files mutated the same ways parse to a controller or to errors naming the file.
TEST_F(ContentFuzzTest, MutatedAnimatorsParseOrFailCleanly) {
    const std::string seed = ReadFile(std::filesystem::path(BULWARK_SOURCE_DIR) / "content/animators/Enemy.json");
    ASSERT_FALSE(seed.empty());
    Mutator mutator(4242);
    for (int i = 0; i < 2000; ++i) {
        auto result = AnimatorController::Parse(mutator.Mutate(seed), "animators/Enemy.json");
        if (result.controller) continue;
        ASSERT_FALSE(result.errors.empty());
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // error begins with the file name.
        EXPECT_EQ(result.errors[0].rfind("animators/Enemy.json", 0), 0u) << result.errors[0];
    }
}

}  // namespace
}  // namespace bulwark
