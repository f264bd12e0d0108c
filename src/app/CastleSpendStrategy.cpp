/*
 * Looks through the active scene's roots for repair-or-upgrade presenters and returns the first
 * button that is shown, interactable and affordable. It presses nothing and spends nothing itself.
 */
#include "app/CastleSpendStrategy.h"

#include "castle/BuildingUpgrader.h"
#include "castle/CastleRepairController.h"
#include "castle/UpgradeRepairCastleButtonPresenter.h"
#include "economy/WalletSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

Button* CastleSpendStrategy::ButtonToPress(Engine& engine) {
    if (!engine.HasActiveScene()) return nullptr;
    Scene& scene = engine.ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (!scene.Root(i).ActiveInHierarchy()) continue;
        for (auto* presenter : scene.Root(i).GetComponentsInChildren<UpgradeRepairCastleButtonPresenter>()) {
            GameObject* shown = presenter->_button;
            BuildingUpgrader* upgrader = presenter->_buildingUpgrader;
            CastleRepairController* repair = presenter->_castleRepairController;
            if (!shown || !shown->ActiveInHierarchy() || !upgrader || !repair || !repair->_wallet) continue;
            Button* button = shown->GetComponent<Button>();
            if (!button || !button->interactable || !shown->GetComponent<RectTransform>()) continue;
            // The cast gives both arms one type, so the reference binds to the object itself.
            // Damage decides the offer before the price is looked at: when the repair costs too
            // much, this presenter yields no button, even if the upgrade would be affordable.
            const ICostable& offer = repair->IsDamaged() ? static_cast<const ICostable&>(*repair) : *upgrader;
            if (repair->_wallet->IsAbleToBuy(offer)) return button;
        }
    }
    return nullptr;
}

}  // namespace bulwark
