/*
 * Shows the win or lose panel once per scene. Win and Lose store which panel to open in
 * _showPanelDelegate, and ShowPanel then hides both panels and runs the show timer, whose
 * completion calls the stored function. Without a timer the panel opens directly. Both panels open
 * through Grow, and the win panel starts its counters only when it has finished growing.
 */
#include "waves/GameOverCanvas.h"

#include "foundation/Timer.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bulwark {

// A level ends once: a second end in the same scene (the castle falling after the win, say)
// would otherwise queue the other panel behind the first.
void GameOverCanvas::Win() {
    if (_ended) return;
    _ended = true;
    _showPanelDelegate = [this] { ShowWinPanel(); };
    ShowPanel(false);
}

void GameOverCanvas::Lose() {
    if (_ended) return;
    _ended = true;
    _showPanelDelegate = [this] { ShowLosePanel(); };
    ShowPanel(true);
}

void GameOverCanvas::ShowPanel(bool delayed) {
    if (_winPanel) _winPanel->GetGameObject().SetActive(false);
    if (_losePanel) _losePanel->GetGameObject().SetActive(false);
    if (!_showTimer) {
        OnShowTimerCompleted();  // no timer to wait for: show it now
        return;
    }
    if (!_listening) {
        _listening = true;
        _showTimer->Completed.Add(this, &GameOverCanvas::OnShowTimerCompleted);
    }
    _showTimer->StartTimer();
    // With a timer set, the win panel too opens only through Completed, so a win appears at once
    // only if Stop raises that event.
    if (!delayed) _showTimer->Stop();
}

void GameOverCanvas::OnShowTimerCompleted() {
    // Taken out and cleared before the call, so a further Completed from the timer finds nothing
    // to show. The explicit null is needed because a moved-from std::function has an unspecified
    // state.
    auto show = std::move(_showPanelDelegate);
    _showPanelDelegate = nullptr;
    if (show) show();
}

void GameOverCanvas::Grow(RectTransform& panel, std::function<void()> then) {
    Transform& t = panel.GetTransform();
    TransformTweens::Kill(t);
    // Scaled to zero before activation, or the panel could appear at full size before it grows.
    // Any earlier tween is killed first so that two do not fight over the scale.
    t.SetLocalScale(Vector3::Zero());
    panel.GetGameObject().SetActive(true);
    Tween grow = TransformTweens::Scale(t, Vector3::One(), _scaleDuration);
    // A curve without keys would hold the panel at zero: it grows with the default easing then.
    if (!_ease.Keys().empty()) grow.SetEase(_ease);
    grow.SetUpdate(true).SetLink(panel.GetGameObject());
    if (then) grow.OnComplete(std::move(then));
}

void GameOverCanvas::SetCounter(Text* field, int value) {
    if (field) field->SetText("- " + std::to_string(value));
}

void GameOverCanvas::ShowWinPanel() {
    // Both fields are reset before the panel grows, so it opens with "- 0" rather than the text
    // stored in the scene.
    SetCounter(_enemiesAmountField, 0);
    SetCounter(_bossAmountField, 0);
    if (!_winPanel) return;
    GameObject* panel = &_winPanel->GetGameObject();
    // Runs after the growth ends. The counters capture the text fields themselves and are linked
    // to the panel's object.
    Grow(*_winPanel, [this, panel] {
        Text* enemies = _enemiesAmountField;
        Text* bosses = _bossAmountField;
        Tweens::Counter(0, _enemiesAmount, _counterDuration, [enemies](int v) { SetCounter(enemies, v); })
            .SetUpdate(true)
            .SetLink(*panel);
        // With the default duration this goes from "- 0" to "- 2" in one second.
        Tweens::Counter(0, kBossesAmount, _counterDuration, [bosses](int v) { SetCounter(bosses, v); })
            .SetUpdate(true)
            .SetLink(*panel);
    });
}

void GameOverCanvas::ShowLosePanel() {
    if (_losePanel) Grow(*_losePanel, nullptr);
}

void GameOverCanvas::Reflect(FieldSet& f) {
    f.Field("_winPanel", _winPanel);
    f.Field("_losePanel", _losePanel);
    f.Field("_enemiesAmountField", _enemiesAmountField);
    f.Field("_bossAmountField", _bossAmountField);
    f.Field("_scaleDuration", _scaleDuration);
    f.Field("_ease", _ease);
    f.Field("_enemiesAmount", _enemiesAmount);
    f.Field("_counterDuration", _counterDuration);
    f.Field("_showTimer", _showTimer);
}

BULWARK_COMPONENT(GameOverCanvas)
BULWARK_OPERATIONS(GameOverCanvas, ops.Add("Win", &GameOverCanvas::Win); ops.Add("Lose", &GameOverCanvas::Lose);)

}  // namespace bulwark
