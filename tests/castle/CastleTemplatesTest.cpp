/*
 * Tries out the game's house and gate templates as placed objects: their parts, the fall of the
 * house and the swing of the gate's doors. SetUp builds a castle with a health saver, puts one
 * house and one gate under it and adds an attacker that serves to deal damage. The order of
 * placement fixes the save keys, house0 for the house and house1 for the gate. Tests call the
 * components directly and then let engine time pass, since sinking, dust and door turns take many
 * frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/Building.h"
#include "castle/BuildingDestroyingEffect.h"
#include "castle/Castle.h"
#include "castle/CastleHealthSaver.h"
#include "castle/DoorsOpener.h"
#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {
namespace {

// The game's own house and gate templates, placed under a castle as a level places them.
class CastleTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        Scene& s = engine.LoadEmptyScene("Level");
        // The castle collects its buildings when it wakes, so the house and the gate have to be
        // under it before EndBuild activates the tree.
        s.BeginBuild();
        GameObject& root = s.CreateObject("Castle");
        castle = &root.AddComponent<Castle>();
        root.AddComponent<CastleHealthSaver>();
        house = &Place("castle/House", root, Vector3(-8, 0, 0));
        gate = &Place("castle/Gate", root, Vector3(0, 0, -6));
        orc = &s.CreateObject("Orc").AddComponent<CharacterAttacker>();
        s.EndBuild(true);
        engine.StepFrames(1);
    }

    GameObject& Place(const std::string& name, GameObject& parent, const Vector3& at) {
        LoadErrors errors;
        const ContentTemplate* t = engine.System<ContentLibrary>().Templates().Get(name, errors);
        // EXPECT is used because ASSERT can stand only in a function that returns void, and this
        // one returns the placed object.
        EXPECT_NE(t, nullptr) << name;
        EXPECT_TRUE(errors.empty()) << name;
        GameObject& o = engine.ActiveScene().Instantiate(*t, &parent);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }

    Engine engine;
    MemoryPrefsStore prefs;
    Castle* castle = nullptr;
    GameObject* house = nullptr;
    GameObject* gate = nullptr;
    CharacterAttacker* orc = nullptr;
};

TEST_F(CastleTemplatesTest, EveryBuildingIsWholeAndLooksLikeSomething) {
    ASSERT_EQ(castle->Buildings().size(), 2u);
    for (GameObject* b : {house, gate}) {
        SCOPED_TRACE(b->Name());
        Building* building = b->GetComponent<Building>();
        ASSERT_NE(building, nullptr);
        // The building must point to the receiver on its own object, as damage dealt to that one
        // is what makes it fall.
        EXPECT_EQ(building->damageReciever, b->GetComponent<DamageReciever>());
        EXPECT_FALSE(building->IsDestroyed());
        GameObject* ruins = b->Find("Ruins");
        ASSERT_NE(ruins, nullptr);
        EXPECT_FALSE(ruins->ActiveSelf());
        EXPECT_FALSE(b->GetComponentsInChildren<MeshRenderer>().empty());
        // The ruins are inactive while the building stands, so true is passed to have inactive
        // objects searched as well.
        EXPECT_FALSE(ruins->GetComponentsInChildren<MeshRenderer>(true).empty());
        EXPECT_NE(b->GetComponent<BuildingDestroyingEffect>()->_effect, nullptr);
        EXPECT_EQ(b->Layer(), 11);
    }
}

TEST_F(CastleTemplatesTest, AFallenHouseSinksIntoDustyRuins) {
    // Far above the building's health, so one attack fells it.
    orc->_damage = 10000;
    orc->Attack(house->GetComponent<DamageReciever>());
    GameObject* ruins = engine.ActiveScene().Find("Ruins");
    ASSERT_NE(ruins, nullptr);  // detached to the scene root
    EXPECT_TRUE(ruins->ActiveSelf());
    // The dust is checked early, while it is still in the air; the house only after 3.5 seconds in
    // all, when it has sunk and is switched off.
    engine.AdvanceSeconds(0.5f);
    EXPECT_GT(ruins->Find("Dust")->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    engine.AdvanceSeconds(3.0f);
    EXPECT_FALSE(house->ActiveSelf());
    // One fall saves both buildings, the house at 0 and the untouched gate at its 500. A missing
    // key would read -1.
    EXPECT_EQ(prefs.GetInt("house0_health", -1), 0);
    EXPECT_EQ(prefs.GetInt("house1_health", -1), 500);
}

TEST_F(CastleTemplatesTest, TheGatesDoorsSwingOpenAndShut) {
    DoorsOpener* doors = gate->GetComponent<DoorsOpener>();
    ASSERT_NE(doors, nullptr);
    ASSERT_NE(doors->_leftDoor, nullptr);
    // Taken in world space before the doors move, to compare with the panel's place when open and
    // when shut again.
    const Vector3 panelShut = doors->_leftDoor->Find("Panel")->GetTransform().Position();
    doors->Open();
    engine.AdvanceSeconds(0.6f);
    // The door turns by 80 degrees about its own z axis, and 0.6 seconds is enough for the whole
    // swing.
    EXPECT_NEAR(Quaternion::Angle(doors->_leftDoor->GetTransform().LocalRotation(), Quaternion::Euler(Vector3(0, 0, 80))), 0, 0.01f);
    const Vector3 panelOpen = doors->_leftDoor->Find("Panel")->GetTransform().Position();
    // The doors turn about the upright hinge: the panel swings level, it does not tip over.
    EXPECT_NEAR(panelOpen.y, panelShut.y, 1e-3f);
    // Needed beside the height check, which a door that never moved would pass too.
    EXPECT_GT((panelOpen - panelShut).Magnitude(), 0.5f);
    doors->Close();
    engine.AdvanceSeconds(0.6f);
    EXPECT_NEAR((doors->_leftDoor->Find("Panel")->GetTransform().Position() - panelShut).Magnitude(), 0, 1e-3f);
}

}  // namespace
}  // namespace bulwark
