#pragma once

#include "app/HeroFightStrategy.h"

namespace bulwark {

class Engine;

// The bot of `bulwark --autoplay`: before every frame it lets its strategies look at the
// running scene and push input as a player would. Today it fights with the hero.
class AutoplayBot {
public:
    explicit AutoplayBot(Engine& engine, HeroFightStrategy::Settings heroSettings = {});

    // Called once before each frame.
    void BeforeFrame();

    const HeroFightStrategy& HeroFight() const { return heroFight_; }

private:
    Engine& engine_;
    HeroFightStrategy heroFight_;
};

}  // namespace bulwark
