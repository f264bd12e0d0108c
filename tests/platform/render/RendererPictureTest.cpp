/*
 * Draws a small scene off screen, saves it as a PNG, loads that file again and checks colours at
 * chosen pixels. SetUp creates the context, then the renderer, then the camera, light and crate;
 * each test adds its own bars or screen UI and calls Draw. The places to look at come from the
 * camera's projection or from a UI element's ScreenRect, so the tests follow the layout instead of
 * fixed pixel positions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/ui/Text.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

// The context, the screen system, the renderer and the PNG all use this one size. They must agree,
// because projected screen points are used directly as picture pixels.
constexpr int kWidth = 270, kHeight = 480;
const Color kCrate{0.55f, 0.35f, 0.2f, 1};
const Color kBar{0.9f, 0.1f, 0.1f, 1};
const Color kFill{0.1f, 0.4f, 0.95f, 1};
// The same colour as the label's tag FFD91A: D9 is 217 / 255 = 0.85 and 1A is 26 / 255 = 0.1.
const Color kWriting{1, 0.85f, 0.1f, 1};

// A crate under a camera, a health bar on a world-space canvas over it, and a screen canvas
// with a half-filled bar and a line of text; drawn off screen and read back as a PNG.
class RendererPictureTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test draws without a context and
    // a renderer.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(kWidth, kHeight, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        engine.System<ScreenSystem>().SetResolution(kWidth, kHeight);
        GameObject& camera = scene.CreateObject("Camera");
        // From height 3, pitched down 15 degrees, the view's axis crosses z = 0 at about 3 - 8 *
        // tan(15) = 0.86, between the crate and the bar at 1.2, so both are in view.
        camera.GetTransform().SetPosition({0, 3, -8});
        camera.GetTransform().SetEulerAngles({15, 0, 0});
        camera.AddComponent<Camera>();
        scene.CreateObject("Sun").AddComponent<Light>();
        scene.GetEngine().ActiveScene();
        GameObject& crate = scene.CreateObject("Crate");
        crate.AddComponent<MeshRenderer>([](MeshRenderer& r) { r.materials = {Material{kCrate}}; });
    }

    // A world-space canvas 2 x 0.3 units at `at`, facing the camera, filled with the bar colour.
    GameObject& AddWorldBar(const Vector3& at) {
        GameObject& canvas = scene.CreateObject("BarCanvas");
        canvas.GetTransform().SetPosition(at);
        canvas.AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {2, 0.3f}; });
        canvas.AddComponent<Canvas>([](Canvas& c) { c.renderMode = RenderMode::WorldSpace; });
        GameObject& fill = scene.CreateObject("Fill", &canvas);
        fill.AddComponent<RectTransform>([](RectTransform& r) {
            // Anchors on opposite corners with no extra size make the fill cover its canvas
            // exactly.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        });
        fill.AddComponent<Image>([](Image& i) { i.color = kBar; });
        return canvas;
    }

    // Returns the bar's image so that the test can ask for its ScreenRect once a frame has run.
    Image& AddScreenUi() {
        GameObject& canvas = scene.CreateObject("Hud");
        canvas.AddComponent<Canvas>();
        GameObject& bar = scene.CreateObject("Progress", &canvas);
        bar.AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.anchoredPosition3D = {0, -200, 0};
            // 800 units is wider than the 270 pixel picture, so canvas units are not pixels here
            // and the test must not use these numbers as pixel positions.
            r.sizeDelta = {800, 80};
        });
        Image& image = bar.AddComponent<Image>([](Image& i) {
            i.color = kFill;
            i.imageType = ImageType::Filled;
            i.fillMethod = FillMethod::Horizontal;
            i.fillAmount = 0.5f;
        });
        GameObject& label = scene.CreateObject("Label", &canvas);
        label.AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = r.anchorMax = {0.5f, 0};
            r.anchoredPosition3D = {0, 300, 0};
            r.sizeDelta = {1000, 200};
        });
        label.AddComponent<Text>([](Text& t) {
            t.text = "<color=#FFD91AFF>WAVE</color> 12";
            t.fontSize = 140;
        });
        return image;
    }

    // Steps a frame before rendering, so the new objects have been through an update. The checks
    // are EXPECT because gtest's ASSERT needs a function returning void; callers test the picture
    // with Empty() instead.
    test::Picture Draw() {
        engine.StepFrames(1);
        renderer.Render(engine, kWidth, kHeight);
        std::string error;
        const auto file = dir / "picture.png";
        EXPECT_TRUE(WritePng(file, kWidth, kHeight, context.ReadPixels(), error)) << error;
        // Both tests write to the same kept path, so the last one drawn remains. Without
        // overwrite_existing, copy_file would throw on a file that is already there.
        if (const char* keep = std::getenv("BULWARK_KEEP_PICTURE")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
        return test::Picture::Load(file);
    }

    // Members are destroyed in reverse order, so the renderer goes while its context still exists.
    TempDir dir;
    OffscreenContext context;
    Renderer renderer;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Picture");
};

TEST_F(RendererPictureTest, WorldBarShowsOverTheCrateAndHidesBehindIt) {
    AddWorldBar({0, 1.2f, 0});
    // The line from the camera at (0, 3, -8) to this bar's centre falls 0.3 per unit of z. It
    // reaches the crate's top, y = 0.5, at z = 0.33, just before the back edge at 0.5, so a small
    // move of the camera or bar could bring the centre into view.
    GameObject& hidden = AddWorldBar({0, 0, 2});  // behind the crate, seen from the camera
    test::Picture picture = Draw();
    ASSERT_FALSE(picture.Empty());
    // The middle of the crate's front face, half a unit nearer the camera than its centre.
    const Vector3 crate = Camera::Main()->WorldToScreenPoint({0, 0, -0.5f});
    EXPECT_GE(picture.ShareLike(static_cast<int>(crate.x), static_cast<int>(crate.y), 3, kCrate), 0.9f);
    const Vector3 bar = Camera::Main()->WorldToScreenPoint({0, 1.2f, 0});
    EXPECT_GE(picture.ShareLike(static_cast<int>(bar.x), static_cast<int>(bar.y), 1, kBar), 0.9f);
    // The bar behind the crate is hidden by it where the crate stands in front.
    const Vector3 behind = Camera::Main()->WorldToScreenPoint(hidden.GetTransform().Position());
    EXPECT_FALSE(test::LooksLike(picture.At(static_cast<int>(behind.x), static_cast<int>(behind.y)), kBar));
}

TEST_F(RendererPictureTest, ScreenCanvasDrawsFillsAndColouredText) {
    Image& progress = AddScreenUi();
    test::Picture picture = Draw();
    ASSERT_FALSE(picture.Empty());
    const Rect r = progress.ScreenRect();
    const int y = static_cast<int>(r.Center().y);
    // A quarter of the way along is the middle of the filled half; three quarters is the middle of
    // the empty half.
    EXPECT_GE(picture.ShareLike(static_cast<int>(r.x + r.width * 0.25f), y, 3, kFill), 0.95f);
    EXPECT_FALSE(test::LooksLike(picture.At(static_cast<int>(r.x + r.width * 0.75f), y), kFill)) << "only half is filled";
    // The label's first word is in its tag's colour, the rest in the text's white.
    int writing = 0, white = 0;
    // Scans the quarter of the picture at the edge where the label is anchored. The tag's colour
    // has a blue of 0.1 and so fails the white test, which keeps the two counts apart.
    for (int x = 0; x < kWidth; ++x)
        for (int yy = 0; yy < kHeight / 4; ++yy) {
            const Color c = picture.At(x, yy);
            if (test::LooksLike(c, kWriting)) ++writing;
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(writing, 80);
    EXPECT_GT(white, 40);
}

}  // namespace
}  // namespace bulwark
