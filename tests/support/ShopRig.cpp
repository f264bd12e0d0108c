/*
 * Builds a hero with weapons, armor and boots and three shops around him, all in code, and gives
 * tests ways to read the shops' grids and click their entries. The ShopRig constructor works in an
 * order set by its pointers: prefs and coins, equipment, the collections listing it, the screens
 * and entry templates, then the loaders and shop controllers that refer to all of these, and
 * finally one frame. The rig owns the infos and templates, while scene components hold plain
 * pointers to them. The grid helpers read the grid's children afresh on each call and skip those
 * queued for destruction.
 */
#include "support/ShopRig.h"

#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "enemies/NavAgentMove.h"
#include "equipment/ItemView.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "shops/ArmorPresenter.h"
#include "shops/ArmorShopController.h"
#include "shops/ArmorsLoader.h"
#include "shops/BootsLoader.h"
#include "shops/BootsPresenter.h"
#include "shops/BootsShopController.h"
#include "shops/PickedArmorPresenter.h"
#include "shops/PickedBootsPresenter.h"
#include "shops/PickedWeaponPresenter.h"
#include "shops/WeaponPresenter.h"
#include "shops/WeaponShopController.h"
#include "shops/WeaponsLoader.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {
namespace {

// Objects made here already carry a RectTransform when the caller adds an Image or Text to them.
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& obj = scene.CreateObject(name, &parent);
    obj.AddComponent<RectTransform>();
    return obj;
}

// An item view with its texts and marks on `obj`.
ItemView& AddView(Scene& scene, GameObject& obj) {
    // These child names are looked up elsewhere: MakeScreen finds "Level", Marked finds "Picked"
    // and "Name", and EntryLevel finds "Name" and "Level". A rename here has to be made there too.
    Image& icon = Child(scene, "Icon", obj).AddComponent<Image>();
    Text& name = Child(scene, "Name", obj).AddComponent<Text>();
    Text& level = Child(scene, "Level", obj).AddComponent<Text>();
    Text& parts = Child(scene, "Parts", obj).AddComponent<Text>();
    Image& lock = Child(scene, "Lock", obj).AddComponent<Image>();
    Image& picked = Child(scene, "Picked", obj).AddComponent<Image>();
    // The callback captures locals by reference, so it relies on being run before AddComponent
    // returns.
    return obj.AddComponent<ItemView>([&](ItemView& v) {
        v._icon = &icon;
        v._nameField = &name;
        v._upgradesProgressField = &level;
        v._collectProgressField = &parts;
        v._blockedImage = &lock;
        v._pickedImage = &picked;
    });
}

template <class Presenter>
std::unique_ptr<CodeTemplate> EntryTemplate(const std::string& name) {
    // The builder captures nothing, so it can run long after this function has returned. It takes
    // the scene from the root it is given.
    return std::make_unique<CodeTemplate>(name, [](GameObject& root) {
        root.AddComponent<RectTransform>();
        ItemView& view = AddView(root.GetScene(), root);
        root.AddComponent<Presenter>([&](Presenter& p) { p._itemView = &view; });
    });
}

// Entries come back in child order. A child queued for destruction can still be among the grid's
// children, so without the check a refilled grid would show old entries beside the new ones.
template <class Presenter>
std::vector<Presenter*> EntriesOf(const GameObject* grid) {
    std::vector<Presenter*> out;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (!grid->Child(i).IsDestroyQueued())
            if (auto* p = grid->Child(i).GetComponent<Presenter>()) out.push_back(p);
    return out;
}

// The weapon entry names its item's loot differently from the worn-equipment entries.
const LootInfo* LootOf(const WeaponPresenter& p) { return p.LootInfo(); }
// For a WeaponPresenter the plain overload above is preferred to this template, so Loot() is never
// asked of a weapon entry.
template <class Presenter>
const LootInfo* LootOf(const Presenter& p) {
    return p.Loot();
}

// The names come from the loot behind each entry, not from the text it shows; Marked and
// EntryLevel read the shown text instead.
template <class Presenter>
std::vector<std::string> GridNames(const GameObject* grid) {
    std::vector<std::string> out;
    for (auto* p : EntriesOf<Presenter>(grid)) out.push_back(LootOf(*p)->Name());
    return out;
}

