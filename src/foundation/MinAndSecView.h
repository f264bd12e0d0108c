#pragma once

#include <cstdint>
#include <string>

#include "foundation/TimerView.h"

namespace bulwark {

class FieldSet;
class Text;

// Prints a timer's seconds as minutes and seconds, "MM:SS".
class MinAndSecView : public TimerView {
public:
    Text* _textField = nullptr;

    void Reflect(FieldSet& f);

    void Print(int32_t seconds) override;

    // Both parts at least two digits: 75 is "01:15", 6000 is "100:00".
    static std::string Format(int32_t seconds);
};

}  // namespace bulwark
