#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Animator;
class FieldSet;

// A web's wobble: the first (boolean) parameter of its animator.
class WebAnimationsController : public Component {
public:
    class Animator* _animator = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

    void Move();
    void StopMove();

private:
    bool TakeParameter();

    int _moveHash = 0;
    bool _hasParameter = false;
};

}  // namespace bulwark
