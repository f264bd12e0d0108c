#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Animator;
class FieldSet;
class Transform;

// Drives the enemy model's animator through its first two parameters: run and punch (bools).
class EnemyAnimationsController : public Component {
public:
    class Animator* _animator = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Run();
    void Idle();
    void Punch();
    void Stop();

    class Animator* Animator() const { return _animator; }
    Transform* AnimatorTransform() const;

private:
    bool TakeParameters();
    void Set(int hash, bool value);

    int _runParamHash = 0;
    int _punchParamHash = 0;
    bool _hasParameters = false;
    bool _reported = false;
};

}  // namespace bulwark
