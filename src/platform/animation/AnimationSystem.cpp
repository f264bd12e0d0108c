/*
 * Advances the registered animators once a frame and caches the controllers they share. Animators
 * enter and leave one list through Register and Unregister, and FrameUpdate walks that list
 * calling Advance. Handlers run by Advance may change the list, so slots are nulled during the
 * walk and swept out after it. LoadController stands apart from the walk: it answers from a map
 * keyed by name and goes to disk only on a miss.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Engine.h"

namespace bulwark {

namespace {
constexpr std::size_t kPrefetchAhead = 4;
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Current() { return Engine::Current().System<AnimationSystem>(); }

void AnimationSystem::Register(Animator& animator) {
    // A second entry would advance the animator twice a frame. One that leaves and returns during
    // an update finds its old slot null, so it is appended and waits for the next frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing here would shift the later animators under FrameUpdate's index, skipping one and
    // leaving its saved count past the end.
    if (updating_) *it = nullptr;
    else animators_.erase(it);
}

std::size_t AnimationSystem::AnimatorCount() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::FrameUpdate(float dt) {
    updating_ = true;
    // By index: events may enable animators, which join at the end and run next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Animators lie all over the heap: ask for one a few places on while this one runs.
        if (i + kPrefetchAhead < count) __builtin_prefetch(animators_[i + kPrefetchAhead]);
        if (Animator* a = animators_[i]) a->Advance(dt);
    }
    updating_ = false;
    std::erase(animators_, nullptr);
}

void AnimationSystem::SetControllerDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
    // The map is keyed by name alone, so entries from the old directory would answer for the new
    // one. Animators already bound keep their controller through their own shared pointer.
    controllers_.clear();
}

std::filesystem::path AnimationSystem::ControllerDirectory() const {
    if (!directory_.empty()) return directory_;
    const std::filesystem::path& content = engine_.System<ContentLibrary>().Directory();
    return content.empty() ? std::filesystem::path() : content / "animators";
}

AnimatorController::ReadResult AnimationSystem::LoadController(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return {it->second, {}};
    AnimatorController::ReadResult result;
    if (!IsContentName(name)) {
        result.errors.push_back("animators/" + name + ": not an animator controller name");
        return result;
    }
    if (ControllerDirectory().empty()) {
        result.errors.push_back("animators/" + name + ".json: this engine has no content folder");
        return result;
    }
    result = AnimatorController::Load((ControllerDirectory() / (name + ".json")).string(), "animators/" + name + ".json");
    if (result.controller) controllers_[name] = result.controller;
    return result;
}

}  // namespace bulwark
