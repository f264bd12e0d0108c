#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Text;
class WavesController;

// The wave label: "WAVE n" with the running wave number, and the boss caption in the boss
// colour once a boss wave's boss is out. Printed each time its object is activated.
class CurrentWavePresenter : public Component {
public:
    Text* _waveField = nullptr;
    Color _bossWaveColor = Color(0.9f, 0.2f, 0.2f, 1);
    std::string _bossWaveCaption = "BOSS WAVE";
    // The level's controller; taken from the container when the scene leaves it empty.
    WavesController* _wavesController = nullptr;

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;
    void OnEnable() override;

private:
    void PrintWave();
    void PrintCommonWave();
    void PrintBossFight();

    Color _defaultColor = Color::White();
};

}  // namespace bulwark
