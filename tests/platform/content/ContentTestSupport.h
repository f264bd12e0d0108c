#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/DataAsset.h"
#include "platform/content/LoadError.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Watched.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/di/Installer.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "support/TempDir.h"

namespace bulwark {

class FieldSet;

// Hooks run by the probes below, in order ("A.Awake", "B.Start", ...).
std::vector<std::string>& ProbeLog();

struct ProbeService {
    int uses = 0;
};

// Logs its hooks under its tag; asks the container for a ProbeService.
class LifeProbe : public Component {
public:
    std::string tag;
    ProbeService* service = nullptr;
    void Reflect(FieldSet& f);
    void Inject(Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class ProbeInstaller : public Installer {
public:
    ProbeService service;
    void InstallBindings(Container& container) override;
};

// Writes a preference in Awake (shows a hook ran).
class PrefsProbe : public Component {
public:
    void Awake() override;
};

class ProbeAsset : public DataAsset {
public:
    int32_t counter = 0;
    std::string label;
    ProbeAsset* next = nullptr;
    GameObject* holder = nullptr;  // assets cannot point into scenes: always an error when set
    void Reflect(FieldSet& f);
};

enum class ProbeMode { Idle, Walk, Run };

struct ProbeRecord {
    int32_t count = 1;
    float delay = 0.5f;
    std::vector<Vector3> points;
    void Reflect(FieldSet& f);
};

// A field of every kind the loader knows.
class KindsProbe : public Component {
public:
    int32_t whole = 0;
    float number = 0;
    bool flag = false;
    std::string text;
    Vector2 flat;
    Vector3 point;
    Quaternion turn;
    Color tint = Color::White();
    std::vector<int32_t> wholes;
    std::vector<bool> flags;
    std::vector<ProbeRecord> records;
    ProbeRecord record;
    GameObject* target = nullptr;
    LifeProbe* probe = nullptr;
    Component* anyComponent = nullptr;
    ProbeAsset* asset = nullptr;
    const DataAsset* anyAsset = nullptr;
    const Template* prefab = nullptr;
    ProbeMode mode = ProbeMode::Idle;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;
    std::vector<LifeProbe*> probes;
    Watched<LifeProbe> watched;
    void Reflect(FieldSet& f);
};

// A content folder in a temp directory, and an engine reading from it.
class ContentTest : public ::testing::Test {
protected:
    ContentTest();
    void Write(const std::string& relative, const std::string& text);
    // build.json listing these scenes.
    void Build(const std::vector<std::string>& scenes);
    ContentLibrary& Library() { return engine.System<ContentLibrary>(); }
    // Loads scene `index`; fails the test (with the errors) when it does not load.
    void Load(int index);
    // Loads and expects errors; returns them.
    LoadErrors LoadFails(int index);

    TempDir dir;
    Engine engine;
};

// True when some error's text has every fragment.
bool HasError(const LoadErrors& errors, std::initializer_list<std::string> fragments);

}  // namespace bulwark
