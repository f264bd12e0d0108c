/*
 * Builds tweens that read and write a transform's position, rotation or scale through getter and
 * setter lambdas. The makers go through Make, which constructs the tweener, and Register, which
 * sets duration and target on the core before Tweens::Add takes it. The special tweeners either
 * settle their end value in Startup, once the start value is known, or shape the path in ValueAt.
 * The lambdas hold a bare pointer or reference to the transform, so the tween must not run on
 * after its object is gone; Register ties the two together.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

// Euler angles: with RotateMode::Fast each axis takes the short way from the start angles.
class EulerTweener final : public Tweener<Vector3> {
public:
    EulerTweener(Getter g, Setter s, Vector3 end, RotateMode mode) : Tweener(std::move(g), std::move(s), end), mode_(mode) {}

protected:
    void Startup() override {
        Tweener::Startup();
        // A relative end is an offset, not an angle to arrive at, so there is no shorter way to
        // look for.
        if (mode_ != RotateMode::Fast || relative) return;
        const Vector3& a = StartValue();
        Vector3& b = MutableEnd();
        // From 350 to 10 degrees the difference is +20, so the end becomes 370 and the turn passes
        // through 0 instead of going back 340 degrees. The end may therefore lie outside 0 to 360.
        b = {a.x + Mathf::DeltaAngle(a.x, b.x), a.y + Mathf::DeltaAngle(a.y, b.y), a.z + Mathf::DeltaAngle(a.z, b.z)};
    }

private:
    RotateMode mode_;
};

// The end handed to the base class is only a placeholder. Startup replaces it once, so moving the
// object or its target point later does not change the rotation aimed for.
class LookAtTweener final : public Tweener<Quaternion> {
public:
    LookAtTweener(Transform& t, Vector3 point, Vector3 up)
        : Tweener([&t] { return t.Rotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); }, Quaternion()),
          transform_(t), point_(point), up_(up) {}

protected:
    void Startup() override {
        Tweener::Startup();
        Vector3 dir = point_ - transform_.Position();
        // Within about 1e-6 units of the point there is no direction to look along, so the
        // rotation stays as it is.
        MutableEnd() = dir.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up_) : StartValue();
    }

private:
    Transform& transform_;
    Vector3 point_;
    Vector3 up_;
};

// Offset of a punch at eased progress e: out to the punch, then smaller swings, back to 0.
Vector3 PunchOffset(const Vector3& punch, int vibrato, float elasticity, float e) {
    // One segment more than the swings, for the way home. With vibrato 2 there are 3 segments
    // between the points 0, 1, -2/3 and 0 times the punch, at elasticity 1.
    const int segments = std::max(1, vibrato) + 1;
    e = Mathf::Clamp01(e);
    const float pos = e * static_cast<float>(segments);
    // At e = 1 pos equals segments; the cap keeps the last segment with u = 1, which lands exactly
    // on the zero end point.
    const int seg = std::min(segments - 1, static_cast<int>(pos));
    auto point = [&](int k) -> Vector3 {
        if (k <= 0 || k >= segments) return Vector3::Zero();
        float amplitude = 1.0f - static_cast<float>(k - 1) / static_cast<float>(segments);
        // Odd points swing forwards and even ones back, so elasticity 0 turns the even points into
        // returns to the start.
        return punch * (k % 2 == 1 ? amplitude : -amplitude * Mathf::Clamp01(elasticity));
    };
    float u = pos - static_cast<float>(seg);
    // The first segment leaves at full speed and slows into the peak; the later ones ease at both
    // ends, so the motion has no jolt at a turning point.
    u = seg == 0 ? std::sin(u * Mathf::PI * 0.5f) : 0.5f - 0.5f * std::cos(u * Mathf::PI);
    return Vector3::LerpUnclamped(point(seg), point(seg + 1), u);
}

// Adds the offset to the start value instead of blending towards an end, so the ease only sets how
// fast the swings are run through.
class PunchTweener final : public Tweener<Vector3> {
public:
    PunchTweener(Getter g, Setter s, Vector3 punch, int vibrato, float elasticity)
        : Tweener(std::move(g), std::move(s), Vector3()), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

protected:
    void Startup() override {
        Tweener::Startup();
        MutableEnd() = StartValue();  // a punch ends where it began
    }
    Vector3 ValueAt(float e) const override { return StartValue() + PunchOffset(punch_, vibrato_, elasticity_, e); }

private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

class JumpTweener final : public Tweener<Vector3> {
public:
    JumpTweener(Getter g, Setter s, Vector3 end, float height, int jumps)
        : Tweener(std::move(g), std::move(s), end), height_(height), jumps_(std::max(1, jumps)) {}

protected:
    Vector3 ValueAt(float e) const override {
        Vector3 v = Tweener::ValueAt(e);
        // With 2 jumps, e = 0.25 gives phase 0.5 and u = 0.5, the top of the first arc, where 4 *
        // u * (1 - u) is 1 and the lift is the full height. Each arc rises equally high above the
        // line.
        float phase = e * static_cast<float>(jumps_);
        float u = phase - std::floor(phase);
        // An ease that overshoots would otherwise begin another arc: with 2 jumps, e = 1.1 gives u
        // = 0.2 and a lift of 0.64 of the height.
        if (e >= 1.0f || e <= 0.0f) u = 0.0f;
        v.y += 4.0f * height_ * u * (1.0f - u);
        return v;
    }

private:
    float height_;
    int jumps_;
};

// The target is the transform's address, the same key that Kill and Complete below pass on. It is
// set before Tweens::Add, because a core already in a system has to be rekeyed through Retarget,
// as Tween::SetTarget does.
Tween Register(Transform& t, std::shared_ptr<TweenCore> core, float duration) {
    core->duration = std::max(0.0f, duration);
    core->target = &t;
    core->targetLife = t.GetGameObject().Life();
    core->targetObject = &t.GetGameObject();
    return Tweens::Add(std::move(core));
}

template <class T, class... Args>
Tween Make(Transform& t, float duration, Args&&... args) {
    return Register(t, std::make_shared<T>(std::forward<Args>(args)...), duration);
}

using V3 = Tweener<Vector3>;
using F = Tweener<float>;

std::function<Vector3()> WorldPos(Transform* t) { return [t] { return t->Position(); }; }
std::function<void(const Vector3&)> SetWorldPos(Transform* t) { return [t](const Vector3& v) { t->SetPosition(v); }; }
std::function<Vector3()> LocalPos(Transform* t) { return [t] { return t->LocalPosition(); }; }
std::function<void(const Vector3&)> SetLocalPos(Transform* t) {
    return [t](const Vector3& v) { t->SetLocalPosition(v); };
}

// One axis (0 x, 1 y, 2 z) of the world or local position.
Tween MoveAxis(Transform& t, int axis, bool local, float end, float duration) {
    Transform* p = &t;
    // Captures by value, since the lambdas outlive this call.
    auto get = [p, axis, local] {
        Vector3 v = local ? p->LocalPosition() : p->Position();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // Reads the position afresh on each write and changes one component, so MoveX and MoveY can
    // run together on one transform. A Move beside them would overwrite all three axes.
    auto set = [p, axis, local](const float& value) {
        Vector3 v = local ? p->LocalPosition() : p->Position();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        if (local) p->SetLocalPosition(v);
        else p->SetPosition(v);
    };
    return Make<F>(t, duration, get, set, end);
}

}  // namespace

Tween TransformTweens::Move(Transform& t, const Vector3& end, float duration) {
    return Make<V3>(t, duration, WorldPos(&t), SetWorldPos(&t), end);
}

Tween TransformTweens::LocalMove(Transform& t, const Vector3& end, float duration) {
    return Make<V3>(t, duration, LocalPos(&t), SetLocalPos(&t), end);
}

Tween TransformTweens::MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, false, end, duration); }
Tween TransformTweens::MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, false, end, duration); }
Tween TransformTweens::MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, false, end, duration); }
Tween TransformTweens::LocalMoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, true, end, duration); }
Tween TransformTweens::LocalMoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, true, end, duration); }
Tween TransformTweens::LocalMoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, true, end, duration); }

Tween TransformTweens::Rotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    Transform* p = &t;
    return Make<EulerTweener>(t, duration, [p] { return p->EulerAngles(); },
                              [p](const Vector3& e) { p->SetEulerAngles(e); }, end, mode);
}

Tween TransformTweens::LocalRotate(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    Transform* p = &t;
    return Make<EulerTweener>(t, duration, [p] { return p->LocalEulerAngles(); },
                              [p](const Vector3& e) { p->SetLocalEulerAngles(e); }, end, mode);
}

// Works on the rotation itself, which holds no count of full turns, so there is no RotateMode to
// choose.
Tween TransformTweens::RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* p = &t;
    return Make<Tweener<Quaternion>>(t, duration, [p] { return p->Rotation(); },
                                     [p](const Quaternion& q) { p->SetRotation(q); }, end);
}

Tween TransformTweens::LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* p = &t;
    return Make<Tweener<Quaternion>>(t, duration, [p] { return p->LocalRotation(); },
                                     [p](const Quaternion& q) { p->SetLocalRotation(q); }, end);
}

Tween TransformTweens::LookAt(Transform& t, const Vector3& worldPoint, float duration, const Vector3& up) {
    // The first t is for Register, the second goes to the tweener's constructor, which keeps it by
    // reference.
    return Make<LookAtTweener>(t, duration, t, worldPoint, up);
}

Tween TransformTweens::Scale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Make<V3>(t, duration, [p] { return p->LocalScale(); }, [p](const Vector3& s) { p->SetLocalScale(s); },
                    end);
}

Tween TransformTweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

Tween TransformTweens::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Make<PunchTweener>(t, duration, LocalPos(&t), SetLocalPos(&t), punch, vibrato, elasticity);
}

Tween TransformTweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Make<PunchTweener>(t, duration, [p] { return p->LocalScale(); },
                              [p](const Vector3& s) { p->SetLocalScale(s); }, punch, vibrato, elasticity);
}

Tween TransformTweens::PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                     float elasticity) {
    Transform* p = &t;
    // Shared, because getter and setter are separate lambdas that need the same base rotation. The
    // getter stores it and reports zero, so the tweened value is an Euler offset from it. The
    // getter must run before the setter, and not in mid-swing, or the swung rotation would become
    // the new base.
    auto start = std::make_shared<Quaternion>();
    // Swings about the starting rotation, so angles near 0/360 do not wrap.
    return Make<PunchTweener>(
        t, duration,
        [p, start] {
            *start = p->LocalRotation();
            return Vector3::Zero();
        },
        [p, start](const Vector3& e) { p->SetLocalRotation(*start * Quaternion::Euler(e)); }, punch, vibrato,
        elasticity);
}

Tween TransformTweens::Jump(Transform& t, const Vector3& end, float height, int jumps, float duration) {
    return Make<JumpTweener>(t, duration, WorldPos(&t), SetWorldPos(&t), end, height, jumps);
}

Tween TransformTweens::LocalJump(Transform& t, const Vector3& end, float height, int jumps, float duration) {
    return Make<JumpTweener>(t, duration, LocalPos(&t), SetLocalPos(&t), end, height, jumps);
}

// Matches by key alone: a tween given another target with SetTarget is not found here.
int TransformTweens::Kill(Transform& t, bool complete) { return Tweens::Kill(&t, complete); }
int TransformTweens::Complete(Transform& t) { return Tweens::Complete(&t); }

}  // namespace bulwark