// The entries are collected before the first click, so a click that refills the grid does not
// change the list being walked. An unknown name clicks nothing, and a name borne by two entries
// clicks both.
template <class Presenter>
void TouchEntry(const GameObject* grid, const std::string& name) {
    for (auto* p : EntriesOf<Presenter>(grid))
        if (LootOf(*p)->Name() == name) p->OnClick();
}

}  // namespace

ShopItems::ShopItems() {
    common._name = "Common";
    common._dropChance = 1;
    rare._name = "Rare";
    rare._dropChance = 0.3f;
}

LootInfo& ShopItems::Add(const std::string& name, bool isRare, int32_t partsToUnlock) {
    // A deque leaves earlier elements in place when it grows at the end, so a reference returned
    // by one Add stays good after the next.
    LootInfo& item = loot.emplace_back();
    item._name = name;
    // The item points at a member of this object, so a ShopItems must stay where it is while its
    // items are in use.
    item._rarity = isRare ? &rare : &common;
    item._partsPickToUnlock = partsToUnlock;
    item._upgradesAmount = 4;
    // The three lists line up by index and have _upgradesAmount entries each. Index 0 costs
    // nothing; index 1 costs 10, has value 7 and is shown as 110.
    item._upgradePrices = {0, 10, 20, 30};
    item._upgradeValues = {5, 7, 10, 14};
    item._fakeUpgradeValues = {100, 110, 120, 130};
    return item;
}

