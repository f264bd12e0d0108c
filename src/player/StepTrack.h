#pragma once

#include "platform/core/Component.h"
#include "platform/events/Callback.h"

namespace bulwark {

class FieldSet;

// One footprint: stays `_disableDelay` seconds, shrinks away in half a second, then tells its
// pool (OnDisabled) and deactivates.
class StepTrack : public Component {
public:
    Callback<StepTrack*> OnDisabled;
    float _disableDelay = 2;

    void Reflect(FieldSet& f);

    bool IsEnabled() const { return _isEnabled; }
    void Show();

private:
    void Finish();

    bool _isEnabled = false;
};

}  // namespace bulwark
