#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// Fits its UI rectangle to the screen's safe area (clear of notches and rounded corners), once
// on creation: a later change of the safe area is not followed.
class SafaArea : public Component {
public:
    void Reflect(FieldSet& f);
    void Awake() override;
};

}  // namespace bulwark
