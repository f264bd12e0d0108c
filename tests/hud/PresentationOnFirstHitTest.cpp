#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/CharacterAttacker.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyDeathEffect.h"
#include "hud/CritEffect.h"
#include "hud/DamagePresenter.h"
#include "hud/HealthPresenterWorldSpace.h"
#include "hud/SimpleHealthBar.h"
#include "hud/UIFloatTextPresenter.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

size_t Descendants(const GameObject& obj) {
    size_t n = 0;
    for (size_t i = 0; i < obj.ChildCount(); ++i) n += 1 + Descendants(obj.Child(i));
    return n;
}

// An enemy fresh from its template, not yet hit, and someone to hit it.
struct FreshEnemy {
    explicit FreshEnemy(const std::string& name) {
        ui.scene.CreateObject("Camera").AddComponent<Camera>();
        attacker = &ui.scene.CreateObject("Hero").AddComponent<CharacterAttacker>();
        LoadErrors errors;
        const Template* t = ui.engine.System<ContentLibrary>().Templates().Get(name, errors);
        EXPECT_TRUE(t && errors.empty()) << FormatErrors(errors);
        enemy = &ui.scene.Instantiate(*t);
        holder = enemy->GetComponent<DamageReciever>();
        bars = enemy->GetComponent<HealthPresenterWorldSpace>();
        numbers = enemy->GetComponent<DamagePresenter>();
        ui.engine.StepFrames(1);
    }
    void Hit(int32_t damage) { holder->TakeDamage(DamageInfo(attacker, damage, 0.5f)); }

    test::UiScene ui;
    CharacterAttacker* attacker = nullptr;
    GameObject* enemy = nullptr;
    DamageReciever* holder = nullptr;
    HealthPresenterWorldSpace* bars = nullptr;
    DamagePresenter* numbers = nullptr;
};

// A wave that is walking in and not yet hit carries no bars and no numbers: they are made under
// the enemy on its first hit, once, and kept through its next lives as pooled enemies are.
TEST(PresentationOnFirstHit, AnEnemysBarAndNumbersAreMadeOnItsFirstHitAndKept) {
    for (const std::string name : {"enemies/Goblin", "enemies/Orc", "enemies/Troll", "enemies/TrollBoss"}) {
        SCOPED_TRACE(name);
        FreshEnemy e(name);
        ASSERT_TRUE(e.bars && e.numbers);
        EXPECT_EQ(e.bars->_healthView, nullptr);
        EXPECT_EQ(e.numbers->_floatTextPresenter, nullptr);
        const size_t unhit = Descendants(*e.enemy);

        e.Hit(1);
        HealthView* bar = e.bars->_healthView;
        UIFloatTextPresenter* texts = e.numbers->_floatTextPresenter;
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(texts, nullptr);
        EXPECT_TRUE(bar->GetGameObject().IsDescendantOf(*e.enemy));
        EXPECT_TRUE(texts->GetGameObject().IsDescendantOf(*e.enemy));
        const size_t hit = Descendants(*e.enemy);
        EXPECT_GT(hit, unhit);

        // Death and a new life (the pool deactivates and activates it) keep what was made.
        e.Hit(1);
        e.enemy->SetActive(false);
        e.enemy->SetActive(true);
        e.holder->ChangeHealth(30);
        e.Hit(5);
        e.ui.engine.StepFrames(1);
        EXPECT_EQ(e.bars->_healthView, bar);
        EXPECT_EQ(e.numbers->_floatTextPresenter, texts);
        EXPECT_EQ(Descendants(*e.enemy), hit);
        EXPECT_EQ(static_cast<SimpleHealthBar*>(bar)->_text->GetText(), "25");
    }
}

// A lethal first hit makes the bar too: it shows the drop to 0 and shrinks away.
TEST(PresentationOnFirstHit, AKillingFirstHitShowsTheBarRunningDownAndShrinking) {
    FreshEnemy e("enemies/Orc");
    e.Hit(e.holder->Health());
    auto* bar = dynamic_cast<SimpleHealthBar*>(e.bars->_healthView);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_text->GetText(), "0");
    e.ui.engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->_fillImage->FillAmount(), 0.0f);
    EXPECT_EQ(bar->GetGameObject().GetTransform().LocalScale().x, 0.0f);
}

// The crit burst is made under the enemy on its first crit, the death burst at the scene root
// on its first death; later ones play the same.
TEST(PresentationOnFirstHit, BurstsAreMadeOnTheirFirstCritAndDeath) {
    FreshEnemy e("enemies/Troll");
    auto* crit = e.enemy->GetComponent<CritEffect>();
    auto* death = e.enemy->GetComponent<EnemyDeathEffect>();
    ASSERT_TRUE(crit && death);
    e.Hit(1);
    EXPECT_EQ(crit->_effect, nullptr) << "no crit yet";
    e.holder->TakeDamage(DamageInfo(e.attacker, 1, 0, 0, true));
    ParticleSystem* sparks = crit->_effect;
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->GetGameObject().IsDescendantOf(*e.enemy));
    EXPECT_TRUE(sparks->IsPlaying());
    e.holder->TakeDamage(DamageInfo(e.attacker, 1, 0, 0, true));
    EXPECT_EQ(crit->_effect, sparks);

    EXPECT_EQ(death->_effect, nullptr);
    const size_t roots = e.ui.scene.RootCount();
    death->Play();
    ParticleSystem* burst = death->_effect;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(e.ui.scene.RootCount(), roots + 1);
    EXPECT_EQ(burst->GetTransform().Position(), e.enemy->GetTransform().Position() + Vector3::Up() * death->_upOffset);
    death->Play();
    EXPECT_EQ(death->_effect, burst);
    EXPECT_EQ(e.ui.scene.RootCount(), roots + 1);
}

// The numbers' panel and the bar's panel stand at one place; the numbers are drawn over the
// bar whichever of the two was made first.
TEST(PresentationOnFirstHit, TheNumbersAreDrawnOverTheBar) {
    FreshEnemy e("enemies/Goblin");
    e.Hit(1);
    e.ui.engine.StepFrames(1);
    const Canvas* barCanvas = Canvas::RootOf(e.bars->_healthView->GetGameObject());
    const Canvas* numberCanvas = Canvas::RootOf(e.numbers->_floatTextPresenter->GetGameObject());
    ASSERT_TRUE(barCanvas && numberCanvas);
    EXPECT_EQ(barCanvas->GetTransform().Position(), numberCanvas->GetTransform().Position());
    RenderList list;
    list.Collect(e.ui.engine);
    int barAt = -1, numbersAt = -1;
    for (size_t i = 0; i < list.worldCanvases.size(); ++i) {
        if (list.worldCanvases[i].canvas == barCanvas) barAt = static_cast<int>(i);
        if (list.worldCanvases[i].canvas == numberCanvas) numbersAt = static_cast<int>(i);
    }
    ASSERT_GE(barAt, 0);
    EXPECT_GT(numbersAt, barAt);
}

}  // namespace
}  // namespace bulwark
