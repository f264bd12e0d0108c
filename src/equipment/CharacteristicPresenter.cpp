/*
 * Animates a number in a text field by tweening from the last shown value to a new one. A derived
 * class picks a tint with TintFor and calls PrintCounter; Count then takes a slot from FreeSlot,
 * Step writes each number on the way, and OnCountComplete brings the default colour back if the
 * run asks for it. Awake must run before the first count, since it records that colour and the
 * life watch checked before the text is touched.
 */
#include "equipment/CharacteristicPresenter.h"

#include <string>

#include "economy/BigNumbersFormatter.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/tween/Tweener.h"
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
    // A failed resolve leaves playerController as it was, so derived classes must allow for null.
    if (PlayerController* player = container.Resolve<PlayerController>()) playerController = player;
}

void CharacteristicPresenter::Awake() {
    if (!textField) return;
    defaultColor = textField->GetColor();
    textLife_ = textField->Life();
}

// Compares with the number reached so far, even in the middle of a count: at 150 on the way from
// 100 to 200, a new value of 140 gives substractColor.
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
    CountSlot& slot = FreeSlot(value);
    slot.run->postfix.assign(postfix);
    slot.run->restoreColor = restoreColor;
    // Points at the heap-held run, not at the slot, because slots move when counts_ grows.
    const CountRun* run = slot.run.get();
    slot.tween.OnComplete([this, run] { OnCountComplete(*run); });
}

CharacteristicPresenter::CountSlot& CharacteristicPresenter::FreeSlot(int32_t value) {
    for (CountSlot& slot : counts_) {
        if (!Tweens::Restart(slot.tween)) continue;
        // The cast holds because every slot's tween is made by To<int> below.
        static_cast<Tweener<int>&>(*slot.tween.Lock()).SetEndValue(static_cast<int>(value));
        return slot;
    }
    auto run = std::make_shared<CountRun>();
    // The start is read when the count starts: the number shown then.
    Tween tween = Tweens::To<int>([this] { return static_cast<int>(lastPrintedValue); },
                                  [this, run](const int& step) { Step(step, *run); }, static_cast<int>(value),
                                  counterDuration);
    // The count lives no longer than the read-out.
    tween.SetTarget(this).SetLink(GetGameObject());
    counts_.push_back({tween, std::move(run)});
    // This reference lasts only until the next push_back, so callers must use it at once and not
    // store it.
    return counts_.back();
}

void CharacteristicPresenter::Step(int step, const CountRun& run) {
    lastPrintedValue = step;
    if (!textLife_.IsAlive()) return;
    std::string text = BigNumbersFormatter::FormatValue(static_cast<int32_t>(step));
    text += run.postfix;
    textField->SetText(std::move(text));
}

void CharacteristicPresenter::OnCountComplete(const CountRun& run) {
    if (run.restoreColor && textLife_.IsAlive()) textField->SetColor(defaultColor);
}

BULWARK_ABSTRACT_COMPONENT(CharacteristicPresenter)

}  // namespace bulwark
