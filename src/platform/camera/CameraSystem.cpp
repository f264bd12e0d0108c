/*
 * Keeps the lists of enabled cameras and virtual cameras, which the components join and leave
 * themselves, and runs the brains over them. CameraUpdate hands itself to each enabled brain,
 * which calls back into Highest to learn what to show. The lists hold plain pointers, so a
 * component must be removed before it dies.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"

namespace bulwark {

CameraSystem::CameraSystem(Engine&) {}

void CameraSystem::CameraUpdate(float dt, float unscaledDt) {
    // A copy: a brain may enable or disable cameras. Kept between frames so it costs nothing.
    updating_.assign(cameras_.begin(), cameras_.end());
    for (Camera* camera : updating_) {
        // An earlier brain in this loop may have removed this camera; the search compares pointers
        // only, so a stale one is never followed.
        if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) continue;
        CameraBrain* brain = camera->GetComponent<CameraBrain>();
        if (brain && brain->IsActiveAndEnabled()) brain->UpdateView(*this, dt, unscaledDt);
    }
}

void CameraSystem::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

std::uint64_t CameraSystem::Add(VirtualCamera& camera) {
    if (std::find(virtuals_.begin(), virtuals_.end(), &camera) == virtuals_.end()) virtuals_.push_back(&camera);
    // The stamp grows even if the camera was already listed, and the first one is 1.
    return ++stamp_;
}

void CameraSystem::Remove(VirtualCamera& camera) { std::erase(virtuals_, &camera); }

Camera* CameraSystem::Main() const {
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled() && c->GetGameObject().Tag() == "MainCamera") return c;
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

VirtualCamera* CameraSystem::Highest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtuals_) {
        if (!v->IsActiveAndEnabled()) continue;
        // Priorities 10, 20, 20 with stamps 3, 1, 2 pick the last: 20 beats 10, then stamp 2 beats
        // 1.
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationStamp() > best->ActivationStamp()))
            best = v;
    }
    return best;
}

}  // namespace bulwark
