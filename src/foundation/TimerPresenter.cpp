/*
 * Connects a Timer to a TimerView through the timer's events, without polling. StartTimer raises
 * Started before the first tick, so the view's object is activated before a number is printed on
 * it.
 */
#include "foundation/TimerPresenter.h"

#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void TimerPresenter::Awake() {
    // Both references are required: the handlers below use them without a check.
    BULWARK_GUARD(_timer && _timerView, "needs a timer and a view");
    _timer->Ticked.Add(this, &TimerPresenter::PrintTimerValue);
    _timer->Started.Add(this, &TimerPresenter::ShowView);
    _timer->Completed.Add(this, &TimerPresenter::HideView);
}

void TimerPresenter::PrintTimerValue() { _timerView->Print(_timer->Seconds()); }

void TimerPresenter::ShowView() { _timerView->GetGameObject().SetActive(true); }

void TimerPresenter::HideView() { _timerView->GetGameObject().SetActive(false); }

void TimerPresenter::Reflect(FieldSet& f) {
    f.Field("_timer", _timer);
    f.Field("_timerView", _timerView);
}

BULWARK_COMPONENT(TimerPresenter)

}  // namespace bulwark
