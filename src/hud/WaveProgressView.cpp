#include "hud/WaveProgressView.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace bulwark {

namespace {
void SetActive(Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}
}  // namespace

void WaveProgressView::Awake() {
    if (!_barParent) return;
    _barParent->GetTransform().SetLocalScale(Vector3::Zero());
    _barParent->GetGameObject().SetActive(false);
}

void WaveProgressView::ShowBar() {
    if (!_barParent) return;
    Transform& t = _barParent->GetTransform();
    TransformTweens::Kill(t);
    GameObject& bar = _barParent->GetGameObject();
    // A wave begun while the last one's bar is still shrinking: activated afresh all the same,
    // so what refreshes on activation (the wave label) does.
    if (bar.ActiveSelf()) bar.SetActive(false);
    bar.SetActive(true);
    TransformTweens::Scale(t, Vector3::One(), kShowHideDuration);
}

void WaveProgressView::Hide() {
    if (!_barParent) return;
    GameObject* bar = &_barParent->GetGameObject();
    // A show made after this hide kills it, so the completion never hides a bar shown again.
    TransformTweens::Scale(_barParent->GetTransform(), Vector3::Zero(), kShowHideDuration).OnComplete([bar] {
        bar->SetActive(false);
    });
}

void WaveProgressView::ShowSimpleWave() {
    ShowBar();
    SetActive(_bossIcon, false);
    SetActive(_bossHPBar, false);
    SetActive(_followBar, false);
    SetActive(_waveProgressBar, true);
    if (_waveProgressBar) _waveProgressBar->SetValue(1);
}

void WaveProgressView::ShowBossWave() {
    ShowBar();
    SetActive(_bossIcon, true);
    SetActive(_bossHPBar, true);
    SetActive(_followBar, true);
    SetActive(_waveProgressBar, true);
    if (_waveProgressBar) _waveProgressBar->SetValue(1);
    if (_followBar) _followBar->SetFillAmount(0);
    if (_bossHPBar) _bossHPBar->SetFillAmount(0);
}

void WaveProgressView::UpdateWaveProgress(float progress) {
    if (!_waveProgressBar) return;
    // The last fill jumps to its end, and the next one sets out from there.
    if (waveFill_.IsActive()) waveFill_.Complete();
    if (!Tweens::Restart(waveFill_, 1 - progress, _barDuration))
        waveFill_ = Tweens::Property(*_waveProgressBar, &Slider::Value, &Slider::SetValue, 1 - progress, _barDuration);
    waveFill_.SetEase(_barEase);
}

void WaveProgressView::RemakeToHealthBar() {
    UpdateWaveProgress(1);
    if (_followBar) _followBar->SetFillAmount(1);
    if (_bossHPBar) _bossHPBar->SetFillAmount(1);
}

void WaveProgressView::UpdateBossProgress(float progress) {
    if (!_bossHPBar) return;
    if (bossFill_.IsActive()) bossFill_.Complete();
    if (followFill_.IsActive()) followFill_.Kill();
    GameObject& link = _bossHPBar->GetGameObject();
    if (!Tweens::Restart(bossFill_, progress, _barDuration)) {
        bossFill_ = Tweens::Property(*_bossHPBar, &Image::FillAmount, &Image::SetFillAmount, progress, _barDuration);
        bossFill_.SetLink(link);
    }
    bossFill_.SetEase(_barEase);
    if (!_followBar) return;
    // Restarted from where it stands on every hit and slower, it trails during a flurry of hits.
    if (!Tweens::Restart(followFill_, progress, _followBarDuration)) {
        followFill_ = Tweens::Property(*_followBar, &Image::FillAmount, &Image::SetFillAmount, progress, _followBarDuration);
        followFill_.SetLink(link);
    }
    followFill_.SetEase(_followBarEase);
}

void WaveProgressView::Reflect(FieldSet& f) {
    f.Field("_barParent", _barParent);
    f.Field("_bossIcon", _bossIcon);
    f.Field("_waveProgressBar", _waveProgressBar);
    f.Field("_bossHPBar", _bossHPBar);
    f.Field("_followBar", _followBar);
    f.Field("_barDuration", _barDuration, FieldRange::AtLeast(0));
    f.Field("_followBarDuration", _followBarDuration, FieldRange::AtLeast(0));
    f.Field("_barEase", _barEase);
    f.Field("_followBarEase", _followBarEase);
}

BULWARK_COMPONENT(WaveProgressView)

}  // namespace bulwark
