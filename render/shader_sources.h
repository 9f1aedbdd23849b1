#pragma once
// GLSL ES 1.00 sources (WebGL 1 compatible: no derivatives, no extensions).
namespace render::shaders {

inline constexpr const char* kShapeVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute float a_stretch;
uniform mat4 u_world;
uniform mat3 u_normalMatrix;
uniform vec4 u_shape;      // xyz: scale of the unit mesh, w: capsule cap offset
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec2 u_curve;      // _CurveStrength, _CurveStrength2
uniform vec3 u_toLight;    // unit vector towards the light
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform vec3 u_fogRange;   // start, 1 / (end - start), 1 when fog is on
varying vec3 v_light;
varying float v_fog;
varying vec3 v_normal;
varying vec3 v_local;
varying vec3 v_toCamera;
void main() {
    vec3 local = a_position * u_shape.xyz + vec3(0.0, a_stretch * u_shape.w, 0.0);
    vec4 world = u_world * vec4(local, 1.0);
    // The world bends away from the camera: down along the track and sideways, growing with
    // the square of the depth ahead so the near track stays put.
    float d = world.z - u_cameraPos.z;
    world.y -= u_curve.x * d * d;
    world.x += u_curve.y * d * d;
    vec3 n = normalize(u_normalMatrix * a_normal);
    // Lighting and fog per vertex keep the fragment work small at phone resolutions; long
    // shapes are drawn with finer meshes, so both stay smooth.
    v_light = u_ambient + u_lightColour * max(dot(n, u_toLight), 0.0);
    v_toCamera = u_cameraPos - world.xyz;
    v_fog = clamp((length(v_toCamera) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0) * u_fogRange.z;
    v_normal = n;
    v_local = local;
    gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kShapeFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec4 u_colour;
uniform float u_look;       // 0 plain, 1 striped, 2 sparkle, 3 spin
uniform float u_time;
uniform vec3 u_specDir;     // towards the light (own name: stages may differ in precision)
uniform vec3 u_specColour;
uniform vec3 u_fogColour;
varying vec3 v_light;
varying float v_fog;
varying vec3 v_normal;
varying vec3 v_local;
varying vec3 v_toCamera;
void main() {
    vec3 base = u_colour.rgb;
    if (u_look > 0.5 && u_look < 1.5) {
        float band = fract((v_local.x + v_local.y + v_local.z) * 2.0);
        base = mix(base, vec3(1.0), step(0.5, band) * 0.75);
    }
    vec3 colour = base * v_light;
    if (u_look > 1.5) {
        vec3 n = normalize(v_normal);
        vec3 v = normalize(v_toCamera);
        float spec = pow(max(dot(reflect(-u_specDir, n), v), 0.0), 24.0);
        float pulse = 0.5 + 0.5 * sin(u_time * 5.0 + v_local.y * 6.0);
        colour += u_specColour * spec * 0.8 + base * 0.25 * pulse;
        if (u_look < 2.5) {
            // Glints: a few facets flash white in turn.
            vec3 cell = floor(v_local * 10.0);
            float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719)) + floor(u_time * 6.0)) * 43758.5453);
            colour += vec3(step(0.93, h) * 0.8);
        }
    }
    gl_FragColor = vec4(mix(colour, u_fogColour, v_fog), u_colour.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
attribute vec2 a_position;
uniform vec3 u_forward;
uniform vec3 u_right;     // scaled by tan(fov/2) * aspect
uniform vec3 u_up;        // scaled by tan(fov/2)
varying vec3 v_dir;
void main() {
    v_dir = u_forward + a_position.x * u_right + a_position.y * u_up;
    gl_Position = vec4(a_position, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun;
uniform vec3 u_sunDir;
uniform float u_turn;      // sky turn as a fraction of a full circle
uniform sampler2D u_clouds;
varying vec3 v_dir;
void main() {
    vec3 d = normalize(v_dir);
    vec3 colour;
    if (d.y >= 0.0) {
        colour = mix(u_horizon, u_top, pow(d.y, 0.6));
        float u = atan(d.x, d.z) * 0.15915494 - u_turn;
        float cloud = texture2D(u_clouds, vec2(u, d.y)).r;
        colour = mix(colour, vec3(1.0), cloud * 0.9);
    } else {
        colour = mix(u_horizon, u_bottom, min(-d.y * 4.0, 1.0));
    }
    float s = max(dot(d, u_sunDir), 0.0);
    colour += u_sun * (smoothstep(0.9985, 0.9992, s) + pow(s, 200.0) * 0.4);
    gl_FragColor = vec4(colour, 1.0);
}
)";

inline constexpr const char* kUiVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
attribute float a_smooth;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_colour;
varying float v_smooth;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_smooth = a_smooth;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
uniform sampler2D u_atlas;
uniform float u_edge;
varying vec2 v_uv;
varying vec4 v_colour;
varying float v_smooth;
void main() {
    float d = texture2D(u_atlas, v_uv).r;
    float a = smoothstep(u_edge - v_smooth, u_edge + v_smooth, d);
    gl_FragColor = vec4(v_colour.rgb, v_colour.a * a);
}
)";

}  // namespace render::shaders
