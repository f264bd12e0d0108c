/*
 * Waits for the hero's death, starts a countdown and, when it completes, places the hero and calls
 * Reborn. The subscription to the timer lasts for one countdown: OnPlayerDied adds it and
 * OnTimerCompleted removes it, so a completion at another time revives nobody.
 */
#include "player/PlayerReborner.h"

#include "combat/DamageReciever.h"
#include "foundation/Timer.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "player/PlayerController.h"

namespace bulwark {

void PlayerReborner::Inject(Container& container) {
    if (PlayerController* player = container.Resolve<PlayerController>()) _player = player;
}

void PlayerReborner::Awake() {
    // The handlers below use _player and _timer without testing them, which holds because they are
    // reached only through this subscription.
    if (!_player || !_player->DamageReciever() || !_timer) {
        Log::Error("PlayerReborner on " + GetGameObject().Path() + " needs a hero with a DamageReciever and a _timer");
        return;
    }
    _player->DamageReciever()->Died.Add(this, &PlayerReborner::OnPlayerDied);
}

void PlayerReborner::OnPlayerDied(Attacker*) {
    _timer->Completed.Add(this, &PlayerReborner::OnTimerCompleted);
    _timer->StartTimer();
}

void PlayerReborner::OnTimerCompleted() {
    // The hero is moved before Reborn activates it, so it comes back already at the point. Without
    // a point it keeps its position.
    if (_rebornPoint) {
        Transform& hero = _player->GetTransform();
        hero.SetPosition(_rebornPoint->GetTransform().Position());
        hero.SetRotation(_rebornPoint->GetTransform().Rotation());
    }
    _player->Reborn();
    _timer->Completed.Remove(this, &PlayerReborner::OnTimerCompleted);
}

void PlayerReborner::Reflect(FieldSet& f) {
    f.Field("_timer", _timer);
    f.Field("_rebornPoint", _rebornPoint);
    f.Field("_player", _player);
}

BULWARK_COMPONENT(PlayerReborner)

}  // namespace bulwark
