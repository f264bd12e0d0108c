/*
 * Times the two ways content files become live objects: replacing a whole scene and stamping out
 * copies of one template. Each benchmark writes its JSON into a temporary folder, points the
 * engine's ContentLibrary there, proves once that the content loads, and only then enters the
 * timed loop. The JSON names components by class and fields by the strings in Reflect, so the
 * generators and the two component classes must change together.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/FieldKind.h"
#include "platform/content/Reflection.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Scene loading and template instantiation from content files, with components of a typical
// size (a handful of numbers, a vector, a string, a reference).

namespace bulwark {

class BenchMover : public Component {
public:
    float speed = 1;
    Vector3 direction;
    int32_t lane = 0;
    bool looping = false;
    // The strings are the keys the JSON generators use; looping is the one field they never write.
    void Reflect(FieldSet& f) {
        f.Field("speed", speed);
        f.Field("direction", direction);
        f.Field("lane", lane);
        f.Field("looping", looping);
    }
};

class BenchHealth : public Component {
public:
    int32_t health = 10;
    float armor = 0;
    std::string label;
    // Written in the JSON as an object path and a component type, such as
    // @Group0/Unit1:BenchMover; this class does not own the target.
    BenchMover* mover = nullptr;
    void Reflect(FieldSet& f) {
        f.Field("health", health);
        f.Field("armor", armor);
        f.Field("label", label);
        f.Field("mover", mover);
    }
};

BULWARK_COMPONENT(BenchMover)
BULWARK_COMPONENT(BenchHealth)

namespace {

// Both benchmarks declare this before the Engine, so the folder is removed only after the engine
// is gone.
class BenchContent {
public:
    BenchContent() {
        // mkdtemp replaces the X characters in place, hence the writable string; on failure
        // folder_ stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "bulwark-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~BenchContent() {
        // The error_code overload reports a failed removal here rather than throwing from a
        // destructor.
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative) << text;
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Three movers, then two health components: SceneText relies on that order when it picks index 3.
// The argument only varies the values, so i = 9 gives lane 4 and health 32.
Json Components(int i) {
    Json list = Json::array();
    for (int c = 0; c < 3; ++c)
        list.push_back({{"type", "BenchMover"}, {"speed", 1.5 + c}, {"direction", {0, 0, 1}}, {"lane", i % 5}});
    for (int c = 0; c < 2; ++c)
        list.push_back({{"type", "BenchHealth"}, {"health", 30 + i % 7}, {"armor", 0.25}, {"label", "unit"}});
    return list;
}

// `groups` roots of `perGroup` objects each (the first is the root), 5 components an object; each
// health component points at a mover on its own object.
std::string SceneText(int groups, int perGroup) {
    Json roots = Json::array();
    for (int g = 0; g < groups; ++g) {
        std::string root = "Group" + std::to_string(g);
        Json children = Json::array();
        // Counting starts at 1 because the root is one of the perGroup objects: 20 per group means
        // 19 children.
        for (int i = 1; i < perGroup; ++i) {
            std::string name = "Unit" + std::to_string(i);
            Json comps = Components(i);
            comps[3]["mover"] = "@" + root + "/" + name + ":BenchMover";
            children.push_back({{"name", name}, {"position", {i, 0, g}}, {"components", comps}});
        }
        roots.push_back({{"name", root}, {"components", Components(g)}, {"children", children}});
    }
    return Json{{"objects", roots}}.dump();
}

void BM_LoadScene2000ObjectsWith5Components(benchmark::State& state) {
    BenchContent content;
    content.Write("build.json", R"({"scenes": ["Empty", "Big"]})");
    content.Write("scenes/Empty.json", R"({"objects": []})");
    content.Write("scenes/Big.json", SceneText(100, 20));
    Engine engine;
    engine.System<ContentLibrary>().SetDirectory(content.Folder());
    // Each load replaces the big scene loaded before it, so its unload is counted too.
    LoadErrors first;
    if (!SceneManager::LoadSceneNow(engine, 1, first)) {
        state.SkipWithError(FormatErrors(first).c_str());
        return;
    }
    engine.StepFrames(1);
    for (auto _ : state) {
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(engine, 1, errors)) {
            state.SkipWithError(FormatErrors(errors).c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.PauseTiming();
        engine.StepFrames(1);  // Start runs, as it would in play, before the scene goes
        state.ResumeTiming();
    }
    // 100 groups of 20; keep in step with the SceneText call above.
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_LoadScene2000ObjectsWith5Components)->Unit(benchmark::kMillisecond);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    BenchContent content;
    Json children = Json::array();
    for (int i = 1; i < 20; ++i) {
        // The reference path starts at the template's own root name, so it must match the name
        // written below.
        Json comps = Json::array({{{"type", "BenchMover"}, {"speed", i}},
                                  {{"type", "BenchHealth"}, {"health", i}, {"mover", "@Squad/Unit" + std::to_string(i) + ":BenchMover"}}});
        children.push_back({{"name", "Unit" + std::to_string(i)}, {"position", {i, 0, 0}}, {"components", comps}});
    }
    content.Write("templates/Squad.json",
                  Json{{"name", "Squad"}, {"components", Components(0)}, {"children", children}}.dump());
    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    library.SetDirectory(content.Folder());
    LoadErrors errors;
    const ContentTemplate* squad = library.Templates().Get("Squad", errors);
    if (!squad || !squad->Check().empty()) {
        state.SkipWithError("the template does not load");
        return;
    }
    Scene& scene = engine.LoadEmptyScene("Bench");
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene.Instantiate(*squad));
        // Clearing off the clock after every 200 copies (4,000 objects) keeps the scene from
        // growing without limit and leaves destruction out of the result.
        if (++made == 200) {
            state.PauseTiming();
            scene.DestroyAllNow();
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bulwark
