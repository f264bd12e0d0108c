#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"

namespace bulwark {

class FieldSet;

// One shared integer (the countdown timer's duration).
class IntValue : public DataAsset {
public:
    int32_t _value = 0;

    void Reflect(FieldSet& f);
    int32_t Value() const { return _value; }
    void SetValue(int32_t value) { _value = value; }
};

}  // namespace bulwark
