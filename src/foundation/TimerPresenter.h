#pragma once

#include "foundation/Timer.h"
#include "foundation/TimerView.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

// Shows a timer on its view while it runs: each tick is printed, the view's object is shown
// on start and hidden on completion.
class TimerPresenter : public Component {
public:
    Timer* _timer = nullptr;
    TimerView* _timerView = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void PrintTimerValue();

private:
    void ShowView();
    void HideView();
};

}  // namespace bulwark
