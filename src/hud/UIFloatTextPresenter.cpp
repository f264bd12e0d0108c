/*
 * Shows messages by reusing the flying texts found among its children, without creating new ones.
 * Awake gathers them and records their font sizes; each Print takes the next text from a rotating
 * queue, sets its size and colour, and starts its flight.
 */
#include "hud/UIFloatTextPresenter.h"

#include <algorithm>
#include <cmath>

#include "hud/UIFloatText.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace bulwark {

void UIFloatTextPresenter::Awake() {
    // Texts inactive at this moment are not found.
    _floatingTexts = GetGameObject().GetComponentsInChildren<UIFloatText>();
    _floatingTexts.shrink_to_fit();
    _baseSizes.reserve(_floatingTexts.size());
    for (UIFloatText* text : _floatingTexts)
        if (text->_outputField) _baseSizes.emplace_back(text, text->_outputField->fontSize);
}

// Needs a non-empty queue, which Print checks first. At least one try is made, so the result is
// not null. With more tries than texts, the search goes round and meets the same ones again.
UIFloatText* UIFloatTextPresenter::GetNextFloatText() {
    UIFloatText* text = nullptr;
    for (int32_t i = 0; i < std::max<int32_t>(_triesAmount, 1); ++i) {
        text = _floatingTexts.front();
        // Head to tail in place: the queue never allocates once made.
        std::rotate(_floatingTexts.begin(), _floatingTexts.begin() + 1, _floatingTexts.end());
        if (!text->IsTweening()) return text;
    }
    return text;  // every try met a busy one: the last tried takes over
}

void UIFloatTextPresenter::Print(const std::string& value, const Color& color) { Print(value, color, 1.0f); }

void UIFloatTextPresenter::Print(const std::string& value, const Color& color, float sizeScale) {
    if (_floatingTexts.empty()) {
        Log::Error(GetGameObject().Path() + " hasn't got any UIFloatText");
        return;
    }
    UIFloatText* text = GetNextFloatText();
    // Scaled from the recorded size, not the current one, so scales do not build up: a base of 40
    // at 1.5 gives 60, and the next print at 1 gives 40 again.
    for (const auto& [owner, size] : _baseSizes)
        if (owner == text) text->_outputField->fontSize = static_cast<int32_t>(std::lround(static_cast<float>(size) * sizeScale));
    // Set before the flight starts: a fading text's reset then keeps this colour and raises its
    // alpha to 1.
    text->SetColor(color);
    text->Print(value);
}

void UIFloatTextPresenter::Reflect(FieldSet& f) { f.Field("_triesAmount", _triesAmount, FieldRange::AtLeast(1)); }

BULWARK_COMPONENT(UIFloatTextPresenter)

}  // namespace bulwark
