#include "equipment/CharacteristicPresenter.h"

#include <string>

#include "economy/BigNumbersFormatter.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

namespace bulwark {

void CharacteristicPresenter::Reflect(FieldSet& f) {
    f.Field("textField", textField);
    f.Field("addColor", addColor);
    f.Field("substractColor", substractColor);
    f.Field("counterDuration", counterDuration, FieldRange::AtLeast(0));
}

void CharacteristicPresenter::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!textField) problems.push_back({"textField", "expected the read-out's Text, got null"});
}

void CharacteristicPresenter::Inject(Container& container) {
    if (PlayerController* player = container.Resolve<PlayerController>()) playerController = player;
}

void CharacteristicPresenter::Awake() {
    if (textField) defaultColor = textField->GetColor();
}

Color CharacteristicPresenter::TintFor(int32_t value) const {
    if (value == lastPrintedValue) return defaultColor;
    return value > lastPrintedValue ? addColor : substractColor;
}

void CharacteristicPresenter::PrintCounter(int32_t value, std::string_view postfix) { Count(value, postfix, false); }

void CharacteristicPresenter::PrintCounter(int32_t value, const Color& color) {
    PrintCounter(value, color, std::string_view());
}

void CharacteristicPresenter::PrintCounter(int32_t value, const Color& color, std::string_view postfix) {
    if (textField) textField->SetColor(color);
    Count(value, postfix, true);
}

// A new count leaves a running one alone: both write the text until the older one ends.
void CharacteristicPresenter::Count(int32_t value, std::string_view postfix, bool restoreColor) {
    if (!textField) return;
    Text* text = textField;
    LifeWatch textLife = text->Life();
    Tween count = Tweens::To<int>([this] { return static_cast<int>(lastPrintedValue); },
                                  [this, text, textLife, suffix = std::string(postfix)](const int& step) {
                                      lastPrintedValue = step;
                                      if (textLife.IsAlive()) text->SetText(BigNumbersFormatter::FormatValue(step) + suffix);
                                  },
                                  static_cast<int>(value), counterDuration);
    // The count lives no longer than the read-out.
    count.SetTarget(this).SetLink(GetGameObject());
    if (restoreColor)
        count.OnComplete([this, text, textLife] {
            if (textLife.IsAlive()) text->SetColor(defaultColor);
        });
}

BULWARK_ABSTRACT_COMPONENT(CharacteristicPresenter)

}  // namespace bulwark
