#pragma once

#include <string>

namespace bulwark {

class MeshRenderer;

// Material changes for see-through obstacles. A renderer's materials are its own values, so
// changing them never touches another renderer sharing the look.
class AlphaChanger {
public:
    static void ChangeShader(MeshRenderer& renderer, const std::string& shader);
    // Colour alphas run from 0 to 1; a value above 1 (255 on the byte scale) is fully opaque.
    static void ChangeAlpha(MeshRenderer& renderer, float value);
};

}  // namespace bulwark
