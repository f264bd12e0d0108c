/*
 * Runs the hero template in a fresh engine over a SQLite preference file, so a test can play, drop
 * the scene and launch again on the same folder. The constructor opens the store, hands it to the
 * engine, bakes the floor, instantiates the template and steps one frame. The accessors look up
 * their component anew on each call.
 */
#include "support/HeroScene.h"

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "player/PlayerController.h"
#include "support/NavTestScene.h"
#include "support/TempDir.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {

HeroScene::HeroScene(const TempDir& dir) {
    PrefsOpenResult opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
    EXPECT_TRUE(opened) << opened.error;
    store_ = std::move(opened.store);
    engine_ = std::make_unique<Engine>();
    engine_->SetPrefsStore(store_.get());
    scene_ = &engine_->LoadEmptyScene("Level");
    test::BakeFlatFloor(*scene_);
    LoadErrors errors;
    const Template* hero = engine_->System<ContentLibrary>().Templates().Get("player/Hero", errors);
    EXPECT_TRUE(errors.empty()) << FormatErrors(errors);
    scene_->BeginBuild();
    // Without a template an empty object stands in, so construction can finish after the failed
    // expectation. It has no Player child, so the accessors below must not be used then.
    root_ = hero ? &scene_->Instantiate(*hero) : &scene_->CreateObject("NoHero");
    scene_->EndBuild(true);
    engine_->StepFrames(1);
}

HeroScene::~HeroScene() {
    // The engine holds a raw pointer to the store, so it must go first.
    engine_.reset();
    store_.reset();
}

GameObject& HeroScene::Player() { return *root_->Find("Player"); }
PlayerController& HeroScene::Controller() { return *Player().GetComponent<PlayerController>(); }
WeaponChanger& HeroScene::Changer() { return *Player().GetComponent<WeaponChanger>(); }
const WeaponsCollection& HeroScene::Collection() { return *Player().GetComponent<WeaponsCollection>(); }

std::string HeroScene::Held() {
    const Weapon* w = Changer().CurrentWeapon();
    return w ? w->GetGameObject().Name() : "";
}

void HeroScene::Press(int key) {
    Input::Synthetic().KeyPress(static_cast<Key>(key));
    engine_->StepFrames(1);
}

}  // namespace bulwark
