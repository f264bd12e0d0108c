#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class FieldSet;
class Image;
class RectTransform;
class Slider;

// The bar at the top of the screen during a wave: a progress slider that empties as the wave's
// enemies die and, in a boss wave, the boss's health with a slower bar trailing behind it.
class WaveProgressView : public Component {
public:
    RectTransform* _barParent = nullptr;
    Image* _bossIcon = nullptr;
    Slider* _waveProgressBar = nullptr;
    Image* _bossHPBar = nullptr;
    Image* _followBar = nullptr;
    float _barDuration = 0.25f;
    float _followBarDuration = 0.5f;
    Ease _barEase = Ease::OutQuad;
    Ease _followBarEase = Ease::OutQuad;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Hide();
    // progress: the share of the wave's enemies that have died.
    void UpdateWaveProgress(float progress);
    // progress: the boss's share of health left.
    void UpdateBossProgress(float progress);
    void ShowSimpleWave();
    void ShowBossWave();
    void RemakeToHealthBar();

private:
    static constexpr float kShowHideDuration = 0.5f;

    void ShowBar();

    // Each bar's one fill tween, run again on every death or boss hit rather than made anew.
    Tween waveFill_;
    Tween bossFill_;
    Tween followFill_;
};

}  // namespace bulwark
