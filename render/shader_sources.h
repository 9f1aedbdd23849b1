/*
 * Holds the text of the GL stages as string constants, compiled in vertex and fragment pairs that
 * must agree on their varyings. The shape vertex stage serves two partners: with PLAIN defined it
 * lights and fogs the colour itself for kPlainShapeFragment, without it it hands look, light and
 * fog on to kShapeFragment. The sky pair turns screen corners into view directions, the blit pair
 * stretches a finished scene texture, and the UI pair draws text and rounded boxes from one vertex
 * layout. A varying renamed in one string must be renamed in its partner.
 */
#pragma once
// Private to render/.
// GLSL ES 1.00 sources (WebGL 1 compatible: no derivatives, no extensions).
namespace render::shaders {

// Shapes draw in batches: the mesh is stored once per batch slot, each copy tagged with its slot
// (a_item), and every item's placement, colour and look sit in a uniform array. Each item
// takes kShapeItemVectors vec4s; the array size (ITEMS) is prepended at build time.
inline constexpr int kShapeItemVectors = 6;
// Slot s reads u_items from s * 6, so slot 3 takes vectors 18 to 23; the 0.5 keeps an a_item that
// arrives just below a whole number from truncating to the slot before. The literal 6 must change
// together with kShapeItemVectors. The bend moves the position before toCamera is taken, so fog,
// highlight and gl_Position agree on where the vertex is, while the normal keeps its unbent
// direction. Fog from 20 to 60 has u_fogRange.y = 1 / 40, so a vertex 30 away is a quarter fogged.
inline constexpr const char* kShapeVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute float a_stretch;
attribute float a_item;
attribute vec4 a_colour;   // the vertex's own colour, and its shine
attribute vec2 a_surface;  // glow (lit from within), rim light
// Per item: three rows of world * mesh scale; the capsule cap offset in world space and the
// look; the colour; the mesh scale and cap offset in the shape's own units (for patterns).
uniform vec4 u_items[ITEMS * 6];
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec2 u_curve;      // _CurveStrength, _CurveStrength2
uniform vec3 u_toLight;    // unit vector towards the light
uniform vec3 u_lightColour;
uniform vec3 u_ambient;        // from the sky above
uniform vec3 u_groundAmbient;  // from the ground below
uniform vec3 u_fogRange;   // start, 1 / (end - start), 1 when fog is on
uniform float u_pixelScale;  // screen pixels a unit covers one unit in front of the camera
#ifdef PLAIN
// Plain shapes finish their colour here; their fragments only interpolate it.
uniform vec3 u_fogColour;
varying vec4 v_colour;
#else
varying vec4 v_colour;
varying vec4 v_localLook;  // xyz: position in the shape's units, w: look
varying vec4 v_lightFog;   // rgb: light reaching the surface, a: fog amount
varying float v_shine;     // highlight of the sparkling looks
varying float v_footprint; // units of the surface one pixel covers, for filtering patterns
varying vec3 v_added;      // highlight and rim light, added after the colour is lit
#endif
void main() {
    int i = int(a_item + 0.5) * 6;
    vec4 r0 = u_items[i];
    vec4 r1 = u_items[i + 1];
    vec4 r2 = u_items[i + 2];
    vec4 cap = u_items[i + 3];
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(r0, p), dot(r1, p), dot(r2, p)) + cap.xyz * a_stretch;
    // The world bends away from the camera: down along the track and sideways, growing with
    // the square of the depth ahead so the near track stays put.
    float d = world.z - u_cameraPos.z;
    world.y -= u_curve.x * d * d;
    world.x += u_curve.y * d * d;
    // Normals go through the cofactor matrix (the inverse-transpose up to scale), which keeps
    // them right under non-uniform scale and mirroring.
    vec3 c0 = vec3(r0.x, r1.x, r2.x);
    vec3 c1 = vec3(r0.y, r1.y, r2.y);
    vec3 c2 = vec3(r0.z, r1.z, r2.z);
    vec3 x12 = cross(c1, c2);
    vec3 n = x12 * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z;
    n *= sign(dot(c0, x12)) * inversesqrt(max(dot(n, n), 1e-30));
    // Lighting and fog per vertex keep the fragment work small at phone resolutions; long
    // boxes are drawn with split meshes, so both stay smooth.
    vec3 toCamera = u_cameraPos - world;
    float dist = length(toCamera);
    float fog = clamp((dist - u_fogRange.x) * u_fogRange.y, 0.0, 1.0) * u_fogRange.z;
    // A hemisphere of sky and ground light, and the sun on a soft two-band ramp: sunlit faces
    // are evenly lit and the turn into shade is short, as in a painted picture.
    vec3 view = toCamera / max(dist, 1e-6);
    float facingSun = dot(n, u_toLight);
    float sun = mix(max(facingSun, 0.0), smoothstep(-0.05, 0.3, facingSun), 0.6);
    vec3 light = mix(u_groundAmbient, u_ambient, 0.5 + 0.5 * n.y) + u_lightColour * sun;
    float highlight = pow(max(dot(reflect(-u_toLight, n), view), 0.0), 18.0);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 2.5);
    vec3 added = u_lightColour * (highlight * a_colour.a * 0.9) + vec3(1.0, 0.96, 0.88) * (rim * a_surface.y * 0.55);
    light = mix(light, vec3(1.15), a_surface.x);
    vec4 colour = u_items[i + 4] * vec4(a_colour.rgb, 1.0);
