#pragma once

#include <string>
#include <utility>
#include <vector>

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
    // Drawn at sizeScale times the text's own size: crits and heals stand out by size as well
    // as by colour.
    void Print(const std::string& value, const Color& color, float sizeScale);
    const std::vector<UIFloatText*>& FloatingTexts() const { return _floatingTexts; }

private:
    UIFloatText* GetNextFloatText();

    std::vector<UIFloatText*> _floatingTexts;  // a queue of a handful, turned in place
    std::vector<std::pair<UIFloatText*, int32_t>> _baseSizes;  // each text's font size as made
};

}  // namespace bulwark
