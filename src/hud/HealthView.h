#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;

// A bar that shows a health holder's health. Callbacks may be empty.
class HealthView : public Component {
public:
    using Done = std::function<void()>;

    // Shows the bar and animates it to the holder's health; `done` runs when the main fill has
    // arrived.
    virtual void Print(DamageReciever& damageReciever, Done done) = 0;
    // Grows the bar to full size; `done` runs when it is shown.
    virtual void Show(float delay, Done done) = 0;
    // Shrinks the bar to nothing after `delay` seconds; `done` runs when it is hidden.
    virtual void Hide(float delay, Done done) = 0;
};

}  // namespace bulwark
