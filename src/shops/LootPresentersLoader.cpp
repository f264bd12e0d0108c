/*
 * Registers the grid builder base with reflection as an abstract component.
 */
#include "shops/LootPresentersLoader.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_ABSTRACT_COMPONENT(LootPresentersLoader)

}  // namespace bulwark
