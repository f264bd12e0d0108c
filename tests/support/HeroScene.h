#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {

class PlayerController;
class SqlitePrefsStore;
class TempDir;
class Weapon;
class WeaponChanger;
class WeaponsCollection;

// One run of the game's hero template on a baked 40 x 40 floor, with the scene's installers
// and injection, over a preference store in a folder that outlives the run (so a second
// HeroScene on the same folder is the next launch).
class HeroScene {
public:
    explicit HeroScene(const TempDir& dir);
    ~HeroScene();

    Engine& GetEngine() { return *engine_; }
    Scene& GetScene() { return *scene_; }
    GameObject& Root() { return *root_; }
    GameObject& Player();
    PlayerController& Controller();
    WeaponChanger& Changer();
    const WeaponsCollection& Collection();
    // The weapon held, by its object's name ("" for none).
    std::string Held();
    // Presses a key for one frame.
    void Press(int key);

private:
    std::unique_ptr<SqlitePrefsStore> store_;
    std::unique_ptr<Engine> engine_;
    Scene* scene_ = nullptr;
    GameObject* root_ = nullptr;
};

}  // namespace bulwark
