// make_icons: paints the game's icon (three lanes running into a sunset, a coin on the middle
// lane) and writes it as PNG files at the sizes the desktop and the web app need.
// Usage: make_icons OUT_DIR SIZE... -> OUT_DIR/trilane-SIZE.png for each size; a size written
// mSIZE (m512) paints the maskable form, OUT_DIR/trilane-maskable-SIZE.png: the same picture to
// every edge, with no rounded corners, for launchers that cut their own shape (the coin and the
// lanes sit well inside the middle 80 %, the part every mask keeps).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

// The PNGs' deflate: zlib at its best level makes them about a third smaller than stb's own
// (the web app downloads the large ones).
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int /*stb's level*/) {
    uLongf n = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(n));
    if (out && compress2(out, &n, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(n);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// ---- values at the top -------------------------------------------------------------------
constexpr int kSamples = 4;               // supersamples per pixel side: smooth edges at 16 px too
constexpr float kCornerRadius = 0.18f;    // of the icon's side: the rounded tile phones show
constexpr float kHorizon = 0.42f;         // from the top: where the lanes vanish
constexpr float kRoadTopHalf = 0.06f;     // half width of the road at the horizon
constexpr float kRoadBottomHalf = 0.46f;  // half width of the road at the bottom edge
constexpr float kCoinY = 0.62f, kCoinRadius = 0.105f;

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Inside the rounded square of side 1?
bool InTile(float x, float y) {
    float cx = std::clamp(x, kCornerRadius, 1 - kCornerRadius);
    float cy = std::clamp(y, kCornerRadius, 1 - kCornerRadius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCornerRadius * kCornerRadius;
}

// The colour at (x, y) in [0,1]², y down; alpha 0 outside the tile (a maskable icon has none).
Rgba Paint(float x, float y, bool maskable) {
    if (!maskable && !InTile(x, y)) return {0, 0, 0, 0};
    const Rgba skyTop{0.16f, 0.20f, 0.45f, 1}, skyLow{0.98f, 0.55f, 0.30f, 1};
    const Rgba grass{0.22f, 0.55f, 0.28f, 1}, road{0.30f, 0.31f, 0.36f, 1};
    const Rgba line{0.96f, 0.96f, 0.92f, 1}, coin{1.0f, 0.80f, 0.15f, 1}, coinRim{0.85f, 0.55f, 0.05f, 1};

    // The coin sits over everything.
    float dx = x - 0.5f, dy = y - kCoinY;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= kCoinRadius) return d > kCoinRadius * 0.78f ? coinRim : coin;

    if (y < kHorizon) {
        // The sun, low on the horizon behind the road.
        float sx = x - 0.5f, sy = y - kHorizon;
        if (sx * sx + sy * sy < 0.16f * 0.16f) return {1.0f, 0.86f, 0.45f, 1};
        return Mix(skyTop, skyLow, y / kHorizon);
    }
    float t = (y - kHorizon) / (1 - kHorizon);  // 0 at the horizon, 1 at the bottom
    float half = kRoadTopHalf + (kRoadBottomHalf - kRoadTopHalf) * t;
    float u = (x - 0.5f) / half;  // -1..1 across the road
    if (std::fabs(u) > 1) return Mix(grass, Rgba{0.12f, 0.35f, 0.18f, 1}, t * 0.5f);
    // Two lane lines at a third and two thirds, dashed in depth.
    float lineHalf = 0.035f;
    bool onLine = std::fabs(std::fabs(u) - 1.0f / 3.0f) < lineHalf || std::fabs(u) > 1 - lineHalf;
    bool dash = std::fmod(std::log(1 + 8 * t) * 3.0f, 1.0f) < 0.6f;
    if (onLine && (dash || std::fabs(u) > 1 - lineHalf)) return line;
    return Mix(road, Rgba{0.22f, 0.23f, 0.27f, 1}, 1 - t);
}

std::vector<unsigned char> Render(int size, bool maskable) {
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sj = 0; sj < kSamples; ++sj) {
                for (int si = 0; si < kSamples; ++si) {
                    float x = (i + (si + 0.5f) / kSamples) / size;
                    float y = (j + (sj + 0.5f) / kSamples) / size;
                    Rgba c = Paint(x, y, maskable);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            unsigned char* p = &px[(static_cast<size_t>(j) * size + i) * 4];
            float n = static_cast<float>(kSamples * kSamples);
            // Premultiplied sums back to straight alpha.
            auto channel = [&](float v) {
                return static_cast<unsigned char>(
                    std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255));
            };
            p[0] = channel(r), p[1] = channel(g), p[2] = channel(b);
            p[3] = static_cast<unsigned char>(std::lround(a / n * 255));
        }
    }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR SIZE...\n");
        return 2;
    }
    std::string dir = argv[1];
    for (int k = 2; k < argc; ++k) {
        const bool maskable = argv[k][0] == 'm';
        char* end = nullptr;
        long size = std::strtol(argv[k] + (maskable ? 1 : 0), &end, 10);
        if (*end != '\0' || size < 8 || size > 4096) {
            std::fprintf(stderr, "make_icons: bad size '%s' (8 to 4096)\n", argv[k]);
            return 2;
        }
        int s = static_cast<int>(size);
        std::vector<unsigned char> px = Render(s, maskable);
        // The maskable form is opaque to every edge: three channels say the same in less.
        int channels = 4;
        if (maskable) {
            channels = 3;
            for (size_t i = 0; i < px.size() / 4; ++i) std::copy_n(&px[i * 4], 3, &px[i * 3]);
            px.resize(px.size() / 4 * 3);
        }
        std::string path = dir + (maskable ? "/trilane-maskable-" : "/trilane-") + std::to_string(s) + ".png";
        if (!stbi_write_png(path.c_str(), s, s, channels, px.data(), s * channels)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
