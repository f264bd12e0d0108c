/*
 * Gives physics tests shapes to collide, a way to step the simulation and a component that writes
 * down contacts. A test makes its objects, adds a ContactLog to one, calls StepPhysics and
 * compares the lines from Take with those it expects.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace bulwark {

// Runs frames until `steps` more physics steps have run.
void StepPhysics(Engine& engine, int steps = 1);

// The makers add a collider and nothing else, so a test adds any further component itself through
// the returned object.
GameObject& MakeSphere(Scene& scene, const std::string& name, const Vector3& at, float radius, bool trigger,
                       int layer = 0);
GameObject& MakeBox(Scene& scene, const std::string& name, const Vector3& at, const Vector3& size, bool trigger,
                    int layer = 0);
GameObject& MakeCapsule(Scene& scene, const std::string& name, const Vector3& at, float radius, float height,
                        bool trigger, int layer = 0);

// Writes every contact its object receives as "<kind> <other object>".
struct ContactLog : Component {
    // Kept in order of arrival with repeats, so an overlap that lasts adds a line for every stay
    // call.
    std::vector<std::string> lines;

    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.Name()); }
    void OnTriggerStay(Collider& other) override { lines.push_back("stay " + other.Name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.Name()); }
    // Collisions log only their start and end; there is no stay line for them as there is for
    // triggers.
    void OnCollisionEnter(const Collision& c) override { lines.push_back("hit " + c.collider->Name()); }
    void OnCollisionExit(const Collision& c) override { lines.push_back("part " + c.collider->Name()); }

    // Leaves an empty list behind, so the next call returns only later contacts.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

}  // namespace bulwark
