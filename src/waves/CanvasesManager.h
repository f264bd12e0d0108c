#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class GameObject;
class GameOverCanvas;

// Switches between the HUDs of play and the game-over canvas (its ends are bound in the scene).
class CanvasesManager : public Component {
public:
    GameOverCanvas* _gameOver = nullptr;
    GameObject* _gameplay = nullptr;
    GameObject* _common = nullptr;

    void Reflect(FieldSet& f);
    void Start() override;

    void ShowGameOver();
    void ShowLevelComplete();
    void ShowGameplay();

private:
    void HideHuds();
};

}  // namespace bulwark
