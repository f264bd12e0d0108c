/*
 * Holds the GLSL for four programs: lit meshes, shadow depth, billboards and sky. The mesh and
 * shadow vertex shaders place instances with the same model matrix, and the mesh fragment shader
 * compares its light-space depth with what the shadow pass stored. Attribute locations and uniform
 * names are a contract with WorldRenderer, which sets up its VAOs by number and looks up uniforms
 * by name.
 */
#include "platform/render/WorldShaders.h"

namespace bulwark {

// Scaling x by 2 shows the normal step: (1, 1, 0) is divided to (0.25, 1, 0), and the model makes
// it (0.5, 1, 0), still perpendicular to the stretched surface. This holds for rotation and scale,
// not shear. The 1e-8 floor avoids dividing by zero when an axis is flattened.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Dividing by the squared axis scales turns the model's rotation-and-scale into the
    // normals' inverse transpose.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor;
    vWorld = world.xyz;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Lit averages four compared samples, so two blocked ones give 0.5; points outside the map count
// as lit. The bias grows from 0.0008 facing the light to 0.0028 at grazing angles, to stop
// surfaces shadowing themselves. Full shadow keeps 15% of the direct light. Normals are flipped on
// back faces because see-through meshes are drawn without culling.
const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vWorld;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Lit(float ndl) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - ndl);
    float z = p.z - bias;
    float o = uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    return sum * 0.25;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = ndl > 0.0 ? Lit(ndl) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uLightColor * ndl * (0.15 + 0.85 * lit));
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Shares the opaque VAOs with the mesh shader, so its locations must match; normal and colour go
// unread.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because depth is written without any shader output.
const char* const kShadowFragmentShader = R"(
void main() {}
)";

// Corners run from -0.5 to 0.5, so w is the full width: size 2 reaches 1 unit each way. vCorner is
// doubled so that the quad's edges lie at distance 1.
const char* const kBillboardVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSoftness;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vSoftness;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vSoftness = aSoftness;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shapes the quad into a disc, as both profiles reach zero at distance 1. Halfway out the crisp
// one is 1 and the soft one 0.5^1.5 = 0.354; a softness of 0.5 gives 0.677. Nearly invisible
// pixels are discarded.
const char* const kBillboardFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
in float vSoftness;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float crisp = 1.0 - smoothstep(0.55, 1.0, d);
    float soft = pow(max(1.0 - d, 0.0), 1.5);
    float a = mix(crisp, soft, vSoftness) * vColor.a;
    if (a <= 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle whose clipped part is
// exactly the screen.
const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
    // One triangle that covers the screen; each corner carries the far point it looks at.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// Blends by the height of the view direction: horizon colour at or below level, an even mix at
// 0.3, full zenith from 0.6, about 37 degrees up.
const char* const kSkyFragmentShader = R"(
in vec3 vFar;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float up = normalize(vFar - uEye).y;
    fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 0.6, up)), 1.0);
}
)";

}  // namespace bulwark
