/*
 * Two programs are held here as text: a world pair that draws instanced meshes and switches its
 * shading by uMode, and a UI pair that tints textured vertices. Attribute locations, mode numbers
 * and the light array size are written out in the GLSL, so they must change together with the
 * constants in the header and with the code that sets up the vertex arrays.
 */
#include "engine/gl/ShaderSources.h"

namespace engine::shadersources {

// Locations 0 to 2 come from the mesh and 3 to 11 from the instance, matching
// FirstInstanceAttribute = 3 and InstanceAttributes = 9. The outline push uses the normalised
// world normal after the model matrix, so its width is in world units whatever the object's scale,
// and it comes before the shadow and clip positions so both follow the pushed surface. A uv of
// (0.25, 1) with scale (2, 2) and offset (0.5, 0) becomes (1, 2).
const char* const WorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix's columns, the normal matrix's columns, the colour, in iParams.x
// how far to push the surface out along its normals (outlines) and in iParams.y whether the surface
// receives the shadow (1) or not (0).
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform vec4 uLightUvTransform;
uniform mat4 uShadowMatrix; // world to the shadow map's texture space (xy) and depth (z)
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec2 vLightUv;
out vec4 vShadowPos;
flat out vec4 vColor;
flat out float vReceive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vec4 world = model * vec4(aPosition, 1.0);
    world.xyz += n * iParams.x;
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLightUv = aUv * uLightUvTransform.xy + uLightUvTransform.zw;
    vShadowPos = uShadowMatrix * world;
    vColor = iColor;
    vReceive = iParams.y;
    gl_Position = uViewProj * world;
}
)";

// The cutoff test precedes the Depth return so that cut-away texels leave no depth. uLightCount
// must not exceed the 8 array slots (MaxLights). A light of range 10 seen from 5 away has reach
// 0.5, squared to 0.25. A cone cosine of 0.5 fades in between 0.5 and 0.6; a w of -1 skips the
// cone, making a point light. The shadow dims one light's diffuse part only, and points outside
// the map count as lit. Floor fading ignores height, and uFade.x must be below uFade.y, as
// smoothstep is undefined otherwise.
const char* const WorldFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec2 vLightUv;
in vec4 vShadowPos;
flat in vec4 vColor;
flat in float vReceive;
uniform int uMode;
uniform sampler2D uTexture;
uniform sampler2D uLightTexture;  // floor: the picture blended in by uLightAmount (lit slots)
uniform float uLightAmount;
uniform sampler2DShadow uShadowMap;
uniform int uShadowLight;         // the light whose shadow the map holds, -1 for none
uniform float uShadowBias;
uniform int uUseTexture;
uniform float uCutoff;            // alpha below this is cut away (0: nothing is)
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // w = 0: directional, xyz the direction it shines
uniform vec4 uLightDirection[8];  // spot: xyz the axis, w the cosine of half the opening
uniform vec4 uLightColor[8];      // rgb times intensity, w the range
uniform vec4 uFadeColor;
uniform vec2 uFade;               // floor: distance where the fade starts and where it is complete
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUv);
    if (base.a < uCutoff) discard;
    if (uMode == 3) { fragColor = vec4(0.0); return; }
    if (uMode == 1) { fragColor = base; return; }
    if (uMode == 2 && uLightAmount > 0.0) {
        vec4 lit = texture(uLightTexture, vLightUv);
        base.rgb = mix(base.rgb, lit.rgb, clamp(uLightAmount, 0.0, 1.0) * lit.a);
    }
    float shadow = 1.0;
    if (uShadowLight >= 0 && vReceive > 0.5) {
        vec3 p = vShadowPos.xyz / vShadowPos.w;
        p.z -= uShadowBias;  // keeps a surface from shadowing itself
        if (all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)))) {
            shadow = texture(uShadowMap, p);
        }
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    vec3 light = uAmbient;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float reach = 1.0;
        if (uLightPosition[i].w == 0.0) {
            l = -normalize(uLightPosition[i].xyz);
        } else {
            vec3 d = uLightPosition[i].xyz - vWorldPos;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            reach = clamp(1.0 - dist / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
            reach *= reach;
            if (uLightDirection[i].w > -1.0)
                reach *= smoothstep(uLightDirection[i].w, mix(uLightDirection[i].w, 1.0, 0.2),
                                    dot(-l, normalize(uLightDirection[i].xyz)));
        }
        float diffuse = max(dot(n, l), 0.0) * (i == uShadowLight ? shadow : 1.0);
        light += uLightColor[i].rgb * diffuse * reach;
        if (diffuse > 0.0)
            shine += uLightColor[i].rgb * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.25 * reach;
    }
    vec3 rgb = base.rgb * light + shine;
    if (uMode == 2) {
        float dist = length(vWorldPos.xz - uCameraPos.xz);
        rgb = mix(rgb, uFadeColor.rgb, smoothstep(uFade.x, uFade.y, dist));
    }
    fragColor = vec4(rgb, base.a);
}
)";

// This layout is separate from the world one: location 1 is the uv here but the normal there, so a
// vertex array made for one does not fit the other. Colour is interpolated rather than flat, so
// the corners of a quad may differ.
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Coverage goes into alpha with white as the colour, so text takes the vertex colour: a red
// channel of 0.5 under (1, 0, 0, 0.8) gives (1, 0, 0, 0.4). The colour is not multiplied by alpha
// here.
const char* const UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;  // 1: the texture is glyph coverage in its red channel
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace engine::shadersources