#ifdef PLAIN
    v_colour = vec4(mix(colour.rgb * light + added, u_fogColour, fog), colour.a);
#else
    vec4 scale = u_items[i + 5];
    v_lightFog = vec4(light, fog);
    v_shine = cap.w > 1.5 ? pow(max(dot(reflect(-u_toLight, n), view), 0.0), 24.0) : 0.0;
    v_added = added;
    v_colour = colour;
    // The blob shadow fades by the unit mesh's own coordinates, whatever its size.
    v_localLook = vec4(cap.w > 5.5 ? a_position : a_position * scale.xyz + vec3(0.0, a_stretch * scale.w, 0.0),
                       cap.w);
    // Seen at a grazing angle, a pixel stretches across more of the surface.
    float facing = abs(dot(n, toCamera)) / max(dist, 1e-6);
    v_footprint = dist / (u_pixelScale * max(facing, 0.05));
#endif
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Needs the vertex stage built with PLAIN: only then does v_colour arrive lit and fogged, where
// the other build puts the bare item colour there. This path never reads the look, so stripes,
// sparkle, glow, sleepers and the fading of the blob shadow do not appear on shapes drawn with it.
inline constexpr const char* kPlainShapeFragment = R"(
precision mediump float;
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

inline constexpr const char* kShapeFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform float u_time;
uniform vec3 u_specColour;  // the light's colour (own name: stages may differ in precision)
uniform vec3 u_fogColour;
varying vec4 v_colour;
varying vec4 v_localLook;
varying vec4 v_lightFog;
varying float v_shine;
varying float v_footprint;
varying vec3 v_added;
// How much of a pixel's width w around x (both in periods) a band covers that fills the first
// `duty` of every period: the square wave averaged over the pixel, so fine bands far away blend
// into their mean colour instead of breaking into moire.
float Coverage(float x, float duty, float w) {
    w = max(w, 1e-3);
    float a = x - 0.5 * w, b = x + 0.5 * w;
    float ia = floor(a) * duty + min(fract(a), duty);
    float ib = floor(b) * duty + min(fract(b), duty);
    return clamp((ib - ia) / w, 0.0, 1.0);
}
void main() {
    float look = v_localLook.w;  // 0 plain, 1 striped, 2 sparkle, 3 spin, 4 glow, 5 sleepers, 6 shadow
    vec3 local = v_localLook.xyz;
    vec3 base = v_colour.rgb;
    if (look > 5.5) {
        // Dark at the centre, gone at the rim.
        float r = length(local.xz) * 2.0;
        float a = v_colour.a * (1.0 - smoothstep(0.2, 1.0, r));
        gl_FragColor = vec4(base, a * (1.0 - v_lightFog.a));
        return;
    }
    if (look > 0.5 && look < 1.5) {
        // Bands run diagonally at two per unit along x + y + z.
        float band = Coverage((local.x + local.y + local.z) * 2.0 + 0.5, 0.5, v_footprint * 3.4);
        base = mix(base, vec3(1.0), band * 0.75);
    } else if (look > 4.5) {
        // Sleepers every 0.65 units, a third of that wide, stopping short of the bed's sides.
        float across = Coverage(local.z / 0.65, 0.36, v_footprint / 0.65);
        float inside = step(abs(local.x), 0.92);
        base = mix(base, vec3(0.46, 0.33, 0.22), across * inside);
    }
    vec3 colour = base * v_lightFog.rgb + v_added;
    if (look > 3.5 && look < 4.5) {
        colour = base * (1.1 + 0.15 * sin(u_time * 4.0));
    } else if (look > 1.5 && look < 3.5) {
        float pulse = 0.5 + 0.5 * sin(u_time * 5.0 + local.y * 6.0);
        colour += u_specColour * v_shine * 0.8 + base * 0.25 * pulse;
        if (look < 2.5) {
            // Glints: a few facets flash white in turn.
            vec3 cell = floor(local * 10.0);
            float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719)) + floor(u_time * 6.0)) * 43758.5453);
            colour += vec3(step(0.93, h) * 0.8);
        }
    }
    gl_FragColor = vec4(mix(colour, u_fogColour, v_lightFog.a), v_colour.a);
}
)";

