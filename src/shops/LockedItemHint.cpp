/*
 * Tells the player what a locked item still lacks, and formats short numbers for the panels.
 */
#include "shops/LockedItemHint.h"

#include <cstdio>

#include "economy/LootInfo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace bulwark {

bool ShowLockedItem(const LootInfo& item, GameObject* upgradeButton, Text* hint) {
    if (item.IsUnlocked()) return false;
    if (upgradeButton) upgradeButton->SetActive(false);
    // With 10 parts needed and 9 picked, missing is 1 and the singular is used.
    const int32_t missing = item.PartsPickToUnlock() - item.PickedParts();
    if (hint) hint->SetText("Find " + std::to_string(missing) + (missing == 1 ? " more part" : " more parts") + " to unlock");
    return true;
}

std::string ShortestReal(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 1234567 becomes 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace bulwark
