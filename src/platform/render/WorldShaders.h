#pragma once

namespace bulwark {

// GLSL ES 3.00 bodies of the world passes (GlProgram puts the version line in front).
// Instanced meshes read a model matrix (locations 2-5) and a colour (6) per instance.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kBillboardVertexShader;
extern const char* const kBillboardFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace bulwark