// Draws at the far plane: z equals w, so the depth after the divide is 1, and against a buffer
// cleared to 1 a strict less test would reject it. The direction stays unnormalised because it
// varies linearly across the screen; normalising it per vertex would bend the directions between
// the corners. With a vertical fov of 90 degrees and aspect 2, u_right has length 2 and the right
// edge looks about 63 degrees off the centre.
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

// The angle from atan is scaled to -0.5..0.5 of a turn before u_turn is taken off, so u can be
// negative and u_clouds must repeat across; v is d.y itself, 0 at the horizon. The split at d.y =
// 0 also keeps pow() away from negative bases, as does the max() on s. Below the horizon the
// bottom colour is reached at d.y = -0.25. The sun is added after both halves: its disc is full
// within about 2.3 degrees of u_sunDir and gone by about 3.1, with a fainter halo from the second
// term.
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

// The 3D view, drawn below full size, stretched over the framebuffer.
inline constexpr const char* kBlitVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Takes a single sample per pixel, so how smooth the enlarged view looks rests on the filter set
// on the u_scene texture. The scene's alpha is written along with its colour, and blending left on
// may mix by it.
inline constexpr const char* kBlitFragment = R"(
precision mediump float;
uniform sampler2D u_scene;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_scene, v_uv);
}
)";

// Carries the outline's description through to kUiFragment, so text and shapes can share one
// program. a_local must be taken before the shape is turned, as the fragment measures distance
// along the box's own axes. A 100 x 40 box with radius 10 passes half sizes 40 and 10: at (50, 0)
// q is (10, -10), the distance is 10 - 10 = 0 and the alpha is halved. The edge ramp is a divisor,
// so it must not be zero, and the cut height must clear the shape's top when nothing is to be cut
// off.
inline constexpr const char* kUiVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
attribute float a_smooth;
attribute vec2 a_local;   // canvas pixels from the shape's centre, before it is turned
attribute vec4 a_box;     // half width and height inside the corners, corner radius, edge ramp
attribute vec2 a_edge;    // ring width (0: filled), the height above which the shape is cut
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_colour;
varying float v_smooth;
varying vec2 v_local;
varying vec4 v_box;
varying vec2 v_edge;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_smooth = a_smooth;
    v_local = a_local;
    v_box = a_box;
    v_edge = a_edge;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Text samples the glyph atlas' distance field; shapes sample its solid block and cut their own
// outline by the distance to a rounded box (text has a box so large that it covers everything).
inline constexpr const char* kUiFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_atlas;
uniform float u_edge;
varying vec2 v_uv;
varying vec4 v_colour;
varying float v_smooth;
varying vec2 v_local;
varying vec4 v_box;
varying vec2 v_edge;
void main() {
    float d = texture2D(u_atlas, v_uv).r;
    float a = smoothstep(u_edge - v_smooth, u_edge + v_smooth, d);
    vec2 q = abs(v_local) - v_box.xy;
    float e = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_box.z;
    float ring = abs(e + v_edge.x * 0.5) - v_edge.x * 0.5;
    e = mix(e, ring, step(0.001, v_edge.x));
    e = max(e, v_local.y - v_edge.y);
    a *= clamp(0.5 - e / v_box.w, 0.0, 1.0);
    gl_FragColor = vec4(v_colour.rgb, v_colour.a * a);
}
)";

}  // namespace render::shaders
