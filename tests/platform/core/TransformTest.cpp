/*
 * Checks how transforms turn local values into world ones along the parent chain, and how a world
 * value written under a parent is solved back into a local one. Most tests build a small hierarchy
 * in the fixture's scene, write to one transform and read another. The later tests deal with world
 * values kept between reads: a write has to refresh everything below it and change the world
 * stamp, while writing the same value again must leave the stamps alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compares two rotations by where they take the three axes, because a quaternion and its negation
// are the same rotation yet differ in every non-zero component.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) ExpectNear(a * axis, b * axis);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Transform");

    // Parent at (10, 0, 0), turned 90° about y, scaled 2; child at local (0, 0, 1).
    Transform& Parent() {
        // The object has no parent of its own, so the world position and rotation set here are its
        // local ones too.
        Transform& t = scene.CreateObject("Parent").GetTransform();
        t.SetPosition({10, 0, 0});
        t.SetRotation(Quaternion::Euler(0, 90, 0));
        t.SetLocalScale({2, 2, 2});
        return t;
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughEveryParent) {
    Transform& parent = Parent();
    Transform& child = scene.CreateObject("Child", &parent.GetGameObject()).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    child.SetLocalScale({1, 3, 1});
    Transform& grand = scene.CreateObject("Grand", &child.GetGameObject()).GetTransform();
    grand.SetLocalPosition({0, 1, 0});

    ExpectNear(child.Position(), {12, 0, 0});  // forward turned to +x, doubled
    ExpectSameRotation(child.Rotation(), Quaternion::Euler(0, 180, 0));
    // Scales multiply axis by axis: 2 * {1, 3, 1} = {2, 6, 2}.
    ExpectNear(child.LossyScale(), {2, 6, 2});
    // One local unit up is stretched by the child's world scale of 6 in y, so it lands at y = 6;
    // the child's half turn about y leaves that axis alone.
    ExpectNear(grand.Position(), {12, 6, 0});
    ExpectNear(child.Forward(), Vector3::Back());
    // Points take scale, rotation and position: one unit forward becomes two along +x, and 10 + 2
    // = 12.
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions are only rotated: the result keeps length 1 although the parent's scale is 2.
    ExpectNear(parent.TransformDirection(Vector3::Forward()), Vector3::Right());
    ExpectNear(parent.InverseTransformDirection(Vector3::Right()), Vector3::Forward());
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentSolvesTheLocalOnes) {
    Transform& parent = Parent();
    Transform& child = scene.CreateObject("Child", &parent.GetGameObject()).GetTransform();
    child.SetPosition({10, 4, 2});
    ExpectNear(child.Position(), {10, 4, 2});
    // The offset from the parent is (0, 4, 2), halved by its scale to (0, 2, 1). The parent's
    // quarter turn takes local x to world -z, so the 1 along z becomes -1 in local x.
    ExpectNear(child.LocalPosition(), {-1, 2, 0});
    child.SetRotation(Quaternion::Identity());
    // The parent's +90 degrees about y must be cancelled to leave no world rotation, hence -90.
    ExpectSameRotation(child.LocalRotation(), Quaternion::Euler(0, -90, 0));
    child.Translate({1, 0, 0});
    // The step is not measured in the parent's space, where it would have gone two units along -z.
    // The child's own axes match the world's here, so x goes from 10 to 11.
    ExpectNear(child.Position(), {11, 4, 2});
}

// One way of moving an object to another parent: which values have to survive, and whether it goes
// under the new parent or becomes a root.
struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    bool toRoot;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldPlacementUnlessAskedOtherwise) {
    const ReparentCase& c = GetParam();
    Transform& oldParent = Parent();
    Transform& newParent = scene.CreateObject("NewParent").GetTransform();
    newParent.SetPosition({0, 5, 0});
    newParent.SetRotation(Quaternion::Euler(0, 0, 90));
    // Turned and scaled unevenly on purpose, so that it differs from the old parent in every
    // respect and a missed conversion shows.
    newParent.SetLocalScale({1, 4, 1});
    Transform& obj = scene.CreateObject("Obj", &oldParent.GetGameObject()).GetTransform();
    obj.SetLocalPosition({1, 2, 3});
    obj.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    obj.SetLocalScale({1, 1, 0.5f});
    // World values have to be read before the move, as afterwards they are computed through the
    // new parent.
    Vector3 worldPos = obj.Position();
    Quaternion worldRot = obj.Rotation();
    Vector3 worldScale = obj.LossyScale();

    obj.SetParent(c.toRoot ? nullptr : &newParent, c.worldPositionStays);
    // The object's own parent has to follow a change made through its transform.
    EXPECT_EQ(obj.GetGameObject().Parent(), c.toRoot ? nullptr : &newParent.GetGameObject());
    if (c.worldPositionStays) {
        ExpectNear(obj.Position(), worldPos);
        ExpectSameRotation(obj.Rotation(), worldRot);
        // World scale is compared only for a root. Under an unevenly scaled parent that is turned
        // against the object, the true result can be a shear, which no scale per axis can express.
        if (c.toRoot) ExpectNear(obj.LossyScale(), worldScale);
    } else {
        // With worldPositionStays false the local values are carried over untouched, so the
        // object's world placement jumps with its new parent.
        ExpectNear(obj.LocalPosition(), {1, 2, 3});
        ExpectSameRotation(obj.LocalRotation(), Quaternion::Euler(10, 20, 30));
        ExpectNear(obj.LocalScale(), {1, 1, 0.5f});
    }
}

INSTANTIATE_TEST_SUITE_P(Transform, ReparentTest,
                         ::testing::Values(ReparentCase{"KeepWorldUnderNewParent", true, false},
                                           ReparentCase{"KeepLocalUnderNewParent", false, false},
                                           ReparentCase{"KeepWorldToRoot", true, true},
                                           ReparentCase{"KeepLocalToRoot", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ReparentingIntoItsOwnSubtreeIsRefused) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a);
    LogCapture capture;
    // B already hangs under A, so this would close a loop and cut both off from the scene's roots.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    // The error names the object that was to be moved, not the parent asked for.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'A'"));
    // Finding B by its path shows that the refused calls left the hierarchy whole.
    EXPECT_EQ(scene.Find("A/B"), &b);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetAndIgnoresItsOwnPosition) {
    // The eye sits under a turned and scaled parent, so aiming in world space has to be solved
    // into a local rotation.
    Transform& parent = Parent();
    Transform& eye = scene.CreateObject("Eye", &parent.GetGameObject()).GetTransform();
    eye.SetPosition({10, 0, 5});
    // The targets lie ahead, to the left, up to one side and down behind. The third, for example,
    // is off by (3, 4, 0), so forward must become (0.6, 0.8, 0). None is straight above or below,
    // where a level right axis would not be settled.
    for (Vector3 target : {Vector3{10, 0, 15}, Vector3{0, 0, 5}, Vector3{13, 4, 5}, Vector3{10, -3, 1}}) {
        eye.LookAt(target);
        ExpectNear(eye.Forward(), (target - eye.Position()).Normalized());
        EXPECT_NEAR(Vector3::Dot(eye.Right(), Vector3::Up()), 0.0f, 1e-5f) << "no roll";
    }
    Quaternion before = eye.Rotation();
    eye.LookAt(eye.Position());  // no direction: nothing changes
    ExpectSameRotation(eye.Rotation(), before);
}

TEST_F(TransformTest, RotateTurnsAboutLocalAxesAndEulerPropertiesAgree) {
    Transform& t = scene.CreateObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0});  // pitch about its own right axis, which now points along -z
    // Turning about the world's x axis instead would have left forward at +x, so this tells the
    // two apart.
    ExpectNear(t.Forward(), Vector3::Down());
    t.SetLocalEulerAngles({10, 20, 30});
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30}, 1e-3f);
    // Without a parent, world and local angles agree. The tolerance is wider because these are
    // degrees that went through a quaternion and back.
    ExpectNear(t.EulerAngles(), {10, 20, 30}, 1e-3f);
}

// Two equal chains (root, middle, leaf, plus a spare root to move under): one has had its world
// values read before a write, the other is read only after it, so a stale cached value shows.
struct Chain {
    Transform *root, *middle, *leaf, *spare;
    // Gives each chain the same values, with a turned root and an unevenly scaled middle, so that
    // a change high up alters position, rotation or scale further down.
    Chain(Scene& scene) {
        root = &scene.CreateObject("Root").GetTransform();
        middle = &scene.CreateObject("Middle", &root->GetGameObject()).GetTransform();
        leaf = &scene.CreateObject("Leaf", &middle->GetGameObject()).GetTransform();
        // Stands outside the chain, with its own offset and a scale of 3, so that moving under it
        // changes what the chain below inherits.
        spare = &scene.CreateObject("Spare").GetTransform();
        root->SetPosition({1, 2, 3});
        root->SetRotation(Quaternion::Euler(0, 30, 0));
        middle->SetLocalPosition({0, 1, 2});
        middle->SetLocalScale({2, 1, 2});
        leaf->SetLocalPosition({1, 0, 0});
        spare->SetPosition({-5, 0, 4});
        spare->SetLocalScale({3, 3, 3});
    }
    void Read() const {
        // The results are thrown away: the reads are there so that world values already worked out
        // exist before the write under test.
        for (const Transform* t : {root, middle, leaf, spare}) (void)t->Position(), (void)t->Rotation(), (void)t->LossyScale();
    }
};

// A named change that can be applied to any chain, so the same write is played on both.
struct Write {
    const char* name;
    std::function<void(Chain&)> apply;
};

class TransformWriteTest : public TransformTest, public ::testing::WithParamInterface<Write> {};

TEST_P(TransformWriteTest, EveryWriteRefreshesTheWorldValuesBelowIt) {
    Chain read(scene), fresh(scene);
    // Only this chain is read; reading the other one as well would take away what the comparison
    // rests on.
    read.Read();
    const std::uint32_t before = read.leaf->WorldStamp();
    GetParam().apply(read);
    GetParam().apply(fresh);
    for (auto [a, b] : {std::pair{read.root, fresh.root}, std::pair{read.middle, fresh.middle}, std::pair{read.leaf, fresh.leaf}}) {
        // Compared with equality and not a tolerance: both chains went through the same writes, so
        // their arithmetic is the same and a difference points to a value left from before the
        // write.
        EXPECT_EQ(a->Position(), b->Position()) << a->GetGameObject().Name();
        EXPECT_EQ(a->Rotation(), b->Rotation()) << a->GetGameObject().Name();
        EXPECT_EQ(a->LossyScale(), b->LossyScale()) << a->GetGameObject().Name();
    }
    // Each case writes to the leaf or to something above it, so the leaf's stamp has to move. That
    // includes ReparentKeepingWorld, where its placement stays the same.
    EXPECT_NE(read.leaf->WorldStamp(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TransformWriteTest,
    ::testing::Values(Write{"LocalPosition", [](Chain& c) { c.root->SetLocalPosition({4, 0, 1}); }},
                      Write{"LocalRotation", [](Chain& c) { c.root->SetLocalRotation(Quaternion::Euler(10, 0, 0)); }},
                      Write{"LocalScale", [](Chain& c) { c.middle->SetLocalScale({1, 1, 5}); }},
                      Write{"LocalEulerAngles", [](Chain& c) { c.middle->SetLocalEulerAngles({0, 45, 0}); }},
                      Write{"Position", [](Chain& c) { c.root->SetPosition({0, 0, 9}); }},
                      Write{"Rotation", [](Chain& c) { c.middle->SetRotation(Quaternion::Euler(0, 0, 20)); }},
                      Write{"EulerAngles", [](Chain& c) { c.root->SetEulerAngles({0, 0, 20}); }},
                      Write{"Translate", [](Chain& c) { c.root->Translate({1, 1, 1}); }},
                      Write{"Rotate", [](Chain& c) { c.middle->Rotate({0, 15, 0}); }},
                      Write{"LookAt", [](Chain& c) { c.root->LookAt({7, 0, -7}); }},
                      Write{"LeafItself", [](Chain& c) { c.leaf->SetLocalPosition({0, 0, 3}); }},
                      Write{"ReparentKeepingWorld", [](Chain& c) { c.middle->SetParent(c.spare, true); }},
                      Write{"ReparentKeepingLocal", [](Chain& c) { c.middle->SetParent(c.spare, false); }},
                      Write{"ReparentToRoot", [](Chain& c) { c.middle->SetParent(nullptr, false); }},
                      Write{"DeactivateThenMove", [](Chain& c) {
                                // A write made while the object is inactive must not get lost:
                                // once it is active again, the values below have to show the move.
                                c.root->GetGameObject().SetActive(false);
                                c.root->SetPosition({2, 2, 2});
                                c.root->GetGameObject().SetActive(true);
                            }}),
    [](const ::testing::TestParamInfo<Write>& info) { return std::string(info.param.name); });

// An agent standing still is written where it stands every frame: a write of the value already
// held leaves the transform and everything below it as they were, stamps included; a write
// that differs in any bit (a -0 for a 0) is a change.
TEST_F(TransformTest, AWriteOfTheValueAlreadyHeldChangesNoStamp) {
    Chain c(scene);
    c.middle->SetRotation(Quaternion::Euler(0, 0, 20));
    c.leaf->SetPosition({3, 1, 4});  // solved under its parents once
    // These run one after another on the same chain, which works because none of them may change
    // anything. PositionAgain repeats the literal given above and not the value read back, which
    // could differ from it in the last bits.
    const Write same[] = {
        {"LocalPosition", [](Chain& c) { c.root->SetLocalPosition(c.root->LocalPosition()); }},
        {"LocalScale", [](Chain& c) { c.middle->SetLocalScale(c.middle->LocalScale()); }},
        {"PositionOfARoot", [](Chain& c) { c.root->SetPosition(c.root->Position()); }},
        {"PositionAgain", [](Chain& c) { c.leaf->SetPosition({3, 1, 4}); }},
        {"RotationAgain", [](Chain& c) { c.middle->SetRotation(Quaternion::Euler(0, 0, 20)); }},
    };
    for (const Write& w : same) {
        SCOPED_TRACE(w.name);
        // All three stamps are taken before the write, so a needless refresh shows at the written
        // transform as well as above or below it.
        const std::uint32_t root = c.root->WorldStamp(), middle = c.middle->WorldStamp(), leaf = c.leaf->WorldStamp();
        w.apply(c);
        EXPECT_EQ(c.root->WorldStamp(), root);
        EXPECT_EQ(c.middle->WorldStamp(), middle);
        EXPECT_EQ(c.leaf->WorldStamp(), leaf);
    }
    const std::uint32_t before = c.leaf->WorldStamp();
    // Starts from a known positive zero, so that the next write differs in the sign bit alone.
    c.spare->SetLocalPosition({0, 0, 0});
    const std::uint32_t spare = c.spare->WorldStamp();
    c.spare->SetLocalPosition({-0.0f, 0, 0});
    // 0 and -0 compare equal as floats, so only a comparison of bits can notice this change.
    EXPECT_NE(c.spare->WorldStamp(), spare);
    EXPECT_TRUE(std::signbit(c.spare->LocalPosition().x));
    c.leaf->SetPosition({3, 1, 4.001f});
    EXPECT_NE(c.leaf->WorldStamp(), before);
}

}  // namespace
}  // namespace bulwark
