#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

// Stands for a run of overlapping tweens of one value and one length, one per Play, that a view
// would start on every hit: of overlapping tweens of a value only the newest shows, so two tweens taking turns
// stand for all of them. A Play reruns the older of the two, from wherever the newer one has
// the value; the newer one, now older, keeps going beneath it until the rerun has set off
// from its value, and no longer, unless it would outlast the rerun. Each Play
// still arrives (the `arrived` handler runs with its payload) when its own tween would have
// ended, in the order of the plays. Once its queue of plays has grown to the most that
// overlap, playing costs no heap. The tweens run without delay, in scaled or real time as
// their maker set them.
//   RerunTween<Hit> fill([this](Hit& hit) { ... });
//   fill.Play(0.7f, 0.5f, [&](float end, float d) { return Tweens::Property(...); }, hit);
// Tweens killed from outside (their target or link gone, Tweens::Kill) take their pending
// arrivals with them, as the separate tweens would have gone. A play shorter than the ones
// before it ends the run: they arrive with it.
template <class Payload>
class RerunTween {
public:
    using Arrived = std::function<void(Payload&)>;

    explicit RerunTween(Arrived arrived = nullptr) : arrived_(std::move(arrived)) {}
    RerunTween(const RerunTween&) = delete;  // its tweens call back into it
    RerunTween& operator=(const RerunTween&) = delete;
    ~RerunTween() {
        for (const Tween& t : tweens_)
            if (const auto& core = t.Lock()) core->Drop();
    }

    // `make(end, duration)` makes a tween the first time (or when it cannot be rerun).
    template <class T, class Make>
    void Play(const T& end, float duration, Make&& make, Payload payload = Payload()) {
        if (!tweens_[0].IsActive() && !tweens_[1].IsActive()) pending_.clear();  // killed from outside
        // From an arrival handler the tween calling back is left alone.
        const int slot = arriving_ >= 0 ? 1 - arriving_ : 1 - newest_;
        Tween& t = tweens_[slot];
        if (t.IsActive()) t.Kill();
        if (!Tweens::Restart(t, end, duration)) t = make(end, duration);
        t.SetDelay(0);
        newest_ = slot;
        beneath_ = tweens_[1 - slot].IsActive();
        Queue(Now() + duration, std::move(payload));
        RerunTween* self = this;
        t.OnUpdate([self, slot] { self->Updated(slot); }).OnComplete([self, slot] { self->Arrive(slot, true); });
    }

    // The newest run.
    const Tween& Current() const { return tweens_[newest_]; }
    bool IsPlaying() const { return tweens_[0].IsActive() || tweens_[1].IsActive(); }

private:
    // Room for a play in every frame of a run (at least 4), made at the first play.
    static std::size_t FirstRoom(double duration) {
        const float frame = Engine::Current().GetTime().unscaledDeltaTime;
        const double frames = duration / (frame > 1e-3f ? frame : 1.0f / 60.0f);
        return static_cast<std::size_t>(std::clamp(frames + 2, 4.0, 256.0));
    }

    struct Pending {
        double due;
        Payload payload;
        int count = 1;
    };

    void Queue(double due, Payload&& payload) {
        if constexpr (std::equality_comparable<Payload>) {
            // Plays of one frame with the same payload arrive together: one entry for them all
            // keeps the queue as short as the frames a run lasts, however many hits come.
            if (!pending_.empty() && pending_.back().due == due && pending_.back().payload == payload) {
                ++pending_.back().count;
                return;
            }
        }
        if (pending_.capacity() == 0) pending_.reserve(FirstRoom(due - Now()));
        pending_.push_back({due, std::move(payload)});
    }

    double Now() const {
        const auto& core = Current().Lock();
        const TimeState& time = Engine::Current().GetTime();
        return core && core->realtime ? time.realTime : time.scaledTime;
    }

    // Each frame of a run. Once the newest run has set off, from the value the older one left,
    // the older one only draws beneath it: if it would end no later, it is dropped, and the
    // newest one's frames bring its plays' arrivals instead.
    void Updated(int slot) {
        if (beneath_ && slot == newest_) {
            beneath_ = false;
            const auto& older = tweens_[1 - slot].Lock();
            const auto& newer = tweens_[slot].Lock();
            if (older && newer && older->IsActive() && !older->IsComplete() && older->duration <= newer->duration)
                older->Kill();
        }
        if (!pending_.empty()) Arrive(slot, false);
    }

    // Every play that is due; all of them once the newest run has ended. Handlers may play again.
    void Arrive(int slot, bool ended) {
        constexpr double kTolerance = 1e-6;  // as the tweens' own end
        const bool all = ended && slot == newest_;
        std::size_t n = pending_.size();
        const double now = Now();
        const int outer = arriving_;
        arriving_ = slot;
        while (n-- > 0 && !pending_.empty() && (all || pending_.front().due <= now + kTolerance)) {
            Pending p = std::move(pending_.front());
            pending_.erase(pending_.begin());
            for (int i = 0; i < p.count && arrived_; ++i) arrived_(p.payload);
        }
        arriving_ = outer;
    }

    Arrived arrived_;
    Tween tweens_[2];
    int newest_ = 0;
    int arriving_ = -1;  // the slot calling back, while it does
    bool beneath_ = false;  // the newest run set out over a running one
    std::vector<Pending> pending_;
};

}  // namespace bulwark
