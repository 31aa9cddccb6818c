#pragma once
// GLSL sources of the renderer's programs.

namespace engine::shaders {

/// Instanced meshes. Per instance (attributes 3-9): the model-to-clip matrix
/// and the normal matrix (the cofactors of the model's linear part). Light is
/// worked out per vertex (half-Lambert sun plus a sky/ground ambient), which
/// keeps the per-pixel work to a colour, as the software rasteriser needs.
/// Unlit materials come as a white ambient with no sun.
/// Compiled twice: as it is, and after "#define TEXTURED" for textured materials.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aClip0;
layout(location = 4) in vec4 aClip1;
layout(location = 5) in vec4 aClip2;
layout(location = 6) in vec4 aClip3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform vec4 uColor;
uniform vec4 uTextureTransform;  // scale in xy, offset in zw
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec3 vColor;  // the material's alpha is a uniform: one varying less to set up per triangle
#ifdef TEXTURED
out vec2 vUV;
#endif
void main() {
  gl_Position = mat4(aClip0, aClip1, aClip2, aClip3) * vec4(aPosition, 1.0);
  vec3 n = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  n *= inversesqrt(max(dot(n, n), 1e-20));
  float wrap = dot(n, uToLight) * 0.5 + 0.5;
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vColor = uColor.rgb * (ambient + uLightColor * (wrap * wrap));
#ifdef TEXTURED
  vUV = aUV * uTextureTransform.xy + uTextureTransform.zw;
#endif
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vColor;
uniform vec4 uColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vec4(vColor, uColor.a) * texture(uTexture, vUV);
#else
  fragColor = vec4(vColor, uColor.a);
#endif
}
)";

/// Blob shadows: a flat unit disc per instance (centre and radius, opacity).
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCentreRadius;
layout(location = 4) in float aOpacity;
uniform mat4 uClipFromWorld;
out vec2 vLocal;
out float vOpacity;
void main() {
  vLocal = aCorner;
  vOpacity = aOpacity;
  vec3 world = aCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCentreRadius.w;
  gl_Position = uClipFromWorld * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
in float vOpacity;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float alpha = vOpacity * (1.0 - smoothstep(0.35, 1.0, r));
  fragColor = vec4(0.08, 0.09, 0.14, alpha);
}
)";

/// Stand-ins: a quad per far group, turned about the vertical to face the eye
/// (its lower edge level, its rise as the group's card gives it), showing its
/// rectangle of the atlas. The picture's light is baked
/// in; its clear parts are cut away, so it hides what lies behind as a mesh does.
inline constexpr const char* kImpostorVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aBaseHalfWidth;
layout(location = 4) in vec3 aRise;
layout(location = 5) in vec4 aRect;
uniform mat4 uClipFromWorld;
uniform vec3 uEye;
out vec2 vUV;
void main() {
  vec3 toQuad = aBaseHalfWidth.xyz - uEye;
  vec2 side = vec2(toQuad.z, -toQuad.x);
  side *= inversesqrt(max(dot(side, side), 1e-12));
  vec2 t = aCorner * 0.5 + 0.5;
  vec3 world = aBaseHalfWidth.xyz + vec3(side.x, 0.0, side.y) * (aCorner.x * aBaseHalfWidth.w) + aRise * t.y;
  vUV = mix(aRect.xy, aRect.zw, t);
  gl_Position = uClipFromWorld * vec4(world, 1.0);
}
)";

inline constexpr const char* kImpostorFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = texture(uTexture, vUV);
  if (color.a < 0.5) discard;
  fragColor = vec4(color.rgb, 1.0);
}
)";

/// Camera-facing quads: centre and size, colour, rotation per instance.
inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCentreSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aRotation;
uniform mat4 uClipFromWorld;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUV;
out vec4 vColor;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aCentreSize.w * 0.5;
  vec3 world = aCentreSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
  vUV = aCorner * 0.5 + 0.5;
  vColor = aColor;
  gl_Position = uClipFromWorld * vec4(world, 1.0);
}
)";

inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (uTextured != 0) {
    color *= texture(uTexture, vUV);
  } else {
    float r = length(vUV * 2.0 - 1.0);
    color.a *= 1.0 - smoothstep(0.6, 1.0, r);
  }
  if (color.a <= 0.003) discard;
  fragColor = color;
}
)";

/// Screen geometry in pixels: rounded rectangles, images and distance-field text.
inline constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (vShape.w > 0.5) {
    float distance = texture(uTexture, vUV).r;
    float width = max(fwidth(distance), 1e-4) * 0.75;
    color.a *= smoothstep(0.5 - width, 0.5 + width, distance);
  } else {
    color *= texture(uTexture, vUV);
    float radius = min(vShape.z, min(vShape.x, vShape.y));
    if (radius > 0.0) {
      vec2 q = abs(vLocal) - vShape.xy + radius;
      float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
      color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
  }
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

}  // namespace engine::shaders