// The caller's ShopItems is held by reference and has to outlive the rig. Its prefs store lives
// there too, so a second rig on the same items finds what the first one saved, except for the
// coins, which are written anew.
ShopRig::ShopRig(ShopItems& items_, const std::vector<LootInfo*>& weaponLoot, const std::vector<LootInfo*>& armorLoot,
                 const std::vector<LootInfo*>& bootsLoot, int32_t coins)
    : items(items_), scene(engine.LoadEmptyScene("Shops")), hero(scene) {
    // The store must be set before the coins are written, or they would go to another store.
    engine.SetPrefsStore(&items.prefs);
    PlayerPrefs::SetInt(WalletSO::WALLET_KEY, coins);
    GameObject& h = *hero.hero;
    auto& weaponChanger = h.AddComponent<WeaponChanger>();
    auto& armorChanger = h.AddComponent<ArmorChanger>();
    auto& bootsChanger = h.AddComponent<BootsChanger>();
    for (LootInfo* loot : weaponLoot) {
        // Each component keeps the address of its info, which is why the infos sit in a deque:
        // growing a vector could move them and leave the earlier pointers dangling.
        WeaponInfo& info = weaponInfos.emplace_back();
        info._lootInfo = loot;
        // The object takes the loot's name, and that is the name Held() later returns.
        GameObject& look = scene.CreateObject(loot->Name(), &h);
        look.SetActive(false);
        weapons.push_back(&look.AddComponent<MeleeWeapon>([&](MeleeWeapon& w) { w._weaponInfo = &info; }));
    }
    // Armor follows the weapon pattern but also needs the hero's health component, just as the
    // boots below need his mover.
    for (LootInfo* loot : armorLoot) {
        ArmorInfo& info = armorInfos.emplace_back();
        info._lootInfo = loot;
        GameObject& look = scene.CreateObject(loot->Name(), &h);
        look.SetActive(false);
        armors.push_back(&look.AddComponent<Armor>([&](Armor& a) {
            a.armorInfo = &info;
            a._damageReciever = hero.health;
        }));
    }
    for (LootInfo* loot : bootsLoot) {
        BootsInfo& info = bootsInfos.emplace_back();
        info._lootInfo = loot;
        GameObject& look = scene.CreateObject(loot->Name(), &h);
        look.SetActive(false);
        boots.push_back(&look.AddComponent<Boots>([&](Boots& b) {
            b._bootsInfo = &info;
            b._moveHandler = hero.mover;
        }));
    }
    // The collections are made after the loops because they are handed the finished lists; any
    // earlier and the lists would be empty.
    auto& weaponCollection = h.AddComponent<WeaponsCollection>([&](WeaponsCollection& c) { c._weapons = weapons; });
    auto& armorCollection = h.AddComponent<ArmorCollection>([&](ArmorCollection& c) { c._armors = armors; });
    auto& bootsCollection = h.AddComponent<BootsCollection>([&](BootsCollection& c) { c._bootses = boots; });
    // The shops receive only the controller, and Held, WornArmor and WornBoots also go through it,
    // so the changers have to be reachable from there.
    hero.controller->_weaponChanger = &weaponChanger;
    hero.controller->_armorChanger = &armorChanger;
    hero.controller->_bootsChanger = &bootsChanger;
    // The first item of each list is put on: given {A, B}, the changer gets A. The check is needed
    // because front() on an empty vector is undefined.
    if (!weapons.empty()) weaponChanger.Change(weapons.front());
    if (!armors.empty()) armorChanger.Change(armors.front());
    if (!boots.empty()) bootsChanger.Change(boots.front());

    // MakeScreen finds this object by the name "Canvas", so it has to exist before the first
    // screen is made.
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    (void)canvas;
    weaponScreen = MakeScreen("Weapon", "PickedWeaponPresenter");
    armorScreen = MakeScreen("Armor", "PickedArmorPresenter");
    bootsScreen = MakeScreen("Boots", "PickedBootsPresenter");
    // The templates are made before the loaders, which take plain pointers to them through get().
    weaponEntry_ = EntryTemplate<WeaponPresenter>("WeaponEntry");
    armorEntry_ = EntryTemplate<ArmorPresenter>("ArmorEntry");
    bootsEntry_ = EntryTemplate<BootsPresenter>("BootsEntry");

    // What every shop takes from its screen and the rig.
    auto wire = [&](ShopController& s, const Screen& screen) {
        // One wallet serves all three shops, so coins spent in one are missing in the others.
        s.wallet = &wallet;
        s.canvas = screen.canvas;
        s.pickedItemPresenter = screen.panel;
        s._player = hero.controller;
    };
    GameObject& weaponShopObject = scene.CreateObject("WeaponShop");
    // The loader comes before the controller, which stores its address.
    auto& weaponsLoader = weaponShopObject.AddComponent<WeaponsLoader>([&](WeaponsLoader& l) {
        l._weaponsCollection = &weaponCollection;
        l.weaponPresenterPrefab = weaponEntry_.get();
        l._grid = weaponScreen.grid;
    });
    weaponShop = &weaponShopObject.AddComponent<WeaponShopController>([&](WeaponShopController& s) {
        wire(s, weaponScreen);
        s._weaponsLoader = &weaponsLoader;
    });
    GameObject& armorShopObject = scene.CreateObject("ArmorShop");
    auto& armorsLoader = armorShopObject.AddComponent<ArmorsLoader>([&](ArmorsLoader& l) {
        l._armorsCollection = &armorCollection;
        l._armorPresenterPrefab = armorEntry_.get();
        l._grid = armorScreen.grid;
    });
    armorShop = &armorShopObject.AddComponent<ArmorShopController>([&](ArmorShopController& s) {
        wire(s, armorScreen);
        s._armorsLoader = &armorsLoader;
    });
    GameObject& bootsShopObject = scene.CreateObject("BootsShop");
    auto& bootsLoader = bootsShopObject.AddComponent<BootsLoader>([&](BootsLoader& l) {
        l._bootsCollection = &bootsCollection;
        l._bootsPresenterPrefab = bootsEntry_.get();
        l._grid = bootsScreen.grid;
    });
    bootsShop = &bootsShopObject.AddComponent<BootsShopController>([&](BootsShopController& s) {
        wire(s, bootsScreen);
        s._bootsLoader = &bootsLoader;
    });
    // Stepping a frame lets work that the engine leaves to a frame happen before a test looks at
    // the shops.
    engine.StepFrames(1);
}

// Teardown rests wholly on the order in which the members are declared, so moving a member changes
// it.
ShopRig::~ShopRig() = default;

