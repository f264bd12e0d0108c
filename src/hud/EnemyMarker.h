#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "combat/Attacker.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class Camera;
class EnemyController;
class FieldSet;
class FrameCanvasSize;
class Image;
class RectTransform;

// One enemy's mark on the HUD canvas: while the enemy is off screen it sits at the canvas's
// border where the enemy lies, pointing at it; it swells out when the enemy comes into view or
// dies. Positions are canvas units from the canvas's lower-left corner.
class EnemyMarker : public Component {
public:
    Image* _markerImage = nullptr;
    float _border = 25;
    float _showDuration = 0.5f;
    Ease _showEase = Ease::OutBack;
    float _hideDuration = 0.5f;
    float _hidePunchPower = 1.5f;
    Ease _hideEase = Ease::OutQuad;
    // Optional: a small picture on the marker's rim on the enemy's side. The UI draws no
    // rotation, so this, not the marker's turn, shows where the enemy is; it shows with the marker.
    Image* _pointer = nullptr;
    float _pointerDistance = 30;

    void Reflect(FieldSet& f);
    void LateUpdate() override;
    void OnDestroy() override;

    // Markers on one canvas may share its size, read once a frame; without it the marker reads
    // the canvas on its own.
    void Init(RectTransform& canvas, EnemyController& target, std::shared_ptr<FrameCanvasSize> canvasSize = nullptr);

    bool IsShown() const { return !_isVisible; }
    // The enemy's place on the canvas: mirrored through the camera when it is behind it.
    Vector3 GetTargetScreenPoint() const;
    bool IsVisible(const Vector3& point) const;
    Vector3 GetClampedScreenPosition(const Vector3& screenPoint) const;

private:
    void OnTargetReborned(EnemyController* const& enemy);
    void OnTargetDied(Attacker* const& attacker);
    void Show();
    void Hide();
    // Scales the marker with its one tween, run again on every show and hide.
    void ScaleTo(const Vector3& scale, float duration, Ease ease);
    void OnHidden();
    Camera* MainCamera() const;
    Vector2 CanvasSize() const;
    Vector3 ScreenPoint(Vector2 canvas) const;
    static bool IsVisible(const Vector3& point, Vector2 canvas);
    Vector3 ClampedPosition(const Vector3& screenPoint, Vector2 canvas) const;
    void Place(const Vector3& screenPoint, Vector2 canvas);
    void PlacePointer(const Vector3& up);

    mutable Camera* _camera = nullptr;
    mutable LifeWatch _cameraLife;
    RectTransform* _canvas = nullptr;
    std::shared_ptr<FrameCanvasSize> _canvasSize;
    RectTransform* _rect = nullptr;
    EnemyController* _target = nullptr;
    LifeWatch _targetLife;
    LifeWatch _markerImageLife;
    Tween _scaleTween;
    Vector3 _center;
    bool _isVisible = false;
    bool _isVisibleOld = false;
    bool _isTargetAlive = true;
    bool _hasUpdated = false;
    // What the marker was last placed for, and its transform's stamp after.
    struct Placed {
        Vector3 point;
        Vector2 canvas;
        float border = 0, pointerDistance = 0;
        std::uint32_t stamp = 0;
        bool operator==(const Placed&) const = default;
    };
    std::optional<Placed> _placed;
};

}  // namespace bulwark
