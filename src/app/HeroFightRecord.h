#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/events/ListenerList.h"

namespace bulwark {

class Attacker;
class DamageReciever;
class EnemyController;
class PlayerController;
class Scene;
class WalletSO;

// What the hero did in a run: enemies killed, by the weapon (or other attacker) whose hit
// killed them, the hero's deaths, and the coins the wallet gained. Lets go of everything it
// listened to when it goes.
class HeroFightRecord {
public:
    // Finds the hero in the scene (none: only kills by other attackers are counted) and the
    // wallet asset, if the content has one.
    explicit HeroFightRecord(Scene& scene);
    ~HeroFightRecord();
    HeroFightRecord(const HeroFightRecord&) = delete;
    HeroFightRecord& operator=(const HeroFightRecord&) = delete;

    bool HasHero() const { return hero_ != nullptr; }
    int EnemiesKilled() const { return killed_; }
    // Killer name to kills, in name order: a weapon's object name, else "other".
    const std::map<std::string, int>& KillsBy() const { return killsBy_; }
    int HeroDeaths() const { return heroDeaths_; }
    // Wallet balance now minus at the start (0 without a wallet).
    std::int64_t CoinsEarned() const;

private:
    struct Watched {
        DamageReciever* receiver;
        LifeWatch life;
        ListenerId id;
    };

    void Watch(EnemyController* enemy);
    void CountKill(Attacker* attacker);

    PlayerController* hero_ = nullptr;
    LifeWatch heroLife_;
    ListenerId heroDiedId_ = 0;
    WalletSO* wallet_ = nullptr;
    std::int64_t startBalance_ = 0;
    ListenerId spawnedId_ = 0;
    std::vector<Watched> watched_;
    std::map<std::string, int> killsBy_;
    int killed_ = 0;
    int heroDeaths_ = 0;
};

}  // namespace bulwark
