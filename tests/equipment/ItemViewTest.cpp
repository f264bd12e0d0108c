/*
 * Checks how an item's state becomes the texts, images and button of a shop panel. ItemView prints
 * the item itself, while PickedItemPresenter keeps the item given to Init, prints it through the
 * view and adds the price, the value hint and the upgrade request. Level and collected parts are
 * kept in the preferences, so a test sets them first and calls Print or Init afterwards. The
 * wallet's balance decides the colour of the price.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/BuyAbillityView.h"
#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/WalletSO.h"
#include "equipment/ItemView.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bulwark {
namespace {

// A shop's picked-item panel with every field of its view set, over an item of five levels
// (prices 0, 50, 100, 150, 200; values 10, 15, 20.5, 26, 1500) that needs four parts.
class ItemViewTest : public ::testing::Test {
protected:
    ItemViewTest() {
        engine.SetPrefsStore(&prefs);
        rare._sprite = "ui/rarity/rare";
        item._name = "Spear";
        item._icon = "ui/icons/spear";
        item._rarity = &rare;
        item._partsPickToUnlock = 4;
        item._upgradesAmount = 5;
        // The two lists are read one step apart: at level 1 the next level costs the second price,
        // 50, while the value in force is the first one, 10.
        item._upgradePrices = {0, 50, 100, 150, 200};
        item._upgradeValues = {10, 15, 20.5f, 26, 1500};
        GameObject& panelObject = scene.CreateObject("Panel");
        // Starts hidden, so that a test can see Init show the panel.
        panelObject.SetActive(false);
        view = &panelObject.AddComponent<ItemView>([&](ItemView& v) {
            v._icon = &Add<Image>("Icon");
            v._nameField = &Add<Text>("Name");
            v._upgradesProgressField = &Add<Text>("Level");
            v._collectProgressField = &Add<Text>("Parts");
            v._background = &Add<Image>("Background");
            v._blockedImage = &Add<Image>("Lock");
            v._pickedImage = &Add<Image>("Picked");
        });
        button = &scene.CreateObject("Upgrade");
        price = &Add<Text>("Price");
        hint = &Add<Text>("Hint");
        buy = &Add<BuyAbillityView>("Buy");
        buy->_wallet = &wallet;
        buy->_priceField = price;
        panel = &panelObject.AddComponent<PickedItemPresenter>([&](PickedItemPresenter& p) {
            p._itemView = view;
            p._upgradeButton = button;
            p._priceField = price;
            p._upgradeHintField = hint;
            p._improveColor = {0.2f, 1.0f, 0.5f, 0.25f};
            p._buyAbillity = buy;
        });
        panel->UpgradeRequest.Add([this] { ++requests; });
    }

    // Puts each component on an object of its own, so the button or the picked mark can be
    // switched off without hiding anything else.
    template <class T>
    T& Add(const std::string& name) {
        return scene.CreateObject(name).AddComponent<T>();
    }
    // Must match _partsPickToUnlock; a smaller number would leave the item locked.
    void Unlock() { PlayerPrefs::SetInt(item.PickedPartsKey(), 4); }
    // Levels count from 1, and an item with nothing stored reads as level 1.
    void AtLevel(int level) { PlayerPrefs::SetInt(item.UpgradeTimesKey(), level); }

    // The store, item and wallet are declared before the engine so that they outlive the objects
    // in its scene.
    MemoryPrefsStore prefs;
    Rarity rare;
    LootInfo item;
    WalletSO wallet;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Shop");
    ItemView* view = nullptr;
    PickedItemPresenter* panel = nullptr;
    GameObject* button = nullptr;
    Text* price = nullptr;
    Text* hint = nullptr;
    BuyAbillityView* buy = nullptr;
    int requests = 0;
};

TEST_F(ItemViewTest, AnUnlockedItemShowsItsLevel) {
    Unlock();
    view->Print(&item);
    EXPECT_EQ(view->_icon->sprite, "ui/icons/spear");
    EXPECT_EQ(view->_nameField->GetText(), "Spear");
    // The level and the parts exclude each other: an unlocked item clears its parts text, and a
    // locked one clears its level text.
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "Lv. 1/5");
    EXPECT_EQ(view->_collectProgressField->GetText(), "");
    EXPECT_EQ(view->_background->sprite, "ui/rarity/rare");
    EXPECT_FALSE(view->_blockedImage->Enabled());
    AtLevel(4);
    view->Print(&item);
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "Lv. 4/5");
}

TEST_F(ItemViewTest, ALockedItemShowsItsPartsAndTheLockMark) {
    item.Pick();
    item.Pick();
    view->Print(&item);
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "");
    EXPECT_EQ(view->_collectProgressField->GetText(), "2/4");
    EXPECT_TRUE(view->_blockedImage->Enabled());
    item.Pick();
    item.Pick();  // the last part unlocks it
    view->Print(&item);
    EXPECT_EQ(view->_collectProgressField->GetText(), "");
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "Lv. 1/5");
    EXPECT_FALSE(view->_blockedImage->Enabled());
}

TEST_F(ItemViewTest, PickAndUnpickShowAndHideThePickedMark) {
    GameObject& mark = view->_pickedImage->GetGameObject();
    // Unpick goes first because a new object is active; starting with Pick would pass even if it
    // did nothing.
    view->Unpick();
    EXPECT_FALSE(mark.ActiveSelf());
    view->Pick();
    EXPECT_TRUE(mark.ActiveSelf());
}

TEST_F(ItemViewTest, AViewWithOnlyItsIconSkipsTheRest) {
    GameObject& bare = scene.CreateObject("Bare");
    auto& icon = bare.AddComponent<Image>();
    // The other fields stay null, so Print, Pick and Unpick each have to check a field before
    // using it.
    auto& only = bare.AddComponent<ItemView>([&](ItemView& v) { v._icon = &icon; });
    only.Print(&item);
    only.Pick();
    only.Unpick();
    EXPECT_EQ(icon.sprite, "ui/icons/spear");
}

TEST_F(ItemViewTest, ThePanelOffersTheNextLevelAtItsPrice) {
    Unlock();
    // The 40 is ten short of the price of 50. The later 10 makes the balance equal to the price,
    // and equal is enough for the able colour.
    wallet.Replenish(40);
    // Hidden by hand, so the check below passes only if Init shows the button again.
    button->SetActive(false);
    panel->Init(&item);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->Item(), &item);
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "Lv. 1/5");
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(price->GetText(), "50");
    EXPECT_EQ(price->GetColor(), buy->_unnableColor);
    wallet.Replenish(10);
    panel->Init(&item);
    EXPECT_EQ(price->GetColor(), buy->_ableColor);
}

TEST_F(ItemViewTest, AtTheTopLevelTheButtonHidesAndTheHintShowsTheValueAlone) {
    Unlock();
    // Level 5 equals _upgradesAmount, so there is no next price to offer. The hint holds just the
    // last value, 1500 in its short form, and the "old" text proves that it is rewritten here too.
    AtLevel(5);
    hint->SetText("old");
    panel->Init(&item);
    EXPECT_EQ(view->_upgradesProgressField->GetText(), "Lv. 5/5");
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(hint->GetText(), "1.50K");
}

TEST_F(ItemViewTest, ALockedItemIsOfferedLikeAnUnlockedOne) {
    // One part of four leaves the item locked. The panel still offers the upgrade at 50, so the
    // button alone doesn't tell whether an item is unlocked; the lock mark does.
    item.Pick();
    panel->Init(&item);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(price->GetText(), "50");
    EXPECT_TRUE(view->_blockedImage->Enabled());
}

TEST_F(ItemViewTest, TheUpgradeRequestWaitsForAnItem) {
    // A call without an item is dropped and not kept for later, so the count after the second call
    // is 1 and not 2.
    panel->CallUpgrade();
    EXPECT_EQ(requests, 0);
    panel->Init(&item);
    panel->CallUpgrade();
    EXPECT_EQ(requests, 1);
}

// The hint's colour tags read the improve colour as RRGGBB.
class ColorProbe : public PickedItemPresenter {
public:
    // Gives the test read access to the text that the presenter builds from its colour.
    const std::string& Html() const { return ColorHTML(); }
};

TEST_F(ItemViewTest, TheImproveColourIsWrittenAsSixHexDigits) {
    GameObject& other = scene.CreateObject("Other");
    auto& probe = other.AddComponent<ColorProbe>([](ColorProbe& p) { p._improveColor = {1.0f, 0.5f, 0.0f, 0.3f}; });
    // The text is empty until Init fills it. Init also has to work here with no view, button or
    // text fields set.
    EXPECT_EQ(probe.Html(), "");
    probe.Init(&item);
    // Each channel is scaled to 255 and rounded: 1.0 gives FF, 0.5 gives 127.5 and so 80, and 0.0
    // gives 00. The alpha of 0.3 is left out.
    EXPECT_EQ(probe.Html(), "FF8000");
}

}  // namespace
}  // namespace bulwark