// For kind "Weapon" this makes "WeaponScreen" under the canvas, holding "Grid" and the panel
// "Picked"; the panel holds "View", "Hint" and "Upgrade", with "Price" inside "Upgrade".
ShopRig::Screen ShopRig::MakeScreen(const std::string& kind, const std::string& panelType) {
    Screen s;
    s.canvas = &Child(scene, kind + "Screen", *scene.Find("Canvas"));
    s.grid = &Child(scene, "Grid", *s.canvas);
    GameObject& panel = Child(scene, "Picked", *s.canvas);
    GameObject& view = Child(scene, "View", panel);
    s.panelView = &AddView(scene, view);
    // AddView returns only the view, so its level text is found again by name.
    s.level = view.Find("Level")->GetComponent<Text>();
    s.hint = &Child(scene, "Hint", panel).AddComponent<Text>();
    s.upgradeButton = &Child(scene, "Upgrade", panel);
    Text& price = Child(scene, "Price", *s.upgradeButton).AddComponent<Text>();
    // Taking the base type lets this one callback fill any of the three panel types below.
    auto fill = [&](PickedItemPresenter& p) {
        p._itemView = s.panelView;
        p._upgradeButton = s.upgradeButton;
        p._priceField = &price;
        p._upgradeHintField = s.hint;
        p._improveColor = Color{0, 1, 0, 1};
    };
    // The last branch takes every other name, so a further kind needs its own branch ahead of it.
    if (panelType == "PickedWeaponPresenter")
        s.panel = &panel.AddComponent<PickedWeaponPresenter>(fill);
    else if (panelType == "PickedArmorPresenter")
        s.panel = &panel.AddComponent<PickedArmorPresenter>(fill);
    else
        s.panel = &panel.AddComponent<PickedBootsPresenter>(fill);
    // The screen is switched off only once all its parts are in place, and so starts out closed.
    s.canvas->SetActive(false);
    return s;
}

// The presenter type has to match the one the grid's template adds; with another type the result
// is an empty list, not an error.
std::vector<std::string> ShopRig::WeaponGrid() const { return GridNames<WeaponPresenter>(weaponScreen.grid); }

std::vector<std::string> ShopRig::ArmorGrid() const { return GridNames<ArmorPresenter>(armorScreen.grid); }

std::vector<std::string> ShopRig::BootsGrid() const { return GridNames<BootsPresenter>(bootsScreen.grid); }

void ShopRig::TouchWeapon(const std::string& name) { TouchEntry<WeaponPresenter>(weaponScreen.grid, name); }

void ShopRig::TouchArmor(const std::string& name) { TouchEntry<ArmorPresenter>(armorScreen.grid, name); }

void ShopRig::TouchBoots(const std::string& name) { TouchEntry<BootsPresenter>(bootsScreen.grid, name); }

// Working by child names rather than presenter type lets this serve all three screens. ActiveSelf
// looks at the mark's own switch, so a marked entry counts even while its screen is closed.
std::vector<std::string> ShopRig::Marked(const Screen& screen) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < screen.grid->ChildCount(); ++i) {
        GameObject& entry = screen.grid->Child(i);
        if (entry.IsDestroyQueued()) continue;
        if (entry.Find("Picked")->ActiveSelf()) out.push_back(entry.Find("Name")->GetComponent<Text>()->text);
    }
    return out;
}

// The first entry with the name wins. "?" means there is no such entry, which keeps that case
// apart from an empty level text.
std::string ShopRig::EntryLevel(const Screen& screen, const std::string& name) const {
    for (size_t i = 0; i < screen.grid->ChildCount(); ++i) {
        GameObject& entry = screen.grid->Child(i);
        if (!entry.IsDestroyQueued() && entry.Find("Name")->GetComponent<Text>()->text == name)
            return entry.Find("Level")->GetComponent<Text>()->text;
    }
    return "?";
}

// Returns the name of the weapon's object, which the constructor took from its loot, or an empty
// string when nothing is held.
std::string ShopRig::Held() const {
    const Weapon* w = hero.controller->WeaponChanger()->CurrentWeapon();
    return w ? w->GetGameObject().Name() : "";
}

std::string ShopRig::WornArmor() const {
    const Armor* a = hero.controller->ArmorChanger()->CurrentArmor();
    return a ? a->GetGameObject().Name() : "";
}

std::string ShopRig::WornBoots() const {
    const Boots* b = hero.controller->BootsChanger()->CurrentBoots();
    return b ? b->GetGameObject().Name() : "";
}

}  // namespace bulwark
