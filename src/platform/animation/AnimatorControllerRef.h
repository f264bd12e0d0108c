#pragma once

#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace bulwark {

// An editor field naming an animator controller file: "Player" is content/animators/Player.json.
// The content loader reads the file (once per run) when it reads the field; code may set
// `controller` directly.
struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;

    const AnimatorController* Get() const { return controller.get(); }
    explicit operator bool() const { return static_cast<bool>(controller); }
};

}  // namespace bulwark
