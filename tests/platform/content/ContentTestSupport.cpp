/*
 * Provides the probe types of the content tests and a fixture that writes JSON into a temp
 * directory and loads it through an engine. A test calls Build and Write first and then Load or
 * LoadFails, because loading works on the files already written. The Reflect methods name the
 * fields that content may set, and the LifeProbe hooks append to one shared log that tests compare
 * with an expected order.
 */
#include "ContentTestSupport.h"

#include <filesystem>
#include <fstream>

#include "platform/content/Reflection.h"
#include "platform/content/SceneManager.h"
#include "platform/di/Container.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

// The function-local static lasts for the whole process, so entries stay from test to test until
// someone clears them.
std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

void LifeProbe::Reflect(FieldSet& f) { f.Field("tag", tag); }
// The tag is read when a hook runs, so an entry such as "A.Inject" also shows that the tag was set
// by then; an unset one would log ".Inject".
void LifeProbe::Inject(Container& c) {
    service = c.TryResolve<ProbeService>();
    ProbeLog().push_back(tag + ".Inject");
}
void LifeProbe::Awake() { ProbeLog().push_back(tag + ".Awake"); }
void LifeProbe::OnEnable() { ProbeLog().push_back(tag + ".OnEnable"); }
void LifeProbe::Start() { ProbeLog().push_back(tag + ".Start"); }
void LifeProbe::Update() { ProbeLog().push_back(tag + ".Update"); }
void LifeProbe::OnDisable() { ProbeLog().push_back(tag + ".OnDisable"); }
void LifeProbe::OnDestroy() { ProbeLog().push_back(tag + ".OnDestroy"); }

// Passes the address of the installer's own member, so the bound service lives no longer than this
// installer.
void ProbeInstaller::InstallBindings(Container& container) {
    ProbeLog().push_back("Install");
    container.BindInstance<ProbeService>(&service);
}

void PrefsProbe::Awake() { PlayerPrefs::SetInt("probe.awoken", 1); }

void ProbeAsset::Reflect(FieldSet& f) {
    f.Field("counter", counter);
    f.Field("label", label);
    f.Field("next", next);
    f.Field("holder", holder);
}

void ProbeRecord::Reflect(FieldSet& f) {
    f.Field("count", count);
    f.Field("delay", delay);
    f.Field("points", points);
}

void KindsProbe::Reflect(FieldSet& f) {
    f.Field("whole", whole);
    f.Field("number", number);
    f.Field("flag", flag);
    f.Field("text", text);
    f.Field("flat", flat);
    f.Field("point", point);
    f.Field("turn", turn);
    f.Field("tint", tint);
    f.Field("wholes", wholes);
    f.Field("flags", flags);
    f.Field("records", records);
    f.Field("record", record);
    f.Field("target", target);
    f.Field("probe", probe);
    f.Field("anyComponent", anyComponent);
    f.Field("asset", asset);
    f.Field("anyAsset", anyAsset);
    f.Field("prefab", prefab);
    // The names stand in enumerator order: "Walk" at index 1 is ProbeMode::Walk. Change both lists
    // together.
    f.Enum("mode", mode, {"Idle", "Walk", "Run"});
    f.Field("ease", ease);
    f.Field("curve", curve);
    f.Field("probes", probes);
    f.Field("watched", watched);
}

// Registration lets JSON create these types by name; a component without it is left out when an
// object is copied.
BULWARK_COMPONENT(LifeProbe)
BULWARK_COMPONENT(ProbeInstaller)
BULWARK_COMPONENT(PrefsProbe)
BULWARK_COMPONENT(KindsProbe)
BULWARK_DATA_ASSET(ProbeAsset)

ContentTest::ContentTest() {
    Library().SetDirectory(dir.Path());
    ProbeLog().clear();
}

void ContentTest::Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // A fresh file rather than a truncated one, which the file system would flush on close.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << text;
}

void ContentTest::Build(const std::vector<std::string>& scenes) {
    std::string list;
    // {"A", "B"} gives ["A", "B"] in the file, and no scenes give []. Names are not escaped, so
    // they must hold no quote or backslash.
    for (const std::string& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    Write("build.json", "{\"scenes\": [" + list + "]}");
}

void ContentTest::Load(int index) {
    LoadErrors errors;
    // ASSERT_TRUE can only stand in a function returning void; LoadFails returns a value and so
    // uses EXPECT.
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, index, errors)) << FormatErrors(errors);
}

LoadErrors ContentTest::LoadFails(int index) {
    LoadErrors errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow(engine, index, errors)) << "the scene loaded";
    EXPECT_FALSE(errors.empty());
    return errors;
}

bool HasError(const LoadErrors& errors, std::initializer_list<std::string> fragments) {
    for (const LoadError& e : errors) {
        std::string text = e.ToString();
        bool all = true;
        for (const std::string& f : fragments) all = all && text.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace bulwark
