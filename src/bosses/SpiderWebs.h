#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class SpiderWeb;

// The spider's set of webs, under one root that is laid where the spider stands: the outlines
// grow, then the webs spring up, and after `_deactivateDelay` seconds they are taken down.
class SpiderWebs : public Component {
public:
    float _activationTime = 1.0f;
    float _deactivateDelay = 6.0f;

    void Reflect(FieldSet& f);
    void Awake() override;

    void ShowPlaces();
    void Activate();
    void Deactivate();

    bool IsActive() const { return _isActive; }
    const std::vector<SpiderWeb*>& Webs() const { return _webs; }

private:
    Routine DeactivateDelayed();

    bool _isActive = false;
    std::vector<SpiderWeb*> _webs;
};

}  // namespace bulwark
