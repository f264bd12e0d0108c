#pragma once

#include <deque>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class UIFloatText;

// Hands out its flying texts in turn, skipping ones still in flight when it can.
class UIFloatTextPresenter : public Component {
public:
    int32_t _triesAmount = 5;

    void Reflect(FieldSet& f);
    void Awake() override;

    // With every text busy after _triesAmount tries, the last one tried restarts its flight.
    void Print(const std::string& value, const Color& color);
    const std::deque<UIFloatText*>& FloatingTexts() const { return _floatingTexts; }

private:
    UIFloatText* GetNextFloatText();

    std::deque<UIFloatText*> _floatingTexts;
};

}  // namespace bulwark
