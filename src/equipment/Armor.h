#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class ArmorInfo;
class DamageReciever;
class FieldSet;

// One armor the hero can wear (its look is this object). Wearing it makes the armor's value
// the hero's health and maximum health; so does every upgrade bought while it is worn.
class Armor : public Component {
public:
    class ArmorInfo* armorInfo = nullptr;
    class DamageReciever* _damageReciever = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;

    class ArmorInfo* ArmorInfo() const { return armorInfo; }
    class DamageReciever* DamageReciever() const { return _damageReciever; }
    bool IsUnlocked() const;

    virtual void Equip();
    virtual void Remove();

private:
    void OnItemUpgraded();
};

using ArmorEvent = Event<Armor*>;

}  // namespace bulwark
