/*
 * Drives particle emitters through a real Engine, frame by frame, and checks how many particles
 * live and where they are. Make builds one object with a ParticleSystem, a test starts it with
 * Play or adds particles directly with Emit, and particles age and move as the engine advances.
 * Results are read from the count, the particle list and the playing state. Times fall on whole
 * frames, so tests compare with a particle's own age or allow a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {
namespace {

// One emitter at (0, 1, 0), straight up unless a test turns it.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The test's setup runs after the two defaults, so it can override them, and before the
    // component wakes, which playOnAwake depends on. With the rate at 0, particles come from
    // bursts or Emit alone unless a test sets a rate.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup) {
        Scene& s = engine.LoadEmptyScene("Particles");
        GameObject& o = s.CreateObject("Dust");
        o.GetTransform().SetLocalPosition(Vector3(0, 1, 0));
        return o.AddComponent<ParticleSystem>([&setup](ParticleSystem& p) {
            p.rateOverTime = 0;
            p.shapeAngle = 0;
            setup(p);
        });
    }

    // Owns the scene behind the reference that Make returns, so that reference must not outlive
    // the test.
    Engine engine;  // 60 frames a second
};

TEST_F(ParticleSystemTest, BurstsComeOutAtTheirTimeInEveryLoop) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.duration = 0.5f;
        s.looping = true;
        // Longer than the whole test, so the count equals everything emitted so far.
        s.startLifetime = 10;
        s.bursts = {{0.0f, 5}, {0.25f, 2}};
    });
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    engine.StepFrames(1);
    EXPECT_EQ(p.ParticleCount(), 5);
    engine.AdvanceSeconds(0.25f);
    EXPECT_EQ(p.ParticleCount(), 7);
    // About 1.27 seconds have now passed, so the loops starting at 0, 0.5 and 1 have each given
    // both bursts: 3 * (5 + 2) = 21.
    engine.AdvanceSeconds(1.0f);  // two more loops
    EXPECT_EQ(p.ParticleCount(), 21);
}

TEST_F(ParticleSystemTest, RateEmitsItsShareOfEveryFrame) {
    struct Case {
        float rate, seconds;
    };
    // None of these rates gives whole particles per frame: 30 makes half a one and 7 about 0.12.
    // The fraction has to carry over between frames, or the slow rates would emit nothing.
    for (Case c : {Case{30, 1}, Case{7, 2}, Case{100, 0.5f}}) {
        SCOPED_TRACE(c.rate);
        ParticleSystem& p = Make([&c](ParticleSystem& s) {
            s.rateOverTime = c.rate;
            s.looping = true;
            s.startLifetime = 100;
        });
        p.Play();
        engine.AdvanceSeconds(c.seconds);
        EXPECT_NEAR(p.ParticleCount(), c.rate * c.seconds, 1.0);
    }
}

// Set in code past what content allows, the rate and the limit still stop at the engine's cap
// (the emitter never spends a frame on millions of calls).
TEST_F(ParticleSystemTest, EmissionStopsAtTheEnginesCapWhateverTheRate) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.looping = true;
        // One frame of 1/60 second spans more than 16000 loops of this length, each with its own
        // huge burst.
        s.duration = 1e-6f;
        s.startLifetime = 100;
        s.rateOverTime = 2147483647.0f;
        s.maxParticles = 2147483647;
        s.bursts = {{0.0f, 2147483647}};
    });
    p.Play();
    engine.StepFrames(3);
    EXPECT_EQ(p.ParticleCount(), ParticleSystem::kMaxParticles);
    // One frame's share of this rate is about 5.7e36, far beyond an int, so the limit has to apply
    // before any conversion to a count.
    p.rateOverTime = 3.4e38f;
    engine.StepFrames(1);
    EXPECT_EQ(p.ParticleCount(), ParticleSystem::kMaxParticles);
}

TEST_F(ParticleSystemTest, ParticlesFlyAtStartSpeedAndFallWithGravity) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.startSpeed = 4;
        s.gravityModifier = 0.5f;
        s.startLifetime = 5;
    });
    p.Emit(1);
    engine.AdvanceSeconds(0.5f);
    const Particle& one = p.Particles().at(0);
    // The age, not the nominal half second, goes into the formulas, so a frame more or less does
    // not matter. At t = 0.5 the pull is 4.905, the speed 4 - 2.45 = 1.55 and the height 1 + 2 -
    // 0.61 = 2.39.
    const float t = one.age;
    EXPECT_NEAR(t, 0.5f, 1.0f / 60);
    EXPECT_NEAR(one.velocity.y, 4 - 9.81f * 0.5f * t, 1e-3f);
    // Stepped once a frame, the fall lags the exact parabola by at most one frame's worth.
    EXPECT_NEAR(p.WorldPosition(one).y, 1 + 4 * t - 0.5f * 9.81f * 0.5f * t * t, 0.05f);
    EXPECT_NEAR(one.position.x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheConeAboutLocalUp) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.shapeAngle = 30;
        s.startLifetime = 5;
    });
    p.GetTransform().SetLocalEulerAngles(Vector3(90, 0, 0));  // local up is now world forward
    p.Emit(200);
    float widest = 0;
    for (const Particle& one : p.Particles())
        widest = std::max(widest, Vector3::Angle(one.velocity, Vector3::Forward()));
    // The hundredth of a degree allows for rounding. The lower bound shows that 200 particles
    // really spread over the cone and do not all leave along its axis.
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20.0f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifeCurves) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.startLifetime = 2;
        s.startSize = 3;
        s.startColor = Color(1, 1, 1, 0.5f);
        s.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
        s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 0, 0, 0)}};
    });
    p.Emit(1);
    engine.AdvanceSeconds(1.0f);
    const Particle& one = p.Particles().at(0);
    // The fraction of life used, which both curves are read at. Halfway, the size is 3 * 0.5 =
    // 1.5, green is 0.5 and alpha is 0.5 * 0.5 = 0.25, as the start values are multiplied by the
    // curves.
    const float share = one.age / 2;
    EXPECT_NEAR(one.size, 3 * (1 - share), 1e-4f);
    EXPECT_NEAR(one.color.r, 1, 1e-5f);
    EXPECT_NEAR(one.color.g, 1 - share, 1e-4f);
    EXPECT_NEAR(one.color.a, 0.5f * (1 - share), 1e-4f);
}

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.duration = 0.5f;
        s.startLifetime = 1;
        s.bursts = {{0, 4}};
    });
    p.Play();
    // Past the duration of 0.5 but within the lifetime of 1: emission is over, yet the system
    // counts as playing while its four particles live.
    engine.AdvanceSeconds(0.75f);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 4);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.HasLiveParticles());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveOut) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.looping = true;
        s.rateOverTime = 60;
        s.startLifetime = 0.5f;
    });
    p.Play();
    engine.AdvanceSeconds(0.3f);
    const int before = p.ParticleCount();
    // About 18 are expected after 0.3 seconds at 60 a second, and none is old enough to have died.
    ASSERT_GT(before, 10);
    p.Stop();
    // After Stop this is false at once, even with particles alive, unlike a one-shot that runs out
    // by itself.
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.HasLiveParticles());
    engine.StepFrames(1);
    EXPECT_LE(p.ParticleCount(), before);
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0);

    p.Play();
    engine.AdvanceSeconds(0.2f);
    EXPECT_GT(p.ParticleCount(), 0);
    // The opposite of Stop: the particles go, but emission carries on.
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsEmitting());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterLocalOnesComeAlong) {
    struct Case {
        ParticleSpace space;
        float expectedX;
    };
    for (Case c : {Case{ParticleSpace::World, 0}, Case{ParticleSpace::Local, 5}}) {
        ParticleSystem& p = Make([&c](ParticleSystem& s) {
            s.simulationSpace = c.space;
            // Without a speed of their own, any sideways shift of the particles comes from the
            // emitter.
            s.startSpeed = 0;
            s.startLifetime = 5;
        });
        // Emitted while the emitter is still at x = 0. After the move, a world particle stays at 0
        // and a local one is carried to 5.
        p.Emit(1);
        p.GetTransform().SetLocalPosition(Vector3(5, 1, 0));
        engine.StepFrames(2);
        EXPECT_NEAR(p.WorldPosition(p.Particles().at(0)).x, c.expectedX, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, KeepsAtMostMaxParticles) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.maxParticles = 8;
        s.startLifetime = 5;
    });
    // The 12 particles over the limit are dropped.
    p.Emit(20);
    EXPECT_EQ(p.ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndPlayOnAwakeRestartsOnActivation) {
    ParticleSystem& p = Make([](ParticleSystem& s) {
        s.playOnAwake = true;
        s.looping = true;
        s.rateOverTime = 60;
        s.startLifetime = 5;
    });
    // True without a call to Play, since playOnAwake was set before the component woke.
    EXPECT_TRUE(p.IsPlaying());
    engine.AdvanceSeconds(0.2f);
    ASSERT_GT(p.ParticleCount(), 0);
    // Deactivation ends emission and also removes the living particles, which Stop would have left
    // to live out.
    p.GetGameObject().SetActive(false);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(engine.System<ParticleSimulation>().Count(), 0u);
    p.GetGameObject().SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    engine.AdvanceSeconds(0.2f);
    EXPECT_GT(p.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesTheSimulation) {
    ParticleSystem& p = Make([](ParticleSystem& s) { s.startLifetime = 5; });
    p.Emit(1);
    engine.GetTime().timeScale = 0;
    // Scaled time stands still at a scale of 0, so the test advances by real seconds; the
    // particle's age must stay at 0.
    engine.AdvanceRealSeconds(0.5f);
    EXPECT_FLOAT_EQ(p.Particles().at(0).age, 0);
}

}  // namespace
}  // namespace bulwark
