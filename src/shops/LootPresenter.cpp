/*
 * Registers the grid entry base with reflection as an abstract component.
 */
#include "shops/LootPresenter.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_ABSTRACT_COMPONENT(LootPresenter)

}  // namespace bulwark
