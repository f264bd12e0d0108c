#include "bosses/UltimateAttack.h"

#include "bosses/UltaEventsEmmiter.h"
#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"

namespace bulwark {

// A cross-fade to the state already playing does nothing, so a boss that needs no punch before
// its next ultimate (it walks again in the last moments of the clip) would never see it played.
void UltimateAttack::PlayUlta(Animator* animator, int stateHash) {
    if (!animator) return;
    if (!animator->IsInTransition(0) && animator->GetCurrentAnimatorStateInfo(0).nameHash == stateHash)
        animator->Play(stateHash, 0, 0);
    else
        animator->CrossFade(stateHash, 0.05f);
}

void UltimateAttack::Reflect(FieldSet& f) { f.Field("_ultaEvents", _ultaEvents); }

BULWARK_ABSTRACT_COMPONENT(UltimateAttack)

}  // namespace bulwark
