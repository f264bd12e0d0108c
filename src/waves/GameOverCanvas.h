#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace bulwark {

class FieldSet;
class RectTransform;
class Text;
class Timer;

// The end of a level: the win panel at once with its two counters counting up, or the lose
// panel after the show timer. Its animations run in real time.
class GameOverCanvas : public Component {
public:
    RectTransform* _winPanel = nullptr;
    RectTransform* _losePanel = nullptr;
    Text* _enemiesAmountField = nullptr;
    Text* _bossAmountField = nullptr;
    float _scaleDuration = 0.4f;
    AnimationCurve _ease = AnimationCurve::Linear(0, 0, 1, 1);
    int32_t _enemiesAmount = 0;
    float _counterDuration = 1.0f;
    Timer* _showTimer = nullptr;

    static constexpr int32_t kBossesAmount = 2;

    void Reflect(FieldSet& f);

    void Win();
    void Lose();

    // Whether an end has been shown in this scene (the first end is the one shown).
    bool HasEnded() const { return _ended; }

private:
    void ShowPanel(bool delayed);
    void OnShowTimerCompleted();
    void ShowWinPanel();
    void ShowLosePanel();
    void Grow(RectTransform& panel, std::function<void()> then);
    static void SetCounter(Text* field, int value);

    std::function<void()> _showPanelDelegate;
    bool _ended = false;
    bool _listening = false;
};

}  // namespace bulwark
