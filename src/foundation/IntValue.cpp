/*
 * Registers the shared integer as a data asset with an editable value.
 */
#include "foundation/IntValue.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void IntValue::Reflect(FieldSet& f) { f.Field("_value", _value); }

BULWARK_DATA_ASSET(IntValue)

}  // namespace bulwark
