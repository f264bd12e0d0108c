#pragma once

#include <cstdint>
#include <string>

#include "foundation/TimerView.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"

namespace bulwark {

class FieldSet;
class Text;

// Prints a timer's seconds (or a word such as "GO!") with a pop: the text appears, grows to
// full size and fades out again, in real time.
class RaceTimerView : public TimerView {
public:
    Text* _textField = nullptr;
    float _scaleDuration = 0.8f;
    float _startFade = 0;
    float _endFade = 1;
    Vector3 _startScale{0.5f, 0.5f, 0.5f};

    void Reflect(FieldSet& f);

    void Print(int32_t seconds) override;
    void Print(const std::string& value);

private:
    void PlayPop();

    Sequence _pop;
};

}  // namespace bulwark
