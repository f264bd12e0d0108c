/*
 * Keeps the tally of a run by listening for deaths instead of looking at the scene each frame. The
 * constructor subscribes to the hero, to the announcement of new enemies and to the enemies
 * already in the scene; their deaths go through CountKill until the destructor removes the
 * listeners. The listeners hold `this`, which is why the object cannot be copied.
 */
#include "app/HeroFightRecord.h"

#include "combat/DamageReciever.h"
#include "economy/WalletSO.h"
#include "enemies/EnemyController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"
#include "weapons/Weapon.h"

namespace bulwark {

namespace {
constexpr const char* kWalletAsset = "economy/Wallet";
}  // namespace

HeroFightRecord::HeroFightRecord(Scene& scene) {
    for (size_t i = 0; i < scene.RootCount() && !hero_; ++i) {
        std::vector<PlayerController*> found = scene.Root(i).GetComponentsInChildren<PlayerController>(true);
        if (!found.empty()) hero_ = found.front();
    }
    if (hero_ && hero_->DamageReciever()) {
        heroLife_ = hero_->Life();
        heroDiedId_ = hero_->DamageReciever()->Died.Add([this](Attacker* const&) { ++heroDeaths_; });
    }
    LoadErrors errors;
    wallet_ = scene.GetEngine().System<ContentLibrary>().Assets().Load<WalletSO>(kWalletAsset, errors);
    // Coins are counted from this moment, so the record has to exist before the run starts
    // earning.
    if (wallet_) startBalance_ = wallet_->Balance();
    // Every enemy object is announced once; its receiver reports each of its deaths.
    spawnedId_ = EnemyController::Spawned.Add([this](EnemyController* const& e) { Watch(e); });
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (EnemyController* e : scene.Root(i).GetComponentsInChildren<EnemyController>(true)) Watch(e);
}

HeroFightRecord::~HeroFightRecord() {
    EnemyController::Spawned.Remove(spawnedId_);
    // A receiver that is gone must not be touched, so its life is asked first.
    for (const Watched& w : watched_)
        if (w.life.IsAlive()) w.receiver->Died.Remove(w.id);
    if (heroLife_.IsAlive() && hero_->DamageReciever()) hero_->DamageReciever()->Died.Remove(heroDiedId_);
}

void HeroFightRecord::Watch(EnemyController* enemy) {
    DamageReciever* r = enemy ? enemy->GetComponent<DamageReciever>() : nullptr;
    if (!r) return;
    // An enemy can be both found in the scene and announced later; a second listener would count
    // each of its deaths twice. The life test matters because a new receiver may sit at the
    // address of a dead one and still needs watching.
    for (const Watched& w : watched_)
        if (w.receiver == r && w.life.IsAlive()) return;
    watched_.push_back({r, r->Life(), r->Died.Add([this](Attacker* const& a) { CountKill(a); })});
}

void HeroFightRecord::CountKill(Attacker* attacker) {
    ++killed_;
    // The cast gives null for a null attacker as well, so such a death is counted under "other".
    const auto* weapon = dynamic_cast<const Weapon*>(attacker);
    ++killsBy_[weapon ? weapon->GetGameObject().Name() : std::string("other")];
}

std::int64_t HeroFightRecord::CoinsEarned() const {
    // Negative when more was spent than gained: a balance going from 120 to 90 gives -30.
    return wallet_ ? static_cast<std::int64_t>(wallet_->Balance()) - startBalance_ : 0;
}

}  // namespace bulwark
