#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SystemPriority.h"

namespace bulwark {

class Animator;
class Engine;

// Advances every enabled Animator once per frame by scaled time, after the navigation agents
// have moved, and keeps the animator controllers read from content/animators/ (each file
// once per engine, shared by every animator that names it).
class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    int Priority() const override { return SystemPriority::Animation; }
    void FrameUpdate(float dt) override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t AnimatorCount() const;

    // "Player" reads <directory>/Player.json. A file with errors is read again on the next
    // request (so a fixed file can be picked up), and reports its errors each time.
    AnimatorController::ReadResult LoadController(const std::string& name);
    // By default the run's content folder's animators/.
    void SetControllerDirectory(std::filesystem::path directory);
    std::filesystem::path ControllerDirectory() const;

    static AnimationSystem& Current();

private:
    std::vector<Animator*> animators_;  // null: unregistered during an update
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    Engine& engine_;
    std::filesystem::path directory_;  // empty: the content folder's
    bool updating_ = false;
};

}  // namespace bulwark
