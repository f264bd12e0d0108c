/*
 * Makes objects with a single collider and advances the engine by physics steps. The makers go
 * through Place, which sets layer and position before the collider is added.
 */
#include "support/PhysicsScene.h"

namespace bulwark {

void StepPhysics(Engine& engine, int steps) {
    const auto& time = engine.GetTime();
    // The small margin keeps rounding in fixedTime from costing an extra frame. From fixedTime 1.0
    // with a step of 0.02, steps = 3 runs until about 1.06; steps = 0 puts the target in the past
    // and runs no frame. If one tick holds several physics steps, the loop may pass the target.
    const double target = time.fixedTime + steps * static_cast<double>(time.fixedDeltaTime) - 1e-9;
    while (time.fixedTime < target) engine.Tick();
}

namespace {
GameObject& Place(Scene& scene, const std::string& name, const Vector3& at, int layer) {
    GameObject& go = scene.CreateObject(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    return go;
}
}  // namespace

GameObject& MakeSphere(Scene& scene, const std::string& name, const Vector3& at, float radius, bool trigger,
                       int layer) {
    GameObject& go = Place(scene, name, at, layer);
    go.AddComponent<SphereCollider>([&](SphereCollider& c) {
        c.radius = radius;
        c.isTrigger = trigger;
    });
    return go;
}

GameObject& MakeBox(Scene& scene, const std::string& name, const Vector3& at, const Vector3& size, bool trigger,
                    int layer) {
    GameObject& go = Place(scene, name, at, layer);
    go.AddComponent<BoxCollider>([&](BoxCollider& c) {
        c.size = size;
        c.isTrigger = trigger;
    });
    return go;
}

GameObject& MakeCapsule(Scene& scene, const std::string& name, const Vector3& at, float radius, float height,
                        bool trigger, int layer) {
    GameObject& go = Place(scene, name, at, layer);
    go.AddComponent<CapsuleCollider>([&](CapsuleCollider& c) {
        c.radius = radius;
        c.height = height;
        c.isTrigger = trigger;
    });
    return go;
}

}  // namespace bulwark
