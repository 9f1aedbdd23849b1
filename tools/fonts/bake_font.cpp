// Bakes fonts for the page at build time: each TrueType face becomes a baked font file (its
// metrics, kerning and finished glyph atlas, render/text.h), so the page neither downloads the
// outlines nor bakes the atlas while it starts. Each keeps only the printable ASCII characters:
// every text the game writes is made of them (the text-fit test reads every text of every scene),
// and any other character draws as '?', as one past Latin-1 does on the desktop.
//   trilane_bake_font IN.ttf OUT.font [IN.ttf OUT.font ...]
#include <cstdio>
#include <fstream>
#include <string>

#include "render/text.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s IN.ttf OUT.font [IN.ttf OUT.font ...]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        render::Text face;
        std::string error;
        if (!face.LoadFile(argv[i], &error)) {
            std::fprintf(stderr, "trilane_bake_font: %s\n", error.c_str());
            return 1;
        }
        std::string ascii;
        for (char c = ' '; c <= '~'; ++c) ascii += c;
        face.Subset(ascii);
        const std::vector<unsigned char> baked = face.WriteBaked();
        std::ofstream out(argv[i + 1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(baked.data()), static_cast<std::streamsize>(baked.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "trilane_bake_font: %s: cannot be written\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
