/*
 * Shows a text panel on top of the screen that closes by a press or by itself. Show wraps the
 * text, sizes the panel to the number of lines, builds the objects under a root that survives
 * scene changes, and puts the component on that root. Update then keeps the time and hides the
 * root.
 */
#include "app/StartNotice.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bulwark {

namespace {

constexpr std::size_t kLineLength = 44;  // characters of 30 px text across a 1080-wide canvas
constexpr float kReadAtLeast = 2;        // seconds before a press may close it

// A child rectangle stretched over its parent's width, `height` tall, at its top.
RectTransform& TopStrip(GameObject& obj, float height) {
    return obj.AddComponent<RectTransform>([&](RectTransform& rt) {
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, height};
    });
}

}  // namespace

StartNotice& StartNotice::Show(Engine& engine, const std::string& text) {
    const std::string wrapped = Wrap(text, kLineLength);
    // The last line has no newline, hence the 1. Three lines make a panel 60 + 126 = 186 tall.
    const auto lines = static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n') + 1);
    const float height = 60 + lines * 42;

    GameObject& root = engine.ActiveScene().CreateObject("StartNotice");
    engine.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 1000; });
    GameObject& panel = engine.ActiveScene().CreateObject("Panel", &root);
    TopStrip(panel, height);
    panel.AddComponent<Image>([](Image& i) { i.color = Color(0.08f, 0.08f, 0.12f, 0.92f); });
    GameObject& label = engine.ActiveScene().CreateObject("Text", &panel);
    // The strip is stretched over the panel, so -60 leaves a margin of 30 on each side.
    TopStrip(label, height).sizeDelta = {-60, height};
    label.AddComponent<Text>([&](Text& t) {
        t.text = wrapped;
        t.fontSize = 30;
        t.richText = false;
        t.color = Color(1.0f, 0.86f, 0.45f, 1.0f);
    });
    return root.AddComponent<StartNotice>();
}

// Runs of white space, line breaks included, become single spaces. At width 44, a line of 40 takes
// a word of 3 but not one of 4. A longer word than the width is kept whole on its own line.
std::string StartNotice::Wrap(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string word, line, out;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

void StartNotice::Update() {
    const float now = Time::RealtimeSinceStartup();
    // The clock starts at the first Update, not at creation.
    if (shownAt_ < 0) shownAt_ = now;
    const bool read = now - shownAt_ >= kReadAtLeast;
    // A press made too early is ignored even if held, since just the frame it goes down in counts.
    if (now - shownAt_ >= seconds || (read && Input::GetMouseButtonDown(0))) GetGameObject().SetActive(false);
}

}  // namespace bulwark
