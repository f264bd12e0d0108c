/*
 * Builds a small castle with houses and an attacker in one scene build, so that tests can hit the
 * houses and watch their effects. The build is opened while the castle member is initialised and
 * closed at the end of the constructor, and everything made in between wakes together.
 */
#include "support/CastleScene.h"

#include "platform/tween/Ease.h"

namespace bulwark {

CastleScene::CastleScene(Engine& engine, const std::vector<int32_t>& healths, bool active)
    : castle(MakeCastle(engine.ActiveScene())),
      orc(engine.ActiveScene().CreateObject("Orc").AddComponent<CharacterAttacker>()) {
    Scene& scene = engine.ActiveScene();
    for (int32_t health : healths) AddHouse(scene, health);
    // Done before the build ends, so an inactive castle's tree does not wake with the rest.
    if (!active) castle.GetGameObject().SetActive(false);
    scene.EndBuild(true);
}

// Opens the scene build that the constructor closes, so nothing awakes before all is made.
Castle& CastleScene::MakeCastle(Scene& scene) {
    // Runs from the initialiser of castle, which is declared before orc, so the orc is made inside
    // the build too.
    scene.BeginBuild();
    GameObject& root = scene.CreateObject("Castle");
    Castle& c = root.AddComponent<Castle>();
    root.AddComponent<CastleHealthSaver>();
    return c;
}

void CastleScene::AddHouse(Scene& scene, int32_t health) {
    // The list's size before the house is added serves as its index: the first is "House0" at x =
    // 0, the second "House1" at x = 10.
    GameObject& house = scene.CreateObject("House" + std::to_string(houses.size()), &castle.GetGameObject());
    house.GetTransform().SetLocalPosition(Vector3(10.0f * static_cast<float>(houses.size()), 0, 3));
    GameObject& rubble = scene.CreateObject("Ruins", &house);
    rubble.GetTransform().SetLocalPosition(Vector3(0, 0.25f, 0));
    ParticleSystem& dust = rubble.AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = 20;
        p.startLifetime = 0.5f;
    });
    house.AddComponent<DamageReciever>([health](DamageReciever& r) { r.health = health; });
    house.AddComponent<Building>();
    house.AddComponent<BuildingDamagedEffect>([](BuildingDamagedEffect& e) {
        e._strength = ShakeStrength;
        e._duration = ShakeSeconds;
    });
    house.AddComponent<BuildingDestroyingEffect>([&rubble, &dust](BuildingDestroyingEffect& e) {
        // The house's ruins and dust were made above because this effect needs pointers to both.
        e._destroyedModel = &rubble;
        e._effect = &dust;
        e._endHeight = SinkHeight;
        e._duration = SinkSeconds;
        e._ease = Ease::Linear;
    });
    house.AddComponent<BuildingRepairEffect>();
    // Both lists grow together, so one index finds a house and its ruins.
    houses.push_back(&house);
    ruins.push_back(&rubble);
}

// The orc is named as the attacker, and the damage goes straight to the house's holder without any
// fight.
void CastleScene::Hit(size_t i, int32_t damage) const { Holder(i).TakeDamage(DamageInfo(&orc, damage, 0)); }

}  // namespace bulwark
