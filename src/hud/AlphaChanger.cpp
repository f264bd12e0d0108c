#include "hud/AlphaChanger.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

void AlphaChanger::ChangeShader(MeshRenderer& renderer, const std::string& shader) {
    for (Material& m : renderer.materials) m.shader = shader;
}

void AlphaChanger::ChangeAlpha(MeshRenderer& renderer, float value) {
    const float alpha = std::clamp(value, 0.0f, 1.0f);
    // A colour animation still running would otherwise write its own alpha over this one.
    Tweens::Complete(&renderer);
    for (Material& m : renderer.materials) {
        Tweens::Complete(&m);
        m.SetAlpha(alpha);
    }
}

}  // namespace bulwark
