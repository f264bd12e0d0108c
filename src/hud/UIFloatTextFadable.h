#pragma once

#include "hud/UIFloatText.h"
#include "platform/tween/Ease.h"

namespace bulwark {

// A flying text that also fades out over the last part of its flight. The fade runs in game
// time: with the game slowed it lags the flight, and with the game paused the text vanishes
// unfaded.
class UIFloatTextFadable : public UIFloatText {
public:
    float _endAlpha = 0;
    Ease _fadeEase = Ease::Linear;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Print(const std::string& value) override;

protected:
    void ResetToDefault() override;
    void FlightStep(double gameStep) override;

private:
    Color _startColor;
    // The fade's own clock, in game seconds: it waits for its delay, then takes the alpha from
    // where it finds it to the end one.
    double delay_ = 0, length_ = 0, waited_ = 0, age_ = 0;
    float fromAlpha_ = 1;
    bool fading_ = false, started_ = false;
};

}  // namespace bulwark
