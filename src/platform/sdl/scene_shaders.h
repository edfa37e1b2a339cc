#pragma once

// Shader bodies in the GLES 3.0 subset; GlProgram puts the version header in front.
namespace tf::shaders {

inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Lit surfaces take a directional light over an ambient floor; emission lights the whole body
// and, more strongly, its rim, so a selected card reads as glowing.
inline constexpr const char* kSurfaceFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform float uAmbient;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 n = normalize(vNormal);
    float diffuse = abs(dot(n, uLightDirection));
    vec3 lit = albedo.rgb * (uAmbient + (1.0 - uAmbient) * diffuse);
    float facing = abs(dot(n, normalize(uCameraPosition - vWorld)));
    float rim = pow(1.0 - facing, 2.0);
    vec3 color = mix(albedo.rgb, lit, uLit) + uEmission * (0.25 + 0.75 * rim);
    fragColor = vec4(color, albedo.a);
}
)";

// One triangle covering the screen, shaded from the top colour to the bottom one, with the
// table's soft round shadow as an ellipse in screen space.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec4 uTable;
uniform vec2 uTableCentre;
uniform vec2 uTableRadius;
out vec4 fragColor;
void main() {
    vec3 sky = mix(uBottom, uTop, clamp(vNdc.y * 0.5 + 0.5, 0.0, 1.0));
    float t = clamp(1.0 - length((vNdc - uTableCentre) / uTableRadius), 0.0, 1.0);
    float shade = uTable.a * t * t * (3.0 - 2.0 * t);
    fragColor = vec4(mix(sky, uTable.rgb, shade), 1.0);
}
)";

}  // namespace tf::shaders
