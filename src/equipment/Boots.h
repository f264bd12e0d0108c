#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class BootsInfo;
class FieldSet;
class MoveHandler;

// One pair of boots the hero can wear (its look is this object). Wearing them makes their
// value the hero's base speed (slowing or hastening multipliers still apply on top); taking
// them off restores the hero's default speed.
class Boots : public Component {
public:
    class MoveHandler* _moveHandler = nullptr;
    class BootsInfo* _bootsInfo = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;

    class BootsInfo* BootsInfo() const { return _bootsInfo; }
    bool IsUnlocked() const;

    void Equip();
    void Remove();

private:
    void OnItemUpgraded();
};

using BootsEvent = Event<Boots*>;

}  // namespace bulwark
