#pragma once

#include <string>

namespace bulwark {

class GameObject;
class LootInfo;
class Text;

// A locked item in a shop's panel is only looked at: no upgrade is offered, and the hint says
// how many parts are still to be found. Returns whether the item is locked (and so shown).
bool ShowLockedItem(const LootInfo& item, GameObject* upgradeButton, Text* hint);

// A real in the shortest general form (5, 2.5, 0.125).
std::string ShortestReal(float value);

}  // namespace bulwark
