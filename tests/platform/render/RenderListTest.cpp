/*
 * Builds small scenes and checks what RenderList::Collect gathers from them: mesh instances
 * grouped into batches, particle billboards, the sun, the camera and the root canvases. Each test
 * adds objects through the fixture's engine and scene, collects once into a new list and reads the
 * list's fields. No test steps a frame first, so Collect has to work from the scene as it stands
 * right after the edits.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Canvas.h"

namespace bulwark {
namespace {

class RenderListTest : public ::testing::Test {
protected:
    // Hands back the component so that a test can change it afterwards, as the disabled case does
    // with SetEnabled(false).
    MeshRenderer& AddLook(GameObject& obj, PrimitiveMesh mesh, Color color, std::string shader = "Standard",
                          bool shadows = true) {
        return obj.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = mesh;
            r.materials = {Material{color, shader}};
            r.castShadows = shadows;
        });
    }
    // A batch is found by its primitive's enum value.
    static size_t Index(PrimitiveMesh m) { return static_cast<size_t>(m); }

    Engine engine;
    // Made from engine, so it has to be declared after it.
    Scene& scene = engine.LoadEmptyScene("Looks");
};

TEST_F(RenderListTest, InstancesGroupByPrimitiveAndMaterialKindWithCastersFirst) {
    for (int i = 0; i < 50; ++i) AddLook(scene.CreateObject("Crate"), PrimitiveMesh::Box, Color::Red());
    // Added before the blue caster on purpose: in plain insertion order blue would be last, so
    // finding green at the back shows that casters were moved ahead. The counts are 50 red + 1
    // blue = 51 casters, and 52 with the floor.
    AddLook(scene.CreateObject("Floor"), PrimitiveMesh::Box, Color::Green(), "Standard", false);
    AddLook(scene.CreateObject("Caster"), PrimitiveMesh::Box, Color::Blue());
    AddLook(scene.CreateObject("Glass"), PrimitiveMesh::Sphere, Color{1, 1, 1, 0.5f}, "SeeThrough");
    // Alpha 0 is dropped while the glass at alpha 0.5 stays, which leaves one see-through sphere.
    AddLook(scene.CreateObject("Gone"), PrimitiveMesh::Sphere, Color{1, 1, 1, 0}, "SeeThrough");
    RenderList list;
    list.Collect(engine);
    const MeshBatch& boxes = list.meshes[Index(PrimitiveMesh::Box)];
    ASSERT_EQ(boxes.opaque.size(), 52u);
    EXPECT_EQ(boxes.opaqueCasters, 51u);
    EXPECT_EQ(boxes.opaque.back().color[1], 1.0f) << "the floor, which casts no shadow, comes after the casters";
    EXPECT_EQ(list.meshes[Index(PrimitiveMesh::Sphere)].seeThrough.size(), 1u) << "a wholly clear look is not drawn";
    EXPECT_TRUE(list.meshes[Index(PrimitiveMesh::Sphere)].opaque.empty());
}

TEST_F(RenderListTest, InactiveObjectsAndDisabledLooksAreLeftOut) {
    GameObject& parent = scene.CreateObject("Parent");
    AddLook(scene.CreateObject("Child", &parent), PrimitiveMesh::Cone, Color::White());
    // The child's own active flag is untouched; it is left out because its parent is inactive.
    parent.SetActive(false);
    GameObject& other = scene.CreateObject("Other");
    AddLook(other, PrimitiveMesh::Cone, Color::White()).SetEnabled(false);
    AddLook(scene.CreateObject("Shown"), PrimitiveMesh::Cone, Color::White());
    RenderList list;
    list.Collect(engine);
    EXPECT_EQ(list.meshes[Index(PrimitiveMesh::Cone)].opaque.size(), 1u);
}

TEST_F(RenderListTest, WorldPlacementComposesTheParentChain) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The parent's scale of 2 puts the child 2 units from it, not 1, and the parent's turn decides
    // in which direction.
    GameObject& child = scene.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    AddLook(child, PrimitiveMesh::Box, Color::White());
    RenderList list;
    list.Collect(engine);
    const Matrix4& m = list.meshes[Index(PrimitiveMesh::Box)].opaque.at(0).model;
    const Vector3 expected = child.GetTransform().Position();
    EXPECT_NEAR(m.Translation().x, expected.x, 1e-4f);
    EXPECT_NEAR(m.Translation().y, expected.y, 1e-4f);
    EXPECT_NEAR(m.Translation().z, expected.z, 1e-4f);
    // The translation alone would match even with a wrong rotation or scale, so a corner of the
    // box is carried through both paths as well.
    const Vector3 corner = m.MultiplyPoint({0.5f, 0.5f, 0.5f});
    const Vector3 viaTransform = child.GetTransform().TransformPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR((corner - viaTransform).Magnitude(), 0, 1e-4f);
}

TEST_F(RenderListTest, ParticlesSunCameraAndRootCanvasesAreFound) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>();
    scene.CreateObject("Sun").AddComponent<Light>();
    auto& effect = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    effect.Emit(7);
    GameObject& hud = scene.CreateObject("Hud");
    hud.AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
    scene.CreateObject("Inner", &hud).AddComponent<Canvas>();
    // Created last but with the lowest sorting order, so it must come first: -1 before 5.
    scene.CreateObject("Back").AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = -1; });
    RenderList list;
    list.Collect(engine);
    EXPECT_EQ(list.billboards.size(), 7u);
    EXPECT_NE(list.sun, nullptr);
    EXPECT_EQ(list.camera, camera.GetComponent<Camera>());
    ASSERT_EQ(list.canvases.size(), 2u) << "a nested canvas is drawn with its root";
    EXPECT_EQ(list.canvases[0]->Name(), "Back");
    EXPECT_EQ(list.canvases[1]->Name(), "Hud");
}

}  // namespace
}  // namespace bulwark
