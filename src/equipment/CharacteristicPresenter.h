#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class Container;
class FieldSet;
class PlayerController;
class Text;

// A read-out of one of the hero's numbers. A change counts from the last shown value to the
// new one, tinted while it counts: addColor when the number grows, substractColor when it
// shrinks.
class CharacteristicPresenter : public Component {
public:
    Text* textField = nullptr;
    Color addColor{0.35f, 0.95f, 0.4f, 1};
    Color substractColor{1, 0.35f, 0.3f, 1};
    float counterDuration = 0.5f;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Inject(Container& container) override;
    void Awake() override;

    int32_t LastPrintedValue() const { return lastPrintedValue; }
    const Color& DefaultColor() const { return defaultColor; }

protected:
    // Counts to value; the colour is left as it is.
    void PrintCounter(int32_t value, std::string_view postfix);
    // Tints, counts, and brings back the default colour when the count ends.
    void PrintCounter(int32_t value, const Color& color);
    void PrintCounter(int32_t value, const Color& color, std::string_view postfix);
    // defaultColor for the value already shown, addColor above it, substractColor below.
    Color TintFor(int32_t value) const;

    Color defaultColor;
    int32_t lastPrintedValue = 0;
    PlayerController* playerController = nullptr;

private:
    // One count's settings, kept by its tween; finished counts are run again for later changes,
    // so a read-out that keeps changing makes no new tweens.
    struct CountRun {
        std::string postfix;
        bool restoreColor = false;
    };
    struct CountSlot {
        Tween tween;
        std::shared_ptr<CountRun> run;
    };

    void Count(int32_t value, std::string_view postfix, bool restoreColor);
    CountSlot& FreeSlot(int32_t value);
    void Step(int step, const CountRun& run);
    void OnCountComplete(const CountRun& run);

    LifeWatch textLife_;
    std::vector<CountSlot> counts_;
};

}  // namespace bulwark
