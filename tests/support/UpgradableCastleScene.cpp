/*
 * Builds a castle of upgradable houses as one scene build and lets a test damage a house and read
 * which model it shows. The upgrader is made first because the repair controller and each house
 * hold a pointer to it. The components also hold the addresses of this object's wallet and
 * healths, so it must stay in place while the scene uses them.
 */
#include "support/UpgradableCastleScene.h"

#include "castle/BuildingDestroyingEffect.h"
#include "castle/BuildingRepairEffect.h"
#include "castle/BuildingUpgradeEffect.h"
#include "castle/CastleHealthSaver.h"
#include "combat/DamageInfo.h"
#include "platform/render/MeshRenderer.h"

namespace bulwark::test {

UpgradableCastleScene::UpgradableCastleScene(Engine& engine, size_t count, std::vector<int32_t> pricePerPercent) {
    Scene& scene = engine.ActiveScene();
    // Indexed by level: entry 0 is the health before any upgrade and matches the 100 each house
    // starts with, and three upgrades reach entry 3, which is 300.
    healths._upgradesHealth = {100, 150, 200, 300};
    scene.BeginBuild();
    GameObject& upgraderObject = scene.CreateObject("CastleUpgrader");
    upgrader = &upgraderObject.AddComponent<BuildingUpgrader>([&](BuildingUpgrader& u) {
        u._upgradesAmount = 3;
        u._upgradePrices = {100, 250, 500};
        u._wallet = &wallet;
    });
    GameObject& root = scene.CreateObject("Castle");
    root.AddComponent<CastleHealthSaver>();
    repair = &root.AddComponent<CastleRepairController>([&](CastleRepairController& r) {
        r._buildingUpgrader = upgrader;
        r._repairPricesPerDamagePercent = std::move(pricePerPercent);
        r._wallet = &wallet;
    });
    castle = &root.AddComponent<Castle>([&](Castle& c) { c._repairController = repair; });
    // The castle and the repair controller point at each other, so this link has to wait until the
    // castle exists; it is still set before EndBuild.
    repair->_castle = castle;
    for (size_t i = 0; i < count; ++i) {
        GameObject& house = scene.CreateObject("House" + std::to_string(i), &root);
        house.GetTransform().SetLocalPosition(Vector3(10.0f * static_cast<float>(i), 0, 3));
        std::vector<MeshRenderer*> models;
        for (int level = 0; level < 4; ++level)
            models.push_back(&scene.CreateObject("Model" + std::to_string(level), &house).AddComponent<MeshRenderer>());
        // Has no MeshRenderer, so ShownModel passes over it even when it is active.
        GameObject& rubble = scene.CreateObject("Ruins", &house);
        house.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 100; });
        house.AddComponent<BuildingMeshChanger>([&](BuildingMeshChanger& m) { m._renderers = models; });
        house.AddComponent<BuildingUpgradeEffect>();
        house.AddComponent<BuildingRepairEffect>();
        house.AddComponent<BuildingDestroyingEffect>([&](BuildingDestroyingEffect& e) {
            e._destroyedModel = &rubble;
            e._duration = 0.5f;
        });
        house.AddComponent<BuildingUpgradable>([&](BuildingUpgradable& b) {
            b._buildingUpgrader = upgrader;
            b._upgradesInfo = &healths;
        });
        houses.push_back(&house);
    }
    scene.EndBuild(true);
}

std::string UpgradableCastleScene::ShownModel(size_t i) const {
    std::string shown;
    for (size_t c = 0; c < houses[i]->ChildCount(); ++c) {
        GameObject& child = houses[i]->Child(c);
        // Two active models would give "Model0,Model1", so a comparison with one name also proves
        // that no other model shows.
        if (child.GetComponent<MeshRenderer>() && child.ActiveSelf()) shown += (shown.empty() ? "" : ",") + child.Name();
    }
    return shown;
}

void UpgradableCastleScene::Hit(size_t i, int32_t damage) const {
    Holder(i).TakeDamage(DamageInfo(nullptr, damage, 0));
}

}  // namespace bulwark::test
