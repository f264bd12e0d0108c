/*
 * Spreads target choices over frames. Ask and Drain draw on one shared count, which StartFrame
 * resets on the first call in a new frame.
 */
#include "enemies/RetargetQueue.h"

#include <algorithm>

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bulwark {

void RetargetQueue::StartFrame() {
    const std::uint64_t frame = Time::FrameCount();
    if (frame == frame_) return;
    frame_ = frame;
    used_ = 0;
}

bool RetargetQueue::Choose(EnemyController* enemy) {
    if (!enemy || !enemy->ChoosingAgain() || !enemy->GetGameObject().ActiveInHierarchy()) return false;
    enemy->ChooseTarget();
    return true;
}

void RetargetQueue::Ask(EnemyController& enemy) {
    StartFrame();
    if (Waiting() == 0 && used_ < rate_) {
        ++used_;
        enemy.ChooseTarget();
        return;
    }
    line_.emplace_back(&enemy);
    // Rounded up: 100 waiting gives (100 + 15) / 16 = 7 a frame. The rate never drops while the
    // line lasts, so a shrinking line is not slowed.
    rate_ = std::max(rate_, (Waiting() + kFrames - 1) / kFrames);
}

void RetargetQueue::Drain() {
    StartFrame();
    while (Waiting() > 0 && used_ < rate_) {
        EnemyController* enemy = line_[head_].Get();
        line_[head_++].Reset();
        // An enemy that no longer needs a choice uses up none of the share.
        if (Choose(enemy)) ++used_;
    }
    if (Waiting() > 0) return;
    // Empty: the room stays for the next fall.
    line_.clear();
    head_ = 0;
    rate_ = kAtOnce;
}

}  // namespace bulwark
